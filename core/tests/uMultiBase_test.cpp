#include "core/startup/uMultiBase.h"

#include "core/tests/uConexaoTestSupport.h"
#include "core/startup/uIntegridade.h"

#include "platform/db/Query.h"
#include "platform/testing/TestDatabase.h"

#include <gtest/gtest.h>

using namespace startup_test;

namespace {

// The profile's base with document 100/65/1 of five items, a payment and an instalment, and
// document 200/65/1 that the working base holds too; the working base with the products, its own
// version of document 200 and the master rows that go back.
class MultiBaseFixture : public ::testing::Test {
protected:
  MultiBaseFixture() : perfil("integridade", SchemaBuild), trabalho("integridade", SchemaBuild)
  {
    cPerfil.Connect();
    cTrabalho.Connect();
    Exec(cPerfil, "INSERT INTO NF (CODIGO, DOCUMENTO, MODELO, SERIE, VALORTOTAL, DATAEMISSAO, STATUS) "
                  "VALUES (3, 100, '65', '1', 52.5, '2026-03-05', 'A')");
    for (int i = 1; i <= 5; ++i)
      Exec(cPerfil, "INSERT INTO NF_PRODUTOS (CODIGO, IDNF, CODIGOPRODUTO, QUANTIDADE, VALORUNITARIO, VALORTOTAL) "
                    "VALUES (" + std::to_string(20 + i) + ", 3, " + std::to_string(i) + ", " + std::to_string(i) +
                        ", 3.5, " + std::to_string(i * 3.5) + ")");
    Exec(cPerfil, "INSERT INTO NF_OPERACOES (ID, IDNF, IDOPERACAO, VALORTOTAL, DESCRICAO, TIPOOP) "
                  "VALUES (8, 3, 1, 52.5, 'DINHEIRO', 0)");
    Exec(cPerfil, "INSERT INTO NF_FATURA (CODIGO, IDNF, PARCELA, VENCIMENTO, VALOR) VALUES (9, 3, 1, '2026-04-05', 52.5)");
    Exec(cPerfil, "INSERT INTO NF (CODIGO, DOCUMENTO, MODELO, SERIE, VALORTOTAL) VALUES (4, 200, '65', '1', 1)");
    Exec(cPerfil, "INSERT INTO NF_PRODUTOS (CODIGO, IDNF, CODIGOPRODUTO, QUANTIDADE) VALUES (30, 4, 1, 1)");
    Exec(cPerfil, "INSERT INTO ECF_DOCUMENTOSEMITIDOS (ID, COO, MD5) VALUES (1, 500, 'A')");
    Exec(cPerfil, "INSERT INTO ECF_DOCUMENTOSEMITIDOS (ID, COO, MD5) VALUES (2, 501, 'B')");
    Exec(cPerfil, "SET GENERATOR GEN_TRIBUTACAO_ID TO 10");
    Exec(cPerfil, "INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, DATAHORA_ATUALIZACAO) VALUES (1, 'VELHA', '2020-01-01')");

    Exec(cTrabalho, "SET GENERATOR GEN_NF_ID TO 50");
    for (int i = 1; i <= 5; ++i)
      Exec(cTrabalho, "INSERT INTO PRODUTOS (CODIGO, CODIGOPRODUTO, DESCRICAO) VALUES (" + std::to_string(i) + ", '" +
                          std::to_string(i) + "', 'PRODUTO " + std::to_string(i) + "')");
    Exec(cTrabalho, "INSERT INTO NF (CODIGO, DOCUMENTO, MODELO, SERIE, VALORTOTAL) VALUES (4, 200, '65', '1', 999)");
    Exec(cTrabalho, "INSERT INTO ECF_DOCUMENTOSEMITIDOS (COO, MD5) VALUES (500, 'A')");
    Exec(cTrabalho, "INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO) VALUES (1, 'NOVA')");
    // A copied row keeps the time it carries (its writer marks its transaction as a copy).
    Exec(cTrabalho, "EXECUTE BLOCK AS DECLARE R INTEGER; BEGIN "
                    "R = RDB$SET_CONTEXT('USER_TRANSACTION', 'QUELVAR_REPLICA', '1'); "
                    "UPDATE TRIBUTACAO SET DATAHORA_ATUALIZACAO = '2026-01-02 03:04:05' WHERE CODIGO = 1; END");
  }
  static std::string Texto(db::Connection& c, const std::string& sql)
  {
    db::Query q(c);
    q.SQL(sql);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
  }
  static int Inteiro(db::Connection& c, const std::string& sql) { return std::stoi("0" + Texto(c, sql)); }

  quelvar::testing::TTestDatabase perfil, trabalho;
  db::Connection cPerfil{perfil.Params()}, cTrabalho{trabalho.Params()};
  TRecordingMensagem msg;
};

TEST_F(MultiBaseFixture, DocumentsComeOverAndMasterRowsGoBack)
{
  db::Connection conexaoPerfil(perfil.Params()), conexaoTrabalho(trabalho.Params());
  TMultiBase multi(conexaoTrabalho, conexaoPerfil, msg);
  std::string triggersNoMeio;
  multi.AntesDeReplicar = [&](const std::string& tabela) {
    if (tabela != "TRIBUTACAO") return;
    // Another terminal writes to the profile's base meanwhile: its triggers still run.
    db::Connection outro(perfil.Params());
    outro.Connect();
    Exec(outro, "INSERT INTO TRIBUTACAO (DESCRICAO) VALUES ('DE OUTRO CAIXA')");
    triggersNoMeio = Texto(outro, "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$TRIGGER_INACTIVE = 1");
  };
  multi.SincronizaMultiBase();
  EXPECT_EQ(msg.Describe().find("ERR_OTHER"), std::string::npos) << msg.Describe();

  // Document 100 arrives under a new id with its five items, payment and instalment.
  const int novo = Inteiro(cTrabalho, "SELECT CODIGO FROM NF WHERE DOCUMENTO = 100");
  EXPECT_EQ(novo, 51);
  EXPECT_EQ(Texto(cTrabalho, "SELECT VALORTOTAL FROM NF WHERE CODIGO = 51"), "52,5");
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM NF_PRODUTOS WHERE IDNF = 51"), 5);
  EXPECT_EQ(Texto(cTrabalho, "SELECT LIST(CODIGOPRODUTO, ',') FROM (SELECT CODIGOPRODUTO FROM NF_PRODUTOS "
                             "WHERE IDNF = 51 ORDER BY CODIGOPRODUTO)"),
            "1,2,3,4,5");
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM NF_OPERACOES WHERE IDNF = 51"), 1);
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM NF_FATURA WHERE IDNF = 51"), 1);
  // Document 200 is in both: never copied again, the working base's version stays.
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM NF WHERE DOCUMENTO = 200"), 1);
  EXPECT_EQ(Texto(cTrabalho, "SELECT VALORTOTAL FROM NF WHERE DOCUMENTO = 200"), "999");
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM NF_PRODUTOS WHERE IDNF = 4"), 0);

  // The marks: the items, the payment and the document are listed; every item and the products
  // they sell carry their own digest.
  TIntegridade marcas(cTrabalho, nullptr, msg);
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM INTEGRIDADE I JOIN NF_PRODUTOS P ON P.CODIGO = I.CODID "
                               "WHERE I.COD = 'NFP' AND P.IDNF = 51"),
            5);
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM INTEGRIDADE I JOIN NF_OPERACOES O ON O.ID = I.CODID "
                               "WHERE I.COD = 'NFO' AND O.IDNF = 51"),
            1);
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM INTEGRIDADE WHERE COD = 'NF' AND CODID = 51"), 1);
  const TDateTime nenhuma;
  EXPECT_TRUE(marcas.VerificaMD5Tabela("NF_PRODUTOS T", "CODIGO", "", "0", false, nenhuma, nenhuma));
  EXPECT_TRUE(marcas.VerificaMD5Tabela("PRODUTOS T", "CODIGO", "", "0", false, nenhuma, nenhuma));
  EXPECT_TRUE(marcas.VerificaMD5Tabela("NF_OPERACOES T", "ID", "", "0", false, nenhuma, nenhuma));

  // The fiscal printer's list: only the document the working base lacked, marked.
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM ECF_DOCUMENTOSEMITIDOS"), 2);
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM INTEGRIDADE I JOIN ECF_DOCUMENTOSEMITIDOS E ON E.ID = I.CODID "
                               "WHERE I.COD = 'EDE' AND E.COO = 501"),
            1);

  // The master rows went over the profile's base keeping their change time; the other terminal's
  // row got its key and its time from the triggers, which were never switched off.
  EXPECT_EQ(Texto(cPerfil, "SELECT DESCRICAO FROM TRIBUTACAO WHERE CODIGO = 1"), "NOVA");
  EXPECT_EQ(Texto(cPerfil, "SELECT DATAHORA_ATUALIZACAO FROM TRIBUTACAO WHERE CODIGO = 1"), "02/01/2026 03:04:05");
  EXPECT_EQ(triggersNoMeio, "0");
  EXPECT_NE(Texto(cPerfil, "SELECT CODIGO FROM TRIBUTACAO WHERE DESCRICAO = 'DE OUTRO CAIXA'"), "");
  EXPECT_NE(Texto(cPerfil, "SELECT DATAHORA_ATUALIZACAO FROM TRIBUTACAO WHERE DESCRICAO = 'DE OUTRO CAIXA'"), "");
  EXPECT_EQ(Inteiro(cPerfil, "SELECT COUNT(*) FROM PRODUTOS"), 5);
  EXPECT_EQ(Inteiro(cPerfil, "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$TRIGGER_INACTIVE = 1"), 0);

  // A second run finds nothing new to bring.
  multi.SincronizaMultiBase();
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM NF WHERE DOCUMENTO = 100"), 1);
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM ECF_DOCUMENTOSEMITIDOS"), 2);
}

TEST_F(MultiBaseFixture, AFailedDocumentLeavesNoHalfOfIt)
{
  // The working base refuses the fourth item: the document comes over whole or not at all.
  Exec(cTrabalho, "CREATE EXCEPTION E_ITEM 'item recusado'");
  Exec(cTrabalho, "CREATE TRIGGER NF_PRODUTOS_RECUSA FOR NF_PRODUTOS BEFORE INSERT AS "
                  "BEGIN IF (NEW.CODIGOPRODUTO = 4) THEN EXCEPTION E_ITEM; END");
  db::Connection conexaoPerfil(perfil.Params()), conexaoTrabalho(trabalho.Params());
  TMultiBase(conexaoTrabalho, conexaoPerfil, msg).SincronizaMultiBase();
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM NF WHERE DOCUMENTO = 100"), 0);
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM NF_PRODUTOS"), 0);
  EXPECT_EQ(Inteiro(cTrabalho, "SELECT COUNT(*) FROM INTEGRIDADE"), 0);
  ASSERT_FALSE(msg.Shown.empty());
  const TShown& erro = msg.Shown.back();
  EXPECT_EQ(erro.Tipo, eMSG::ERR_OTHER);
  EXPECT_EQ(erro.Mensagem, "não foi possível enviar a solicitação!");
  EXPECT_EQ(erro.Titulo, "OPS, ALGO DEU ERRADO!");
  EXPECT_NE(erro.Detalhes.find("item recusado"), std::string::npos) << erro.Detalhes;
}

TEST(uMultiBase, TheConnectionOfACheckoutBaseReconciles)
{
  TConexaoFixture f("integridade");  // the profile's base
  quelvar::testing::TTestDatabase checkout("integridade", SchemaBuild);
  AddEmpresa(f.base.Params(), 1, "MATRIZ LTDA");
  AddEmpresa(checkout.Params(), 1, "MATRIZ LTDA");
  f.Sql("INSERT INTO NF (CODIGO, DOCUMENTO, MODELO, SERIE) VALUES (1, 77, '65', '1')");
  f.CriaConexao("[BANCO_PDV]\nIP=127.0.0.1\nPATH=" + checkout.Path() + "\nUSERBD=SYSDBA\n");
  db::Connection c(checkout.Params());
  c.Connect();
  db::Query q(c);
  q.SQL("SELECT COUNT(*) AS N FROM NF WHERE DOCUMENTO = 77");
  q.Open();
  EXPECT_EQ(q.FieldByName("N").AsInteger(), 1);
  EXPECT_FALSE(f.seam.WaitShown());
}

}  // namespace
