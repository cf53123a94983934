#pragma once
// The layout of Banco BS2 (bank 218). The nosso número is 11 digits; its check digit is modulo 11
// (weights 2 to 9) over the number, a remainder of 0 or 1 giving "1" before layout version 6 and
// "0" from it. The free field is "001", the beneficiary code, the last ten digits of the nosso
// número with its digit and "8". CNAB 400 remittances whose detail follows LayoutVersaoArquivo 1
// or 2, with a type 2 record (e-mail and NF-e key) in carteira 41, named "BS2_REM_ddmmyyyy_NN.rem";
// CNAB 400 returns. CNAB 240 is refused both ways.

#include "payments/boleto/bancos/REVuBancoCodigos400.h"

#include <string>

// The motive, description and remittance tables are those it shares with Inter and Vortx
// (TREVuBancoCodigos400).
class TREVuBancoBS2 : public TREVuBancoCodigos400 {
public:
    // Bank 218-6 "Banco Bs2", nosso número 11, agency 4, account 8, carteira 2, interest codes
    // "012", layout version 1.
    explicit TREVuBancoBS2(TREVuBanco& owner);

    // "Pagável em qualquer banco, mesmo após vencimento".
    std::string GetLocalPagamento() override;
    // "001", the beneficiary code 9(10), MontarCampoNossoNumero and "8". Throws EREVuBoleto
    // naming a field that does not fit.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // Modulo 11, weights 2 to 9 from the right, over the 11-digit nosso número: 11 minus the
    // remainder, or for a remainder of 0 or 1 "1" below LayoutVersaoArquivo 6 and "0" from 6 on.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // Codes 2, 3, 6, 9, 10 and 99 read back (any other is no occurrence); the codes of the types
    // shared with Inter and Vortx but "09" for a plain write-off.
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The last ten digits of the nosso número and its check digit (11 characters).
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência/código do cedente".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // CNAB 400: header, detail (its fine, issuer and rebate or payment-limit fields by
    // LayoutVersaoArquivo), the type 2 record in carteira 41, the base's trailer. Only
    // registrations ("01") and write-offs ("09") are sent: another instruction throws Exception
    // (codigos400::RecusarInstrucao). Throws EREVuBoleto naming a number that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Throw Exception "Não permitido para o layout deste banco.".
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // The return: another bank throws the base's refusal; each detail of type 1 is a title. The
    // nosso número is the ten digits the remittance wrote before the check digit (with
    // LerNossoNumeroCompleto the eleven characters as they stand).
    void LerRetorno400(TStringList& ARetorno) override;
    // DirArqRemessa with NomeArqRemessa when one is set; else the first free "BS2_REM_" + today
    // "ddmmyyyy" + "_" + counter from 00 + ".rem". Throws EREVuBoleto when 00 to 99 are taken.
    std::string CalcularNomeArquivoRemessa() override;

    // The species written at position 149: "0" for DM, "6" for DS, "9" for any other.
    static std::string DefineEspecieDocRemessa(const std::string& EspecieDoc);
    // The species of a return's position 175: "0" (or blank) DM, "1" DS, any other "OUT".
    static std::string DefineEspecieDocRetorno(const std::string& Codigo);
};
