#pragma once
// The layout of HSBC (399) and its two products, told apart by the title's carteira: "CSB"
// (registered, a 5-digit nosso número behind the convênio) and "CNR" (without registration, 13
// digits and three check digits with the julian due date in the barcode). One code table for both
// return formats, a CNAB 400 remittance of CSB titles, CNAB 400 returns of both products and a
// CNAB 240 return. A CNAB 240 remittance is refused by the base (no details).

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoHSBC : public TREVuBancoClass {
public:
    // Bank 399 "HSBC", digit 9, nosso número of 13 digits (5 for CSB), agency 4, account 5.
    explicit TREVuBancoHSBC(TREVuBanco& owner);

    // The three CNR check digits: the modulo-11 digit of the 13-digit number, "4", and the digit
    // of the sum of that number with both, the beneficiary code and the due date "ddmmyy".
    // Throws EConvertError when the beneficiary code is not a number.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // 5 for carteira "CSB", 13 for any other; throws Exception "Banco HSBC requer que a carteira
    // seja informada antes do Nosso Número." for none.
    int CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string& NossoNumero = "",
                                     const std::string& Convenio = "") override;
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The motive text of the occurrence's group; "NN - Outros Motivos" when the group lacks it.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // Throws Exception "Carteira Inválida." ... for a carteira other than "CSB" and "CNR".
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // CSB: the 10 digits (convênio and number, or the number's last 10) and their digit; CNR:
    // NossoNumero "-" and the three digits.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // CSB: CodigoCedente; CNR: Agencia "-" CodigoCedente.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // The CSB detail. A CNR title, whose 16 digits fit no field of the record, is refused with
    // Exception naming its nosso número; nothing is appended then.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    void GerarRegistroTrailler400(TStringList& aRemessa) override;
    // CSB and CNR ("COBRANCA CNR") returns. Without LeCedenteRetorno the file must be the
    // beneficiary's (document, code, agency and account, Exception otherwise); the beneficiary
    // then takes the file's data, keeping its document when the file has none.
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;

    // The julian due date of the CNR barcode: the day of the year (3) and the year's last digit;
    // "0000" for no date.
    std::string CalcularDataJuliana(TDateTime Data);
};
