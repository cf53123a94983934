#pragma once
// The layout of the Ailos cooperative system (bank 085, formerly Cecred). The nosso número is
// 17 digits: the account with its digit (8) and the title's number (9), both without their
// leading zeros; its check digit is the remainder of modulo 11 with weights 9 down to 2. CNAB 240
// remittances of segments P and Q (R with a fine, S with messages) with the T/U return, and CNAB
// 400 remittances of type 7 details (type 5 with a fine) and their return. The occurrence tables
// follow the component's LayoutRemessa.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoAilos : public TREVuBancoClass {
public:
    // Bank 085-0 "AILOS", nosso número 17, account 8, agency 4, carteira 2, file layout 87,
    // batch layout 45.
    explicit TREVuBancoAilos(TREVuBanco& owner);

    // The 17-digit nosso número: account and digit (8), then the title's number (9), each
    // without leading zeros and cut to its width. Throws EREVuBoleto naming the account or the
    // nosso número when it has no digits.
    std::string MontarNossoNumeroCompleto(TREVuTitulo& ATitulo);

    // "Pagar preferencialmente nas cooperativas do Sistema Ailos."
    std::string GetLocalPagamento() override;
    // "1" to protest (calendar or working days), "2" to register with a credit bureau, else "3".
    std::string DefineCodigoNegativacaoProtesto(TREVuTitulo& ATitulo);
    // The account digit is not required for this bank.
    void EhObrigatorioContaDV() override;
    // Modulo 11 of the full nosso número, weights 9 down to 2: the remainder, "1" for 10.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // 17; throws Exception "Banco Cecred requer que a Conta seja informada." without an account.
    int CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string& NossoNumero = "",
                                     const std::string& Convenio = "") override;
    // The occurrence tables of the component's layout (CNAB 240 or CNAB 400) and the commands.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // The 44-digit barcode: convênio (6), account and digit (8), nosso número (9) and carteira
    // (2), numbers without their leading zeros. Throws EREVuBoleto naming a part that does not
    // fit, or for an amount too long.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // The full nosso número, 17 digits.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência-dígito/conta-dígito", the account without leading zeros.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // CNAB 400: header, a type 7 detail per title with its type 5 fine line, and the return's
    // type 7 details. The return replaces the beneficiary's agency, account, name and code with
    // the file's once they were checked.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    void LerRetorno400(TStringList& ARetorno) override;
    // CNAB 240: headers (the file's counts and total start again), segments P and Q and, when
    // they apply, R (a fine) and S (messages), numbered through the batch; the base's trailers,
    // which count the records written. The return's segments T and U (a U before any T skipped).
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // The lot header's beneficiary name keeps its letter case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;
};
