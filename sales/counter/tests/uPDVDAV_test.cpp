#include "sales/counter/uPDVDAV.h"

#include "sales/counter/uPDV.h"
#include "sales/counter/uPDVLogic.h"
#include "sales/counter/tests/uPDVTestSupport.h"

#include "platform/rtl/SysUtils.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using pdv_test::TPDVFixture;

namespace {

std::string NomeTeste() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// A base with three pre-sales: 801 of JOANA (soap: weight 2, quantity 3, no price-list origin and a
// cancelled flag; pastry), 802 of MARIA (beer), 803 of PEDRO whose only product has no NCM row;
// and 804 of PEDRO whose product has no tax rule, so the sale cannot be recomputed.
struct TPreVendas {
  explicit TPreVendas(const std::string& nome) : f(nome) {
    f.Produto(789, "SABAO EM BARRA", "2.50", {}, "UNSAIDA = 'UN'");
    f.Produto(790, "PASTEL DE CARNE", "8.00", {}, "UNSAIDA = 'UN'");
    f.Produto(791, "CHOPP 300ML", "9.00", {}, "UNSAIDA = 'CX'");
    f.Produto(792, "ERVA AVULSA", "4.00", {}, "NCM = 99");
    f.Produto(793, "BRINDE SEM TRIBUTO", "1.00", {}, "TRIBUTACAO = NULL");
    f.Sql("UPDATE CONFIG SET G_PESOAUTOMATICO = 1");
    PreVenda(801, 600, "JOANA PEREIRA", "12345678909", 71);
    Item(801, 1, 789, "SABAO EM BARRA", "3", "2.50", "NULL", "2", 1, "'SEM PERFUME'");
    Item(801, 2, 790, "PASTEL DE CARNE", "1", "8.00", "1", "0", 0, "NULL");
    PreVenda(802, 601, "MARIA SOUZA", "98765432100", 72);
    Item(802, 1, 791, "CHOPP 300ML", "2", "9.00", "0", "0.3", 0, "NULL");
    PreVenda(803, 602, "PEDRO LIMA", "11144477735", 73);
    Item(803, 1, 792, "ERVA AVULSA", "1", "4.00", "0", "0", 0, "NULL");
    PreVenda(804, 602, "PEDRO LIMA", "11144477735", 73);
    Item(804, 1, 793, "BRINDE SEM TRIBUTO", "1", "1.00", "0", "0", 0, "NULL");
  }
  void PreVenda(int id, int pessoa, const std::string& nome, const std::string& cpf, int vendedor) const {
    if (f.Scalar("SELECT CODIGO FROM PESSOAS WHERE CODIGO = " + std::to_string(pessoa)).empty())
      f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, CPFCNPJ) VALUES (" + std::to_string(pessoa) + ", '" + nome + "', '" +
            cpf + "')");
    f.Sql("INSERT INTO NF (CODIGO, TIPO, MODELO, EMPRESA, CANCELADA, IDPESSOAS, NOMEPESSOA, CNPJDIGITADO, IDVENDEDOR) "
          "VALUES (" + std::to_string(id) + ", 'SP', '92', 1, 0, " + std::to_string(pessoa) + ", '" + nome + "', '" +
          cpf + "', " + std::to_string(vendedor) + ")");
  }
  void Item(int nf, int ordem, int produto, const std::string& descricao, const std::string& qtde,
            const std::string& unitario, const std::string& origem, const std::string& peso, int cancelado,
            const std::string& obs) const {
    f.Sql("INSERT INTO NF_PRODUTOS (CODIGO, IDNF, IDORDEM, CODIGOPRODUTO, COD_PRODUTO, DESCRICAO, QUANTIDADE, "
          "VALORUNITARIO, VALORTOTAL, VALORLIQUIDO, DESCONTOS, ORIGEMPRECOLISTA, PESO, CANCELADOITEM, OBSITEM, "
          "TIPONF) VALUES (" + std::to_string(nf * 10 + ordem) + ", " + std::to_string(nf) + ", " +
          std::to_string(ordem) + ", " + std::to_string(produto) + ", '" + std::to_string(produto) + "', '" +
          descricao + "', " + qtde + ", " + unitario + ", " + qtde + " * " + unitario + ", " + qtde + " * " +
          unitario + ", 0, " + origem + ", " + peso + ", " + std::to_string(cancelado) + ", " + obs + ", 'DV')");
  }
  TfrmPDVLogic& Abre() {
    l = std::make_unique<TfrmPDVLogic>(f.Contexto());
    l->AbreTela();
    l->NovaVenda();
    return *l;
  }
  // A stand-in for the pre-sale query that chooses `ids`, current one the last.
  TConsultaDAVPDV Consulta(std::vector<int> ids) {
    return [this, ids](int& idDocumento) {
      ++consultas;
      idDocumento = ids.empty() ? 0 : ids.back();
      return ids;
    };
  }
  // Each item as "line:product:unit:quantity:total:origin:cancelled:weight:seller:type:NCM".
  std::vector<std::string> Itens() const {
    std::vector<std::string> r;
    db::ClientDataSet& c = l->cdsProdutosNF;
    const auto v = [&c](int i, const char* campo) {
      const Variant& x = c.ValueAt(i, campo);
      return x.IsNull() ? std::string("null") : x.AsString();
    };
    const auto q = [&c](int i, const char* campo) { return CurrToStr(c.ValueAt(i, campo).AsCurrency()); };
    for (int i = 1; i <= c.RecordCount(); ++i)
      r.push_back(v(i, "IDORDEM") + ":" + v(i, "CODIGOPRODUTO") + ":" + v(i, "UNIDADE") + ":" + q(i, "QUANTIDADE") +
                  ":" +
                  q(i, "VALORTOTAL") + ":" + v(i, "ORIGEMPRECOLISTA") + ":" + v(i, "CANCELADOITEM") + ":" +
                  q(i, "PESO") + ":" + v(i, "ENTREGADOR") + ":" + v(i, "TIPONF") + ":" + v(i, "NCM"));
    return r;
  }
  std::vector<int> Baseadas() const {
    std::vector<int> r;
    for (int i = 1; i <= l->cdsIDBaseada.RecordCount(); ++i)
      r.push_back(l->cdsIDBaseada.ValueAt(i, "IDNF").AsInteger());
    return r;
  }
  std::string Cliente() const {
    return l->cdsNF.FieldByName("IDPESSOAS").AsString() + " " + l->Tela().lbCliente + " " + l->Tela().lbCpf;
  }
  TPDVFixture f;
  std::unique_ptr<TfrmPDVLogic> l;
  int consultas = 0;
};

// Two pre-sales taken into a sale with an item: both are in cdsIDBaseada with the one without
// importable items, their items follow the sale's line numbers with the copied values (no price-list
// origin as 0, never cancelled, weight by quantity), the customer is the last one's that had items,
// and the sale's weight and total grow.
TEST(PDVDAV, PreSalesAreAppendedToTheSaleInProgress) {
  TPreVendas t("pdv_dav_dois");
  TfrmPDVLogic& l = t.Abre();
  l.edCodProdutoChange("790");
  l.EntraCodigo();
  ASSERT_EQ(l.cdsProdutosNF.RecordCount(), 1);

  SelecionaDAV(l, t.Consulta({801, 802, 803}));

  EXPECT_EQ(t.f.seam.MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(t.Baseadas(), (std::vector<int>{801, 802, 803}));
  EXPECT_EQ(t.Itens(), (std::vector<std::string>{
                           "1:790:UN:1:8:0:0:0:0:SP:19059090",
                           "2:789:UN:3:7,5:0:0:6:71:SP:19059090",
                           "3:790:UN:1:8:1:0:0:71:SP:19059090",
                           "4:791:CX:2:18:0:0:0,6:72:SP:19059090",
                       }));
  EXPECT_EQ(t.Cliente(), "601 Cliente: MARIA SOUZA CPF/CNPJ: 98765432100");
  EXPECT_EQ(l.cdsNF.FieldByName("CNPJDIGITADO").AsString(), "98765432100");
  EXPECT_EQ(CurrToStr(l.cdsNF.FieldByName("PESOLVOLUME").AsCurrency()), "6,6");
  EXPECT_EQ(CurrToStr(l.cdsNF.FieldByName("VALORPRODUTO").AsCurrency()), "41,5");
  EXPECT_EQ(l.Variavel.IDORIGEM, 802);
  EXPECT_EQ(l.Variavel.IDENTREGADOR, 72);
  EXPECT_EQ(l.IDDocumento, 803);
  EXPECT_EQ(l.cdsNF.FieldByName("IDVENDEDOR").AsInteger(), 0) << "the sale keeps its own seller";
  EXPECT_EQ(t.consultas, 1);
}

// An empty sale starts anew first (its leftovers go) and the items start at line 1; a pre-sale
// without importable items only joins the list; without the automatic weight the sale's weight
// stays; a query closed without a choice adds nothing.
TEST(PDVDAV, AnEmptySaleStartsAnewAndNothingChosenAddsNothing) {
  TPreVendas t("pdv_dav_vazia");
  t.f.Sql("UPDATE CONFIG SET G_PESOAUTOMATICO = 0");
  TfrmPDVLogic& l = t.Abre();
  l.cdsIDBaseada.Append();
  l.cdsIDBaseada.FieldByName("IDNF").AsInteger(700);
  l.cdsIDBaseada.Post();

  SelecionaDAV(l, t.Consulta({}));
  EXPECT_EQ(t.Baseadas(), std::vector<int>{}) << "the new sale dropped the old list";
  EXPECT_TRUE(l.VendaVazia());

  SelecionaDAV(l, t.Consulta({803, 801}));
  EXPECT_EQ(t.Baseadas(), (std::vector<int>{803, 801}));
  EXPECT_EQ(t.Itens(), (std::vector<std::string>{"1:789:UN:3:7,5:0:0:6:71:SP:19059090",
                                                 "2:790:UN:1:8:1:0:0:71:SP:19059090"}));
  EXPECT_EQ(t.Cliente(), "600 Cliente: JOANA PEREIRA CPF/CNPJ: 12345678909");
  EXPECT_EQ(CurrToStr(l.cdsNF.FieldByName("PESOLVOLUME").AsCurrency()), "0");
  EXPECT_EQ(t.f.seam.MessageTexts(), std::vector<std::string>{});
}

// A pre-sale that cannot be taken stops the import with "#06" and the cause; the items already
// inserted stay in the sale, the pre-sales after it are not read, and the counter's connection
// still works for the next item.
TEST(PDVDAV, AFailureShowsItsCauseAndKeepsTheItemsInserted) {
  // The failure beeps, which needs the application whatever test ran before.
  quelvar::testing::EnsureApplication();
  TPreVendas t("pdv_dav_erro");
  TfrmPDVLogic& l = t.Abre();
  SelecionaDAV(l, t.Consulta({801, 804, 802}));

  const std::vector<std::string> mensagens = t.f.seam.MessageTexts();
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_EQ(mensagens[0].rfind("#06", 0), 0u) << mensagens[0];
  EXPECT_NE(mensagens[0].find("793"), std::string::npos) << "the cause names the product: " << mensagens[0];
  EXPECT_EQ(t.Baseadas(), (std::vector<int>{801, 804}));
  ASSERT_EQ(l.cdsProdutosNF.RecordCount(), 3);
  EXPECT_EQ(l.cdsProdutosNF.ValueAt(3, "CODIGOPRODUTO").AsInteger(), 793);

  l.edCodProdutoChange("790");
  l.EntraCodigo();
  EXPECT_EQ(l.cdsProdutosNF.RecordCount(), 4);
  EXPECT_EQ(l.cdsProdutosNF.ValueAt(4, "IDORDEM").AsInteger(), 4);
}

// F9 on the screen, as a cashier presses it: the chosen pre-sale's items come into the receipt
// mirror and the total; a second F9 with a failing pre-sale shows "#06".
TEST(PDVDAV, F9TakesThePreSalesOnTheScreen) {
  quelvar::testing::EnsureApplication();
  TPreVendas t("pdv_dav_tela");
  TfrmPDV form(nullptr, t.f.Contexto(), TContextoTela{5, 1, "11222333000181", "MERCADO BOM PRECO LTDA"});
  form.SetTamanhoTela(1024, 764);
  std::vector<std::vector<int>> escolhas = {{801}, {804}};
  form.ConsultaDAV = [&](int& idDocumento) {
    std::vector<int> ids = escolhas.front();
    escolhas.erase(escolhas.begin());
    idDocumento = ids.back();
    return ids;
  };
  auto probes = quelvar::testing::ScriptedProbes(t.f.seam);
  probes.Row = [&form] {
    const auto texto = [&form](const char* nome) { return form.findChild<QLineEdit*>(nome)->text().toStdString(); };
    return texto("edValorTotal") + "|" + std::to_string(form.Logic().cdsProdutosNF.RecordCount()) + "|" +
           std::to_string(form.Logic().cdsIDBaseada.RecordCount());
  };
  quelvar::testing::TKeyboardWalk walk(form, probes, "sales/counter/PDVDAV/" + NomeTeste(), 1024, 764);
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "edCodProduto", .Row = "0,00|0|0"},
      {.Do = "<F9>", .Focus = "edCodProduto", .Page = "dbgEspelhoCupom", .Row = "15,50|2|1", .Png = "01-dav.png"},
  }));
  EXPECT_EQ(form.Logic().Tela().lbCliente, "Cliente: JOANA PEREIRA");
  ASSERT_TRUE(walk.Run({
      {.Do = "<F9>", .Focus = "edCodProduto",
       .Message = "ERR #06O produto 793 - BRINDE SEM TRIBUTO não tem regra de tributação para este destino.",
       .Row = "15,50|3|2", .Png = "02-erro.png"},
  }));
}

}  // namespace
