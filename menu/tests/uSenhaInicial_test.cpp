// The initial-ticket commands: the seed written for today, the other counters carried on to a new
// day, the open slips that bound a slip seed, and the next ticket drawn after a seed.

#include "menu/uSenhaInicial.h"

#include "menu/tests/uMainMenuTestSupport.h"
#include "core/tests/uStartupTestSupport.h"
#include "core/startup/uConnection.h"
#include "core/routines/uGeraSenha.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <deque>

using namespace startup_test;

namespace {

class SenhaInicialBase : public TMenuBaseFixture {
protected:
  SenhaInicialBase() : TMenuBaseFixture("senhainicial") {}
  // Today's row as "NF/CO/DE" ("-" for a null, "" without a row), read on a connection of its own.
  std::string Hoje() const
  {
    db::Connection c(m_base.Params());
    c.Connect();
    db::Transaction t(c);
    t.StartTransaction();
    db::Query q(c, &t);
    q.SQL("SELECT SENHANF, SENHACOMANDA, SENHADELIVERY FROM SENHA WHERE DATA = CURRENT_DATE");
    q.Open();
    if (q.Eof()) return "";
    std::string out;
    for (const char* col : {"SENHANF", "SENHACOMANDA", "SENHADELIVERY"}) {
      if (!out.empty()) out += "/";
      out += q.FieldByName(col).IsNull() ? "-" : std::to_string(q.FieldByName(col).AsInteger());
    }
    return out;
  }
  // Runs the command with the answers in order (nullopt: the dialog closed).
  bool Comando(TTipoSenha tipo, std::deque<std::optional<int>> respostas)
  {
    m_prompts.clear();
    return SenhaInicial(*m_dm, m_msg, tipo, [&](const std::string& p) {
      m_prompts.push_back(p);
      if (respostas.empty()) return std::optional<int>();
      const auto r = respostas.front();
      respostas.pop_front();
      return r;
    }, [this] { ++m_fechados; });
  }
  std::vector<std::string> m_prompts;
  int m_fechados = 0;
};

TEST_F(SenhaInicialBase, ASeedIsStoredAsOneLessAndTheNextTicketCarriesIt)
{
  Run("INSERT INTO SENHA (DATA, SENHANF, SENHACOMANDA, SENHADELIVERY) VALUES (CURRENT_DATE, 17, 5, 8)");
  EXPECT_TRUE(Comando(TTipoSenha::NF, {1}));
  EXPECT_EQ(Hoje(), "0/5/8");
  EXPECT_EQ(m_fechados, 1);
  ASSERT_EQ(m_msg.Shown.size(), 2u);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Aguarde...");
  EXPECT_EQ(m_msg.Shown[1].Mensagem, "Contador Inicial redefinido.!");
  EXPECT_EQ(m_prompts[0], "Insira a Senha Inicial para Nota Fiscal. Não pode ser 0(zero).");

  Run("INSERT INTO NF (CODIGO) VALUES (900)");
  GeraSenha(*m_dm, "SENHANF", 900);
  db::Query q(m_dm->FDConnection1, &m_dm->FDTransaction1);
  q.SQL("SELECT SENHA FROM NF WHERE CODIGO = 900");
  q.Open();
  EXPECT_EQ(q.FieldByName("SENHA").AsString(), "NF00001");

  EXPECT_TRUE(Comando(TTipoSenha::Delivery, {25}));
  EXPECT_EQ(Hoje(), "1/5/24");
  Run("INSERT INTO COMANDAS (ID, TIPO, ABERTA) VALUES (77, 'D', 1)");
  GeraSenha(*m_dm, "SENHADELIVERY", 77);
  q.Close();
  q.SQL("SELECT SENHA FROM COMANDAS WHERE ID = 77");
  q.Open();
  EXPECT_EQ(q.FieldByName("SENHA").AsString(), "DE00025");
}

TEST_F(SenhaInicialBase, ANewDayCarriesTheOtherCountersOnFromTheirHighest)
{
  Run("INSERT INTO SENHA (DATA, SENHANF, SENHACOMANDA, SENHADELIVERY) VALUES (CURRENT_DATE - 3, 300, 10, 40)");
  Run("INSERT INTO SENHA (DATA, SENHANF, SENHACOMANDA, SENHADELIVERY) VALUES (CURRENT_DATE - 1, 12, 90, 120)");
  EXPECT_TRUE(Comando(TTipoSenha::Comanda, {50}));
  EXPECT_EQ(Hoje(), "300/49/120");
  // The prompt shows the latest day's last ticket.
  ASSERT_EQ(m_prompts.size(), 1u);
  EXPECT_NE(m_prompts[0].find("Insira a Senha Inicial para Comanda. Não pode ser 0(zero)\n\n"), std::string::npos);
  EXPECT_NE(m_prompts[0].find(" : Última Senha : 90"), std::string::npos) << m_prompts[0];
}

TEST_F(SenhaInicialBase, BadAnswersAskAgainAndClosingWritesNothing)
{
  struct Case {
    TTipoSenha tipo;
    std::deque<std::optional<int>> respostas;
    bool gravou;
    size_t perguntas;
  };
  const Case cases[] = {
      {TTipoSenha::NF, {-1, 0, -5, 3}, true, 4},  // not a number, zero and below zero ask again
      {TTipoSenha::Comanda, {0, 6}, true, 2},
      {TTipoSenha::NF, {std::nullopt}, false, 1},
      {TTipoSenha::Delivery, {-1, std::nullopt}, false, 2},
  };
  for (const Case& c : cases) {
    Run("DELETE FROM SENHA");
    m_msg.Shown.clear();
    EXPECT_EQ(Comando(c.tipo, c.respostas), c.gravou);
    EXPECT_EQ(m_prompts.size(), c.perguntas);
    EXPECT_EQ(Hoje().empty(), !c.gravou);
  }
}

TEST_F(SenhaInicialBase, AnOpenSlipBoundsTheSeedOfItsKindOnly)
{
  Run("INSERT INTO SENHA (DATA, SENHANF, SENHACOMANDA, SENHADELIVERY) VALUES (CURRENT_DATE, 1, 42, 3)");
  Run("INSERT INTO COMANDAS (ID, TIPO, ABERTA, SENHA) VALUES (1, 'C', 1, 'CO00042')");
  Run("INSERT INTO COMANDAS (ID, TIPO, ABERTA, SENHA) VALUES (2, 'C', 0, 'CO00099')");
  struct Case {
    TTipoSenha tipo;
    int seed;
    bool gravou;
    const char* hoje;
  };
  const Case cases[] = {
      {TTipoSenha::Comanda, 40, false, "1/42/3"},
      {TTipoSenha::Comanda, 0, false, "1/42/3"},  // zero is below the open slip
      {TTipoSenha::Delivery, 10, true, "1/42/9"},  // a comanda does not bound deliveries
      {TTipoSenha::Comanda, 42, true, "1/41/9"},
      {TTipoSenha::Comanda, 60, true, "1/59/9"},
  };
  for (const Case& c : cases) {
    m_msg.Shown.clear();
    EXPECT_EQ(Comando(c.tipo, {c.seed}), c.gravou) << c.seed;
    EXPECT_EQ(Hoje(), c.hoje) << c.seed;
    if (!c.gravou) {
      ASSERT_EQ(m_msg.Shown.size(), 1u);
      EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::MSG_WAR);
      EXPECT_EQ(m_msg.Shown[0].Mensagem, "A nova senha não pode ser menor que a senha da última comanda em aberto.");
    }
  }
  Comando(TTipoSenha::Comanda, {std::nullopt});
  EXPECT_NE(m_prompts[0].find("Existe uma Comanda em aberto com a senha :42"), std::string::npos) << m_prompts[0];
}

} // namespace
