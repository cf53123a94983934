#include "core/screens/uRotinasTela.h"

#include "core/tests/uConexaoTestSupport.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/ui/Form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <gtest/gtest.h>

using namespace startup_test;

namespace {

class NCMFixture : public ::testing::Test {
protected:
  NCMFixture() : f("integridade")
  {
    AddEmpresa(f.base.Params(), 1, "MATRIZ LTDA");
    f.Sql("INSERT INTO NCM (CODIGO, NCM, DESCRICAO) VALUES (1, '2202.10.00', 'REFRIGERANTES')");
    f.Sql("INSERT INTO NCM (CODIGO, NCM, DESCRICAO) VALUES (2, '22030000', 'CERVEJAS')");
    for (int i = 1; i <= 3; ++i)
      f.Sql("INSERT INTO PRODUTOS (CODIGO, CODIGOPRODUTO, DESCRICAO, NCM) VALUES (" + std::to_string(i) + ", '" +
            std::to_string(i) + "', 'PRODUTO', " + (i < 3 ? "1" : "2") + ")");
    f.CriaConexao("CAMINHO=" + f.base.Path() + "\n");
  }
  std::string NCMs()
  {
    db::Connection c(f.base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL("SELECT LIST(NCM, ',') AS L FROM (SELECT NCM FROM PRODUTOS ORDER BY CODIGO)");
    q.Open();
    return q.FieldByName("L").AsString();
  }
  TConexaoFixture f;
};

TEST_F(NCMFixture, AnNCMIsReplacedInEveryProductOnceBothExist)
{
  // Empty asks again; an unknown code says so and asks again; the typed codes match the table
  // without blanks and points on either side.
  f.seam.AnswerText("").AnswerText("9999").AnswerText("22021000");
  f.seam.AnswerText("2203.00.00");
  f.seam.AnswerYes();
  EXPECT_TRUE(SubstituiNCM(*f.dm, f.mensagem));
  EXPECT_EQ(f.seam.PendingAnswers(), 0u);
  EXPECT_EQ(f.seam.MessageTexts(),
            std::vector<std::string>{"Digite um NCM que exista em nosso banco de dados, ou cadastre um e volte aqui após!"});
  bool perguntou = false;
  for (const auto& s : f.seam.Shown())
    perguntou = perguntou || s.Text.find("Deseja realmente atribuir o NCM: 22030000 para todos os produtos com NCM: 22021000?") !=
                                 std::string::npos;
  EXPECT_TRUE(perguntou);
  EXPECT_FALSE(f.seam.WaitShown());
  EXPECT_EQ(NCMs(), "2,2,2");
}

TEST_F(NCMFixture, ClosingOrNãoChangesNothing)
{
  struct Caso {
    const char* nome;
    std::function<void(quelvar::testing::TScriptedMessages&)> respostas;
  };
  const Caso casos[] = {
      {"closes the first question", [](auto& s) { s.AnswerClose(); }},
      {"closes the second question", [](auto& s) { s.AnswerText("2202.10.00").AnswerClose(); }},
      {"answers Não", [](auto& s) { s.AnswerText("2202.10.00").AnswerText("22030000").AnswerNo(); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.respostas(f.seam);
    EXPECT_FALSE(SubstituiNCM(*f.dm, f.mensagem));
    EXPECT_EQ(f.seam.PendingAnswers(), 0u);
    EXPECT_EQ(NCMs(), "1,1,2");
  }
  f.seam.AnswerClose();
  EXPECT_EQ(TrocaNCMEmMassa(*f.dm, f.mensagem), 0);
}

TEST_F(NCMFixture, SingleValuesAndSellers)
{
  f.Sql("UPDATE PRODUTOS SET UNIDADE = NULL WHERE CODIGO = 1");
  EXPECT_EQ(BuscaValor(*f.dm, "PRODUTOS P", "P.DESCRICAO", "P.CODIGO", "2"), "PRODUTO");
  EXPECT_EQ(BuscaValor(*f.dm, "PRODUTOS", "UNIDADE", "CODIGO", "1"), "0");
  EXPECT_EQ(BuscaValor(*f.dm, "PRODUTOS", "DESCRICAO", "CODIGO", "99"), "");
  EXPECT_EQ(BuscaValor(*f.dm, "PRODUTOS", "DESCRICAO", "CODIGOPRODUTO", "1' OR '1'='1"), "");  // the key is a value
  EXPECT_THROW(BuscaValor(*f.dm, "PRODUTOS P", "X.DESCRICAO", "P.CODIGO", "1"), db::EDatabaseError);
  EXPECT_THROW(BuscaValor(*f.dm, "PRODUTOS; DROP TABLE NCM", "DESCRICAO", "CODIGO", "1"), db::EDatabaseError);

  f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, FUNCIONARIO, MOSTRAAPAENASMINHASVENDAS, IDVENDEDOR, IDREPRESENTANTE) "
        "VALUES (50, 'VENDEDORA ANA', 1, 1, 7, NULL)");
  f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, FUNCIONARIO, MOSTRAAPAENASMINHASVENDAS) VALUES (51, 'GERENTE', 1, 0)");
  f.Sql("UPDATE OR INSERT INTO USUARIOS (CODIGO, USUARIO, IDPESSOA) VALUES (1, 'ANA', 50) MATCHING (CODIGO)");
  db::Connection c(f.base.Params());
  c.Connect();
  const TVendasVendedor v = BuscaVendedorUsuario(c, nullptr, 1);
  EXPECT_EQ(v.IDVendedor, 50);
  EXPECT_EQ(v.Nome, "VENDEDORA ANA");
  f.Sql("UPDATE USUARIOS SET IDPESSOA = 51 WHERE CODIGO = 1");
  EXPECT_EQ(BuscaVendedorUsuario(c, nullptr, 1).IDVendedor, 0);
  EXPECT_EQ(BuscaVendedorRepresentante(c, nullptr, 50), std::make_pair(7, 0));
  EXPECT_EQ(BuscaVendedorRepresentante(c, nullptr, 51), std::make_pair(0, 0));
  EXPECT_EQ(BuscaVendedorRepresentante(c, nullptr, 999), std::make_pair(0, 0));
}

TEST(uRotinasTela, ScreenCodesReservationsAndRemittance)
{
  const std::pair<int, int> telas[] = {{1, 1}, {15, 15}, {16, 0}, {0, 0}, {-3, 0}, {17, 0}};
  for (const auto& [tela, codigo] : telas) EXPECT_EQ(CodigoMostrarEm(tela), codigo) << tela;

  db::ClientDataSet reservas;
  reservas.CreateDataSet({{"IDPRODUTO", db::TFieldType::ftInteger}, {"IDNF", db::TFieldType::ftInteger},
                          {"DATARESERVA", db::TFieldType::ftDate}, {"QUANTIDADE", db::TFieldType::ftFloat}});
  const TDateTime dia = EncodeDateTime(2026, 3, 9, 15, 0, 0, 0);
  LancaReservaProduto(reservas, 5, 8, 2, dia, EncodeDateTime(2026, 3, 9, 9, 0, 0, 0));
  EXPECT_EQ(reservas.RecordCount(), 1);
  LancaReservaProduto(reservas, 5, 8, 2, dia, EncodeDateTime(2026, 3, 12, 8, 0, 0, 0));
  EXPECT_EQ(reservas.RecordCount(), 5);
  reservas.Last();
  EXPECT_EQ(reservas.FieldByName("DATARESERVA").AsDateTime(), EncodeDateTime(2026, 3, 12, 0, 0, 0, 0));
  EXPECT_EQ(reservas.FieldByName("IDNF").AsInteger(), 8);

  BoletoRemessas.ID = 3;
  BoletoRemessas.BANCO = "SICOOB";
  BoletoRemessas.VALORTOTAL = Currency(10);
  BoletoRemessas.Clear();
  EXPECT_EQ(BoletoRemessas.ID, 0);
  EXPECT_TRUE(BoletoRemessas.BANCO.empty());
  EXPECT_EQ(BoletoRemessas.VALORTOTAL, Currency());
}

TEST(uRotinasTela, WindowsAndLastControls)
{
  quelvar::testing::EnsureApplication();
  ui::TForm form(nullptr, "frmPrimeiro");
  auto* l = new QHBoxLayout(&form);
  auto* a = new QLabel("a", &form);
  auto* b = new QLabel("b", &form);
  l->addWidget(a);
  l->addWidget(b);
  QLabel solto("fora");
  EXPECT_FALSE(UltimoControle(*a));
  EXPECT_TRUE(UltimoControle(*b));
  EXPECT_TRUE(UltimoControle(solto));

  quelvar::testing::TFormDriver d(form, 200, 100);
  ForcaFocoFechamento(form, true);
  quelvar::testing::TFormDriver::Process();
  EXPECT_EQ(FormPrimeiroPlano(), &form);
  ForcaFocoFechamento(form, false);  // nothing without the setting
}

}  // namespace
