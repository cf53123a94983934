#pragma once
// The layout of Vórtx (bank 310). One modulo-11 rule (weights 9 down to 2, the remainder as the
// digit, 0 for 0 and 10) gives both the nosso-número digit and the barcode's. The free field is
// agency, account with its digit and the nosso número. CNAB 400 remittances whose detail starts
// "100" and carries the title's instruction, named prefix (or "CVX"), "ddmmyy", the account and a
// counter from 01, ".REM" (".TST" in homologation); CNAB 400 returns. CNAB 240 is refused both ways.

#include "payments/boleto/bancos/REVuBancoCodigos400.h"

#include <string>

// The occurrence and motive tables are those it shares with Inter and BS2 (TREVuBancoCodigos400).
class TREVuBancoVortx : public TREVuBancoCodigos400 {
public:
    // Bank 310-0 "VORTX", nosso número 11, agency 4, account 9, carteira 3, interest codes "012".
    explicit TREVuBancoVortx(TREVuBanco& owner);

    // The barcode's general digit by the bank's modulo-11 rule (CalcularRestoModulo11): a
    // remainder of 0 or 10 gives 0.
    std::string CalcularDigitoCodigoBarras(const std::string& CodigoBarras) override;
    // Agency 9(4), account and its digit 9(10), nosso número 9(11). Throws EREVuBoleto naming a
    // field that is not a number or does not fit.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The nosso número and digit of the detail: the title's number and digit, or eleven zeros and
    // "0" when the bank issues (tbBancoEmite) a title not yet numbered.
    void DefineNossoNumeroEDigito(TREVuTitulo& ATitulo, std::string& ANossoNumero, std::string& ADigito) override;
    // The modulo-11 rule over the nosso número 9(11) (1 gives 9, 123 gives 6). Throws EREVuBoleto
    // when the nosso número is not a number.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The instruction's code: CodOcorrenciaToTipoRemessa read the other way ("02" a write-off,
    // "01" a registration; "" for an instruction the bank has no code for).
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // "nosso número-dígito".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência 9(4)/código do cedente-último caractere".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // CNAB 400: header, one detail per title with its instruction (TipoOcorrenciaToCodRemessa),
    // the base's trailer. Throws Exception, before anything is written, for a document number
    // with a letter, interest other than cjValorDia, a discount without its date and a payer
    // neither person nor company (the bank's four messages), and for an instruction the bank has
    // no code for; EREVuBoleto naming a number that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Throw Exception "CNAB240 não permitido para o layout deste banco.".
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // The return: another bank throws the base's refusal; each detail of type 1 is a title, with
    // its motives for occurrences 3, 24, 27 and 32. With LeCedenteRetorno the beneficiary takes
    // the header's name and the first title's agency and account.
    void LerRetorno400(TStringList& ARetorno) override;
    // DirArqRemessa with NomeArqRemessa when one is set; else the first free PrefixArqRemessa (or
    // "CVX") + today "ddmmyy" + the account 9(9) + counter from 01 + ".REM" (".TST" with
    // Homologacao). Throws EREVuBoleto when 01 to 99 are taken.
    std::string CalcularNomeArquivoRemessa() override;

    // The bank's digit of `Documento` (digits): the remainder by 11 of the sum weighted 9, 8, ...,
    // 2 from the right, "0" for 0 and 10. Throws EREVuBoleto when the text holds a non-digit.
    std::string CalcularRestoModulo11(const std::string& Documento);
};
