#include "core/routines/uDatabaseRoutines.h"
#include "core/startup/uConnection.h"
#include "core/routines/uFuncoes.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace startup_test;
using quelvar::testing::TTestDatabase;

namespace {

// The working connection on a database with the program's schema, a company and a small register
// with the columns the switches write.
class DatabaseRoutinesTest : public ::testing::Test {
protected:
  DatabaseRoutinesTest() : m_base("startup", SchemaBuild)
  {
    AddEmpresa(m_base.Params(), 1, "MATRIZ LTDA");
    db::Connection c(m_base.Params());
    c.Connect();
    Exec(c, "CREATE TABLE REGISTRO_TESTE (ID INTEGER NOT NULL PRIMARY KEY, ATIVO INTEGER, CODIGO INTEGER, "
            "STATUS_DELIVERY VARCHAR(1))");
    for (int id = 1; id <= 3; ++id)
      Exec(c, "INSERT INTO REGISTRO_TESTE (ID, ATIVO, CODIGO, STATUS_DELIVERY) VALUES (" + std::to_string(id) +
                  ", 1, " + std::to_string(100 + id) + ", 'N')");
    m_exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + m_base.Path() + "\nUSERBD=SYSDBA\nEMPRESA=1\n");
    TdmConnectionSetup s;
    s.Mensagem = &m_msg;
    m_dm = std::make_unique<TdmConnection>(std::move(s));
    m_dm->ConectaBanco(0);
    m_dm->AbreConexao();
  }

  // Runs `sql` committed, on a connection other than the program's (the one the test base keeps).
  void Run(const std::string& sql) const { m_base.Exec(sql); }

  // One column of every REGISTRO_TESTE row, by ID, read on a connection of its own (so only committed work
  // shows).
  std::string Column(const std::string& column) const
  {
    db::Connection c(m_base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL("SELECT " + column + " FROM REGISTRO_TESTE ORDER BY ID");
    std::string out;
    for (q.Open(); !q.Eof(); q.Next()) out += q.Fields(0).AsString();
    return out;
  }

  TTempExeDir m_exe;
  TTestDatabase m_base;
  TRecordingMensagem m_msg;
  std::unique_ptr<TdmConnection> m_dm;
};

TEST_F(DatabaseRoutinesTest, CESTByTheWholeNCMThenByShorterPrefixes)
{
  Run("INSERT INTO TAB_CEST (NCM, CEST) VALUES ('22021000', '0300100')");
  Run("INSERT INTO TAB_CEST (NCM, CEST) VALUES ('2202', '0300200')");
  Run("INSERT INTO TAB_CEST (NCM, CEST) VALUES ('300490', '1300200')");
  Run("INSERT INTO TAB_CEST (NCM, CEST) VALUES ('300490', '1300100')");
  Run("INSERT INTO TAB_CEST (NCM, CEST) VALUES ('30', '9999999')");
  struct Case {
    const char* ncm;
    int escolha;          // row the chooser leaves current (1-based); 0: no chooser given
    const char* cest;
    const char* mostrados; // CESTs the chooser was shown
  };
  const Case cases[] = {
      {"22021000", 1, "0300100", ""},          // the whole code wins over its prefix
      {"22029900", 1, "0300200", ""},          // one row for the first four digits: no chooser
      {"30049099", 2, "1300200", "1300100;1300200;"},
      {"30049099", 1, "1300100", "1300100;1300200;"},
      {"30049099", 0, "1300100", ""},          // several rows and no chooser: the first row
      {"30110000", 1, "9999999", ""},          // only the two-digit prefix
      {"2202", 1, "0300200", ""},              // shorter than the prefixes: the same key, once
      {"99999999", 1, "", ""},
      {"", 1, "", ""},
      {"2202' OR ''='", 1, "0300200", ""},     // a value, never SQL: only its prefix 2202 matches
      {"22021000 and far more text than any NCM column could ever hold: prefixes", 1, "0300200", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ncm) + " choosing " + std::to_string(c.escolha));
    std::string mostrados;
    TEscolheCEST escolhe = [&](db::ClientDataSet& linhas) {
      for (linhas.First(); !linhas.Eof(); linhas.Next()) mostrados += linhas.FieldByName("CEST").AsString() + ";";
      linhas.SetRecNo(c.escolha);
    };
    EXPECT_EQ(RetornaCEST(m_dm->FDConnection1, &m_dm->FDTransaction1, c.ncm, c.escolha ? escolhe : TEscolheCEST()),
              c.cest);
    EXPECT_EQ(mostrados, c.mostrados);
  }
}

TEST_F(DatabaseRoutinesTest, InterestAtTheStoredRateAndTheCompanysSetting)
{
  auto juros = [&](int dias) {
    return CalculaJuros(m_dm->FDConnection1, &m_dm->FDTransaction1, 1, Currency(dias), Currency(100)).ToString();
  };
  EXPECT_EQ(juros(10), "0") << "no rate stored";
  // Two periods: the first in key order is taken, whatever order they were stored in.
  Run("INSERT INTO JUROS (DATAI, DATAF, TAXA) VALUES ('2024-02-01', '2024-02-29', 9)");
  Run("INSERT INTO JUROS (DATAI, DATAF, TAXA) VALUES ('2024-01-01', '2024-01-31', 2)");
  Run("UPDATE CONFIG SET FIN_JUROSSIMPLES = 1 WHERE IDEMPRESA = 1");
  m_dm->Commit();  // the main transaction sees the rows committed elsewhere
  EXPECT_EQ(juros(10), "0.7");
  EXPECT_EQ(juros(0), "0");
  EXPECT_EQ(juros(-3), "0");
  Run("UPDATE CONFIG SET FIN_JUROSSIMPLES = 0 WHERE IDEMPRESA = 1");
  m_dm->Commit();
  EXPECT_EQ(juros(10), CalculaJuros(Currency(10), Currency(100), Currency(2), false).ToString()) << "compound";
  EXPECT_NE(juros(10), "0.7");
  Run("UPDATE JUROS SET TAXA = NULL");
  m_dm->Commit();
  EXPECT_EQ(juros(10), "0") << "a null rate counts as 0";
}

TEST_F(DatabaseRoutinesTest, RecordSwitchesCheckTheNamesAndCommit)
{
  struct Case {
    int estado, chave;
    const char* tabela;
    const char* campo;
    bool ok;
    const char* ativos;  // ATIVO of rows 1..3 afterwards
  };
  const Case cases[] = {
      {0, 2, "REGISTRO_TESTE", "ID", true, "101"},
      {1, 2, "registro_teste", " id ", true, "111"},  // names as callers type them
      {0, 99, "REGISTRO_TESTE", "ID", true, "111"},     // no such key: nothing changes
      {0, 3, "REGISTRO_TESTE", "CODIGO", true, "111"},  // CODIGO 3 does not exist either
      {0, 103, "REGISTRO_TESTE", "CODIGO", true, "110"},
      {1, 1, "REGISTRO", "ID", false, "110"},           // unknown table
      {1, 1, "REGISTRO_TESTE", "IDX", false, "110"},    // unknown column
      {1, 1, "REGISTRO_TESTE; DELETE FROM REGISTRO_TESTE", "ID", false, "110"},
      {1, 1, "REGISTRO_TESTE", "ID = ID OR 1", false, "110"},
      {1, 1, "RDB$DATABASE", "ATIVO", false, "110"},    // a table without the column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tabela) + "." + c.campo + " = " + std::to_string(c.chave));
    m_msg.Shown.clear();
    EXPECT_EQ(AtualizaAtivo(*m_dm, c.estado, c.chave, c.tabela, c.campo), c.ok);
    EXPECT_EQ(Column("ATIVO"), c.ativos);
    EXPECT_TRUE(m_dm->FDTransaction1.Active());
    if (c.ok) {
      EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
    } else {
      ASSERT_EQ(m_msg.Shown.size(), 1u);
      EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::INF_OTHER);
      EXPECT_EQ(m_msg.Shown[0].Mensagem, "Erro!");
      EXPECT_FALSE(m_msg.Shown[0].Detalhes.empty());
    }
  }

  // The delivery status: key as text, a status of one letter.
  EXPECT_TRUE(AtualizaStatusDelivery(*m_dm, "102", "REGISTRO_TESTE", "CODIGO", "P"));
  EXPECT_TRUE(AtualizaStatusDelivery(*m_dm, "3", "REGISTRO_TESTE", "ID", "S"));
  EXPECT_EQ(Column("STATUS_DELIVERY"), "NPS");
  EXPECT_FALSE(AtualizaStatusDelivery(*m_dm, "1", "EMPRESA", "CODIGO", "A")) << "EMPRESA has no STATUS_DELIVERY";
  EXPECT_FALSE(AtualizaStatusDelivery(*m_dm, "1", "REGISTRO_TESTE", "ID", "AB")) << "longer than the column";
  EXPECT_EQ(Column("STATUS_DELIVERY"), "NPS");
}

TEST_F(DatabaseRoutinesTest, QueriesOpenWithTheirValuesInOrder)
{
  auto ids = [](db::Query& q) {
    std::string out;
    for (; !q.Eof(); q.Next()) out += q.FieldByName("ID").AsString() + ";";
    return out;
  };
  struct Case {
    const char* sql;
    std::vector<Variant> valores;
    const char* ids;  // nullptr: throws
  };
  const Case cases[] = {
      {"SELECT ID FROM REGISTRO_TESTE ORDER BY ID", {}, "1;2;3;"},
      {"SELECT ID FROM REGISTRO_TESTE WHERE CODIGO >= :A AND ID <= :B ORDER BY ID", {Variant(102), Variant(2)}, "2;"},
      {"SELECT ID FROM REGISTRO_TESTE WHERE ID = :A OR ID = :A + 1 ORDER BY ID", {Variant(1)}, "1;2;"},
      {"SELECT ID FROM REGISTRO_TESTE WHERE STATUS_DELIVERY = CAST(:S AS VARCHAR(20))", {Variant("N' OR '1'='1")}, ""},
      {"SELECT ID FROM REGISTRO_TESTE WHERE ID = :A AND CODIGO = :B", {Variant(1)}, nullptr},  // a value missing
      {"SELECT ID FROM REGISTRO_TESTE WHERE ID = :A", {Variant(1), Variant(2)}, nullptr},  // one too many
      {"SELECT ID FROM NADA", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    if (!c.ids) {
      EXPECT_THROW(AbreConsulta(m_dm->FDConnection1, &m_dm->FDTransaction1, c.sql, c.valores), db::EDatabaseError);
      continue;
    }
    auto q = AbreConsulta(m_dm->FDConnection1, &m_dm->FDTransaction1, c.sql, c.valores);
    ASSERT_TRUE(q->Active());
    EXPECT_EQ(ids(*q), c.ids);
  }
}

} // namespace
