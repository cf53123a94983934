#include "core/persistence/uDataSets.h"

#include "core/tests/uDocumentosTestSupport.h"

#include "core/persistence/uClassNF.h"
#include "core/persistence/uClassNF_FATURA.h"
#include "core/persistence/uClassNF_PRODUTOS.h"

#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/db/Connection.h"
#include "platform/testing/ui/ScriptedMessages.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace documentos_test;

namespace {

struct TCasoParcela {
  const char* Nome;
  int Decimais;                    // decimals of the VALOR field
  Currency Total;
  std::vector<Currency> Valores;   // instalments before the edit
  int Editada;                     // 1-based
  Currency Novo;                   // the value typed into the edited instalment
  std::vector<Currency> Esperado;
};

std::ostream& operator<<(std::ostream& os, const TCasoParcela& c) { return os << c.Nome; }

Currency C(const char* texto) { return Currency::Parse(texto); }

void CriaParcelas(db::ClientDataSet& cds, int decimais, const std::vector<Currency>& valores)
{
  cds.CreateDataSet({{"PARCELA", db::TFieldType::ftInteger},
                     {"VENCIMENTO", db::TFieldType::ftDate},
                     {"VALOR", db::TFieldType::ftBCD, 0, decimais}});
  for (size_t i = 0; i < valores.size(); ++i) {
    cds.Append();
    cds.FieldByName("PARCELA").AsInteger(static_cast<int>(i + 1));
    cds.FieldByName("VENCIMENTO").AsDateTime(EncodeDate(2024, 1 + static_cast<int>(i), 10));
    cds.FieldByName("VALOR").AsCurrency(valores[i]);
    cds.Post();
  }
}

std::vector<Currency> Valores(db::ClientDataSet& cds)
{
  std::vector<Currency> out;
  for (int r = 1; r <= cds.RecordCount(); ++r)
    out.push_back(cds.ValueAt(r, "VALOR").AsCurrency());
  return out;
}

std::string Texto(const std::vector<Currency>& v)
{
  std::string s;
  for (const Currency& c : v)
    s += CurrToStr(c) + " ";
  return s;
}

class Parcela : public ::testing::TestWithParam<TCasoParcela> {};

// The user edits one instalment of the invoice (or the pre-sale); leaving the grid redistributes the
// rest so the instalments add up to the total in the field's own decimals, the last taking the rest.
TEST_P(Parcela, RedistributesAfterTheEditedInstalment)
{
  const TCasoParcela& caso = GetParam();
  for (bool dav : {false, true}) {
    TdmDataSets dm;
    db::ClientDataSet& cds = dav ? dm.cdsFaturaDAV : dm.cdsFaturaNF;
    CriaParcelas(cds, caso.Decimais, caso.Valores);
    cds.SetRecNo(caso.Editada);
    cds.Edit();
    cds.FieldByName("VALOR").AsCurrency(caso.Novo);
    if (dav)
      dm.ParcelaDAV(caso.Editada, caso.Total, caso.Novo);
    else
      dm.Parcela(caso.Editada, caso.Total, caso.Novo);
    EXPECT_EQ(Texto(Valores(cds)), Texto(caso.Esperado)) << (dav ? "ParcelaDAV" : "Parcela");
    EXPECT_EQ(cds.Sum("VALOR"), caso.Total) << (dav ? "ParcelaDAV" : "Parcela");
    EXPECT_EQ(cds.ValueAt(static_cast<int>(caso.Valores.size()), "VENCIMENTO").AsDateTime(),
              EncodeDate(2024, static_cast<int>(caso.Valores.size()), 10));
  }
}

const TCasoParcela kParcelas[] = {
    {"FirstOfFourSetTo40", 4, C("100"), {C("25"), C("25"), C("25"), C("25")}, 1, C("40"),
     {C("40"), C("20"), C("20"), C("20")}},
    {"FirstOfThreeSetTo0", 4, C("100"), {C("33.3333"), C("33.3333"), C("33.3334")}, 1, C("0"),
     {C("0"), C("50"), C("50")}},
    {"FourDecimalsLastTakesTheRest", 4, C("100"), {C("25"), C("25"), C("25"), C("25")}, 1, C("0"),
     {C("0"), C("33.3333"), C("33.3333"), C("33.3334")}},
    {"InvoiceThreeDecimals", 3, C("100"), {C("25"), C("25"), C("25"), C("25")}, 1, C("0"),
     {C("0"), C("33.333"), C("33.333"), C("33.334")}},
    {"PreSaleCents", 2, C("100"), {C("25"), C("25"), C("25"), C("25")}, 1, C("0"),
     {C("0"), C("33.33"), C("33.33"), C("33.34")}},
    {"SecondEditedKeepsTheFirst", 2, C("250"), {C("50"), C("50"), C("50"), C("50"), C("50")}, 2, C("10"),
     {C("50"), C("10"), C("63.33"), C("63.33"), C("63.34")}},
    {"ShareRoundsHalfToEven", 2, C("0.10"), {C("0.04"), C("0.03"), C("0.03")}, 1, C("0.05"),
     {C("0.05"), C("0.02"), C("0.03")}},
    {"EditedAboveTheTotalLeavesNegativeRest", 2, C("100"), {C("50"), C("50"), C("0")}, 1, C("120"),
     {C("120"), C("-10"), C("-10")}},
};

INSTANTIATE_TEST_SUITE_P(Casos, Parcela, ::testing::ValuesIn(kParcelas),
                         [](const auto& info) { return std::string(info.param.Nome); });

// Editing the last instalment redistributes nothing; leaving the grid without an edit changes nothing.
TEST(ParcelaSemEfeito, LastInstalmentOrNoEditChangesNothing)
{
  struct TCaso {
    const char* Nome;
    bool Edita;
    int Editada;
  } casos[] = {{"last edited", true, 3}, {"no edit", false, 1}};
  for (const auto& caso : casos) {
    TdmDataSets dm;
    CriaParcelas(dm.cdsFaturaNF, 3, {C("10"), C("20"), C("30")});
    dm.cdsFaturaNF.SetRecNo(caso.Editada);
    if (caso.Edita) {
      dm.cdsFaturaNF.Edit();
      dm.cdsFaturaNF.FieldByName("VALOR").AsCurrency(C("5"));
    }
    dm.Parcela(caso.Editada, C("100"), C("5"));
    const std::vector<Currency> esperado = caso.Edita ? std::vector<Currency>{C("10"), C("20"), C("5")}
                                                      : std::vector<Currency>{C("10"), C("20"), C("30")};
    EXPECT_EQ(Texto(Valores(dm.cdsFaturaNF)), Texto(esperado)) << caso.Nome;
  }
}

// The return control: a quantity within what may still be returned leaves the balance; below 0 or
// above it, the quantity becomes everything returnable and the balance 0.
TEST(ControleDev, QuantityOutsideTheReturnableBecomesTheReturnable)
{
  struct TCaso {
    const char* Digitado;
    const char* Quantidade;
    const char* Saldo;
  } casos[] = {{"0", "0", "5"}, {"2", "2", "3"}, {"5", "5", "0"}, {"5.0001", "5", "0"}, {"-1", "5", "0"},
               {"2.5", "2.5", "2.5"}};
  for (const auto& caso : casos) {
    TdmDataSets dm;
    auto& cds = dm.cdsControleDev;
    cds.Append();
    cds.FieldByName("QUANTIDADEANTERIOR").AsCurrency(C("5"));
    cds.FieldByName("QUANTIDADE").AsCurrency(C(caso.Digitado));
    cds.Post();
    EXPECT_EQ(cds.FieldByName("QUANTIDADE").AsCurrency(), C(caso.Quantidade)) << caso.Digitado;
    EXPECT_EQ(cds.FieldByName("QUANTIDADESALDO").AsCurrency(), C(caso.Saldo)) << caso.Digitado;
  }
}

// A document's working sets load its rows only; the items carry the blank LANCATRIBUTACAO that is
// never written back when the screen applies its edits, and the instalments keep three decimals.
TEST(AbreDocumento, LoadsOneDocumentAndAppliesEditsWithoutTheScreenColumn)
{
  TDocumentosDatabase tdb;
  db::Connection c(tdb.Params());
  Exec(c, "INSERT INTO NF (CODIGO, DOCUMENTO, VALORPRAZO) VALUES (7, 70, 100)");
  Exec(c, "INSERT INTO NF (CODIGO, DOCUMENTO) VALUES (8, 80)");
  Exec(c, "INSERT INTO NF_PRODUTOS (IDNF, DESCRICAO, QUANTIDADE) VALUES (7, 'ARROZ', 2)");
  Exec(c, "INSERT INTO NF_PRODUTOS (IDNF, DESCRICAO, QUANTIDADE) VALUES (8, 'OUTRO', 1)");
  for (int p = 1; p <= 3; ++p)
    Exec(c, "INSERT INTO NF_FATURA (IDNF, PARCELA, VALOR) VALUES (7, " + std::to_string(p) + ", 33.333)");
  Exec(c, "INSERT INTO NF_FATURA_DAV (IDNF, PARCELA, VALOR) VALUES (7, 1, 100)");

  TdmDataSets dm;
  dm.AbreDocumento(c, nullptr, 7);
  dm.AbreDAV(c, nullptr, 7);
  ASSERT_EQ(dm.cdsNF.RecordCount(), 1);
  EXPECT_EQ(dm.cdsNF.FieldByName("DOCUMENTO").AsInteger(), 70);
  ASSERT_EQ(dm.cdsProdutosNF.RecordCount(), 1);
  EXPECT_EQ(dm.cdsProdutosNF.FieldByName("LANCATRIBUTACAO").AsString(), "   ");
  EXPECT_EQ(dm.cdsProdutosNF.ChangeCount(), 0);
  EXPECT_EQ(dm.cdsFaturaNF.RecordCount(), 3);
  EXPECT_EQ(dm.cdsFaturaNF.FieldByName("VALOR").Scale(), 3);
  EXPECT_EQ(dm.cdsFaturaDAV.FieldByName("VALOR").Scale(), 2);
  EXPECT_EQ(dm.cdsOperacaoNF.RecordCount(), 0);

  dm.cdsProdutosNF.Edit();
  dm.cdsProdutosNF.FieldByName("DESCRICAO").AsString("FEIJAO");
  dm.cdsProdutosNF.Append();
  dm.cdsProdutosNF.FieldByName("IDNF").AsInteger(7);
  dm.cdsProdutosNF.FieldByName("DESCRICAO").AsString("SAL");
  dm.cdsProdutosNF.FieldByName("LANCATRIBUTACAO").AsString("   ");
  dm.cdsProdutosNF.Post();
  dm.cdsProdutosNF.ApplyUpdates(c, "NF_PRODUTOS", {"CODIGO"});
  EXPECT_EQ(Scalar(c, "SELECT LIST(DESCRICAO, ',') FROM (SELECT DESCRICAO FROM NF_PRODUTOS WHERE IDNF = 7 ORDER BY DESCRICAO)"),
            "FEIJAO,SAL");

  dm.cdsFaturaNF.SetRecNo(1);
  dm.cdsFaturaNF.Edit();
  dm.cdsFaturaNF.FieldByName("VALOR").AsCurrency(C("40"));
  dm.Parcela(1, C("100"), C("40"));
  dm.cdsFaturaNF.ApplyUpdates(c, "NF_FATURA", {"CODIGO"});
  EXPECT_EQ(Scalar(c, "SELECT LIST(VALOR, ';') FROM (SELECT VALOR FROM NF_FATURA WHERE IDNF = 7 ORDER BY PARCELA)"),
            "40.000;30.000;30.000");
}

void CriaItensXML(db::ClientDataSet& cds)
{
  using db::TFieldType;
  cds.CreateDataSet({{"CODIGOXML", TFieldType::ftString, 60},
                     {"CODIGOEMPRESA", TFieldType::ftString, 60},
                     {"DESCRICAO", TFieldType::ftString, 66},
                     {"DESCRICAOORIGINAL", TFieldType::ftString, 255},
                     {"QUANTIDADE", TFieldType::ftBCD, 0, 4},
                     {"QUANTIDADEORIGINAL", TFieldType::ftBCD, 0, 4},
                     {"VALORUNITARIO", TFieldType::ftBCD, 0, 4},
                     {"VALORTOTAL", TFieldType::ftBCD, 0, 2},
                     {"FATOR", TFieldType::ftBCD, 0, 4},
                     {"IDPRODUTO", TFieldType::ftInteger}});
  cds.Append();
  cds.FieldByName("DESCRICAOORIGINAL").AsString("REFRIG COLA 2L");
  cds.FieldByName("QUANTIDADE").AsCurrency(C("12"));
  cds.FieldByName("QUANTIDADEORIGINAL").AsCurrency(C("12"));
  cds.FieldByName("VALORTOTAL").AsCurrency(C("60"));
  cds.FieldByName("VALORUNITARIO").AsCurrency(C("5"));
  cds.FieldByName("FATOR").AsCurrency(C("1"));
  cds.Post();
}

// Editing the quantity or the factor of a purchase-XML item while the grid is on that column: the
// unit value and the other of the two follow; a zero quantity becomes 1; returns (DE, DS) keep their
// unit value; another column being edited changes nothing else.
TEST(ItensXML, QuantityAndFactorFollowEachOther)
{
  struct TCaso {
    const char* Campo;
    const char* TipoNF;
    const char* Coluna;
    const char* Valor;
    const char* Quantidade, *Unitario, *Fator;
  } casos[] = {
      {"QUANTIDADE", "EN", "QUANTIDADE", "24", "24", "2.5", "2"},
      {"QUANTIDADE", "EN", "QUANTIDADE", "0", "1", "60", "0.0833"},
      {"QUANTIDADE", "DE", "QUANTIDADE", "24", "24", "5", "1"},
      {"QUANTIDADE", "DS", "QUANTIDADE", "0", "1", "5", "1"},
      {"FATOR", "EN", "FATOR", "6", "72", "0.8333", "6"},
      {"FATOR", "EN", "FATOR", "0", "12", "5", "0"},
      {"DESCRICAO", "EN", "QUANTIDADE", "24", "24", "5", "1"},
      {"DESCRICAO", "EN", "FATOR", "6", "12", "5", "6"},
  };
  for (const auto& c : casos) {
    const std::string rotulo = std::string(c.Campo) + " " + c.TipoNF + " " + c.Coluna + "=" + c.Valor;
    TdmDataSets dm;
    CriaItensXML(dm.cdsXMLItens);
    dm.Campo = c.Campo;
    dm.TipoNF = c.TipoNF;
    dm.cdsXMLItens.Edit();
    dm.cdsXMLItens.FieldByName(c.Coluna).AsCurrency(C(c.Valor));
    dm.cdsXMLItens.Post();
    EXPECT_EQ(dm.cdsXMLItens.FieldByName("QUANTIDADE").AsCurrency(), C(c.Quantidade)) << rotulo;
    EXPECT_EQ(dm.cdsXMLItens.FieldByName("VALORUNITARIO").AsCurrency(), C(c.Unitario)) << rotulo;
    EXPECT_EQ(dm.cdsXMLItens.FieldByName("FATOR").AsCurrency(), C(c.Fator)) << rotulo;
  }
}

class ProdutoXMLTest : public TDocumentosMensagemTest {
protected:

  void SetUp() override
  {
    auto produto = [&](int codigo, const char* descricao, const char* gerencial, const char* barras, int ativo,
                       const char* fator) {
      Exec(leitura, "INSERT INTO PRODUTOS (CODIGO, CODIGOPRODUTO, DESCRICAO, UNIDADE, UNSAIDA, UNTRIBUTADA, "
                    "CODIGOGERENCIAL, CODIGOBARRAS, ATIVO, FATORCONVERSAO) VALUES (" +
                        std::to_string(codigo) + ", '', '" + descricao + "', 'UN', 'UN', 'UN', '" + gerencial + "', '" +
                        barras + "', " + std::to_string(ativo) + ", " + fator + ")");
    };
    produto(10, "COLA 2L", "G-10", "7890000000010", 1, "1");
    produto(20, "GUARANA 2L", "G-20", "10", 1, "12");
    produto(30, "INATIVO", "G-30", "7890000000030", 0, "1");
    produto(40, "SUCO", "G-40", "7890000000040", 1, "NULL");
    Exec(leitura, "INSERT INTO PRODUTO_CODIGOS (IDPRODUTO, TEXTOCODIGO) VALUES (40, 'SUCO-FORN')");
  }
};

// A code typed into an item finds the product by the company's chosen code, barcode or further code;
// the item's description follows; nothing found gives 0 and the original description.
TEST_F(ProdutoXMLTest, TypedCodeFindsTheProduct)
{
  struct TCaso {
    int Ordem, Multiplos;
    const char* Codigo;
    int Produto;
    const char* Descricao;
  } casos[] = {
      {0, 0, "10", 10, "COLA 2L"},           // the internal code and another product's barcode: first row
      {0, 0, "7890000000010", 10, "COLA 2L"},
      {2, 0, "G-20", 20, "GUARANA 2L"},
      {2, 0, "20", 20, "GUARANA 2L"},        // management code first, then the internal code
      {0, 0, "G-20", 0, "REFRIG COLA 2L"},
      {0, 0, "7890000000030", 0, "REFRIG COLA 2L"}, // inactive
      {0, 1, "SUCO-FORN", 40, "SUCO"},
      {0, 0, "SUCO-FORN", 0, "REFRIG COLA 2L"},
      {0, 0, "", 0, "REFRIG COLA 2L"},
  };
  for (const auto& c : casos) {
    CriaConfig(config, {{"PROD_ORDEM1", Variant(c.Ordem)}, {"PROD_UTILIZAMULTIPLOSCODIGO", Variant(c.Multiplos)}});
    TdmDataSets dm;
    dm.Conecta(&conexao, {&config, 1}, &mensagem);
    CriaItensXML(dm.cdsXMLItens);
    dm.cdsXMLItens.Edit();
    dm.cdsXMLItens.FieldByName("DESCRICAO").AsString("ANTES");
    dm.cdsXMLItens.FieldByName("CODIGOEMPRESA").AsString(c.Codigo);
    dm.cdsXMLItens.Post();
    EXPECT_EQ(dm.cdsXMLItens.FieldByName("IDPRODUTO").AsInteger(), c.Produto) << c.Codigo << " ordem " << c.Ordem;
    EXPECT_EQ(dm.cdsXMLItens.FieldByName("DESCRICAO").AsString(), c.Descricao) << c.Codigo << " ordem " << c.Ordem;
  }
}

// A factor typed for a product that has a conversion factor of its own asks which one stays: yes
// makes the product's factor 1, no puts the item's factor back to 1; a product without a factor of
// its own is not asked about.
TEST_F(ProdutoXMLTest, FactorInTwoPlacesAsksWhichStays)
{
  struct TCaso {
    int Produto;
    bool Sim;
    bool Pergunta;
    const char* FatorItem, *Quantidade, *FatorProduto;
  } casos[] = {{20, true, true, "6", "72", "1"}, {20, false, true, "1", "12", "12"}, {40, false, false, "6", "72", "NULL"}};
  for (const auto& c : casos) {
    Exec(leitura, "UPDATE PRODUTOS SET FATORCONVERSAO = 12 WHERE CODIGO = 20");
    CriaConfig(config, {});
    TdmDataSets dm;
    dm.Conecta(&conexao, {&config, 1}, &mensagem);
    CriaItensXML(dm.cdsXMLItens);
    dm.Campo = "FATOR";
    if (c.Pergunta)
      c.Sim ? script.AnswerYes() : script.AnswerNo();
    const size_t antes = script.Shown().size();
    dm.cdsXMLItens.Edit();
    dm.cdsXMLItens.FieldByName("IDPRODUTO").AsInteger(c.Produto);
    dm.cdsXMLItens.FieldByName("FATOR").AsCurrency(C("6"));
    dm.cdsXMLItens.Post();
    const std::string rotulo = std::to_string(c.Produto) + (c.Sim ? " sim" : " nao");
    EXPECT_EQ(script.Shown().size() - antes, c.Pergunta ? 1u : 0u) << rotulo;
    if (c.Pergunta) {
      EXPECT_EQ(script.Shown().back().Text,
                "Não é possível utilizar fator em 2 lugares. Deseja remover o fator do cadastro de produtos?")
          << rotulo;
    }
    EXPECT_EQ(dm.cdsXMLItens.FieldByName("FATOR").AsCurrency(), C(c.FatorItem)) << rotulo;
    EXPECT_EQ(dm.cdsXMLItens.FieldByName("QUANTIDADE").AsCurrency(), C(c.Quantidade)) << rotulo;
    EXPECT_EQ(Scalar(leitura, "SELECT CASE WHEN FATORCONVERSAO IS NULL THEN 'NULL' ELSE CAST(CAST(FATORCONVERSAO AS INTEGER) AS "
                                  "VARCHAR(10)) END FROM PRODUTOS WHERE CODIGO = " +
                                  std::to_string(c.Produto)),
              c.FatorProduto)
        << rotulo;
  }
}

} // namespace

namespace {

class DataSetsNF : public TDocumentosTest {};

TEST_F(DataSetsNF, ANewInvoiceStartsWithOneHeaderBeingInsertedAndEmptyChildSets)
{
  leitura.Connect();
  Exec(leitura, "INSERT INTO NF (CODIGO, DOCUMENTO) VALUES (5, 5)");
  Exec(leitura, "INSERT INTO NF_DEVOLUCOES (IDNF, TIPO) VALUES (5, 'E')");
  TdmDataSets dm;
  dm.cdsIDBaseada.Append();
  dm.cdsIDBaseada.FieldByName("IDNF").AsInteger(9);
  dm.cdsIDBaseada.Post();
  dm.LimpaDataSetsNF(leitura, nullptr);
  EXPECT_EQ(dm.cdsNF.State(), db::TDataSetState::dsInsert);
  EXPECT_TRUE(dm.cdsNF.FieldByName("DOCUMENTO").IsNull()) << "no stored header is read for a new document";
  for (db::ClientDataSet* cds : {&dm.cdsIDBaseada, &dm.cdsProdutosNF, &dm.cdsServicosNF, &dm.cdsNFDev, &dm.cdsOperacaoNF,
                                 &dm.cdsFaturaNF, &dm.cdsFaturaDAV, &dm.cdsNF_ORIGEM, &dm.cdsOperacaoDAV,
                                 &dm.cdsNFExecutar, &dm.cdsCadReserva, &dm.cdsCadReservaItens}) {
    EXPECT_TRUE(cds->Active());
    EXPECT_EQ(cds->RecordCount(), 0);
  }
  // The lines keep the blank tax-form column, which is never written back.
  ASSERT_NE(dm.cdsProdutosNF.FindField("LANCATRIBUTACAO"), nullptr);
  EXPECT_FALSE(dm.cdsProdutosNF.FieldDefs()[0].InUpdate);
  EXPECT_NE(dm.cdsNFDev.FindField("NRE"), nullptr);
}

TEST_F(DataSetsNF, EveryWorkingSetOverADocumentTableOpensEmptyAndOthersAreRefused)
{
  TdmDataSets dm;
  leitura.Connect();
  for (db::ClientDataSet* cds :
       {&dm.cdsAdicaoNF, &dm.cdsAdicaoItensNF, &dm.cdsNF_ANIMAL, &dm.cdsPRODUTO_RESERVA, &dm.cdsEnergiaNF,
        &dm.cdsCadPix, &dm.cdsNFVeiculosEntrada, &dm.cdsNFVeiculosSaida, &dm.cdsNFProdutoControle, &dm.cdsAlerta,
        &dm.cdsGravaCusto, &dm.cdsCustos, &dm.cdsCustosListado, &dm.cdsDescontoPacote}) {
    dm.Esvazia(*cds, leitura, nullptr);
    EXPECT_TRUE(cds->Active());
    EXPECT_EQ(cds->RecordCount(), 0);
  }
  EXPECT_NE(dm.cdsNF_ANIMAL.FindField("PET"), nullptr);
  EXPECT_NE(dm.cdsCustos.FindField("KMHORA"), nullptr);
  EXPECT_THROW(dm.Esvazia(dm.cdsXML, leitura, nullptr), Exception);
  EXPECT_EQ(dm.SQLDe(dm.cdsNFDev), "SELECT * FROM NF_DEVOLUCOES PM WHERE PM.IDNF = :PARAM");
}

} // namespace
