#include "stock/uDetalhesComprasLogic.h"

#include "stock/tests/uDetalhesTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace detalhes_compras_logic_teste {

using namespace stock_test;

namespace {

class DetalhesComprasTest : public TDetalhesComprasBase {
protected:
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

}  // namespace detalhes_compras_logic_teste
