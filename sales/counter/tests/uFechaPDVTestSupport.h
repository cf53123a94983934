#pragma once
// What the payment dialog's tests share: a counter with a sale and the payment over it, its
// operations, a sale plan and a customer.

#include "sales/counter/uFechaPDVLogic.h"

#include "sales/counter/uDescontoLogic.h"

#include "sales/counter/tests/uPDVTestSupport.h"

#include "core/routines/uConversoes.h"

#include "platform/rtl/SysUtils.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <memory>
#include <string>
#include <vector>

using pdv_test::TPDVFixture;

namespace pagamento_test {

// A counter of company 1 whose CFOP offers, besides cash (90, type 2): 91 credit card (14), 92 store
// credit (1, plan 2 of 3 instalments every 30 days), 93 debit card (15), 94 cheque limited to 50 %
// (0), 95 customer credit (0) and 96 loyalty credit (0). Product 10 costs `preco` and takes the
// document's discount; customer 100 is MARIA.
struct TPagamento {
  explicit TPagamento(const std::string& nome, const std::string& preco = "100.00", const std::string& config = {})
      : f(nome) {
    f.Produto(10, "ARROZ 5KG", preco, {}, "APLICADESCONTORATEIO = 1");
    f.Produto(11, "BRINDE", "20.00", {}, "APLICADESCONTORATEIO = 0");
    f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, CLIENTE) VALUES (100, 'MARIA', 1)");
    struct { int codigo; const char* nome; int tipo; const char* mais; } const ops[] = {
        {91, "CARTAO CREDITO", 14, ""}, {92, "CREDIARIO", 1, ""}, {93, "CARTAO DEBITO", 15, ""},
        {94, "CHEQUE", 0, ", PERCENTUAL = 50"}, {95, "CREDITO CLIENTE", 0, ""}, {96, "CREDITO FIDELIDADE", 0, ""},
    };
    int ordem = 2;
    for (const auto& o : ops) {
      const std::string c = std::to_string(o.codigo);
      f.Sql("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO, IDEMPRESA) VALUES (" + c + ", '" + o.nome + "', " +
            std::to_string(o.tipo) + ", 1, 1)");
      if (*o.mais) f.Sql("UPDATE OPERACOES SET " + std::string(o.mais + 2) + " WHERE CODIGO = " + c);
      f.Sql("INSERT INTO CFOP_OPERACOES (ID, IDCFOP, IDOPERACAO, DESCRICAO, IDORDEM, EMPRESA) VALUES (" +
            std::to_string(ordem) + ", 1, " + c + ", '" + o.nome + "', " + std::to_string(ordem) + ", 1)");
      ++ordem;
    }
    // The plan is the company-less one the plan box starts with, so that a card finds it too.
    f.Sql("INSERT INTO PLANOVENDA (ID, DESCRICAO, PARCELAS, INTERVALO, ATIVO, EMPRESA) VALUES (2, 'CARNE 3X', 3, '30', 1, 0)");
    f.Sql("INSERT INTO OPERACOES_PLANOVENDA (IDOPERACAO, IDPLANOVENDA) VALUES (92, 2)");
    if (!config.empty()) f.Sql("UPDATE CONFIG SET " + config);
    probes = quelvar::testing::ScriptedProbes(f.seam);
  }
  // The counter with a sale of `itens` (codes typed into the code box), and the payment over it.
  TfrmFechaPDVLogic& Abre(const std::vector<std::string>& itens = {"10"}, int cliente = 0) {
    l = std::make_unique<TfrmPDVLogic>(f.Contexto());
    l->AbreTela();
    l->NovaVenda();
    for (const std::string& i : itens) {
      l->edCodProdutoChange(i);
      l->EntraCodigo();
    }
    if (cliente > 0) l->cdsNF.FieldByName("IDPESSOAS").AsInteger(cliente);
    Mensagens();
    p = std::make_unique<TfrmFechaPDVLogic>(*l);
    p->Abre();
    return *p;
  }
  // Adds operation `codigo` with `valor` typed.
  bool Adiciona(int codigo, const std::string& valor) {
    p->SelecionaOperacao(codigo);
    p->Tela().edValorOP = valor;
    return p->AdicionaOperacao();
  }
  // The payment rows as "operation:value", and the instalments as "value".
  std::vector<std::string> Linhas() const {
    std::vector<std::string> r;
    db::ClientDataSet& o = l->cdsOperacaoNF;
    for (int i = 1; i <= o.RecordCount(); ++i)
      r.push_back(o.ValueAt(i, "IDOPERACAO").AsString() + ":" + CurrToStr(o.ValueAt(i, "VALORTOTAL").AsCurrency()));
    return r;
  }
  std::vector<std::string> Parcelas() const {
    std::vector<std::string> r;
    db::ClientDataSet& o = l->cdsFaturaNF;
    for (int i = 1; i <= o.RecordCount(); ++i) r.push_back(FormatCurr("0.00", o.ValueAt(i, "VALOR").AsCurrency()));
    return r;
  }
  std::string Doc(const char* campo) const { return CurrToStr(l->cdsNF.FieldByName(campo).AsCurrency()); }
  std::vector<std::string> Mensagens() { return probes.Messages(); }
  // A receivable of customer 100 in his favour (`fidelidade` 1: loyalty credit).
  void Credito(const std::string& saldo, int fidelidade) {
    static int codigo = 0;
    ++codigo;
    f.Sql("INSERT INTO DUPLICATAS (CODIGO, TIPO, DUPLICATA, PARCELA, PESSOA, EMISSAO, VENCIMENTO, VALORPARCELA, SALDO, "
          "EMPRESA, CREDITOFIDELIDADE, CANCELADO) VALUES (" + std::to_string(codigo) + ", 'R', " +
          std::to_string(700 + codigo) + ", 1, 100, CURRENT_DATE, CURRENT_DATE, " + saldo + ", -" + saldo + ", 1, " +
          std::to_string(fidelidade) + ", 0)");
  }

  TPDVFixture f;
  quelvar::testing::TWalkProbes probes;
  std::unique_ptr<TfrmPDVLogic> l;
  std::unique_ptr<TfrmFechaPDVLogic> p;
};

// An invoice form as the discount dialog sees it: its boxes compute the document's discount at
// once, as the form's own change handlers do.
struct TChamador : IChamadorDesconto {
  explicit TChamador(db::ClientDataSet& nf) : nf(nf) {}
  std::string CaixaPercentual(bool) override { return percentual; }
  void CaixaPercentual(bool, const std::string& texto) override {
    percentual = texto;
    if (texto.empty()) return;
    Aplica(Currency::DivideInt(Currency::Multiply(Valor("VALORPRODUTO"), TextoParaMoeda(texto), TRoundingMode::HalfEven),
                               100, TRoundingMode::HalfEven));
  }
  std::string CaixaTotalDescontos(bool) override { return total; }
  void CaixaTotalDescontos(bool, const std::string& texto) override {
    total = texto;
    if (!texto.empty()) Aplica(TextoParaMoeda(texto) - Valor("VALORDESCONTOS_PROD"));
  }
  void Recalcula(bool) override { ++recalculos; }
  TVariavelDesconto& Variavel() override { return variavel; }
  Currency Valor(const char* c) { return nf.FieldByName(c).AsCurrency(); }
  void Aplica(Currency documento) {
    nf.Edit();
    nf.FieldByName("VALORDESCONTOS_NF").AsCurrency(documento);
    nf.FieldByName("VALORDESCONTO").AsCurrency(documento + Valor("VALORDESCONTOS_PROD"));
    nf.FieldByName("VALORTOTAL").AsCurrency(Valor("VALORPRODUTO") - Valor("VALORDESCONTO"));
    nf.Post();
    total = FormatCurr("#,##0.00", Valor("VALORDESCONTO"));
  }
  db::ClientDataSet& nf;
  std::string percentual = "0,00", total = "0,00";
  int recalculos = 0;
  TVariavelDesconto variavel;
};


// An invoice of 200,00 of products with 10,00 of item discounts (4,00 and 6,00) and 7,00 of freight.
inline void DocumentoDesconto(db::ClientDataSet& nf, db::ClientDataSet& produtos, db::ClientDataSet& servicos) {
  nf.CreateDataSet({{"VALORTOTAL", db::TFieldType::ftBCD, 0, 4}, {"VALORPRODUTO", db::TFieldType::ftBCD, 0, 4},
                    {"VALORSERVICO", db::TFieldType::ftBCD, 0, 4}, {"VALORDESCONTO", db::TFieldType::ftBCD, 0, 4},
                    {"VALORDESCONTOS_NF", db::TFieldType::ftBCD, 0, 4}, {"VALORDESCONTOS_PROD", db::TFieldType::ftBCD, 0, 4},
                    {"VALORDESCONTOS_SERV", db::TFieldType::ftBCD, 0, 4}, {"VALORFRETE", db::TFieldType::ftBCD, 0, 4},
                    {"VALOROUTROS", db::TFieldType::ftBCD, 0, 4}, {"VALORACRESCIMO", db::TFieldType::ftBCD, 0, 4}});
  nf.Append();
  for (const char* c : {"VALORSERVICO", "VALORDESCONTOS_NF", "VALORDESCONTOS_SERV", "VALOROUTROS", "VALORACRESCIMO"})
    nf.FieldByName(c).AsCurrency(Currency());
  nf.FieldByName("VALORPRODUTO").AsCurrency(Currency(200));
  nf.FieldByName("VALORDESCONTOS_PROD").AsCurrency(Currency(10));
  nf.FieldByName("VALORDESCONTO").AsCurrency(Currency(10));
  nf.FieldByName("VALORTOTAL").AsCurrency(Currency(190));
  nf.FieldByName("VALORFRETE").AsCurrency(Currency(7));
  nf.Post();
  produtos.CreateDataSet({{"DESCONTOS", db::TFieldType::ftBCD, 0, 4}});
  for (int d : {4, 6}) {
    produtos.Append();
    produtos.FieldByName("DESCONTOS").AsCurrency(Currency(d));
    produtos.Post();
  }
  servicos.CreateDataSet({{"DESCONTOS", db::TFieldType::ftBCD, 0, 4}});
}

}  // namespace pagamento_test
