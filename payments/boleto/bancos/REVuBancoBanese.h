#pragma once
// The layout of Banese (bank 047): a 9-digit nosso número with a modulo-11 digit over agency and
// number, the 25-digit ASBACE key of agency, account, nosso número and bank number that is the
// barcode's whole free field, and CNAB 400 and CNAB 240 remittances and returns.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/Currency.h"

#include <string>

class TREVuBancoBanese : public TREVuBancoClass {
public:
    // Bank 047-7 "Banese", nosso número 9, agency 2, account 9, carteira 2.
    explicit TREVuBancoBanese(TREVuBanco& owner);

    // The key the last barcode was built on, grouped by four for display ("0123 4567 ... 8"); six
    // blanks before any barcode.
    std::string ASBACE() const;
    void SetASBACE(const std::string& value) { m_asbace = value; }
    // The 25-digit key: agency (2), account and digit (9), the printed nosso número (9), "047"
    // and the two ASBACE digits. Throws EREVuBoleto when the parts do not make 23 digits,
    // EConvertError for a letter among them.
    std::string CalcularCampoASBACE(TREVuTitulo& ATitulo);
    // The text of a settlement channel: 2 "Casa Lotérica" ... 8 "Em Cartório"; "" for others.
    static std::string CodigoLiquidacao_Descricao(int CodLiquidacao);

    // The agency and account digits are not required.
    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    // Modulo 11 of the agency (3) and the last 8 digits of the nosso número, weights 2 to 9: 11
    // minus the remainder, "0" for 0 or 1.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The occurrence table (codes 29, 33, 34 and 35 in CNAB 240 only) and the motive groups.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // The 44-digit barcode around the ASBACE key, which it keeps.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // The nosso número and its digit as one number, zero-filled to 9. Throws EREVuBoleto naming
    // the field when it has more digits.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência/conta (8) and digit".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // CNAB 400: the header (the remittance number is not written) and one detail per title (the
    // base's trailer), upper-cased in the letters a-z only.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Reads a CNAB 400 return: another bank's file ("… não é um arquivo de retorno do Banese"),
    // another beneficiary's document ("CNPJ\CPF do arquivo inválido") or account ("Agencia\Conta
    // do arquivo inválido") stops it before any title, so does a field that holds no number.
    void LerRetorno400(TStringList& ARetorno) override;

    // CNAB 240: file and batch headers, segments P, Q and R of each title (numbered in the batch
    // from 1), the batch and file trailers, which start the next batch afresh; the return's
    // segments T, U and W, with the settlement channel of a liquidation.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    std::string GerarRegistroTrailler240(TStringList& ARemessa) override;
    void LerRetorno240(TStringList& ARetorno) override;

private:
    std::string m_asbace;
    // The batch being written: the titles' amounts, its segments and its titles.
    Currency m_valorTotalDocs;
    int m_qtRegLote = 0;
    int m_regLote = 0;
};
