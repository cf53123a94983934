#pragma once
// The layout of Banco Industrial do Brasil (bank 604). The nosso-número digit is modulo 10
// (weights 2, 1 from the right) over agency, carteira and number; the free field is agency, the
// barcode carteira ("D" and "4" are "110", "6" is "121"), operation, nosso número and digit. CNAB
// 400 remittances of a detail, the guarantor's type 5 and NF-e records of three; CNAB 400
// returns. CNAB 240 is the base's.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoIndustrialBrasil : public TREVuBancoClass {
public:
    // Bank 604-1 "BCO INDUSTRIAL", nosso número 10, agency 4, account 7, carteira 3.
    explicit TREVuBancoIndustrialBrasil(TREVuBanco& owner);

    // "Pagavel em qualquer banco até o vencimento."
    std::string GetLocalPagamento() override;
    // Agency 9(4), DefineCarteiraCodigoBarras 9(3), operation 9(7), nosso número 9(10), digit.
    // Throws EREVuBoleto naming a number that does not fit.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // Modulo 10, weights 2, 1 from the right, over agency, carteira and nosso número 9(10).
    // Throws EREVuBoleto when they hold a non-digit.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The occurrence tables; an unknown code is toTipoOcorrenciaNenhum, described "Outras ocorrências".
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    // "NN - text" for refused write-offs, instructions and entries ("NN - Outros motivos" for a code
    // their lists lack); "" under any other type.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // "agency digit/carteira/nosso número 9(10)-digit" for carteira "121" or "110"; any other
    // throws Exception "Carteira Inválida." CR LF "Utilize "121 ou 110"".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agency digit/beneficiary code".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // CNAB 400: header, detail with its guarantor and NF-e records (the base's trailer). Throws
    // EREVuBoleto naming a number that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Another bank: the base's refusal; another beneficiary code: Exception "O Código de cedente do
    // arquivo <code> não é o mesmo do componente <ours>.".
    void LerRetorno400(TStringList& ARetorno) override;
    // The NF-e numbers of the type 4 records keep their case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;

    // The carteira of the barcode: "D" and "4" are "110", "6" is "121", any other as held.
    static std::string DefineCarteiraCodigoBarras(const TREVuTitulo& ATitulo);
};
