#include "stock/uDetalheReservaProdutoLogic.h"

#include "stock/tests/uDetalhesTestSupport.h"

#include "platform/rtl/Exception.h"
#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace stock_test;

namespace {

class DetalheReservaTest : public TDetalheReservaBase {
protected:
  DetalheReservaTest() : TDetalheReservaBase("uDetalheReservaProdutoLogic") {}
  std::unique_ptr<TfrmDetalheReservaProdutoLogic> logic =
      std::make_unique<TfrmDetalheReservaProdutoLogic>(conexao, &t, *relatorio, mensagem);
};

} // namespace

TEST_F(DetalheReservaTest, ListsTheOpenReservationsOfEveryCompanyByReservation)
{
  logic->AbreConsulta(10, "PARAFUSO SEXTAVADO 1/4");
  EXPECT_EQ(logic->lbProduto, "PARAFUSO SEXTAVADO 1/4");
  std::vector<std::pair<int, Currency>> linhas;
  for (logic->fdqReserva.First(); !logic->fdqReserva.Eof(); logic->fdqReserva.Next())
    linhas.push_back({logic->fdqReserva.FieldByName("ID").AsInteger(),
                      logic->fdqReserva.FieldByName("QUANTIDADE").AsCurrency()});
  EXPECT_EQ(linhas, (std::vector<std::pair<int, Currency>>{{1, C("2")}, {1, C("1,5")}, {3, C("3")}}));
  for (const TColunaConsulta& c : TfrmDetalheReservaProdutoLogic::Colunas())
    EXPECT_NE(logic->fdqReserva.FindField(c.Campo), nullptr) << c.Campo;
}

TEST_F(DetalheReservaTest, AProductWithoutAnOpenReservationAbortsWithTheReason)
{
  for (int produto : {12, 999}) {
    try {
      logic->AbreConsulta(produto, "SEM RESERVA");
      ADD_FAILURE() << produto;
    } catch (const EAbort& e) {
      EXPECT_STREQ(e.what(), "Esse produto não possui uma reserva");
    }
    EXPECT_TRUE(logic->lbProduto.empty());
  }
}

TEST_F(DetalheReservaTest, TheReportPrintsTheReservationRows)
{
  logic->AbreConsulta(10, "PARAFUSO SEXTAVADO 1/4");
  logic->btnRelatorioClick();
  ASSERT_EQ(saidas, 1) << (mensagem.Shown.empty() ? "" : mensagem.Shown.front().Detalhes);
  const std::string texto = quelvar::testing::PdfText(pdf, true);
  for (const char* esperado : {"Detalhe da Reserva de Produtos", "10 - PARAFUSO SEXTAVADO", "MARIA DA SILVA",
                               "EMPRESA VIZINHA LTDA", "01/05/2026", "01/06/2026", "1,50", "Total reservado:", "6,50"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  for (const char* ausente : {"JOAO CANCELOU", "OUTRO PRODUTO", "JA ENTREGUE"})
    EXPECT_EQ(texto.find(ausente), std::string::npos) << ausente;
}

TEST_F(DetalheReservaTest, AReportThatFailsShowsTheErrorMessage)
{
  logic->AbreConsulta(10, "PARAFUSO");
  std::filesystem::path modelo = exe.Dir() + "/relatorios/detalhereserva.qrt";
  WriteFileBytes(modelo.string(), "<report><masterData dataset=\"DETALHERESERVA\"><text>[SEM_FECHAR</text>");
  logic->btnRelatorioClick();
  EXPECT_EQ(saidas, 0);
  ASSERT_EQ(mensagem.Shown.size(), 1u);
  EXPECT_EQ(mensagem.Shown[0].Tipo, eMSG::ERR_OTHER);
  EXPECT_EQ(mensagem.Shown[0].Mensagem, "Ocorreu um erro!");
  EXPECT_FALSE(mensagem.Shown[0].Detalhes.empty());
}
