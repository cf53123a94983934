#pragma once
// What the tests of the validation, recording and closing share: a counter with a sale ready to be
// closed (model 02, product 10 at 100,00 paid in cash, number 7, the unidentified consumer), the
// small changes the cases make to it, and a fuller sale of many items with a term part, a customer
// credit, a restaurant order, a pre-sale it is based on and batch rows.

#include "sales/counter/tests/uFechaPDVTestSupport.h"

#include "core/startup/uDMConfig.h"

#include "platform/rtl/SysUtils.h"

#include <functional>
#include <string>
#include <vector>

namespace fechamento_test {

struct TVendaPronta {
  // `itens` items (product 10 and products 1001 onwards at 1,50, 2,50, ...); `antes` runs on the base
  // before the counter opens.
  explicit TVendaPronta(const std::string& nome, int itens = 1,
                        const std::function<void(pdv_test::TPDVFixture&)>& antes = {})
      : t(nome) {
    t.f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, CLIENTE) VALUES (0, 'CONSUMIDOR', 1)");
    t.f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, CLIENTE) VALUES (1, 'CLIENTE DIVERSOS', 1)");
    t.f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, CLIENTE, CONTRIBUINTEICMS) VALUES (101, 'LOJA CONTRIBUINTE', 1, 1)");
    t.f.Sql("UPDATE PESSOAS SET CPFCNPJ = '52998224725' WHERE CODIGO = 100");
    for (int i = 1; i < itens; ++i)
      t.f.Produto(1000 + i, "PRODUTO " + std::to_string(i), std::to_string(i) + ".50");
    Estoque(10, "1000");
    for (int i = 1; i < itens; ++i) Estoque(1000 + i, "1000");
    if (antes) antes(t.f);
    TContextoPDV c = t.f.Contexto();
    c.LocalEstoque = 1;
    c.CaixaAberto = [this](int) {
      if (!erroCaixa.empty()) throw Exception(erroCaixa);
      return caixaAberto;
    };
    t.l = std::make_unique<TfrmPDVLogic>(c);
    t.l->AbreTela();
    t.l->NovaVenda();
    std::vector<std::string> codigos{"10"};
    for (int i = 1; i < itens; ++i) codigos.push_back(std::to_string(1000 + i));
    for (const std::string& i : codigos) {
      t.l->edCodProdutoChange(i);
      t.l->EntraCodigo();
    }
    Modelo("02");
    Doc("DOCUMENTO", Variant(7));
    Operacao(90, 2, CurrToStr(Total()));
    inicio = t.f.seam.MessageTexts().size();
    t.f.pedidos.clear();
  }

  // The company's settings changed (`colunas` of an UPDATE of CONFIG) and read again by the counter.
  void Config(const std::string& colunas) {
    t.f.Sql("UPDATE CONFIG SET " + colunas);
    t.l->ConfigEmpresa()->CarregaConfigEmpresa(1);
  }
  Currency Total() { return t.l->cdsNF.FieldByName("VALORTOTAL").AsCurrency(); }
  void Doc(const char* campo, const Variant& v) {
    if (db::TClientField* f = t.l->cdsNF.FindField(campo)) f->SetValue(v);
  }
  void Modelo(const std::string& m) {
    t.l->Tela().Modelo = m;
    Doc("MODELO", Variant(m));
    if (t.l->fdqModelo.Locate("MODELO", {Variant(m)})) Doc("IDMODELO", t.l->fdqModelo.FieldByName("CODIGO").Value());
  }
  void Cliente(int c) { Doc("IDPESSOAS", Variant(c)); }
  void Estoque(int produto, const std::string& quantidade) {
    t.f.Sql("UPDATE OR INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) VALUES (" +
            std::to_string(produto) + ", 1, " + quantidade + ") MATCHING (IDPRODUTO, IDLOCALESTOQUE)");
  }
  // The current item's `campo` := `valor`.
  void Item(const char* campo, const std::string& valor) {
    t.l->cdsProdutosNF.First();
    t.l->cdsProdutosNF.Edit();
    t.l->cdsProdutosNF.FieldByName(campo).AsCurrency(Currency::Parse(valor));
    t.l->cdsProdutosNF.Post();
  }
  // The payment rows replaced by one of operation `codigo`, kind `tipo`, for `valor`.
  void Operacao(int codigo, int tipo, const std::string& valor) {
    db::ClientDataSet& o = t.l->cdsOperacaoNF;
    while (!o.IsEmpty()) {
      o.First();
      o.Delete();
    }
    AdicionaOperacao(codigo, tipo, valor);
  }
  void AdicionaOperacao(int codigo, int tipo, const std::string& valor) {
    db::ClientDataSet& o = t.l->cdsOperacaoNF;
    o.Append();
    o.FieldByName("IDOPERACAO").AsInteger(codigo);
    o.FieldByName("TIPOOP").AsInteger(tipo);
    o.FieldByName("DESCRICAO").AsString("OPERACAO " + std::to_string(codigo));
    o.FieldByName("VALORTOTAL").AsCurrency(Currency::Parse(valor));
    o.Post();
  }
  // A term part of `prazo` for customer `cliente` on the store credit (92) in `parcelas`, the first due
  // `dias` days from today and the others a month apart; the cash row takes the rest.
  void APrazo(int cliente, const std::vector<std::string>& parcelas, int dias, Currency prazo = Currency::Parse("100")) {
    Cliente(cliente);
    Doc("VALORPRAZO", Variant(prazo));
    Operacao(92, 1, CurrToStr(prazo));
    if (Total() > prazo) AdicionaOperacao(90, 2, CurrToStr(Total() - prazo));
    db::ClientDataSet& f = t.l->cdsFaturaNF;
    int n = 0;
    for (const std::string& p : parcelas) {
      f.Append();
      f.FieldByName("PARCELA").AsInteger(++n);
      f.FieldByName("VENCIMENTO").AsDateTime(IncMonth(Date() + dias, n - 1));
      f.FieldByName("VALOR").AsCurrency(Currency::Parse(p));
      f.FieldByName("IDPLANOVENDA").AsInteger(2);
      f.Post();
    }
  }
  // The notices shown since the sale was ready, one a line.
  std::string Mostradas() const {
    std::string r;
    const std::vector<std::string> m = t.f.seam.MessageTexts();
    for (size_t i = inicio; i < m.size(); ++i) r += m[i] + "\n";
    return r;
  }
  bool Pediu(int direito) const {
    for (const std::string& p : t.f.pedidos)
      if (p.rfind(std::to_string(direito), 0) == 0) return true;
    return false;
  }

  pagamento_test::TPagamento t;
  bool caixaAberto = true;
  std::string erroCaixa;
  size_t inicio = 0;
};

}  // namespace fechamento_test
