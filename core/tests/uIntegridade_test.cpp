#include "core/startup/uIntegridade.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/testing/TestDatabase.h"

#include <gtest/gtest.h>

using namespace startup_test;

namespace {

const char* const kVazio = "D41D8CD98F00B204E9800998ECF8427E";

class IntegridadeFixture : public ::testing::Test {
protected:
  IntegridadeFixture() : base("integridade", SchemaBuild), conexao(base.Params())
  {
    conexao.Connect();
  }
  std::string Texto(const std::string& sql)
  {
    db::Query q(conexao);
    q.SQL(sql);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
  }
  int Inteiro(const std::string& sql) { return std::stoi("0" + Texto(sql)); }

  quelvar::testing::TTestDatabase base;
  db::Connection conexao;
  TRecordingMensagem log;
  TIntegridade marcas{conexao, nullptr, log};
};

TEST_F(IntegridadeFixture, DigestKeepsStatesAndKeysOutOfTheText)
{
  Exec(conexao, "INSERT INTO NF (CODIGO, DOCUMENTO, MODELO, SERIE, VALORTOTAL, DATAEMISSAO, STATUS, CANCELADA) "
                "VALUES (7, 123, '65', '1', 10.5, '2026-03-05', 'A', 0)");
  const std::string original = marcas.CalculaMD5Tabela("NF", "CODIGO", "7");
  ASSERT_EQ(original.size(), 32u);
  EXPECT_NE(original, kVazio);

  struct Caso {
    const char* mudanca;
    bool mesmoDigest;
  };
  const Caso casos[] = {
      {"STATUS = 'C'", true},
      {"CANCELADA = 1", true},
      {"MD5 = 'QUALQUER'", true},
      {"VALORTOTAL = 10.51", false},
      {"DATAEMISSAO = '2026-03-06'", false},
      {"DOCUMENTO = 124", false},
  };
  for (const Caso& c : casos) {
    Exec(conexao, std::string("UPDATE NF SET ") + c.mudanca + " WHERE CODIGO = 7");
    EXPECT_EQ(marcas.CalculaMD5Tabela("NF", "CODIGO", "7") == original, c.mesmoDigest) << c.mudanca;
    Exec(conexao, "UPDATE NF SET DOCUMENTO = 123, MODELO = '65', SERIE = '1', VALORTOTAL = 10.5, "
                  "DATAEMISSAO = '2026-03-05', STATUS = 'A', CANCELADA = 0, MD5 = NULL WHERE CODIGO = 7");
  }
  // The text is the pt-BR form of each value, in column order.
  db::Query q(conexao);
  q.SQL("SELECT DOCUMENTO, VALORTOTAL, DATAEMISSAO, STATUS FROM NF WHERE CODIGO = 7");
  q.Open();
  EXPECT_EQ(TextoIntegridade(q), "12310,505/03/2026");
}

TEST_F(IntegridadeFixture, NullRowsAndAccentedTexts)
{
  Exec(conexao, "INSERT INTO ECF_DOCUMENTOSEMITIDOS (ID) VALUES (1)");
  EXPECT_EQ(marcas.CalculaMD5Tabela("ECF_DOCUMENTOSEMITIDOS", "ID", "1"), kVazio);
  EXPECT_EQ(marcas.CalculaMD5Tabela("ECF_DOCUMENTOSEMITIDOS", "ID", "99"), kVazio);  // no such row

  Exec(conexao, "INSERT INTO ECF_DOCUMENTOSEMITIDOS (ID, DENOMINACAO) VALUES (2, 'ÇÃ')");
  Exec(conexao, "INSERT INTO ECF_DOCUMENTOSEMITIDOS (ID, DENOMINACAO) VALUES (3, '?\?')");
  Exec(conexao, "INSERT INTO ECF_DOCUMENTOSEMITIDOS (ID, DENOMINACAO) VALUES (4, 'CA')");
  const std::string acentuado = marcas.CalculaMD5Tabela("ECF_DOCUMENTOSEMITIDOS", "ID", "2");
  EXPECT_EQ(acentuado, marcas.CalculaMD5Tabela("ECF_DOCUMENTOSEMITIDOS", "ID", "3"));
  EXPECT_NE(acentuado, marcas.CalculaMD5Tabela("ECF_DOCUMENTOSEMITIDOS", "ID", "4"));
}

TEST_F(IntegridadeFixture, MarksEachRowAndChecksThem)
{
  Exec(conexao, "INSERT INTO NF (CODIGO, DOCUMENTO, MODELO, SERIE) VALUES (1, 1, '55', '1')");
  for (int i = 1; i <= 3; ++i)
    Exec(conexao, "INSERT INTO NF_PRODUTOS (CODIGO, IDNF, CODIGOPRODUTO, QUANTIDADE, VALORTOTAL) VALUES (" +
                      std::to_string(10 + i) + ", 1, " + std::to_string(i) + ", " + std::to_string(i) + ", 2.5)");
  // The items share IDNF: each one still gets the digest of its own values.
  EXPECT_TRUE(marcas.GravaMD5Tabela("NF_PRODUTOS", "IDNF", 1));
  for (int codigo : {11, 12, 13})
    EXPECT_EQ(Texto("SELECT MD5 FROM NF_PRODUTOS WHERE CODIGO = " + std::to_string(codigo)),
              marcas.CalculaMD5Tabela("NF_PRODUTOS", "CODIGO", std::to_string(codigo)))
        << codigo;
  EXPECT_NE(Texto("SELECT MD5 FROM NF_PRODUTOS WHERE CODIGO = 11"), Texto("SELECT MD5 FROM NF_PRODUTOS WHERE CODIGO = 12"));

  const TDateTime qualquer;
  EXPECT_TRUE(marcas.VerificaMD5Tabela("NF_PRODUTOS T", "CODIGO", "", "0", false, qualquer, qualquer));
  EXPECT_TRUE(marcas.VerificaMD5Tabela("NF_PRODUTOS T", "CODIGO", "", "12", false, qualquer, qualquer));
  EXPECT_FALSE(marcas.VerificaMD5Tabela("NF_PRODUTOS T", "CODIGO", "", "99", false, qualquer, qualquer));
  Exec(conexao, "UPDATE NF_PRODUTOS SET QUANTIDADE = 9 WHERE CODIGO = 12");  // changed outside the program
  EXPECT_FALSE(marcas.VerificaMD5Tabela("NF_PRODUTOS T", "CODIGO", "", "12", false, qualquer, qualquer));
  EXPECT_FALSE(marcas.VerificaMD5Tabela("NF_PRODUTOS T", "CODIGO", "", "0", false, qualquer, qualquer));
  EXPECT_TRUE(marcas.VerificaMD5Tabela("NF_PRODUTOS T", "CODIGO", "", "13", false, qualquer, qualquer));
  EXPECT_FALSE(marcas.VerificaMD5Tabela("NF_SERVICOS T", "CODIGO", "", "0", false, qualquer, qualquer));  // no rows

  // Every row marked: the walk of the unmarked ones finds nothing and answers false.
  Exec(conexao, "UPDATE NF_PRODUTOS SET MD5 = 'X'");
  EXPECT_FALSE(marcas.GravaMD5Tabela("NF_PRODUTOS", "CODIGO", 0));
  EXPECT_EQ(Texto("SELECT LIST(DISTINCT MD5) FROM NF_PRODUTOS"), "X");
}

TEST_F(IntegridadeFixture, PeriodOfTheCheck)
{
  Exec(conexao, "INSERT INTO ECF_DOCUMENTOSEMITIDOS (ID, COO, DATAFINAL) VALUES (1, 10, '2026-03-01 10:00')");
  Exec(conexao, "INSERT INTO ECF_DOCUMENTOSEMITIDOS (ID, COO, DATAFINAL) VALUES (2, 11, '2026-03-20 10:00')");
  EXPECT_TRUE(marcas.GravaMD5Tabela("ECF_DOCUMENTOSEMITIDOS", "ID", 1));
  const TDateTime de = EncodeDateTime(2026, 3, 1, 0, 0, 0, 0), ate = EncodeDateTime(2026, 3, 10, 0, 0, 0, 0);
  // Row 2 is unmarked but lies outside the period.
  EXPECT_TRUE(marcas.VerificaMD5Tabela("ECF_DOCUMENTOSEMITIDOS T", "ID", "DATAFINAL", "0", true, de, ate));
  EXPECT_FALSE(marcas.VerificaMD5Tabela("ECF_DOCUMENTOSEMITIDOS T", "ID", "DATAFINAL", "0", false, de, ate));
  EXPECT_FALSE(marcas.VerificaMD5Tabela("ECF_DOCUMENTOSEMITIDOS T", "ID", "DATAFINAL", "2", true, de, ate));
}

TEST_F(IntegridadeFixture, AFailedRowIsLoggedAndTheAnswerIsFalse)
{
  Exec(conexao, "CREATE EXCEPTION E_RECUSADO 'linha recusada'");
  Exec(conexao, "CREATE TRIGGER ECF_RECUSA FOR ECF_DOCUMENTOSEMITIDOS BEFORE UPDATE AS "
                "BEGIN IF (NEW.COO = 2) THEN EXCEPTION E_RECUSADO; END");
  for (int i = 1; i <= 3; ++i)
    Exec(conexao, "INSERT INTO ECF_DOCUMENTOSEMITIDOS (ID, COO) VALUES (" + std::to_string(i) + ", " + std::to_string(i) + ")");
  EXPECT_FALSE(marcas.GravaMD5Tabela("ECF_DOCUMENTOSEMITIDOS", "ID", 0));
  // The other rows are still marked; the refused one is named in the log.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM ECF_DOCUMENTOSEMITIDOS WHERE MD5 IS NOT NULL"), 2);
  EXPECT_EQ(Texto("SELECT MD5 FROM ECF_DOCUMENTOSEMITIDOS WHERE ID = 2"), "");
  ASSERT_EQ(log.Logged.size(), 1u);
  EXPECT_NE(log.Logged[0].Mensagem.find("ID = 2"), std::string::npos) << log.Logged[0].Mensagem;
  EXPECT_NE(log.Logged[0].Detalhes.find("linha recusada"), std::string::npos) << log.Logged[0].Detalhes;
}

TEST_F(IntegridadeFixture, OneIntegrityRowPerCodeAndKey)
{
  int gravacoes = 0;
  marcas.AposGravar = [&] { ++gravacoes; };
  marcas.GravaIntegridade("NF", 5);
  marcas.GravaIntegridade("NF", 5);
  marcas.GravaIntegridade("NFP", 5);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM INTEGRIDADE WHERE COD = 'NF' AND CODID = 5"), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM INTEGRIDADE"), 2);
  EXPECT_EQ(gravacoes, 3);
}

TEST_F(IntegridadeFixture, NamesOutsideTheMetadataAreRefused)
{
  const char* tabelas[] = {"NF; DELETE FROM NF", "NAOEXISTE", "NF WHERE 1=1 --"};
  for (const char* t : tabelas) {
    EXPECT_THROW(marcas.CalculaMD5Tabela(t, "CODIGO", "1"), db::EDatabaseError) << t;
    EXPECT_THROW(marcas.GravaMD5Tabela(t, "CODIGO", 1), db::EDatabaseError) << t;
  }
  EXPECT_THROW(marcas.GravaMD5Tabela("NF", "CODIGO = 1 OR 1", 1), db::EDatabaseError);
  EXPECT_THROW(marcas.VerificaMD5Tabela("NF T; --", "CODIGO", "", "1", false, {}, {}), db::EDatabaseError);
}

}  // namespace
