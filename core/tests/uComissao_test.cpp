#include "core/payments/uComissao.h"

#include "core/tests/uEstoqueTestSupport.h"

#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <string>

namespace comissao_teste {

using namespace estoque_test;

namespace {

Currency C(const char* texto) { return Currency::Parse(texto); }

// Document 1 of customer 100 (pays commission) sold by seller 9 (5 %); seller 10 sells on a
// commission wholly due on the sale; customer 101 pays no commission.
class ComissaoFixture : public TEstoqueFixture {
public:
  ComissaoFixture()
  {
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, PAGACOMISSAO) VALUES (100, 'MARIA', 1)");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, PAGACOMISSAO) VALUES (101, 'JOSE', 0)");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, VENDEDOR, COMISSAO, COMISSAOTOTALNAVENDA) VALUES (9, 'ANA', 1, 5, 0)");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, VENDEDOR, COMISSAO, COMISSAOTOTALNAVENDA) VALUES (10, 'RITA', 1, 5, 1)");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, VENDEDOR, COMISSAO) VALUES (11, 'SEM TAXA', 1, 0)");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME) VALUES (12, 'CAIXA LUIZ')");
    Sql("INSERT INTO NF (CODIGO, TIPO, DOCUMENTO, IDPESSOAS, IDVENDEDOR, COMISSAO, IDCAIXA) "
        "VALUES (1, 'SP', 321, 100, 9, 5, 0)");
  }
  // The document's commission row as "BASE|VISTA|PRAZO|VENDEDOR|PARCELAS|PERCVISTA|PERCAPRAZO".
  std::string Linha()
  {
    return Texto("SELECT BASECOMISSAO || '|' || VENDAAVISTA || '|' || VENDAAPRAZO || '|' || IDVENDEDOR || '|' || "
                 "PARCELAS || '|' || PERCAVISTA || '|' || PERCAPRAZO FROM NF_COMISSAO WHERE IDNF = 1");
  }
};

}  // namespace

TEST(GravaComissao, TheSellersShareOfWhatIsPaidAtOnceAndInInstalments)
{
  struct Caso {
    const char* nome;
    int cliente, vendedor;
    const char* base;
    const char* vista;
    const char* prazo;
    bool devolucao;
    const char* linha;
  };
  const Caso casos[] = {
      {"part at once and in instalments", 100, 9, "1000", "400", "600", false,
       "1000.0000|20.0000|30.0000|9|3|40.00|60.00"},
      {"the whole commission due on the sale", 100, 10, "1000", "400", "600", false,
       "1000.0000|50.0000|0.0000|10|3|100.00|0.00"},
      {"a customer who pays no commission", 101, 9, "1000", "400", "600", false,
       "0.0000|0.0000|0.0000|9|3|0.00|0.00"},
      {"a return", 100, 9, "1000", "400", "600", true, "-1000.0000|-20.0000|-30.0000|9|3|40.00|60.00"},
      {"a seller without a rate", 100, 11, "1000", "400", "600", false, "0.0000|0.0000|0.0000|11|3|0.00|0.00"},
      {"shares to the even neighbour", 100, 9, "8", "1.0004", "6.9996", false,
       "8.0000|0.0500|0.3500|9|3|12.50|87.50"},
      {"a share blown up by a tiny base is not stored", 100, 9, "0.0001", "200000", "0", false,
       "0.0001|10000.0000|0.0000|9|3|0.00|0.00"},
  };
  ComissaoFixture f;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Sql("DELETE FROM NF_COMISSAO");
    f.Sql("UPDATE NF SET IDPESSOAS = " + std::to_string(c.cliente));
    GravaComissao(*f.dm, 1, 3, c.vendedor, C(c.base), C(c.vista), C(c.prazo), c.devolucao);
    EXPECT_EQ(f.Linha(), c.linha);
    EXPECT_TRUE(f.seam.MessageTexts().empty()) << f.seam.MessageTexts().front();
  }
}

TEST(GravaComissao, OneRowPerDocumentCommittedWithTheCallersTransaction)
{
  ComissaoFixture f;
  GravaComissao(*f.dm, 1, 3, 9, 1000, 400, 600, false);
  GravaComissao(*f.dm, 1, 1, 9, 200, 200, 0, false);
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM NF_COMISSAO"), 1);
  EXPECT_EQ(f.Linha(), "200.0000|10.0000|0.0000|9|1|100.00|0.00");

  for (bool confirma : {true, false}) {
    SCOPED_TRACE(confirma ? "the sale commits" : "the sale rolls back");
    f.Sql("DELETE FROM NF_COMISSAO");
    db::Connection venda(f.base.Params());
    db::TTransactionScope t(venda);
    GravaComissao(t.GetTransaction(), f.dm->Mensagem(), 1, 3, 9, 1000, 400, 600, false);
    EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM NF_COMISSAO"), 0);
    if (confirma) t.Commit();
    else t.GetTransaction().Rollback();
    EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM NF_COMISSAO"), confirma ? 1 : 0);
  }
}

TEST(GravaComissao, AFailureIsToldAndTheSaleGoesOn)
{
  ComissaoFixture f;
  db::Connection venda(f.base.Params());
  db::TTransactionScope t(venda);
  db::Query q(venda, &t.GetTransaction());
  q.SQL("INSERT INTO NF (CODIGO, TIPO, IDPESSOAS, IDVENDEDOR) VALUES (2, 'SP', 100, 9)");
  q.ExecSQL();
  f.Sql("ALTER TABLE NF_COMISSAO ADD CONSTRAINT CK_NF_COMISSAO_PARCELAS CHECK (PARCELAS < 2)");
  EXPECT_NO_THROW(GravaComissao(t.GetTransaction(), f.dm->Mensagem(), 2, 3, 9, 100, 100, 0, false));
  t.Commit();
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM NF WHERE CODIGO = 2"), 1) << "the sale was lost";
  ASSERT_EQ(f.seam.MessageTexts().size(), 1u);
  EXPECT_EQ(f.seam.MessageTexts()[0], "Não foi possível gravar a comissão desta nota, porém o documento foi salvo.");
  EXPECT_FALSE(f.seam.Shown().back().Details.empty());
}

TEST(CarregaRefazComissao, TheDocumentsSellerRateAndCashPeriod)
{
  ComissaoFixture f;
  TREFAZCOMISSAO r;
  CarregaRefazComissao(*f.dm, 1, r);
  EXPECT_EQ(r.IDNF, 1);
  EXPECT_EQ(r.DOCUMENTO, 321);
  EXPECT_EQ(r.IDVENDEDOR, 9);
  EXPECT_EQ(r.NOMEVENDEDOR, "ANA");
  EXPECT_EQ(r.COMISSAO, C("5"));
  EXPECT_EQ(r.IDCAIXA, 0);
  EXPECT_EQ(r.NOMECAIXA, "SEM CAIXA");

  f.Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO) VALUES (4, 5, 12)");
  f.Sql("UPDATE NF SET IDCAIXA = 4 WHERE CODIGO = 1");
  CarregaRefazComissao(*f.dm, 1, r);
  EXPECT_EQ(r.IDCAIXA, 4);
  EXPECT_EQ(r.NOMECAIXA, "CAIXA LUIZ");

  f.Sql("UPDATE NF SET IDVENDEDOR = NULL WHERE CODIGO = 1");
  CarregaRefazComissao(*f.dm, 1, r);
  EXPECT_EQ(r.IDNF, 0) << "a document without a seller is not found";
  EXPECT_EQ(r.NOMECAIXA, "");
}

TEST(AlteraVendedorDocumento, TheSellerMovesEverywhereAtOnceOrNowhere)
{
  ComissaoFixture f;
  f.Sql("INSERT INTO DUPLICATAS (TIPO, IDNF, PESSOA, IDVENDEDOR, IDUSERBAIXA, SALDO) VALUES ('R', 1, 100, 9, 9, 10)");
  f.Sql("INSERT INTO DUPLICATAS (TIPO, IDNF, PESSOA, IDVENDEDOR, IDUSERBAIXA, SALDO) VALUES ('R', 2, 100, 9, 9, 10)");
  f.Sql("INSERT INTO COMISSAO_PRAZO (ID, IDNF, IDVENDEDOR) VALUES (1, 1, 9)");
  f.Sql("INSERT INTO COMISSAO_VISTA (ID, IDNF, IDVENDEDOR) VALUES (1, 1, 9)");
  f.Sql("INSERT INTO NF_COMISSAO (IDNF, IDVENDEDOR, VENDAAVISTA) VALUES (1, 9, 20)");
  f.Sql("INSERT INTO MOVIMENTO (ORIGEM, CODIGO_REF, IDUSERBAIXA, IDCAIXA) VALUES ('NOTAFISCAL', 1, 9, 0)");
  f.Sql("INSERT INTO MOVIMENTO (ORIGEM, CODIGO_REF, IDUSERBAIXA, IDCAIXA) VALUES ('DUPLICATAS', 1, 9, 0)");
  const char* const kEstado =
      "SELECT (SELECT IDVENDEDOR || '/' || COMISSAO || '/' || IDCAIXA FROM NF WHERE CODIGO = 1) || ' ' || "
      "(SELECT LIST(IDVENDEDOR || '/' || IDUSERBAIXA, ',') FROM DUPLICATAS WHERE IDNF = 1) || ' ' || "
      "(SELECT IDVENDEDOR FROM COMISSAO_PRAZO) || ' ' || (SELECT IDVENDEDOR FROM COMISSAO_VISTA) || ' ' || "
      "(SELECT IDVENDEDOR || '/' || VENDAAVISTA FROM NF_COMISSAO) || ' ' || "
      "(SELECT LIST(ORIGEM || '/' || IDUSERBAIXA || '/' || IDCAIXA, ',') FROM MOVIMENTO) || ' ' || "
      "(SELECT IDVENDEDOR FROM DUPLICATAS WHERE IDNF = 2) FROM RDB$DATABASE";
  const std::string antes = f.Texto(kEstado);
  ASSERT_TRUE(AlteraVendedorDocumento(*f.dm, 1, 10, 4, C("2.5")));
  EXPECT_EQ(f.Texto(kEstado),
            "10/2.50/4 10/10 10 10 10/20.0000 NOTAFISCAL/10/4,DUPLICATAS/9/0 9");

  // A change that fails halfway leaves all as it was.
  f.Sql("UPDATE NF SET IDVENDEDOR = 9, COMISSAO = 5, IDCAIXA = 0 WHERE CODIGO = 1");
  f.Sql("UPDATE DUPLICATAS SET IDVENDEDOR = 9, IDUSERBAIXA = 9");
  f.Sql("UPDATE COMISSAO_PRAZO SET IDVENDEDOR = 9");
  f.Sql("UPDATE COMISSAO_VISTA SET IDVENDEDOR = 9");
  f.Sql("UPDATE NF_COMISSAO SET IDVENDEDOR = 9");
  f.Sql("UPDATE MOVIMENTO SET IDUSERBAIXA = 9, IDCAIXA = 0");
  ASSERT_EQ(f.Texto(kEstado), antes);
  f.Sql("ALTER TABLE MOVIMENTO ADD CONSTRAINT CK_MOVIMENTO_CAIXA CHECK (IDCAIXA < 100)");
  EXPECT_FALSE(AlteraVendedorDocumento(*f.dm, 1, 10, 100, C("2.5")));
  EXPECT_EQ(f.Texto(kEstado), antes);
  ASSERT_FALSE(f.seam.MessageTexts().empty());
  EXPECT_TRUE(f.dm->FDTransaction1.Active());
}

}  // namespace comissao_teste
