#pragma once
// What the tests of the invoice's payments share: the payment operations of CFOP 5102 by kind
// (cash, term, credit and debit card, cheque, PIX, bank deposit, customer credit, loyalty and one
// that moves no stock), the company's plans, an exit invoice with one item of a given total, and
// the payment and instalment rows written as text.

#include "invoices/tests/uNFTributosTestSupport.h"

#include "core/persistence/uDataSets.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <string>

namespace nf_test {

// The operations: code, description, kind.
inline constexpr int kDinheiro = 30, kPrazo = 31, kCredito = 32, kDebito = 33, kCheque = 34, kPix = 35,
                     kDeposito = 36, kCreditoCliente = 37, kFidelidade = 38, kBonificacao = 39;

class TNFPagamentoBase : public TNFTributosBase {
protected:
  TNFPagamentoBase()
  {
    const std::tuple<int, const char*, int> operacoes[] = {
        {kDinheiro, "DINHEIRO", 0},    {kPrazo, "A PRAZO", 1},         {kCredito, "CARTAO CREDITO", 14},
        {kDebito, "CARTAO DEBITO", 15}, {kCheque, "CHEQUE", 42},        {kPix, "PIX", 47},
        {kDeposito, "DEPOSITO", 46},    {kCreditoCliente, "CREDITO CLIENTE", 12},
        {kFidelidade, "FIDELIDADE", 13}, {kBonificacao, "BONIFICACAO", 99}};
    int ordem = 10;
    for (const auto& [codigo, descricao, tipo] : operacoes) {
      Run("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (" + std::to_string(codigo) + ", '" + descricao +
          "', " + std::to_string(tipo) + ")");
      Run("INSERT INTO CFOP_OPERACOES (ID, IDCFOP, IDOPERACAO, IDORDEM, EMPRESA) VALUES (" + std::to_string(100 + ordem) +
          ", 10, " + std::to_string(codigo) + ", " + std::to_string(ordem) + ", 1)");
      ++ordem;
    }
    Run("UPDATE OPERACOES SET ESTOQUE = 0 WHERE CODIGO = " + std::to_string(kBonificacao));
    // Plan 1 is the cash plan every company has; the term operation offers plan 10.
    Run("INSERT INTO PLANOVENDA (ID, DESCRICAO, PARCELAS, INTERVALO, EMPRESA) VALUES (1, 'A VISTA', 1, '0', 1)");
    Run("INSERT INTO PLANOVENDA (ID, DESCRICAO, PARCELAS, INTERVALO, EMPRESA) VALUES (10, '3X 30 DIAS', 3, '30', 1)");
    Run("INSERT INTO PLANOVENDA (ID, DESCRICAO, PARCELAS, INTERVALO, EMPRESA) VALUES (11, '2X 15 DIAS', 2, '15', 1)");
    Run("INSERT INTO OPERACOES_PLANOVENDA (ID, IDOPERACAO, IDPLANOVENDA) VALUES (1, " + std::to_string(kPrazo) + ", 10)");
  }

  // An exit invoice on CFOP 5102 for customer `pessoa` with one item of `total`, its totals worked
  // out; due dates are counted from `hoje`.
  std::unique_ptr<TfrmNFLogic> NotaDe(const char* total, int pessoa = 0, TDateTime hoje = EncodeDate(2024, 1, 10))
  {
    auto l = AbreNF(TTipoDocumento::tdSaida, std::to_string(pessoa));
    l->dblcCFOPClick(10);
    DS().cdsNF.FieldByName("IDPESSOAS").AsInteger(pessoa);
    Item(DS(), 300, "1", total);
    DS().cdsProdutosNF.Post();
    l->CalculaTotalNF();
    l->Variavel.TOTALNF = ValorCampo(DS().cdsNF, "VALORTOTAL");
    l->Pagamentos.Hoje = [hoje] { return hoje; };
    return l;
  }

  // A payment row of `operacao` (its kind from the register) for `valor`.
  void Pagamento(int operacao, const char* valor) const
  {
    db::ClientDataSet& ops = DS().cdsOperacaoNF;
    ops.Append();
    ops.FieldByName("IDOPERACAO").AsInteger(operacao);
    ops.FieldByName("TIPOOP").AsInteger(Tipo(operacao));
    ops.FieldByName("VALORTOTAL").AsCurrency(StrToCurr(valor));
    ops.FieldByName("IDPLANOVENDA").AsInteger(1);
    ops.Post();
  }
  int Tipo(int operacao) const
  {
    db::ClientDataSet& o = DS().fdqOperacao;
    return o.Locate("CODIGO", {Variant(operacao)}) ? o.FieldByName("TIPO").AsInteger() : -1;
  }

  // The instalments as "value@yyyy-mm-dd", joined by ";".
  std::string Parcelas() const
  {
    db::ClientDataSet& f = DS().cdsFaturaNF;
    std::string r;
    for (int i = 1; f.Active() && i <= f.RecordCount(); ++i)
      r += (r.empty() ? "" : ";") + FormatCurr("#,##0.00", f.ValueAt(i, "VALOR").AsCurrency()) + "@" +
           FormatDateTime("yyyy-mm-dd", f.ValueAt(i, "VENCIMENTO").AsDateTime());
    return r;
  }
  // The payment rows as "operation:value", joined by ";".
  std::string Pagamentos() const
  {
    db::ClientDataSet& o = DS().cdsOperacaoNF;
    std::string r;
    for (int i = 1; o.Active() && i <= o.RecordCount(); ++i)
      r += (r.empty() ? "" : ";") + o.ValueAt(i, "IDOPERACAO").AsString() + ":" +
           FormatCurr("#,##0.00", o.ValueAt(i, "VALORTOTAL").AsCurrency());
    return r;
  }
  // A credit of `valor` for customer `pessoa`, as a receivable with a negative balance (loyalty
  // credit when `fidelidade`).
  void Credito(int pessoa, const char* valor, bool fidelidade = false)
  {
    static int codigo = 0;
    Run("INSERT INTO DUPLICATAS (CODIGO, TIPO, PESSOA, EMISSAO, VENCIMENTO, VALORPARCELA, SALDO, CREDITOFIDELIDADE, "
        "CANCELADO, EMPRESA) VALUES (" + std::to_string(++codigo + 9000) + ", 'R', " + std::to_string(pessoa) +
        ", CURRENT_DATE, CURRENT_DATE, -" + valor + ", -" + valor + ", " + (fidelidade ? "1" : "0") + ", 0, 1)");
  }
};

} // namespace nf_test
