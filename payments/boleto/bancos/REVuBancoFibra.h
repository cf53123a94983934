#pragma once
// The layout of Banco Fibra (bank 224). The carteira has two forms: "D" (or 110) is "110" on the
// boleto and "D" in the remittance, "6" (or 121) "121" and "6". The nosso-número digit is modulo
// 10 (weights 2, 1 from the right) over agency, carteira and number; the free field is agency,
// carteira, operation, nosso número and digit. CNAB 400 remittances of a detail, NF-e records of
// three and the guarantor's type 5; CNAB 400 returns whose refused entries carry the bank's own
// text. No CNAB 240 remittance; CNAB 240 returns are the base's.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoFibra : public TREVuBancoClass {
public:
    // Bank 224-0 "FIBRA", nosso número 10, agency 4, account 9, carteira 3, file version 22, and
    // the bank's line of guidance on the boleto.
    explicit TREVuBancoFibra(TREVuBanco& owner);

    // "Pagavel em toda rede bancaria".
    std::string GetLocalPagamento() override;
    // Agency 9(4), carteira (DefineCodigoCarteira) 9(3), operation 9(7), nosso número 9(10) and
    // its digit. Throws EREVuBoleto naming a number that does not fit.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The species code ("DM" "01" ... "OUT" "99", without regard to case); another as given.
    std::string DefineEspecieDoc(TREVuTitulo& ATitulo) override;
    // The nosso número of a return detail: 63 (CNAB 400) or 38 (CNAB 240).
    int DefinePosicaoNossoNumeroRetorno() override;
    // A remittance needs no agency or account digit.
    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    // Modulo 10, weights 2, 1 from the right, over agency 9(4), DefineCodigoCarteira 9(3) and
    // nosso número 9(10); the digit of the remittance, the barcode and the printed nosso número.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // Each return occurrence type described by the code the return reads it from.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The remittance codes, each the inverse of the other ("01" and toRemessaRegistrar otherwise).
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // "carteira/nosso número-digit", the carteira as on the boleto.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agency 9(4)/account 9(9)".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // The message lines 1 to 5 as a type "20" record with sequence `ARegistro` + 1; "" without
    // message. The bank's remittance has no place for it: the detail writer sends none.
    std::string MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) override;
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // Throws Exception "Não implementado CNAB240": nothing is written.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    // The detail, its NF-e records (three each) and, for a guarantor with a document, its type 5.
    // Throws EREVuBoleto naming a number that does not fit.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Another bank: the base's refusal; another beneficiary code: Exception "Convênio: <código de
    // transmissão> do arquivo não correspondem aos dados do Cedente!".
    void LerRetorno400(TStringList& ARetorno) override;
    // The NF-e numbers of the type 4 records keep their case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;

    // Position 90: "0" without fine, "2" for a fixed amount, "1" for a percentage.
    static std::string DefineTipoMulta(const TREVuTitulo& ATitulo);
    // The carteira on the boleto: "D" is "110", "6" is "121", any other as held.
    static std::string DefineCodigoCarteira(const TREVuTitulo& ATitulo);
    // The carteira in the remittance: 110 is "D", 121 is "6", any other as held.
    static std::string DefineCarteiraRemessa(const TREVuTitulo& ATitulo);
};
