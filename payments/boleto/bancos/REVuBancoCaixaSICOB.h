#pragma once
// The layout of the SICOB collection of Caixa Econômica Federal (bank 104): the nosso número
// formatted by carteira ("82" and 8 digits for "SR", "8" and 14 for an electronic "SR" under a
// convênio 870..., "9" and 9 for "CS", 10 digits otherwise), its check digit, the beneficiary
// code (operation and account) with its two digits, the barcode's two free-field forms, the code
// tables of each file layout, and CNAB 240 (P, Q, R) and CNAB 400 remittances and returns.
// Registered for cobCaixaSicob.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuCaixaEconomicaSICOB : public TREVuBancoClass {
public:
    // Bank 104-0 "Caixa Economica Federal", agency 5, account 8; the nosso-número length comes
    // from CalcularTamMaximoNossoNumero. One guidance entry: the SAC, hearing-impaired and
    // ombudsman lines and the bank's site (SiteBanco).
    explicit TREVuCaixaEconomicaSICOB(TREVuBanco& owner);

    // The bank's web address on the guidance entry ("www.caixa.gov.br" unless set otherwise);
    // setting it rewrites the entry.
    const std::string& SiteBanco() const noexcept { return m_siteBanco; }
    void SetSiteBanco(const std::string& value);

    // "Preferencialmente nas Casas Lotéricas até o valor limite".
    std::string GetLocalPagamento() override;
    // Accepts a beneficiary without agency digit.
    void EhObrigatorioAgenciaDV() override;
    // The modulo-11 remainder of the formatted nosso número, weights 9 down to 2; 10 gives "0".
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // 15 for carteira "SR" under a convênio whose first three characters read 870; 10 otherwise.
    int CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string& NossoNumero = "",
                                     const std::string& Convenio = "") override;
    // The occurrence table of the current LayoutRemessa (CNAB 240 or CNAB 400):
    // toTipoOcorrenciaNenhum for an unknown code, "" for a type without code, and the code's
    // "NN-Text" description ("" when none).
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The remittance command a code stands for, in both layouts; toRemessaRegistrar when unknown.
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // Rejections and confirmations, liquidation channels and tariffs; "" for an unknown motive.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // The 44-digit barcode: free field of the nosso número, agency (4) and beneficiary code (11),
    // or for the 15-character nosso número the code's last 5, the agency, "87" and its 14 digits.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // FormataNossoNumero, "-" and the check digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "aaaa.ooo.cccccccc-d": agency, operation, account code and the digit with the agency.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // CNAB 240: file and batch headers, segments P, Q and R of a title (numbered by its place in
    // the list), the batch and file trailers; the return's segments T and U.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    std::string GerarRegistroTrailler240(TStringList& ARemessa) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // CNAB 400: header, one detail per title (upper case) and trailer; the return's details of
    // record type 1 or 7.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& ARemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& ARemessa) override;
    void GerarRegistroTrailler400(TStringList& ARemessa) override;
    void LerRetorno400(TStringList& ARetorno) override;

    // The nosso número as the bank formats it for the title's carteira (10 or 15 characters).
    std::string FormataNossoNumero(TREVuTitulo& ATitulo);
    // The check digit of the beneficiary code (its last 11 characters after the agency's last 4,
    // or its last 8 alone), standard modulo 11.
    std::string CalcularDVCedente(TREVuTitulo& ATitulo, bool UsaAgencia);
    // The check digit of agency and account code, the account zero-filled to 8 (short form) or 12.
    std::string CalcularDVAgenciaConta(bool Curto);
    // The carteira code of the CNAB 400 detail: "CS" 11, "CR" 12, "SR" 14, "DE" 41, others 11.
    static int CarteiraToCodigo(const std::string& Carteira);

private:
    std::string DVCedente(bool usaAgencia);
    std::string CodigoCedenteImpresso();

    std::string m_siteBanco = "www.caixa.gov.br";
};
