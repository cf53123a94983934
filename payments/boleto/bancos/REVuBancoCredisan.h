#pragma once
// The layout of Credisan (bank 089). The nosso número is 7 digits; its check digit is the
// modulo-11 remainder with weights 9 down to 2 ("X" for 10). The free field is carteira, agency,
// modality, account, nosso número and instalment. CNAB 400 remittances (header and trailer in
// upper case, the detail as written) of titles the beneficiary numbers (issue code "109") or the
// bank numbers ("112", nosso número of zeros), with monthly interest and percentage fines only,
// named after the account and the day; CNAB 400 returns. CNAB 240 is refused both ways.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoCredisan : public TREVuBancoClass {
public:
    // Bank 089-2 "CREDISANCED", nosso número 7, account 7, agency 4, carteira 1, interest code "2".
    explicit TREVuBancoCredisan(TREVuBanco& owner);

    // Carteira 9(1), agency 9(4), modality 9(2), account 9(7), nosso número 9(8), instalment 9(3).
    // Throws EREVuBoleto naming a field that does not fit.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The modulo-11 remainder of the nosso número, weights 9 down to 2 from the right; "X" for 10.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The return occurrences, each the inverse of the other (no occurrence for another code, ""
    // for another type), and their descriptions.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The movement codes of the detail read back ("02" write-off ... "34"); toRemessaRegistrar for
    // another code.
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // "cc / nnnnnnn-d", the carteira as MontarCampoCarteira shows it ("01 / 0000123-6").
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência-dígito/conta-dígito", the account without its leading zeros.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // The carteira zero-filled to 2.
    std::string MontarCampoCarteira(TREVuTitulo& ATitulo) override;

    // CNAB 400: the header (its agency zero-filled to four digits), one detail per title, the
    // base's trailer. Throws Exception "Permitido somente Taxa Juros Mensal" for interest other
    // than a monthly rate, "Permitido somente Taxa (Percentual) Multa Mensal" for a fine other
    // than a percentage and "Permitido somente Taxa Multa Mensal" for a fixed fine, in that order
    // and before anything is written; EREVuBoleto naming a number that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Throw Exception "Não permitido para o layout deste banco.".
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // The return: another bank throws the base's refusal, another agency or account the base's
    // check (ValidarDadosRetorno); with LeCedenteRetorno the beneficiary takes the header's data.
    // Each detail of type 1 or 7 is a title; its nosso número is read in 11 digits (10 with
    // LerNossoNumeroCompleto), TamanhoMaximoNossoNum 7 again afterwards, also when it fails.
    void LerRetorno400(TStringList& ARetorno) override;
    // DirArqRemessa with NomeArqRemessa when one is set; else the account 9(9), its digit and
    // today "ddmmyyyy" + ".REM", or while that name exists the same with a counter from 01 before
    // ".REM". Throws EREVuBoleto when every counter of the day is taken.
    std::string CalcularNomeArquivoRemessa() override;

    // The detail keeps the letter case it was written in.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;
};
