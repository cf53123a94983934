#include "core/uFDConnectionServer.h"

#include "uPersistenceTestSupport.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace persistence_test;

namespace {

// Two embedded bases: the local one with a main transaction always active (as the working
// connection keeps it) and the server one.
class CopiaTabelaTest : public ::testing::Test {
protected:
  CopiaTabelaTest() : m_principal(m_local.Params()), m_transacao(m_principal, db::TIsolation::DirtyRead)
  {
    m_principal.Connect();
    m_transacao.StartTransaction();
    m_servidorBanco = m_servidor.Banco();
  }

  TBasesCopia Bases() { return {m_transacao, m_servidorBanco}; }
  // The connection of side 0 (local) or 1 (server), for the checks.
  db::Connection& Lado(int lado) { return lado == 0 ? m_principal : Servidor(); }
  db::Connection& Servidor()
  {
    if (!m_conexaoServidor) {
      m_conexaoServidor = std::make_unique<db::Connection>(m_servidor.Params());
      m_conexaoServidor->Connect();
    }
    return *m_conexaoServidor;
  }

  // Rows of COPIA as "CODIGO|NOME|PRECO|ALTERADO|OBS|FOTO bytes|ADMIN|MARCA" in key order.
  std::string Linhas(db::Connection& c)
  {
    db::Query q(c);
    q.SQL("SELECT CODIGO, NOME, PRECO, ALTERADO, OBS, FOTO, \"ADMIN\", MARCA FROM COPIA ORDER BY CODIGO");
    std::string out;
    for (q.Open(); !q.Eof(); q.Next()) {
      for (int i = 0; i < q.FieldCount(); ++i) {
        const db::TField& f = q.Fields(i);
        out += (i ? "|" : "") + (f.IsNull() ? std::string("NULL") : f.AsString());
      }
      out += "\n";
    }
    return out;
  }

  // Inserts a row straight (as the triggers allow) with every column given.
  void Insere(db::Connection& c, int codigo, const std::string& nome, const char* preco, int marca)
  {
    db::Query q(c);
    q.SQL("INSERT INTO COPIA (CODIGO, NOME, PRECO, ALTERADO, OBS, FOTO, \"ADMIN\", MARCA) "
          "VALUES (:C, :N, :P, '2024-03-01 08:15:00', :O, :F, :A, :M)");
    q.ParamByName("C").AsInteger(codigo);
    q.ParamByName("N").AsString(nome);
    q.ParamByName("P").AsCurrency(Currency::Parse(preco));
    q.ParamByName("O").AsBlob("obs de " + nome);
    q.ParamByName("F").AsBlob(std::string("\x00\x01\xff", 3));
    q.ParamByName("A").AsInteger(codigo * 10);
    q.ParamByName("M").AsInteger(marca);
    q.ExecSQL();
  }

  // User triggers of COPIA as "NAME=state" (0 active, 1 inactive); those of check constraints are
  // the base's own and never switched.
  std::string Triggers(db::Connection& c)
  {
    return Scalar(c, "SELECT LIST(N, ' ') FROM (SELECT TRIM(RDB$TRIGGER_NAME) || '=' || RDB$TRIGGER_INACTIVE AS N "
                     "FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'COPIA' AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                     "ORDER BY RDB$TRIGGER_NAME)");
  }

  std::string Proximo(db::Connection& c) { return Scalar(c, "SELECT GEN_ID(GEN_COPIA_ID, 1) FROM RDB$DATABASE"); }

  TPersistenceDatabase m_local;
  TPersistenceDatabase m_servidor;
  db::Connection m_principal;
  db::Transaction m_transacao;
  TDataBase m_servidorBanco;
  std::unique_ptr<db::Connection> m_conexaoServidor;
};

const char* const kTriggersIniciais = "COPIA_BI=0 COPIA_DESLIGADO=1 COPIA_MARCA=0";

// Both directions: rows with the same key are replaced, new keys inserted, rows only on the target
// stay; every kind of column arrives as it was (the marking trigger did not fire), the triggers end
// as they began and the generator goes past the highest key.
TEST_F(CopiaTabelaTest, CopiesEveryRowInBothDirections)
{
  for (int direcao : {0, 1}) {
    SCOPED_TRACE("direction " + std::to_string(direcao));
    db::Connection& origem = Lado(direcao == 0 ? 1 : 0);
    db::Connection& destino = Lado(direcao);
    Exec(origem, "DELETE FROM COPIA");
    Exec(destino, "DELETE FROM COPIA");
    Exec(origem, "ALTER TRIGGER COPIA_MARCA INACTIVE");
    Insere(origem, 1, "CANETA", "2,50", 0);
    Insere(origem, 500, "CADERNO", "15,99", 0);
    Insere(origem, 7, "LÁPIS", "1,00", 0);
    Exec(origem, "UPDATE COPIA SET NOME = NULL, PRECO = NULL WHERE CODIGO = 7");
    Exec(origem, "ALTER TRIGGER COPIA_MARCA ACTIVE");
    Exec(destino, "ALTER TRIGGER COPIA_MARCA INACTIVE");
    Insere(destino, 500, "ANTIGO", "9,00", 0);
    Insere(destino, 900, "SÓ NO DESTINO", "3,00", 0);
    Exec(destino, "ALTER TRIGGER COPIA_MARCA ACTIVE");

    CopiaTabela(Bases(), direcao, "copia", "codigo");

    EXPECT_EQ(Linhas(destino),
              "1|CANETA|2,5|01/03/2024 08:15:00|obs de CANETA|" + std::string("\x00\x01\xff", 3) + "|10|0\n" +
                  "7|NULL|NULL|01/03/2024 08:15:00|obs de LÁPIS|" + std::string("\x00\x01\xff", 3) + "|70|0\n" +
                  "500|CADERNO|15,99|01/03/2024 08:15:00|obs de CADERNO|" + std::string("\x00\x01\xff", 3) +
                  "|5000|0\n" + "900|SÓ NO DESTINO|3|01/03/2024 08:15:00|obs de SÓ NO DESTINO|" +
                  std::string("\x00\x01\xff", 3) + "|9000|0\n");
    EXPECT_EQ(Triggers(destino), kTriggersIniciais);
    EXPECT_EQ(Proximo(destino), "902") << "generator set to the highest key plus one";
    EXPECT_TRUE(m_transacao.Active()) << "the main transaction is not ended by the copy";
  }
}

TEST_F(CopiaTabelaTest, AnEmptySourceTouchesNothing)
{
  Exec(m_principal, "ALTER TRIGGER COPIA_MARCA INACTIVE");
  Insere(m_principal, 4, "LOCAL", "1,00", 0);
  Exec(m_principal, "ALTER TRIGGER COPIA_MARCA ACTIVE");
  Exec(m_principal, "SET GENERATOR GEN_COPIA_ID TO 40");

  CopiaTabela(Bases(), 0, "COPIA", "CODIGO");

  EXPECT_EQ(Linhas(m_principal).substr(0, 8), "4|LOCAL|");
  EXPECT_EQ(Proximo(m_principal), "41");
  EXPECT_EQ(Triggers(m_principal), kTriggersIniciais);
}

// A row that the target refuses half-way: no row of the copy stays, the target's own rows are as
// they were, its triggers too (the inactive one still inactive), and the generator is not moved.
TEST_F(CopiaTabelaTest, AFailureHalfWayLeavesTheTargetAsItWas)
{
  Exec(Servidor(), "ALTER TABLE COPIA ADD CONSTRAINT COPIA_PRECO_POSITIVO CHECK (PRECO >= 0)");
  Exec(Servidor(), "ALTER TRIGGER COPIA_MARCA INACTIVE");
  Insere(Servidor(), 2, "ANTIGO", "9,00", 0);
  Exec(Servidor(), "ALTER TRIGGER COPIA_MARCA ACTIVE");
  Exec(Servidor(), "SET GENERATOR GEN_COPIA_ID TO 20");
  const std::string antes = Linhas(Servidor());
  Insere(m_principal, 1, "BOM", "1,00", 0);
  Insere(m_principal, 2, "NOVO", "2,00", 0);
  Insere(m_principal, 3, "NEGATIVO", "-1,00", 0);
  Insere(m_principal, 4, "DEPOIS", "4,00", 0);
  m_transacao.Commit();
  m_transacao.StartTransaction();

  try {
    CopiaTabela(Bases(), 1, "COPIA", "CODIGO");
    ADD_FAILURE() << "the refused row did not fail the copy";
  } catch (const db::EDatabaseError& e) {
    EXPECT_NE(e.Message().find("COPIA_PRECO_POSITIVO"), std::string::npos) << e.Message();
  }

  EXPECT_EQ(Linhas(Servidor()), antes);
  EXPECT_EQ(Triggers(Servidor()), kTriggersIniciais);
  EXPECT_EQ(Proximo(Servidor()), "21");
}

// Names that are not the bases' own, and sides other than 0 and 1, are refused before anything is
// written or switched.
struct RefusedCase {
  const char* name;
  int direcao;
  const char* tabela;
  const char* chave;
  const char* message;
};

TEST_F(CopiaTabelaTest, RefusesUnknownNamesAndSides)
{
  Insere(m_principal, 1, "A", "1,00", 0);
  m_transacao.Commit();
  m_transacao.StartTransaction();
  const RefusedCase cases[] = {
      {"direction 2", 2, "COPIA", "CODIGO", "Erro ao conectar em banco de dados"},
      {"direction -1", -1, "COPIA", "CODIGO", "Erro ao conectar em banco de dados"},
      {"unknown table", 1, "NAO_EXISTE", "CODIGO", "A tabela NAO_EXISTE não existe"},
      {"table with SQL", 1, "COPIA; DELETE FROM NOTA", "CODIGO", "não existe"},
      {"unknown key", 1, "COPIA", "ID", "A coluna ID não existe na tabela COPIA"},
      {"key with SQL", 1, "COPIA", "CODIGO\") --", "não existe na tabela COPIA"},
      {"no generator", 1, "SEM_GERADOR", "CODIGO", "O gerador GEN_SEM_GERADOR_ID não existe"},
  };
  Exec(m_principal, "INSERT INTO SEM_GERADOR (CODIGO, NOME) VALUES (1, 'X')");
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      CopiaTabela(Bases(), c.direcao, c.tabela, c.chave);
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Linhas(Servidor()), "");
    EXPECT_EQ(Triggers(Servidor()), kTriggersIniciais);
  }
}

TEST_F(CopiaTabelaTest, AnUnreachableServerFailsFirstWithTheSilentKind)
{
  m_servidorBanco.Database = m_servidor.Path() + ".nao-existe";
  EXPECT_THROW(CopiaTabela(Bases(), 7, "COPIA", "CODIGO"), EAbort);
}

TEST_F(CopiaTabelaTest, TriggerSwitchTouchesOnlyTriggersInTheOtherState)
{
  for (int lado : {0, 1}) {
    SCOPED_TRACE("side " + std::to_string(lado));
    EXPECT_EQ(AlteraTriggersTabela(Bases(), lado, 1, "copia"), (std::vector<std::string>{"COPIA_BI", "COPIA_MARCA"}));
    EXPECT_EQ(Triggers(Lado(lado)), "COPIA_BI=1 COPIA_DESLIGADO=1 COPIA_MARCA=1");
    EXPECT_EQ(AlteraTriggersTabela(Bases(), lado, 0, "COPIA"),
              (std::vector<std::string>{"COPIA_BI", "COPIA_DESLIGADO", "COPIA_MARCA"}));
    EXPECT_EQ(Triggers(Lado(lado)), "COPIA_BI=0 COPIA_DESLIGADO=0 COPIA_MARCA=0");
    EXPECT_TRUE(AlteraTriggersTabela(Bases(), lado, 1, "NOTA").empty()) << "a table without triggers";
  }
  EXPECT_THROW(AlteraTriggersTabela(Bases(), 3, 0, "COPIA"), Exception);
}

TEST_F(CopiaTabelaTest, GeneratorGoesPastTheHighestKey)
{
  struct {
    const char* rows;  // keys inserted on the server side
    const char* next;
  } cases[] = {{"", "2"}, {"500", "502"}, {"3,80,12", "82"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    Exec(Servidor(), "DELETE FROM COPIA");
    for (const std::string& k : SplitString(c.rows, ','))
      if (!k.empty()) Exec(Servidor(), "INSERT INTO COPIA (CODIGO) VALUES (" + k + ")");
    AjustaGeneratorTabela(Bases(), 1, "COPIA", "CODIGO");
    EXPECT_EQ(Proximo(Servidor()), c.next);
  }
  EXPECT_THROW(AjustaGeneratorTabela(Bases(), 1, "SEM_GERADOR", "CODIGO"), Exception);
}

} // namespace
