// The price and cost adjustment: the change by a percentage of the accumulator adjustment (a table of
// costs and prices, to the centavo, halves to even), the imports of a group and a brand, the recording
// that gives the items' new values to the products in one transaction (a failure at the last item
// leaves every product as it was), the copies made after the commit, the deletion, and the
// accumulator adjustment's refusals.

#include "registers/products/uAjustePrecosLogic.h"

#include "registers/products/tests/uProdutosTestSupport.h"

#include "platform/db/DatabaseError.h"
#include "platform/report/ReportServiceImpl.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace produtos_test;

namespace {

TDecimal D(const char* texto) { return TDecimal::DeTexto(texto); }
std::string T(const TDecimal& d) { return d.Texto(); }

struct TCasoPercentual {
  const char* Nome;
  const char* Tipo;
  const char* Custo;
  const char* Preco;
  const char* Percentual;
  bool MargemFixa;
  const char* NovoCusto;
  const char* NovoPreco;
  const char* Margem1;
  const char* Margem2;
};

const TCasoPercentual kPercentuais[] = {
    {"custo 10% menor, o preço fica e as margens seguem", "CV", "100", "150", "-10", false, "90", "150", "66,67", "40"},
    {"custo 10% menor com a margem fixa: o preço segue o custo", "CV", "100", "150", "-10", true, "90", "135", "50",
     "33,33"},
    {"metade exata na quarta casa vai para o par (1,11105 dá 1,1110)", "CV", "1,2345", "0", "-10", false, "1,111", "0",
     "-100", "0"},
    {"preço 12,5% maior, o custo fica; a margem de 40,625 vai para o par", "PV", "80", "100", "12,5", false, "80", "112,5",
     "40,62", "28,89"},
    {"o tipo vazio muda o preço", "", "80", "100", "-10", false, "80", "90", "12,5", "11,11"},
    {"um custo zero continua zero", "CV", "0", "50", "-10", false, "0", "50", "0", "100"},
};

TEST(AjustePercentual, ChangesTheCostOrThePriceToTheCentavo)
{
  for (const TCasoPercentual& c : kPercentuais) {
    SCOPED_TRACE(c.Nome);
    TItemAjuste item;
    item.IDPRODUTOS = 1;
    item.N(TValorAjuste::CUSTOVENDA) = item.A(TValorAjuste::CUSTOVENDA) = D(c.Custo);
    item.N(TValorAjuste::PRECOVENDA) = item.A(TValorAjuste::PRECOVENDA) = D(c.Preco);
    TRegrasPreco regras;
    regras.MargemAVistaFixa = c.MargemFixa;
    if (c.MargemFixa) item.N(TValorAjuste::MARGEMLUCRO) = item.A(TValorAjuste::MARGEMLUCRO) = D("50");
    AplicaPercentual(item, c.Tipo, D(c.Percentual), regras);
    EXPECT_EQ(T(item.N(TValorAjuste::CUSTOVENDA)), T(D(c.NovoCusto)));
    EXPECT_EQ(T(item.N(TValorAjuste::PRECOVENDA)), T(D(c.NovoPreco)));
    EXPECT_EQ(T(item.N(TValorAjuste::MARGEMLUCRO)), T(D(c.Margem1)));
    EXPECT_EQ(T(item.N(TValorAjuste::MARGEMLUCRO2)), T(D(c.Margem2)));
    // The old values are the product's as it was.
    EXPECT_EQ(T(item.A(TValorAjuste::CUSTOVENDA)), T(D(c.Custo)));
    EXPECT_EQ(T(item.A(TValorAjuste::PRECOVENDA)), T(D(c.Preco)));
  }
}

class AjustePrecos : public TProdutosBase {
protected:
  AjustePrecos()
  {
    Run("INSERT INTO MARCA (ID, DESCRICAO) VALUES (5, 'MARCA BOA')");
    Run("INSERT INTO GRUPO (ID, DESCRICAO) VALUES (7, 'VAZIO')");
    // The cereals (group 1): products 1, 2 and 3; products 1 and 3 of brand 5.
    Run("UPDATE PRODUTOS SET CUSTOVENDA = 10.555, CUSTOMEDIO = 9.5, MARCA = 5, MARGEMLUCRO = 20 WHERE CODIGO = 1");
    Run("UPDATE PRODUTOS SET CUSTOVENDA = 3.33, CUSTOMEDIO = 3 WHERE CODIGO = 2");
    Run("UPDATE PRODUTOS SET CUSTOVENDA = 7.77, MARCA = 5 WHERE CODIGO = 3");
  }

  TAjustePrecosSetup Ajuste()
  {
    TAjustePrecosSetup s;
    s.Conexao = &m_dm->FDConnection1;
    s.Mensagem = &m_msg;
    s.Config = &Config();
    s.IDFuncionario = 1;
    s.ReplicaCadastroBancos = [this](int pessoa, int produto) {
      // The copy reads the product as committed.
      Replicados.push_back(std::to_string(pessoa) + ":" + std::to_string(produto) + "=" +
                           Le("SELECT CAST(PRECO AS VARCHAR(20)) FROM PRODUTOS WHERE CODIGO = " + std::to_string(produto)));
    };
    s.ImprimeDetalhe = [this](int id) { Impressos.push_back(id); };
    return s;
  }

  std::string Precos() const { return Le("SELECT CAST(PRECO AS VARCHAR(20)) FROM PRODUTOS WHERE CODIGO <= 3 ORDER BY CODIGO"); }
  std::string Custos() const { return Le("SELECT CAST(CUSTOVENDA AS VARCHAR(20)) FROM PRODUTOS WHERE CODIGO <= 3 ORDER BY CODIGO"); }

  std::vector<std::string> Replicados;
  std::vector<int> Impressos;
};

TEST_F(AjustePrecos, AGroupImportedAndRecordedGivesTheProductsTheirNewValues)
{
  TAjustePrecosLogic a(Ajuste());
  a.Novo();
  a.BuscaGrupo(1);
  ASSERT_EQ(a.Itens.size(), 3u);
  // Each import goes before the current row, the first.
  EXPECT_EQ(a.Itens[0].IDPRODUTOS, 3);
  EXPECT_EQ(a.Itens[2].IDPRODUTOS, 1);
  EXPECT_EQ(a.Itens[2].DESCRICAO, "ARROZ TIPO 1");
  EXPECT_EQ(a.Itens[2].CST_CODIGO, "000");
  EXPECT_EQ(T(a.Itens[2].A(TValorAjuste::PRECOVENDA)), "1.5");
  // The user types new prices in the list: the margins follow the price.
  a.Itens[2].N(TValorAjuste::PRECOVENDA) = D("12,99");
  CalculaCDA(a.Itens[2], a.Regras(), "PRECO");
  a.Itens[1].N(TValorAjuste::PRECOVENDA) = D("4,5");
  a.Itens[1].N(TValorAjuste::CUSTOMEDIO) = D("3,25");

  ASSERT_TRUE(a.Grava());
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"MSG_WAIT Inserindo Itens, aguarde, essa opção pode ser demorada!",
                                                   "INF_OTHER Registro inserido com sucesso!"}));
  EXPECT_EQ(Precos(), "12.9900,4.5000,3.5000");
  EXPECT_EQ(Le("SELECT CAST(CUSTOMEDIO AS VARCHAR(20)) FROM PRODUTOS WHERE CODIGO = 2"), "3.2500");
  // Margin of 12,99 over 10,555: the stored item's new value is the product's.
  EXPECT_EQ(Le("SELECT CAST(MARGEMLUCRO AS VARCHAR(20)) FROM PRODUTOS WHERE CODIGO = 1"), "23.0700");
  EXPECT_EQ(Le("SELECT ID FROM PRECOS"), std::to_string(a.IDAjuste));
  EXPECT_EQ(Le("SELECT IDPESSOA FROM PRECOS"), "1");
  EXPECT_EQ(Le("SELECT IDPRODUTOS || ':' || OLDVENDA || '>' || PRECOVENDA FROM PRECOS_ITENS ORDER BY IDPRODUTOS"),
            "1:1.500>12.990,2:2.500>4.500,3:3.500>3.500");
  // The copies run after the commit, in the list's order; the detail is printed last.
  EXPECT_EQ(Replicados, (std::vector<std::string>{"0:3=3.5000", "0:2=4.5000", "0:1=12.9900"}));
  EXPECT_EQ(Impressos, std::vector<int>{a.IDAjuste});

  // The detail print lists the items with their old and new values.
  quelvar::testing::EnsureApplication();
  const std::string pdf = std::string(QUELVAR_TEST_OUTPUT) + "/registers/AjustePrecos/detalhe_ajusteprecos.pdf";
  report::TReportService servico;
  servico.ExportPdf(a.DetalheAjuste(a.IDAjuste, std::string(QUELVAR_SOURCE_DIR) + "/registers/reports/detalhe_ajusteprecos.qrt"),
                    pdf);
  const std::string texto = quelvar::testing::PdfText(pdf, true);
  for (const char* t : {"GERENTE", "ARROZ TIPO 1", "ARROZ INTEGRAL", "FEIJAO D'AGUA", "12,99", "4,50", "10,56", "2,50"})
    EXPECT_NE(texto.find(t), std::string::npos) << t << " in:\n" << texto;
}

TEST_F(AjustePrecos, AFailureAtTheLastItemLeavesEveryProductAsItWas)
{
  TAjustePrecosSetup s = Ajuste();
  s.AntesDoItem = [](const TItemAjuste&, int indice) {
    if (indice == 2) throw db::EDatabaseError("falha no último item");
  };
  TAjustePrecosLogic a(std::move(s));
  a.Novo();
  a.BuscaGrupo(1);
  for (TItemAjuste& item : a.Itens) item.N(TValorAjuste::PRECOVENDA) = D("99");
  const std::string antes = Precos();

  EXPECT_FALSE(a.Grava());
  EXPECT_EQ(Mensagens().back(), "ERR_OTHER Não foi possível enviar a solicitação!");
  EXPECT_EQ(m_msg.Shown.back().Detalhes, "falha no último item");
  EXPECT_EQ(Precos(), antes);
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PRECOS"), "0");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PRECOS_ITENS"), "0");
  EXPECT_TRUE(Replicados.empty());
  EXPECT_TRUE(Impressos.empty());
}

TEST_F(AjustePrecos, TwoRecordingsGetTheirOwnNumbersAndADeletionKeepsTheProducts)
{
  TAjustePrecosLogic a(Ajuste());
  a.Novo();
  a.BuscaMarca(5);
  ASSERT_EQ(a.Itens.size(), 2u);
  for (TItemAjuste& item : a.Itens) item.N(TValorAjuste::PRECOVENDA) = D("20");
  ASSERT_TRUE(a.Grava());
  const int primeiro = a.IDAjuste;
  a.Novo();
  ASSERT_TRUE(a.Grava());  // an empty list stores a header alone
  EXPECT_EQ(a.IDAjuste, primeiro + 1);
  EXPECT_EQ(Impressos, (std::vector<int>{primeiro, primeiro + 1}));

  EXPECT_TRUE(a.Deleta(primeiro));
  EXPECT_EQ(Mensagens().back(), "INF_OTHER Registro excluído com sucesso!");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PRECOS_ITENS"), "0");
  EXPECT_EQ(Precos(), "20.0000,2.5000,20.0000");
  EXPECT_FALSE(a.Deleta(primeiro));
  EXPECT_EQ(Mensagens().back(), "INF_OTHER Não foi possível excluir o registro!");
}

TEST_F(AjustePrecos, AnInvoicesItemsComeInItsOrderWithThePurchaseCostItPaid)
{
  // Product 3 on two lines and product 1 on one, the lines stored out of their order.
  Run("INSERT INTO NF_PRODUTOS (CODIGO, IDNF, CODIGOPRODUTO, QUANTIDADE, VALORCUSTO, IDORDEM) VALUES (1, 40, 3, 1, 6.5, 2)");
  Run("INSERT INTO NF_PRODUTOS (CODIGO, IDNF, CODIGOPRODUTO, QUANTIDADE, VALORCUSTO, IDORDEM) VALUES (2, 40, 1, 1, 9.25, 1)");
  Run("INSERT INTO NF_PRODUTOS (CODIGO, IDNF, CODIGOPRODUTO, QUANTIDADE, VALORCUSTO, IDORDEM) VALUES (3, 40, 3, 2, 6.75, 3)");
  Run("INSERT INTO NF_PRODUTOS (CODIGO, IDNF, CODIGOPRODUTO, QUANTIDADE, VALORCUSTO, IDORDEM) VALUES (4, 41, 2, 1, 1, 1)");
  Run("UPDATE PRODUTOS SET CUSTOREPOSICAO = 7 WHERE CODIGO = 3");
  Run("UPDATE CONFIG SET NF_ORDENARGRIDPROD = 1 WHERE IDEMPRESA = 1");
  TAjustePrecosLogic a(Ajuste());
  a.Novo();
  a.BuscaItens(40);
  ASSERT_EQ(a.Itens.size(), 3u) << m_msg.Describe();
  std::string linhas;
  for (const TItemAjuste& i : a.Itens)
    linhas += std::to_string(i.IDPRODUTOS) + ":" + i.A(TValorAjuste::CUSTOREPOSICAO).Texto() + ">" +
              i.N(TValorAjuste::CUSTOREPOSICAO).Texto() + " ";
  // The old purchase cost is what the invoice paid; the new one the product's as it stands.
  EXPECT_EQ(linhas, "1:9.25>0 3:6.5>7 3:6.75>7 ");
  // The rows are recalculated from the price: margin 1 of 1,50 over 10,555.
  EXPECT_EQ(a.Itens[0].N(TValorAjuste::MARGEMLUCRO).Texto(), "-85.79");
}

TEST_F(AjustePrecos, LoweringABrandsSaleCostByTenPercentOpensItemsTenPercentLower)
{
  TAjustePrecosLogic a(Ajuste());
  TAjustePrecoAcumuladoresLogic acum(m_dm->FDConnection1, m_msg);
  acum.CodigoMarca = "5";
  acum.AtualizaDescricoes();
  EXPECT_EQ(acum.Marca, "MARCA BOA");
  acum.TipoAjusteIndice = 0;
  acum.Percentual = "-10";
  ASSERT_TRUE(acum.Gravar(a));
  ASSERT_EQ(a.Itens.size(), 2u);
  // In query order, each inserted before the current row.
  EXPECT_EQ(a.Itens[0].IDPRODUTOS, 3);
  EXPECT_EQ(T(a.Itens[0].N(TValorAjuste::CUSTOVENDA).Arredonda(2)), "6.99");  // 7,77 less 10 % is 6,993
  EXPECT_EQ(T(a.Itens[1].N(TValorAjuste::CUSTOVENDA).Arredonda(2)), "9.5");   // 10,555 less 10 % is 9,4995
  EXPECT_EQ(T(a.Itens[1].A(TValorAjuste::CUSTOVENDA)), "10.555");
  EXPECT_EQ(T(a.Itens[1].N(TValorAjuste::PRECOVENDA)), "1.5");  // the price is kept

  ASSERT_TRUE(a.Grava());
  EXPECT_EQ(Custos(), "9.5000,3.3300,6.9930");
}

struct TCasoAcumulador {
  const char* Nome;
  const char* Marca;
  const char* Grupo;
  int Tipo;
  const char* Percentual;
  const char* Mensagem;
  const char* Foco;
};

const TCasoAcumulador kRecusas[] = {
    {"nenhum filtro", "", "", 0, "10", "MSG_WAR Nenhum filtro informado, é necessário informar pelo menos 1 filtro.",
     "edCodigoMarca"},
    {"uma marca que não existe conta como nenhum filtro", "99", "", 0, "10",
     "MSG_WAR Nenhum filtro informado, é necessário informar pelo menos 1 filtro.", "edCodigoMarca"},
    {"sem tipo", "5", "", -1, "10", "MSG_WAR Tipo de Ajuste não informado!", "cbTipoAjuste"},
    {"sem percentual", "5", "", 1, "", "MSG_WAR Valor do Ajuste não informado!", "edValorAjuste"},
    {"um grupo que não existe ainda filtra", "5", "77", 0, "10",
     "MSG_WAR Não foram encontrados produtos com os filtros indicados na tela.", ""},
    {"um grupo sem produtos", "", "7", 2, "10",
     "MSG_WAR Não foram encontrados produtos com os filtros indicados na tela.", ""},
};

TEST_F(AjustePrecos, TheAccumulatorAdjustmentRefusesWithoutWritingAnything)
{
  for (const TCasoAcumulador& c : kRecusas) {
    SCOPED_TRACE(c.Nome);
    m_msg.Shown.clear();
    TAjustePrecosLogic a(Ajuste());
    TAjustePrecoAcumuladoresLogic acum(m_dm->FDConnection1, m_msg);
    acum.CodigoMarca = c.Marca;
    acum.CodigoGrupo = c.Grupo;
    acum.AtualizaDescricoes();
    acum.TipoAjusteIndice = c.Tipo;
    acum.Percentual = c.Percentual;
    std::string foco;
    if (*c.Foco) {
      EXPECT_FALSE(acum.Validar(&foco));
      EXPECT_EQ(foco, c.Foco);
      m_msg.Shown.clear();
    }
    EXPECT_FALSE(acum.Gravar(a));
    EXPECT_EQ(Mensagens(), std::vector<std::string>{c.Mensagem});
    EXPECT_TRUE(a.Itens.empty());
    EXPECT_EQ(Le("SELECT COUNT(*) FROM PRECOS"), "0");
  }
}

}  // namespace
