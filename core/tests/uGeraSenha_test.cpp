#include "core/routines/uGeraSenha.h"

#include "core/tests/uEstoqueTestSupport.h"

#include "platform/testing/FirebirdServer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace estoque_test;
using startup_test::TReversingSecret;

namespace {

const char* const kOntem = "DATEADD(-1 DAY TO CURRENT_DATE)";

class SenhaFixture : public TEstoqueFixture {
public:
  SenhaFixture() { Sql("INSERT INTO NF (CODIGO) VALUES (1)"); }
  // Today's counters as "NF/CO/DE" ("null" for an empty one), with the number of today's rows.
  std::string Hoje()
  {
    auto mostra = [&](const char* c) {
      const Variant v = Le(std::string("SELECT ") + c + " FROM SENHA WHERE DATA = CURRENT_DATE");
      return v.IsNull() ? std::string("null") : v.AsString();
    };
    return mostra("SENHANF") + "/" + mostra("SENHACOMANDA") + "/" + mostra("SENHADELIVERY") + " rows " +
           std::to_string(Inteiro("SELECT COUNT(*) FROM SENHA WHERE DATA = CURRENT_DATE"));
  }
};

}  // namespace

TEST(GeraSenha, DrawsTheNextNumberOfTheDayAndWritesTheTicket)
{
  struct Caso {
    const char* nome;
    std::vector<std::string> preparo;  // statements run first
    const char* coluna;
    int id;
    const char* senha;  // the ticket written
    const char* hoje;   // today's counters afterwards
  };
  // A day's row ("null" leaves a counter empty) and an order slip (senha "": none).
  auto dia = [](const std::string& data, const char* nf, const char* co, const char* de) {
    return "INSERT INTO SENHA (DATA, SENHANF, SENHACOMANDA, SENHADELIVERY) VALUES (" + data + ", " + nf + ", " + co +
           ", " + de + ")";
  };
  auto comanda = [](int id, const char* tipo, int aberta, const std::string& senha) {
    return "INSERT INTO COMANDAS (ID, TIPO, ABERTA, SENHA) VALUES (" + std::to_string(id) + ", '" + tipo + "', " +
           std::to_string(aberta) + ", " + (senha.empty() ? std::string("NULL") : "'" + senha + "'") + ")";
  };
  const std::string ontem = kOntem, hoje = "CURRENT_DATE";
  const Caso casos[] = {
      {"the first ticket ever", {}, "SENHANF", 1, "NF00001", "1/0/0 rows 1"},
      {"a new day goes on from the latest day",
       {dia("DATEADD(-3 DAY TO CURRENT_DATE)", "300", "30", "3"), dia(ontem, "57", "9", "4")}, "SENHANF", 1, "NF00058",
       "58/9/4 rows 1"},
      {"a table slip goes on from the highest open ticket",
       {dia(ontem, "57", "9", "4"), comanda(5, "C", 1, "CO00012"), comanda(6, "C", 1, "CO00008"),
        comanda(7, "C", 1, "")},
       "SENHACOMANDA", 7, "CO00013", "57/13/4 rows 1"},
      {"a table slip goes on from the latest day when it is higher",
       {dia(ontem, "57", "20", "4"), comanda(5, "C", 1, "CO00012"), comanda(7, "C", 1, "")}, "SENHACOMANDA", 7,
       "CO00021", "57/21/4 rows 1"},
      {"a delivery: closed slips do not count, the table counter goes on unchanged",
       {dia(ontem, "57", "9", "5"), comanda(5, "C", 1, "CO00050"), comanda(6, "D", 1, "DE00030"),
        comanda(8, "D", 0, "DE00099"), comanda(7, "D", 1, "")},
       "SENHADELIVERY", 7, "DE00031", "57/50/31 rows 1"},
      {"the second sale of the day", {dia(hoje, "7", "3", "2")}, "SENHANF", 1, "NF00008", "8/3/2 rows 1"},
      {"a five-digit number", {dia(hoje, "12344", "null", "null")}, "SENHANF", 1, "NF12345", "12345/null/null rows 1"},
      {"past five digits the prefix stays", {dia(hoje, "99999", "null", "null")}, "SENHANF", 1, "NF100000",
       "100000/null/null rows 1"},
      {"an empty counter in today's row is filled in that row",
       {dia(hoje, "7", "null", "null"), comanda(7, "C", 1, "")}, "SENHACOMANDA", 7, "CO00001", "7/1/null rows 1"},
  };
  SenhaFixture f;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Sql("DELETE FROM SENHA");
    f.Sql("DELETE FROM COMANDAS");
    f.Sql("UPDATE NF SET SENHA = NULL");
    for (const std::string& sql : c.preparo) f.Sql(sql);

    GeraSenha(*f.dm, c.coluna, c.id);

    const bool documento = std::string(c.coluna) == "SENHANF";
    EXPECT_EQ(f.Texto(documento ? "SELECT SENHA FROM NF WHERE CODIGO = " + std::to_string(c.id)
                                : "SELECT SENHA FROM COMANDAS WHERE ID = " + std::to_string(c.id)),
              c.senha);
    EXPECT_EQ(f.Hoje(), c.hoje);
    EXPECT_TRUE(f.dm->FDTransaction1.Active());
  }
}

TEST(GeraSenha, TheTicketAndTheWorkPendingAreCommitted)
{
  SenhaFixture f;
  f.dm->AbreConexao();
  db::Query pendente(f.dm->FDConnection1, &f.dm->FDTransaction1);
  pendente.SQL("UPDATE NF SET PDV = 'CAIXA1' WHERE CODIGO = 1");
  pendente.ExecSQL();
  GeraSenha(*f.dm, "SENHANF", 1);
  GeraSenha(*f.dm, "SENHANF", 1);
  // Read on another connection: both are committed.
  EXPECT_EQ(f.Texto("SELECT SENHA FROM NF WHERE CODIGO = 1"), "NF00002");
  EXPECT_EQ(f.Texto("SELECT PDV FROM NF WHERE CODIGO = 1"), "CAIXA1");
}

TEST(GeraSenha, RefusesWhatItCannotDrawAndChangesNothing)
{
  SenhaFixture f;
  f.Sql(std::string("INSERT INTO SENHA (DATA, SENHANF, SENHACOMANDA, SENHADELIVERY) VALUES (") + kOntem + ", 1, 2, 3)");
  f.Sql("INSERT INTO COMANDAS (ID, TIPO, ABERTA, SENHA) VALUES (5, 'C', 1, 'MESA')");
  f.Sql("INSERT INTO COMANDAS (ID, TIPO, ABERTA) VALUES (7, 'C', 1)");
  try {
    GeraSenha(*f.dm, "SENHACOMANDA", 7);
    ADD_FAILURE() << "a ticket without digits was taken for a number";
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("'MESA'"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("comanda 5"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(f.Hoje(), "null/null/null rows 0");
  EXPECT_TRUE(f.Le("SELECT SENHA FROM COMANDAS WHERE ID = 7").IsNull());
  EXPECT_TRUE(f.dm->FDTransaction1.Active());

  EXPECT_THROW(GeraSenha(*f.dm, "SENHA", 1), Exception);
  EXPECT_THROW(GeraSenha(*f.dm, "SENHANF; DELETE FROM NF", 1), Exception);
  EXPECT_THROW(GravaSenhaDocumento(*f.dm, "XX", "1", 1), Exception);
  EXPECT_EQ(GravaSenhaDocumento(*f.dm, "NF", "", 1), "");
  f.dm->Commit();
  EXPECT_TRUE(f.Le("SELECT SENHA FROM NF WHERE CODIGO = 1").IsNull());
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM NF"), 1);
}

TEST(GeraSenha, TwoWorkstationsDrawingAtOnceNeverShareANumber)
{
  constexpr int kPorEstacao = 500;
  auto& servidor = quelvar::testing::TFirebirdServer::Shared();
  startup_test::TTempExeDir exe;
  quelvar::testing::TTestDatabase base("estoque", startup_test::SchemaBuild);
  const db::TConnectionParams params = servidor.ParamsFor(base.Path());
  {
    db::Connection c(params);
    c.Connect();
    db::TTransactionScope t(c);
    db::Query q(c, &t.GetTransaction());
    q.SQL("INSERT INTO NF (CODIGO) VALUES (:C)");
    for (int i = 1; i <= 2 * kPorEstacao; ++i) {
      q.ParamByName("C").AsInteger(i);
      q.ExecSQL();
    }
    t.Commit();
  }
  // Both workstations reach the base through the server, as counters on a network do.
  exe.WriteIni("[BANCO_DADOS]\nIP=127.0.0.1\nPATH=127.0.0.1/" + std::to_string(servidor.Port()) + ":" + base.Path() +
               "\nUSERBD=SYSDBA\nPASSBD=" + params.Password + "\nEMPRESA=1\n");
  startup_test::TRecordingMensagem mensagem;
  TReversingSecret segredo;
  std::vector<std::unique_ptr<TdmConnection>> estacoes;
  for (int i = 0; i < 2; ++i) {
    TdmConnectionSetup cs;
    cs.Mensagem = &mensagem;
    cs.Secret = &segredo;
    estacoes.push_back(std::make_unique<TdmConnection>(std::move(cs)));
    estacoes.back()->DataModuleCreate();
    ASSERT_EQ(estacoes.back()->FDConnection1.Params().Server, "127.0.0.1");
  }

  std::vector<std::string> erros(2);
  std::vector<std::thread> threads;
  for (int e = 0; e < 2; ++e)
    threads.emplace_back([&, e] {
      try {
        for (int i = 1; i <= kPorEstacao; ++i) GeraSenha(*estacoes[e], "SENHANF", e * kPorEstacao + i);
      } catch (const std::exception& x) {
        erros[e] = x.what();
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(erros, std::vector<std::string>(2)) << mensagem.Describe();

  db::Connection c(params);
  c.Connect();
  db::Query q(c);
  q.SQL("SELECT COUNT(DISTINCT SENHA), COUNT(SENHA), MIN(SENHA), MAX(SENHA) FROM NF");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsInteger(), 2 * kPorEstacao);
  EXPECT_EQ(q.Fields(1).AsInteger(), 2 * kPorEstacao);
  EXPECT_EQ(q.Fields(2).AsString(), "NF00001");
  EXPECT_EQ(q.Fields(3).AsString(), "NF01000");
  q.SQL("SELECT COUNT(*), MAX(SENHANF) FROM SENHA");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsInteger(), 1);
  EXPECT_EQ(q.Fields(1).AsInteger(), 2 * kPorEstacao);
}
