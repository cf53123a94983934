#pragma once
// What the layouts of C6 (336) and Pefisa (174) share, the banks whose CNAB 400 detail runs to
// position 710: the nosso-número digit (modulo 11, weights 2 to 7, "P" for a remainder of 1) and
// the free field, the occurrence tables, the file header, the detail (a type 1 record with the
// beneficiary, e-mail, further discounts and divergent-payment data after position 400), the
// type 2 message record and the rejection reasons both banks read. Each bank's own fields come
// from its CamposBanco.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>
#include <vector>

class TREVuBancoDetalhe710 : public TREVuBancoClass {
public:
    // "P" for a remainder of 1, "0" for 0, else 11 minus the remainder.
    std::string DefineDigitoNossoNumero() override;
    // The beneficiary's CodigoCedente digits 9(12), the nosso número 9(10), the carteira 9(2) and
    // "4" when the beneficiary issues the boleto (tbCliEmite), else "3". Throws EREVuBoleto naming
    // a number that does not fit.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The bank's return occurrences: the type of a code (toRetornoOutrasOcorrencias for one the
    // bank does not list), the code of a type ("02" for a type without one) and the bank's text of
    // a type ("" for a type without a code).
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The bank's remittance codes, each the inverse of the other ("01" and toRemessaRegistrar
    // otherwise).
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // Appends the 710-character detail (MontarDetalhe with the bank's CamposBanco) and the bank's
    // message record when it has one (MontaInstrucoesCNAB400). Throws EREVuBoleto naming a
    // number that does not fit; nothing is appended then.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // 400 and 710 for CNAB 400 (the detail is 710 wide); 240 for CNAB 240.
    std::vector<int> LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const override;

    // The payment kind code: "1" any amount, "2" between the minimum and the maximum, "4" at least
    // the minimum, "3" no divergent amount.
    static std::string DefineTipoPagamento(TTipo_Pagamento TipoPagamento);
    // The interest per day of the detail: 0 without interest; ValorMoraJuros per cent of the
    // amount over 30 days (cjTaxaMensal), a monthly value over 30 days (cjValorMensal) or per cent
    // of the amount a day (cjTaxaDiaria), each rounded to cents by the ABNT rule; the value itself
    // for any other kind.
    static double JurosDia(const TREVuTitulo& ATitulo);

protected:
    enum class TBanco710 { C6, Pefisa };
    // The base layout of `owner` with what both banks set: nosso número 10, agency 4, carteira 2,
    // file version 22, weights 2 to 7; `banco` picks the occurrence tables.
    TREVuBancoDetalhe710(TREVuBanco& owner, TBanco710 banco);

    // What the banks write differently in the detail.
    struct TCamposBanco {
        std::string conta;          // 018-029, 12 characters
        std::string bancoCobranca;  // 083-085, 3 characters
        std::string aceite;         // 150
        std::string dataDesconto;   // 174-179, 6 characters
        std::string mensagem;       // 352-381, cut or filled to 30
        // 709-710: the partial payments also for a title that takes no divergent amount.
        bool parciaisSempre = false;
    };
    // The bank's fields of the detail of `ATitulo`.
    virtual TCamposBanco CamposBanco(TREVuTitulo& ATitulo) = 0;

    // The CNAB 400 header: "01REMESSA01", "COBRANCA" X(8), 7 blanks, the beneficiary's
    // CodigoCedente 9(12), 8 blanks, its Nome X(30), Numero 9(3), 15 blanks, today "ddmmyy", 8
    // blanks, `conta` in 109-120 (12 characters), 266 blanks, `NumeroRemessa` 9(8) and "000001".
    // Throws EREVuBoleto naming the field when a number does not fit.
    std::string MontarHeader(int NumeroRemessa, const std::string& conta);
    // The 710-character detail of `ATitulo` with record number `sequencia` at 395-400: the
    // beneficiary's kind and CNPJ/CPF, the bank's fields of `banco`, seu número (the document
    // number when empty), "0", nosso número and its digit, carteira, the remittance code, species
    // (right-aligned in 2), instructions, interest per day (JurosDia), discounts, rebate, the
    // payer, the fine code and its percentage (a fixed fine as a percentage of the amount, rounded
    // to a whole number, a half to even), the interest date and protest days; then from 401 the
    // beneficiary's kind, CNPJ/CPF, name, address, city, state and CEP, the payer's e-mail, the
    // second and third discounts (blanks without), the payment kind (DefineTipoPagamento), the
    // minimum and maximum and the partial payments. Throws EREVuBoleto naming the field when a
    // number does not fit or an amount is negative.
    std::string MontarDetalhe(TREVuTitulo& ATitulo, const TCamposBanco& banco, int sequencia);
    // The type 2 message record: "2", `mensagem` cut or filled to 320 characters (four parts of
    // 80), 44 blanks, the document number (seu número when empty) X(10), the due date, the amount
    // 9(13) and `sequencia` 9(6).
    static std::string MontarRegistroMensagem(TREVuTitulo& ATitulo, const std::string& mensagem, int sequencia);
    // A date of the records as "ddmmyy"; six blanks for none or one before 2000.
    static std::string DataOuBrancos(TDateTime data);
    // The text of rejection reason `codigo` under occurrence `tipo`: the type's own list first,
    // then the list valid for every type; null when neither has the code.
    static const char* MotivoRejeicao(TREVuTipoOcorrencia tipo, int codigo);

private:
    TBanco710 m_banco710;
};
