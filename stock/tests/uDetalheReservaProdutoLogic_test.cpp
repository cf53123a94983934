#include "stock/uDetalheReservaProdutoLogic.h"

#include "uStockTestSupport.h"

#include "core/tests/uStartupTestSupport.h"
#include "core/uConnection.h"
#include "core/uRelatorio.h"

#include "platform/report/ReportOutput.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace stock_test;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/uDetalheReservaProdutoLogic/";

// Product 10 in open reservations 1 (two lines) and 3 (of another company), in a cancelled (2) and a
// finished one (5); reservation 4 holds product 11 only. The program's folder holds the standard
// template; the reports go to a PDF.
class DetalheReservaTest : public TEstoqueTest {
protected:
  DetalheReservaTest()
  {
    quelvar::testing::EnsureApplication();
    montagem.StartTransaction();
    Reserva(1, "A", 1, "MARIA DA SILVA", {{10, C("2")}, {10, C("1,5")}});
    Reserva(2, "C", 1, "JOAO CANCELOU", {{10, C("7")}});
    Reserva(3, "A", 2, "EMPRESA VIZINHA LTDA", {{10, C("3")}});
    Reserva(4, "A", 1, "OUTRO PRODUTO", {{11, C("9")}});
    Reserva(5, "F", 1, "JA ENTREGUE", {{10, C("4")}});
    montagem.Commit();

    std::filesystem::create_directories(exe.Dir() + "/relatorios");
    std::filesystem::copy_file(std::string(QUELVAR_STOCK_REPORTS_DIR) + "/detalhereserva.qrt",
                               exe.Dir() + "/relatorios/detalhereserva.qrt");
    exe.WriteIni("[CONFIG]\nLetraMapea=" + exe.Dir() + "/base/\n");
    TdmConnectionSetup cs;
    cs.Mensagem = &mensagem;
    dm = std::make_unique<TdmConnection>(std::move(cs));
    dm->DataModuleCreate();
    relatorio = std::make_unique<TRelatorio>(*dm);
    relatorio->Saida = [this](const report::TPreparedReport& p, const report::TPrintOptions&) {
      std::filesystem::create_directories(kSaida);
      report::ExportPdf(p, pdf);
      ++saidas;
    };
    logic = std::make_unique<TfrmDetalheReservaProdutoLogic>(conexao, &t, *relatorio, mensagem);
    mensagem.Shown.clear();
  }

  void Reserva(int id, const char* status, int empresa, const char* nome, std::vector<std::pair<int, Currency>> itens)
  {
    Linha("RESERVA",
           {{"ID", id}, {"STATUS", status}, {"IDEMPRESA", empresa}, {"IDPESSOA", 100 + id}, {"NOMEPESSOA", nome},
            {"DATAI", Variant::Date(EncodeDate(2026, 5, id))}, {"DATAF", Variant::Date(EncodeDate(2026, 6, id))}});
    for (const auto& [produto, quantidade] : itens)
      Linha("RESERVA_ITENS", {{"IDRESERVA", id}, {"IDPRODUTO", produto}, {"QUANTIDADE", quantidade},
                                        {"DESCRICAO", "PARAFUSO SEXTAVADO"}});
  }

  startup_test::TTempExeDir exe;
  startup_test::TRecordingMensagem mensagem;
  std::unique_ptr<TdmConnection> dm;
  std::unique_ptr<TRelatorio> relatorio;
  std::unique_ptr<TfrmDetalheReservaProdutoLogic> logic;
  std::string pdf = kSaida + "detalhereserva.pdf";
  int saidas = 0;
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
