// The registers data module: its lists, and its edit chains opened for a master row, edited in memory
// and applied back to their tables.

#include "registers/people/uCadastros.h"

#include "registers/tests/uCadastroTestSupport.h"

#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class uCadastros : public cadastro_test::TCadastroBase {
protected:
  uCadastros() : dm(*m_dm) {}
  // The values of `campo` over the rows of `cds`, joined with ",".
  static std::string Coluna(db::ClientDataSet& cds, const char* campo)
  {
    std::string out;
    for (cds.First(); !cds.Eof(); cds.Next()) out += (out.empty() ? "" : ",") + cds.FieldByName(campo).AsString();
    return out;
  }
  TdmCadastros dm;
};

TEST_F(uCadastros, ListsOfferActivePlansButPlanOneAndTheSellers)
{
  Run("INSERT INTO PLANOVENDA (ID, DESCRICAO, ATIVO) VALUES (1, 'A VISTA', 1)");
  Run("INSERT INTO PLANOVENDA (ID, DESCRICAO, ATIVO) VALUES (2, '30 DIAS', 1)");
  Run("INSERT INTO PLANOVENDA (ID, DESCRICAO, ATIVO) VALUES (3, '60 DIAS', 0)");
  Run("INSERT INTO PLANOVENDA (ID, DESCRICAO, ATIVO) VALUES (4, '30/60', 1)");
  Run("INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, VENDEDOR) VALUES (5, 'VENDEDOR UM', 'V1', 1)");
  Run("INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, VENDEDOR) VALUES (6, 'CLIENTE', 'C', 0)");
  dm.PlanoVenda.Abre();
  EXPECT_EQ(Coluna(dm.PlanoVenda.cds, "ID"), "2,4");
  dm.Vendedor.Abre();
  EXPECT_EQ(Coluna(dm.Vendedor.cds, "CODIGO"), "5");
  EXPECT_EQ(&dm.dsPlanoVenda.DataSet(), &dm.PlanoVenda.cds);
  // A fresh list after a change elsewhere.
  Run("UPDATE PLANOVENDA SET ATIVO = 0 WHERE ID = 4");
  dm.PlanoVenda.Abre();
  EXPECT_EQ(Coluna(dm.PlanoVenda.cds, "ID"), "2");
}

TEST_F(uCadastros, BonusRangesOpenForOnePersonEditAndApply)
{
  Run("INSERT INTO PESSOAMETA (IDPESSOA, VALORINICIAL, VALORFINAL, PERCENTUAL) VALUES (7, 0, 1000, 1)");
  Run("INSERT INTO PESSOAMETA (IDPESSOA, VALORINICIAL, VALORFINAL, PERCENTUAL) VALUES (7, 1000.01, 5000, 2)");
  Run("INSERT INTO PESSOAMETA (IDPESSOA, VALORINICIAL, VALORFINAL, PERCENTUAL) VALUES (8, 0, 100, 9)");
  dm.Bonus.Abre(Variant(7));
  ASSERT_EQ(dm.cdsBonus.RecordCount(), 2);
  dm.cdsBonus.First();
  dm.cdsBonus.Edit();
  dm.cdsBonus.FieldByName("PERCENTUAL").AsCurrency(Currency::Parse("1,5"));
  dm.cdsBonus.Post();
  dm.cdsBonus.Next();
  dm.cdsBonus.Delete();
  dm.cdsBonus.Append();
  dm.cdsBonus.FieldByName("IDPESSOA").AsInteger(7);
  dm.cdsBonus.FieldByName("VALORINICIAL").AsCurrency(Currency(1000));
  dm.cdsBonus.FieldByName("VALORFINAL").AsCurrency(Currency(9999));
  dm.cdsBonus.FieldByName("PERCENTUAL").AsCurrency(Currency(3));
  dm.cdsBonus.Post();
  dm.Bonus.Aplica();
  EXPECT_EQ(dm.cdsBonus.ChangeCount(), 0);
  EXPECT_EQ(Le("SELECT VALORINICIAL || '-' || VALORFINAL || ':' || PERCENTUAL FROM PESSOAMETA WHERE IDPESSOA = 7 "
               "ORDER BY VALORINICIAL"),
            "0.00-1000.00:1.50,1000.00-9999.00:3.00");
  EXPECT_EQ(Le("SELECT PERCENTUAL FROM PESSOAMETA WHERE IDPESSOA = 8"), "9");
}

TEST_F(uCadastros, FailedApplyWritesNothingAndKeepsTheChanges)
{
  Run("INSERT INTO PESSOAMETA (IDPESSOA, VALORINICIAL, VALORFINAL, PERCENTUAL) VALUES (7, 0, 1000, 1)");
  dm.Bonus.Abre(Variant(7));
  dm.cdsBonus.Edit();
  dm.cdsBonus.FieldByName("PERCENTUAL").AsCurrency(Currency(4));
  dm.cdsBonus.Post();
  dm.cdsBonus.Append();  // a range without its person breaks the table's rule
  dm.cdsBonus.FieldByName("PERCENTUAL").AsCurrency(Currency(5));
  dm.cdsBonus.Post();
  EXPECT_THROW(dm.Bonus.Aplica(), db::EDatabaseError);
  EXPECT_EQ(dm.cdsBonus.ChangeCount(), 2);
  EXPECT_EQ(Le("SELECT PERCENTUAL FROM PESSOAMETA"), "1");
}

TEST_F(uCadastros, PackageLineKeepsQuantityTimesUnitValueEqualToTotal)
{
  Run("INSERT INTO PRODUTO_PACOTE (IDPRODUTO, IDPRODUTOPRODUTO, DESCRICAO, QUANTIDADE, VALORUNITARIO, VALORTOTAL) "
      "VALUES (30, 31, 'LATA', 0, 0, 7)");
  dm.AbrePacote(30);
  ASSERT_EQ(dm.cdsPacote.RecordCount(), 1);
  struct Passo { const char* campo; const char* valor; const char* esperado; };  // QUANTIDADE|VALORUNITARIO|VALORTOTAL
  const Passo passos[] = {
    {"QUANTIDADE", "2", "2|0|7"},        // no unit value yet: the total stays
    {"VALORUNITARIO", "1,5", "2|1.5|3"},
    {"VALORTOTAL", "10", "2|5|10"},
    {"QUANTIDADE", "3", "3|5|15"},
    {"VALORTOTAL", "10", "3|3.333|10"},      // 3.3333 kept with three decimals
    {"VALORTOTAL", "0", "3|3.333|0"},        // a zero total leaves the unit value
    {"QUANTIDADE", "-1", "-1|3.333|0"},      // so does a negative quantity
  };
  dm.cdsPacote.Edit();
  for (const Passo& p : passos) {
    SCOPED_TRACE(std::string(p.campo) + " = " + p.valor);
    dm.cdsPacote.FieldByName(p.campo).AsCurrency(Currency::Parse(p.valor));
    auto texto = [&](const char* f) {
      return dm.cdsPacote.FieldByName(f).AsCurrency().ToString();
    };
    EXPECT_EQ(texto("QUANTIDADE") + "|" + texto("VALORUNITARIO") + "|" + texto("VALORTOTAL"), p.esperado);
    EXPECT_FALSE(dm.FDisableChangeEvents);
  }
  dm.cdsPacote.FieldByName("QUANTIDADE").AsCurrency(Currency(4));
  for (const char* fixo : {"IDPRODUTOPRODUTO", "DESCRICAO"})
    EXPECT_THROW(dm.cdsPacote.FieldByName(fixo).AsString("32"), db::EDatabaseError) << fixo << " is the picked product's";
  dm.cdsPacote.Post();
  dm.Pacote.Aplica();
  EXPECT_EQ(Le("SELECT QUANTIDADE || '|' || VALORUNITARIO || '|' || VALORTOTAL FROM PRODUTO_PACOTE"), "4.000|3.333|13.332");
}

TEST_F(uCadastros, IbsCbsRowsShowTheirClassificationAndDocumentKindWithoutStoringThem)
{
  Run("INSERT INTO CCLASS_TRIB (ID, CCLASS_COD, CCLASS_DESC) VALUES (5000000001, '000001', 'TRIBUTACAO INTEGRAL')");
  Run("INSERT INTO CCLASS_TRIB (ID, CCLASS_COD, CCLASS_DESC) VALUES (7, '200003', 'REDUCAO DE 60%')");
  Run("INSERT INTO TIPO_DFE (ID, CODIGO, DESCRICAO) VALUES (1, '55', 'NF-e')");
  Run("INSERT INTO PRODUTO_TRIBUTACOES (IDPRODUTO, ID_CCLASS_TRIB, ID_TIPO_DFE, IDEMPRESA) VALUES (40, 5000000001, 1, 1)");
  Run("INSERT INTO PRODUTO_TRIBUTACOES (IDPRODUTO, ID_CCLASS_TRIB, ID_TIPO_DFE, IDEMPRESA) VALUES (40, 99, 9, 1)");
  Run("INSERT INTO PRODUTO_TRIBUTACOES (IDPRODUTO, ID_CCLASS_TRIB, ID_TIPO_DFE, IDEMPRESA) VALUES (40, 7, 1, 2)");
  dm.AbreIBSCBS(40, 1);
  ASSERT_EQ(dm.cdsIBSCBS.RecordCount(), 2);
  EXPECT_EQ(dm.cdsIBSCBS.ChangeCount(), 0);
  auto linha = [&] {
    return dm.cdsIBSCBS.FieldByName("CST").AsString() + "|" + dm.cdsIBSCBS.FieldByName("CCLASS").AsString() + "|" +
           dm.cdsIBSCBS.FieldByName("DESCRICAO").AsString() + "|" + dm.cdsIBSCBS.FieldByName("DFE").AsString();
  };
  ASSERT_TRUE(dm.cdsIBSCBS.Locate("ID_CCLASS_TRIB", {Variant(5000000001LL)}));
  EXPECT_EQ(linha(), "000|000001|TRIBUTACAO INTEGRAL|55 - NF-e");
  ASSERT_TRUE(dm.cdsIBSCBS.Locate("ID_CCLASS_TRIB", {Variant(99)}));
  EXPECT_EQ(linha(), "|||" " - ");
  // Choosing another classification shows it at once; applying stores the id only.
  dm.cdsIBSCBS.Edit();
  dm.cdsIBSCBS.FieldByName("ID_CCLASS_TRIB").AsInt64(7);
  dm.cdsIBSCBS.FieldByName("ID_TIPO_DFE").AsInteger(1);
  EXPECT_EQ(linha(), "200|200003|REDUCAO DE 60%|55 - NF-e");
  dm.cdsIBSCBS.Post();
  dm.cdsIBSCBS.Append();
  dm.cdsIBSCBS.FieldByName("IDPRODUTO").AsInteger(40);
  dm.cdsIBSCBS.FieldByName("IDEMPRESA").AsInteger(1);
  dm.cdsIBSCBS.FieldByName("ID_CCLASS_TRIB").AsInt64(7);
  dm.cdsIBSCBS.Post();
  dm.IBSCBS.Aplica();
  EXPECT_EQ(Le("SELECT ID_CCLASS_TRIB || '/' || COALESCE(ID_TIPO_DFE, 0) FROM PRODUTO_TRIBUTACOES WHERE IDEMPRESA = 1 "
               "ORDER BY ID"),
            "5000000001/1,7/1,7/0");
}

TEST_F(uCadastros, LotsWithStockComeEarliestExpiryFirstAndAdjustmentItemsApply)
{
  Run("INSERT INTO PRODUTO_CONTROLE (IDPRODUTO, IDLOTE, DATAVENCIMENTO, ESTOQUE) VALUES (50, 'L2', '2027-06-01', 5)");
  Run("INSERT INTO PRODUTO_CONTROLE (IDPRODUTO, IDLOTE, DATAVENCIMENTO, ESTOQUE) VALUES (50, 'L1', '2027-01-01', 3)");
  Run("INSERT INTO PRODUTO_CONTROLE (IDPRODUTO, IDLOTE, DATAVENCIMENTO, ESTOQUE) VALUES (50, 'L0', '2026-01-01', 0)");
  Run("INSERT INTO PRODUTO_CONTROLE (IDPRODUTO, IDLOTE, DATAVENCIMENTO, ESTOQUE) VALUES (51, 'X', '2025-01-01', 9)");
  dm.Lote.Abre(Variant(50));
  EXPECT_EQ(Coluna(dm.cdsLote, "IDLOTE"), "L1,L2");

  Run("INSERT INTO AJUSTE (ID, DATAINICIAL, IDLOCALESTOQUE) VALUES (60, '2026-12-01', 1)");
  dm.CadAjusteItens.Abre(Variant(std::string("60")));
  EXPECT_TRUE(dm.cdsCadAjusteItens.IsEmpty());
  dm.cdsCadAjusteItens.Append();
  dm.cdsCadAjusteItens.FieldByName("IDAJUSTE").AsInteger(60);
  dm.cdsCadAjusteItens.FieldByName("IDPRODUTO").AsInteger(50);
  dm.cdsCadAjusteItens.FieldByName("ESTOQUEATUAL").AsCurrency(Currency(8));
  dm.cdsCadAjusteItens.FieldByName("ESTOQUEAJUSTE").AsCurrency(Currency(10));
  dm.cdsCadAjusteItens.FieldByName("DIFERENCA").AsCurrency(Currency(2));
  dm.cdsCadAjusteItens.Post();
  dm.CadAjusteItens.Aplica();
  EXPECT_EQ(Le("SELECT IDPRODUTO || ':' || DIFERENCA FROM AJUSTE_ITENS WHERE IDAJUSTE = 60"), "50:2.0000");
}

} // namespace
