#include "stock/uDetalhesComprasLogic.h"

#include "uStockTestSupport.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace stock_test;

namespace {

// Product 10 in 22 entry invoices (documents 1001 to 1022, one a day in January, the newest last),
// a newer cancelled one (1023) and a newer one of product 11 only (1024); in exit invoices 1201 and
// 1204 and a cancelled 1202; in pre-sales of every kind and status.
class DetalhesComprasTest : public TEstoqueTest {
protected:
  DetalhesComprasTest()
  {
    montagem.StartTransaction();
    Produto(10);
    Produto(11);
    for (int dia = 1; dia <= 22; ++dia) {
      TColunas item{{"DESCONTOS", C("1")}, {"DESCONTO_RATEIO", C("0,5")}, {"VALORFORA", C("3")}};
      if (dia == 22) item = {{"DESCONTOS", C("1")}, {"DESCONTO_RATEIO", C("0,5")}, {"VALORFORA", C("10")}};
      if (dia == 21) item = {{"DESCONTOS", C("2")}};
      if (dia == 20) item = {{"VALORFORA", C("5")}};
      Nota(100 + dia, "ET", 1000 + dia, EncodeDate(2026, 1, dia), 0, 10, dia == 20 ? C("0") : C("4"), item);
    }
    Nota(123, "ET", 1023, EncodeDate(2026, 2, 1), 1, 10, 4);
    Nota(124, "ET", 1024, EncodeDate(2026, 2, 2), 0, 11, 4);
    Nota(201, "SP", 1201, EncodeDate(2026, 3, 1), 0, 10, 2);
    Nota(202, "SP", 1202, EncodeDate(2026, 3, 9), 1, 10, 2);
    Nota(204, "SP", 1204, EncodeDate(2026, 3, 5), 0, 10, 3, {{"VALORFORA", C("6")}});
    Dav(301, 11, 'V', "A", std::nullopt, 10);
    Item(3012, 301, 10, 1, 5);
    Dav(302, 12, 'O', "F", std::nullopt, 10);
    Dav(303, 13, 'P', "F", 555, 10);
    Dav(304, 14, 'S', "A", std::nullopt, 10);
    Dav(305, 15, 'P', "A", std::nullopt, 10);
    Dav(306, 16, 'X', "A", std::nullopt, 10);
    Dav(307, 17, 'V', "A", std::nullopt, 11);
    Dav(308, 18, 'V', "C", std::nullopt, 10);
    montagem.Commit();
  }

  void Nota(int codigo, const char* tipo, int documento, TDateTime data, int cancelada, int produto, Currency quantidade,
            TColunas item = {})
  {
    Documento(codigo, tipo, 100,
              {{"DOCUMENTO", documento}, {"DATAENTRADA", Variant::Date(data)}, {"DATAEMISSAO", Variant::Date(data)},
               {"IDPESSOAS", 7}, {"NOMEPESSOA", "PESSOA 7"}, {"CANCELADA", cancelada}});
    Item(codigo * 10, codigo, produto, quantidade, 40, item);
  }
  void Dav(int codigo, int numero, char tipo, const char* status, std::optional<int> documento, int produto)
  {
    Documento(codigo, "OR", 50, {{"DATAEMISSAO", Variant::Date(EncodeDate(2026, 4, 1))}, {"IDPESSOAS", 8},
                                 {"NOMEPESSOA", "CLIENTE 8"}, {"MODELO", "92"}});
    Linha("PAF_DAV",
           {{"IDNF", codigo}, {"NUMERODAV", numero}, {"TIPODAV", std::string(1, tipo)}, {"STATUS", status},
            {"NUMERODOC", documento ? Variant(*documento) : Variant()}});
    Item(codigo * 10, codigo, produto, 1, 5);
  }

  TfrmDetalhesComprasLogic logic{conexao, &t};
};

std::vector<int> Documentos(db::ClientDataSet& cds)
{
  std::vector<int> r;
  for (cds.First(); !cds.Eof(); cds.Next()) r.push_back(cds.FieldByName("DOCUMENTO").AsInteger());
  return r;
}

// The derived columns of one listed item: DESCONTO, VALORFORA and VALORFORAUNIT (nothing for null).
struct TDerivados {
  int Documento;
  std::optional<Currency> Desconto, Fora, ForaUnitario;
};

void ConfereDerivados(db::ClientDataSet& cds, const std::vector<TDerivados>& casos)
{
  auto valor = [&](const char* campo) -> std::optional<Currency> {
    db::TClientField& f = cds.FieldByName(campo);
    if (f.IsNull()) return std::nullopt;
    return f.AsCurrency();
  };
  for (const TDerivados& c : casos) {
    ASSERT_TRUE(cds.Locate("DOCUMENTO", {Variant(c.Documento)})) << c.Documento;
    EXPECT_EQ(valor("DESCONTO"), c.Desconto) << c.Documento;
    EXPECT_EQ(valor("VALORFORA"), c.Fora) << c.Documento;
    EXPECT_EQ(valor("VALORFORAUNIT"), c.ForaUnitario) << c.Documento;
  }
}

} // namespace

TEST_F(DetalhesComprasTest, EntriesListTheLatest20ValidInvoicesWithTheirDerivedColumns)
{
  logic.Entradas(10);
  std::vector<int> esperados;
  for (int d = 1022; d >= 1003; --d) esperados.push_back(d);
  EXPECT_EQ(Documentos(logic.fdqEntradas), esperados);
  ConfereDerivados(logic.fdqEntradas, {{1022, C("1,5"), C("10"), C("2,5")},
                                       {1021, C("2"), C("0"), std::nullopt},
                                       {1020, C("0"), C("5"), C("0")},
                                       {1019, C("1,5"), C("3"), C("0,75")}});
}

TEST_F(DetalhesComprasTest, ExitsListValidInvoicesNewestFirstWithZeroForAMissingOutsideValue)
{
  logic.Saidas(10);
  EXPECT_EQ(Documentos(logic.fdqSaidas), (std::vector<int>{1204, 1201}));
  ConfereDerivados(logic.fdqSaidas, {{1204, C("0"), C("6"), C("2")}, {1201, C("0"), C("0"), C("0")}});
}

TEST_F(DetalhesComprasTest, DavsListEachOpenOrUninvoicedPreSaleOnceWithItsKind)
{
  logic.Davs(10);
  std::map<int, std::string> listados;
  for (logic.fdqDavs.First(); !logic.fdqDavs.Eof(); logic.fdqDavs.Next())
    listados[logic.fdqDavs.FieldByName("NUMERODAV").AsInteger()] = logic.fdqDavs.FieldByName("TIPO").AsString();
  EXPECT_EQ(logic.fdqDavs.RecordCount(), 5);
  EXPECT_EQ(listados, (std::map<int, std::string>{
                          {11, "PRÉ-VENDA"}, {12, "ORÇAMENTO"}, {14, "ORDEM DE SERVIÇO"}, {15, "PEDIDO"}, {16, ""}}));
}

TEST_F(DetalhesComprasTest, AProductWithoutDocumentsShowsEmptyTabsAndEveryColumnIsAField)
{
  Produto(12);
  logic.Entradas(12);
  logic.Saidas(12);
  logic.Davs(12);
  const std::vector<std::pair<db::ClientDataSet*, const TColunasConsulta*>> abas{
      {&logic.fdqEntradas, &TfrmDetalhesComprasLogic::ColunasEntradas()},
      {&logic.fdqSaidas, &TfrmDetalhesComprasLogic::ColunasSaidas()},
      {&logic.fdqDavs, &TfrmDetalhesComprasLogic::ColunasDavs()}};
  for (const auto& [cds, colunas] : abas) {
    EXPECT_TRUE(cds->Active());
    EXPECT_TRUE(cds->IsEmpty());
    for (const TColunaConsulta& c : *colunas) EXPECT_NE(cds->FindField(c.Campo), nullptr) << c.Campo;
  }
}
