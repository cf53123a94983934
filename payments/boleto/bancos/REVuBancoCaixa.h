#pragma once
// The layout of Caixa Econômica Federal (bank 104): the 17-digit nosso número whose first two
// digits tell the carteira (registered "RG" or without registration "SR") and who sends the boleto,
// the beneficiary code with its check digit, the barcode's free field, the CNAB 240 (segments P, Q,
// R and S) and CNAB 400 (records 1 and 2) remittances, their return readers and the bank's codes.
// Registered for cobCaixaEconomica.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/Currency.h"

#include <string>

class TREVuCaixaEconomica : public TREVuBancoClass {
public:
    // The layout of `owner`: bank 104 digit 0, agency 5, carteira 2, nosso número 15, file layout
    // 050 and batch layout 030, interest codes "123", one guidance entry of three lines.
    explicit TREVuCaixaEconomica(TREVuBanco& owner);

    // "Preferencialmente nas Casas Lotéricas até o valor limite".
    std::string GetLocalPagamento() override;
    // "A" for an accepted title, "N" otherwise.
    std::string DefineAceiteSimNao(TREVuTitulo& ATitulo) override;
    // Accepts a missing agency digit (the bank does not need it).
    void EhObrigatorioAgenciaDV() override;
    // The nosso-número check digit over the 17 digits of MontarNossoNumeroCompleto. Throws
    // Exception "Carteira Inválida..." for a carteira other than "RG" or "SR" (case-sensitive).
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The return occurrence codes of the current LayoutRemessa (CNAB 240 or CNAB 400): the code's
    // type (toTipoOcorrenciaNenhum when unknown), a type's two-digit code ("" when it has none in
    // that layout) and its "NN-Text" description ("" when none).
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The motive text of a return occurrence by layout and type: rejections, write-off and
    // liquidation channels, tariffs; "NN - Outros Motivos" for an unknown code of the CNAB 240
    // tables and of the CNAB 400 channels, "" elsewhere.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // The CNAB 240 remittance movement codes: the type of a code (toRemessaRegistrar when unknown)
    // and the code of a type ("01" when unknown).
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The 44-digit barcode with the Caixa free field (beneficiary code, nosso número spread with
    // its carteira and emission digits, check digit). Throws the carteira error.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // The printed nosso número: the 17 digits, "-" and the check digit. Throws the carteira error.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // The printed beneficiary code: the agency's last 4 characters, "/", the code, "-", its digit.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // Appends the CNAB 400 header record (upper case, sequence 000001).
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // The CNAB 240 file header and batch header joined by CR LF; starts the batch totals at 0.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    // Appends the type-1 record of the title and, when it has message lines, its type-2 record;
    // stores Instrucao1 ("01" protest after the due date, else "02") and Instrucao2 ("00") in the
    // title. Throws the carteira error before appending anything, and EREVuBoleto for an amount
    // that does not fit its positions.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Segments P, Q, R and, with message lines, S of the title, joined by CR LF, numbered on from
    // the batch's earlier segments; adds them and the amount to the batch totals. Throws the
    // carteira error before counting anything, and EREVuBoleto for an amount that does not fit.
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    // Appends the CNAB 400 trailer record.
    void GerarRegistroTrailler400(TStringList& aRemessa) override;
    // The batch trailer and the file trailer joined by CR LF; the batch totals are 0 afterwards.
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // Read a CNAB 400 (records 1 and 7) or CNAB 240 (segments T, U and W) return file into new
    // titles, with occurrence, motive and liquidation texts, after checking the bank and the
    // beneficiary. Throw Exception "<file>não é um arquivo de retorno do Caixa Economica Federal"
    // for another bank, the modality error for a modality code other than 11, 14, 21 and 24, and
    // the base check's errors.
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;

    // The check digit of the beneficiary code as FormatarCodigoCedente gives it.
    std::string CalcularDVCedente(TREVuTitulo& ATitulo);
    // The text of a liquidation channel code ("Casa Lotérica" for 2 ...); "" when unknown.
    static std::string CodigoLiquidacao_Descricao(int CodLiquidacao);

    // The two-character modality code: "14"/"11" for "RG", "24"/"21" for "SR" (beneficiary or bank
    // sends). Throws the carteira error.
    std::string DefineModalidadeCarteira(TREVuTitulo& ATitulo);
    // The same code as an integer for the carteira text `ACarteira`. Throws the carteira error.
    int DefineCodigoModalidade(const std::string& ACarteira, TREVuTitulo& ATitulo);
    // The modality code followed by the nosso número's digits filled to 15 (17 characters).
    std::string MontarNossoNumeroCompleto(TREVuTitulo& ATitulo);
    // The beneficiary code filled with zeros on the left to 7 characters with the 7-digit layout
    // versions (107/67, or file version 7), else to 6; a longer code keeps its first characters.
    std::string FormatarCodigoCedente();
    // "RG" for 11 and 14, "SR" for 21 and 24. Throws Exception "Código de Modalidade Inválido...".
    static std::string ModalidadeToCarteira(int ACodigo);

    // The CNAB 240 batch totals: detail segments written and the sum of their titles' amounts.
    int QtRegLote() const noexcept { return m_qtRegLote; }
    Currency ValorTotalDocs() const noexcept { return m_valorTotalDocs; }

private:
    std::string DigitoCaixa(const std::string& ADigitos);
    bool CodigoCedenteDe7() const noexcept;
    std::string MontarMensagemSegmentoR(TREVuTitulo& ATitulo);
    std::string MontarMensagemSegmentoS(TREVuTitulo& ATitulo);

    Currency m_valorTotalDocs;
    int m_qtRegLote = 0;
};
