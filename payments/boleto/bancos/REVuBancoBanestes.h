#pragma once
// The Banestes layout (bank 021): the ASBACE key that forms the whole free field of its barcode,
// the two nosso-número check digits, its own CNAB 240 and CNAB 400 records and readers and its
// occurrence and reason tables.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/Currency.h"

#include <string>
#include <string_view>

class TREVuBancoBanestes : public TREVuBancoClass {
public:
    // Bank 021-3 "Banestes": nosso número of 8 digits, agency 3, account 11, carteira 2, layout
    // versions 040, interest codes "01239".
    explicit TREVuBancoBanestes(TREVuBanco& owner);

    // The key of the last barcode built in groups of four digits and a last digit, separated by
    // blanks (31 characters); six blanks before the first barcode.
    std::string ASBACE() const;
    // The 25-digit ASBACE key of a title: nosso número (8), the beneficiary's account (11), its
    // Modalidade ("4" when empty), "021" and the two check digits. Throws EREVuBoleto naming the
    // part when the nosso número or account does not have its width, EConvertError for a non-digit.
    std::string CalcularCampoASBACE(TREVuTitulo& ATitulo);

    // The agency and account digits are not mandatory for this bank: both do nothing.
    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    // The two nosso-número check digits: modulo 11 with weights 2 to 13 from the right over the
    // nosso número, then over the nosso número and the first digit (remainder 0 or 1 gives 0).
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The bank's occurrence texts and codes (return codes 02 to 99; "02" and its text for a
    // type outside the table; movement codes by the component's LayoutRemessa).
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The reason text for the occurrence's group (rejections, settlements, fees, file errors);
    // "NN - Outros Motivos" for an unknown code of the first three groups, "" otherwise.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The barcode "021", "9", general digit, factor, amount and the ASBACE key (which it keeps).
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // NossoNumero "-" its two check digits (00000001-91).
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // Agencia "/" Conta, as stored.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // The bank's own records (upper case in CNAB 400). The CNAB 240 header resets the batch
    // counters and totals, each title adds four segments (P, Q, R, S) and its value to its kind
    // (carteira "01" discounted, "13" or 3 pledged, others simple), and the trailer writes them.
    // Throw EREVuBoleto naming the field when a number does not fit its positions.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    void GerarRegistroTrailler400(TStringList& aRemessa) override;
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // Read a Banestes return into the beneficiary and new titles. Throw Exception with the file
    // name for a file of another bank or kind, and "CNPJ\CPF do arquivo inválido" or the account
    // message for another beneficiary (unless LeCedenteRetorno).
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;

private:
    std::string SegmentoInicio(char segmento, TREVuTitulo& ATitulo);

    int SequencialRegistro = 0;
    int QuantidadeDesconto = 0;
    int QuantidadeSimples = 0;
    int QuantidadeCaucionada = 0;
    Currency TotalCobrancaDesconto;
    Currency TotalCobrancaSimples;
    Currency TotalCobrancaCaucionada;
    std::string m_asbace;
};
