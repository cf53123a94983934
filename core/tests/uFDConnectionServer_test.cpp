#include "core/persistence/uFDConnectionServer.h"

#include "core/tests/uDocumentosTestSupport.h"
#include "core/tests/uPersistenceTestSupport.h"

#include "core/persistence/uCopiaTabelaPassos.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/FirebirdServer.h"
#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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
  // The source and the target of a copy in direction `direcao`, both emptied of COPIA.
  std::pair<db::Connection&, db::Connection&> LadosVazios(int direcao)
  {
    db::Connection& origem = Lado(direcao == 0 ? 1 : 0);
    db::Connection& destino = Lado(direcao);
    Exec(origem, "DELETE FROM COPIA");
    Exec(destino, "DELETE FROM COPIA");
    return {origem, destino};
  }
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
    auto [origem, destino] = LadosVazios(direcao);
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

// Many rows go in blocks of one statement each, the last block one by one: every value of every
// row arrives as it was (nulls, texts, money, dates and blob bytes), in both directions.
TEST_F(CopiaTabelaTest, RowsInBlocksArriveWithEveryValue)
{
  for (int direcao : {0, 1}) {
    SCOPED_TRACE("direction " + std::to_string(direcao));
    auto [origem, destino] = LadosVazios(direcao);
    Exec(origem, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 75) DO BEGIN "
                 "INSERT INTO COPIA (CODIGO, NOME, PRECO, ALTERADO, OBS, FOTO, \"ADMIN\", MARCA) VALUES (:I * 3, "
                 "IIF(MOD(:I, 7) = 0, NULL, 'ITEM ' || :I || ' ÇÃO'), IIF(MOD(:I, 5) = 0, NULL, :I * 1.25), "
                 "DATEADD(:I MINUTE TO TIMESTAMP '2024-03-01 08:00:00'), IIF(MOD(:I, 4) = 0, NULL, 'obs ' || :I), "
                 "IIF(MOD(:I, 6) = 0, NULL, ASCII_CHAR(0) || ASCII_CHAR(:I) || ASCII_CHAR(255)), :I, MOD(:I, 3)); I = I + 1; END END");
    CopiaTabela(Bases(), direcao, "COPIA", "CODIGO");
    const std::string copiadas = Linhas(destino);
    EXPECT_EQ(copiadas, Linhas(origem));
    EXPECT_EQ(Scalar(destino, "SELECT COUNT(*) FROM COPIA"), "75");
    EXPECT_EQ(Proximo(destino), "227");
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

// A copy that fails at any step (here the failure is injected there) leaves the target as it was:
// rows, triggers (the inactive one still inactive), generator, and no mark behind.
TEST_F(CopiaTabelaTest, AFailureAtAnyStepLeavesTheTargetAsItWas)
{
  Exec(Servidor(), "ALTER TRIGGER COPIA_MARCA INACTIVE");
  Insere(Servidor(), 2, "ANTIGO", "9,00", 0);
  Exec(Servidor(), "ALTER TRIGGER COPIA_MARCA ACTIVE");
  Exec(Servidor(), "SET GENERATOR GEN_COPIA_ID TO 20");
  const std::string antes = Linhas(Servidor());
  for (int codigo : {1, 2, 3}) Insere(m_principal, codigo, "NOVO", "1,00", 0);
  m_transacao.Commit();
  m_transacao.StartTransaction();

  for (TPassoCopia falha : {TPassoCopia::Inicio, TPassoCopia::MarcaGravada, TPassoCopia::Linha,
                            TPassoCopia::LinhasGravadas, TPassoCopia::GeneratorAjustado, TPassoCopia::MarcaApagada}) {
    SCOPED_TRACE("failure at step " + std::to_string(static_cast<int>(falha)));
    EXPECT_THROW(CopiaTabela(Bases(), 1, "COPIA", "CODIGO",
                             [&](TPassoCopia p, int64_t linhas) {
                               if (p == falha && (p != TPassoCopia::Linha || linhas == 2)) throw Exception("falha injetada");
                             }),
                 Exception);
    EXPECT_EQ(Linhas(Servidor()), antes);
    EXPECT_EQ(Triggers(Servidor()), kTriggersIniciais);
    EXPECT_EQ(Scalar(Servidor(), "SELECT GEN_ID(GEN_COPIA_ID, 0) FROM RDB$DATABASE"), "20");
    EXPECT_EQ(Scalar(Servidor(), "SELECT COUNT(*) FROM COPIATABELA_PENDENTE"), "0");
  }
}

// The mark of a copy whose attachment is gone is undone (its triggers that still exist switched on
// again), at the next start or by the next copy into that base; the mark of a copy still running
// is left alone, and a second copy of that table into that base is refused meanwhile.
TEST_F(CopiaTabelaTest, AnInterruptedCopyIsUndoneAndARunningOneLeftAlone)
{
  Exec(Servidor(), "ALTER TRIGGER COPIA_BI INACTIVE");
  Exec(Servidor(), "ALTER TRIGGER COPIA_MARCA INACTIVE");
  Exec(Servidor(), "INSERT INTO COPIATABELA_PENDENTE (TABELA, TRIGGERS, CONEXAO) "
                   "VALUES ('COPIA', 'COPIA_BI' || ASCII_CHAR(10) || 'COPIA_MARCA' || ASCII_CHAR(10) || 'APAGADO' || ASCII_CHAR(10), 999999999)");
  EXPECT_EQ(ReparaCopiasInterrompidas(Servidor()), std::vector<std::string>{"COPIA"});
  EXPECT_EQ(Triggers(Servidor()), kTriggersIniciais);
  EXPECT_EQ(Scalar(Servidor(), "SELECT COUNT(*) FROM COPIATABELA_PENDENTE"), "0");
  EXPECT_TRUE(ReparaCopiasInterrompidas(Servidor()).empty());

  // The next copy undoes a dead one before it looks at the triggers: they end active, not lost.
  Exec(Servidor(), "ALTER TRIGGER COPIA_BI INACTIVE");
  Exec(Servidor(), "INSERT INTO COPIATABELA_PENDENTE (TABELA, TRIGGERS, CONEXAO) VALUES ('COPIA', 'COPIA_BI', 999999999)");
  Insere(m_principal, 1, "NOVO", "1,00", 0);
  m_transacao.Commit();
  m_transacao.StartTransaction();
  CopiaTabela(Bases(), 1, "COPIA", "CODIGO");
  EXPECT_EQ(Triggers(Servidor()), kTriggersIniciais);
  EXPECT_EQ(Linhas(Servidor()).substr(0, 7), "1|NOVO|");

  // A copy of another terminal, its attachment alive, is running: its mark stays, and this
  // terminal's copy of the same table waits for another time.
  db::Connection outro(m_servidor.Params());
  outro.Connect();
  Exec(outro, "INSERT INTO COPIATABELA_PENDENTE (TABELA, TRIGGERS, CONEXAO) VALUES ('COPIA', 'COPIA_BI', CURRENT_CONNECTION)");
  EXPECT_TRUE(ReparaCopiasInterrompidas(Servidor()).empty());
  try {
    CopiaTabela(Bases(), 1, "COPIA", "CODIGO");
    ADD_FAILURE() << "copied over a running copy";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("já está sendo copiada"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(Triggers(Servidor()), kTriggersIniciais);
  outro.Disconnect();
  EXPECT_EQ(ReparaCopiasInterrompidas(Servidor()), std::vector<std::string>{"COPIA"}) << "its attachment is gone";
}

// While a copy runs, another counter writes into the target: its triggers act for it as ever (a key
// from the generator, its mark on an insert and on an update), they are on all along, the copy's
// rows keep the values they carry, and the generator ends past every key, the other's too.
TEST_F(CopiaTabelaTest, AnotherWriterDuringTheCopyKeepsItsTriggers)
{
  for (int direcao : {0, 1}) {
    SCOPED_TRACE("direction " + std::to_string(direcao));
    auto [origem, destino] = LadosVazios(direcao);
    for (int codigo : {1, 2, 3}) Insere(origem, codigo, "COPIADO", "1,00", 0);
    Insere(destino, 10, "SÓ NO DESTINO", "3,00", 0);
    Exec(destino, "SET GENERATOR GEN_COPIA_ID TO 20");
    m_transacao.Commit();
    m_transacao.StartTransaction();

    // The other counter's sale draws its key during the copy and commits after it.
    db::Connection outro(direcao == 0 ? m_local.Params() : m_servidor.Params());
    outro.Connect();
    db::Transaction venda(outro);
    std::string triggersDurante;
    CopiaTabela(Bases(), direcao, "COPIA", "CODIGO", [&](TPassoCopia p, int64_t linhas) {
      if (p != TPassoCopia::Linha || linhas != 2) return;
      venda.StartTransaction();
      db::Query q(outro, &venda);
      q.SQL("INSERT INTO COPIA (NOME) VALUES ('OUTRO CAIXA')");
      q.ExecSQL();
      q.SQL("UPDATE COPIA SET NOME = 'ALTERADO' WHERE CODIGO = 10");
      q.ExecSQL();
      triggersDurante = Triggers(outro);
    });
    venda.Commit();

    EXPECT_EQ(triggersDurante, kTriggersIniciais);
    const std::string bytes("\x00\x01\xff", 3);
    EXPECT_EQ(Linhas(destino), "1|COPIADO|1|01/03/2024 08:15:00|obs de COPIADO|" + bytes + "|10|100\n" +
                                   "2|COPIADO|1|01/03/2024 08:15:00|obs de COPIADO|" + bytes + "|20|100\n" +
                                   "3|COPIADO|1|01/03/2024 08:15:00|obs de COPIADO|" + bytes + "|30|100\n" +
                                   "10|ALTERADO|3|01/03/2024 08:15:00|obs de SÓ NO DESTINO|" + bytes + "|100|200\n" +
                                   "21|OUTRO CAIXA|NULL|NULL|NULL|NULL|NULL|100\n");
    EXPECT_EQ(Proximo(destino), "22") << "the generator is never set back below a key drawn meanwhile";
    EXPECT_EQ(Triggers(destino), kTriggersIniciais);
  }
}

// The tables the log-in copies, with the program's schema: rows of a hundred and more columns go in
// blocks too, and arrive with their values (the people's change times too); the triggers end as
// they were, and act for another counter that writes meanwhile.
TEST(CopiaTabelaPrograma, ProductsAndPeopleCopyBetweenProgramBases)
{
  documentos_test::TDocumentosDatabase local, servidor;
  db::Connection principal(local.Params());
  principal.Connect();
  db::Transaction transacao(principal, db::TIsolation::DirtyRead);
  Exec(principal, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 70) DO BEGIN "
                  "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CODIGOPRODUTO) VALUES (:I, 'PRODUTO ' || :I, 'P' || :I); "
                  "INSERT INTO PESSOAS (CODIGO, NOME) VALUES (:I + 1000, 'PESSOA ' || :I); I = I + 1; END END");
  transacao.StartTransaction();
  const TDataBase banco = servidor.Banco();
  db::Connection conferencia(servidor.Params());
  conferencia.Connect();
  const auto triggers = [&](const char* tabela) {
    return Scalar(conferencia, std::string("SELECT LIST(TRIM(RDB$TRIGGER_NAME) || '=' || RDB$TRIGGER_INACTIVE) FROM RDB$TRIGGERS "
                                           "WHERE RDB$RELATION_NAME = '") + tabela + "'");
  };
  const std::string antes = triggers("PRODUTOS") + " " + triggers("PESSOAS");
  CopiaTabela({transacao, banco}, 1, "PRODUTOS", "CODIGO");
  // Another counter registers a customer meanwhile: the base's triggers give it its key and its
  // dates, while the copied people keep the change times they carry.
  db::Connection caixa(servidor.Params());
  caixa.Connect();
  CopiaTabela({transacao, banco}, 1, "PESSOAS", "CODIGO", [&](TPassoCopia p, int64_t linhas) {
    if (p == TPassoCopia::Linha && linhas == 1) Exec(caixa, "INSERT INTO PESSOAS (NOME) VALUES ('CLIENTE DO OUTRO CAIXA')");
  });
  EXPECT_EQ(Scalar(conferencia, "SELECT IIF(CODIGO > 0, 'chave', '-') || '|' || IIF(DATACADASTRO IS NULL, '-', 'cadastro') || "
                                "'|' || IIF(DATAHORA_ATUALIZACAO IS NULL, '-', 'alterado') FROM PESSOAS "
                                "WHERE NOME = 'CLIENTE DO OUTRO CAIXA'"),
            "chave|cadastro|alterado");
  // Copied again over themselves (an update that changes nothing, which would take a new change time).
  CopiaTabela({transacao, banco}, 1, "PESSOAS", "CODIGO");
  const char* const horas = "SELECT LIST(CODIGO || '=' || DATAHORA_ATUALIZACAO || '/' || DATACADASTRO, ' ') FROM "
                            "(SELECT CODIGO, DATAHORA_ATUALIZACAO, DATACADASTRO FROM PESSOAS WHERE CODIGO > 1000 ORDER BY CODIGO)";
  EXPECT_EQ(Scalar(conferencia, horas), Scalar(principal, horas, &transacao));
  const char* const produtos = "SELECT COUNT(*) || '|' || SUM(CODIGO) || '|' || LIST(DISTINCT LEFT(DESCRICAO, 8)) || '|' || "
                               "MAX(CODIGOPRODUTO) FROM PRODUTOS";
  EXPECT_EQ(Scalar(conferencia, produtos), Scalar(principal, produtos, &transacao));
  EXPECT_EQ(Scalar(conferencia, "SELECT COUNT(*) || '|' || MIN(NOME) FROM PESSOAS WHERE CODIGO > 1000"), "70|PESSOA 1");
  EXPECT_EQ(triggers("PRODUTOS") + " " + triggers("PESSOAS"), antes);
}

// --- A copy killed at each step ----------------------------------------------------------------

constexpr int kLinhasFonte = 150000;

// The source of the killed copies: COPIA with 150,000 rows (MARCA 100 from its marking trigger).
void ConstroiFonte(db::Connection& c)
{
  BuildTestSchema(c);
  Exec(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kLinhasFonte) + ") DO BEGIN "
          "INSERT INTO COPIA (CODIGO, NOME, PRECO, MARCA) VALUES (:I, 'PRODUTO ' || :I, :I / 100.0, 0); I = I + 1; END END");
}

struct TMorte {
  const char* nome;
  TPassoCopia passo;
  int64_t linha;  // for the row step
  bool copiada;   // the copy had committed when it was killed
};

void PrintTo(const TMorte& m, std::ostream* os) { *os << m.nome; }

const TMorte kMortes[] = {
    {"Inicio", TPassoCopia::Inicio, 0, false},
    {"MarcaGravada", TPassoCopia::MarcaGravada, 0, false},
    {"MeioDasLinhas", TPassoCopia::Linha, kLinhasFonte / 2, false},
    {"LinhasGravadas", TPassoCopia::LinhasGravadas, 0, false},
    {"GeneratorAjustado", TPassoCopia::GeneratorAjustado, 0, false},
    {"MarcaApagada", TPassoCopia::MarcaApagada, 0, false},
    {"Concluida", TPassoCopia::Concluida, 0, true},
};

// The target base: embedded (a copy from the server base into the local one) or through the test
// Firebird server (a copy from the local base into the server).
class CopiaTabelaMorta : public ::testing::TestWithParam<std::tuple<bool, TMorte>> {
protected:
  bool PeloServidor() const { return std::get<0>(GetParam()); }
  const TMorte& Morte() const { return std::get<1>(GetParam()); }

  db::TConnectionParams ParamsDestino() const
  {
    return PeloServidor() ? quelvar::testing::TFirebirdServer::Shared().ParamsFor(m_destino.Path()) : m_destino.Params();
  }

  // Rows as "count|sum of keys|name of key 1|sum of MARCA", the user triggers, the generator's value
  // and the marks left.
  std::string Estado(db::Connection& c)
  {
    return Scalar(c, "SELECT COUNT(*) || '|' || SUM(CODIGO) || '|' || MAX(IIF(CODIGO = 1, NOME, NULL)) || '|' || SUM(MARCA) "
                     "FROM COPIA") +
           " / " + Scalar(c, "SELECT LIST(N, ' ') FROM (SELECT TRIM(RDB$TRIGGER_NAME) || '=' || RDB$TRIGGER_INACTIVE AS N "
                             "FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'COPIA' AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                             "ORDER BY RDB$TRIGGER_NAME)") +
           " / " + Scalar(c, "SELECT GEN_ID(GEN_COPIA_ID, 0) FROM RDB$DATABASE") + " / " +
           Scalar(c, "SELECT COUNT(*) FROM COPIATABELA_PENDENTE");
  }

  // Runs the copy in a child process killed at the step; returns how it ended.
  int CopiaEmOutroProcesso(const std::string& local, const std::string& servidor, int direcao)
  {
    // The child opens the files embedded: this process lets go of them first.
    m_destino.LetGo();
    m_fonte.LetGo();
    const std::string saida = std::string(QUELVAR_TEST_OUTPUT) + "/CopiaTabelaMorta";
    ForceDirectories(saida);
    std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(nome.begin(), nome.end(), '/', '_');
    const std::string erros = saida + "/" + nome + ".txt";
    std::vector<std::string> args = {QUELVAR_COPIA_FILHO, local, servidor, std::to_string(direcao),
                                     std::to_string(static_cast<int>(Morte().passo)), std::to_string(Morte().linha)};
    std::vector<std::string> ambiente = quelvar::testing::Environment();
    if (PeloServidor()) ambiente.push_back("QUELVAR_FILHO_SENHA=" + quelvar::testing::TFirebirdServer::Shared().ParamsFor("").Password);
    const int status = quelvar::testing::RunChild(args, ambiente, erros);
    m_erros = ReadFileBytes(erros);
    return status;
  }

  // The server notices a killed client when its socket closes: wait until no other attachment is
  // left, as the next start of a counter would come after it.
  void EsperaConexoesMortas(db::Connection& c)
  {
    for (int i = 0; i < 500; ++i) {
      if (Scalar(c, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 AND "
                    "MON$ATTACHMENT_ID <> CURRENT_CONNECTION") == "0")
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the killed copy's attachment is still there";
  }

  quelvar::testing::TTestDatabase m_fonte{"copia-150000", ConstroiFonte};
  TPersistenceDatabase m_destino;
  std::string m_erros;
};

// Killed at each step, the copy leaves the target unchanged or fully copied: the target's own rows,
// its triggers (one of them inactive all along) and its generator as they were, once the next start
// has undone what the dead copy left.
TEST_P(CopiaTabelaMorta, LeavesTheTargetUnchangedOrFullyCopied)
{
  {
    db::Connection c(ParamsDestino());
    c.Connect();
    Exec(c, "INSERT INTO COPIA (CODIGO, NOME, MARCA) VALUES (1, 'ANTIGO', 0)");
    Exec(c, "INSERT INTO COPIA (CODIGO, NOME, MARCA) VALUES (900000, 'SO NO DESTINO', 0)");
    Exec(c, "SET GENERATOR GEN_COPIA_ID TO 900000");
    ASSERT_EQ(Estado(c), "2|900001|ANTIGO|200 / " + std::string(kTriggersIniciais) + " / 900000 / 0");
  }
  const int status = PeloServidor()
                         ? CopiaEmOutroProcesso(m_fonte.Path(), "127.0.0.1/" +
                                                    std::to_string(quelvar::testing::TFirebirdServer::Shared().Port()) +
                                                    ":" + m_destino.Path(), 1)
                         : CopiaEmOutroProcesso(m_destino.Path(), m_fonte.Path(), 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status << ": " << m_erros;

  db::Connection c(ParamsDestino());
  c.Connect();
  if (PeloServidor()) EsperaConexoesMortas(c);
  ReparaCopiasInterrompidas(c);  // what the next start does
  if (Morte().copiada) {
    const int64_t soma = int64_t{kLinhasFonte} * (kLinhasFonte + 1) / 2 + 900000;
    EXPECT_EQ(Estado(c), std::to_string(kLinhasFonte + 1) + "|" + std::to_string(soma) + "|PRODUTO 1|" +
                             std::to_string(kLinhasFonte * 100 + 100) + " / " + kTriggersIniciais + " / 900001 / 0");
  } else {
    EXPECT_EQ(Estado(c), "2|900001|ANTIGO|200 / " + std::string(kTriggersIniciais) + " / 900000 / 0");
  }
}

INSTANTIATE_TEST_SUITE_P(Passos, CopiaTabelaMorta, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kMortes)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, TMorte>>& i) {
                           return std::string(std::get<0>(i.param) ? "Servidor_" : "Embutido_") + std::get<1>(i.param).nome;
                         });

} // namespace
