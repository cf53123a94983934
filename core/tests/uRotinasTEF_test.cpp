#include "core/payments/uRotinasTEF.h"

#include "core/tests/uStartupTestSupport.h"

#include "core/documents/uRelatorio.h"

#include "platform/report/ReportOutput.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/payments/FakeTefManager.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace startup_test;
using quelvar::testing::TFakeTefManager;
using Modo = TFakeTefManager::TModo;

namespace {

constexpr auto kPayGo = TREVuTEFDTipo::gpPayGo;
const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/uRotinasTEF/";

// A counter's central data module with the program's "postef" template beside the executable, the
// TEF component on files of a folder of its own, the test's payment manager watching them, and
// every receipt print written to a PDF.
class TEFFixture {
public:
  explicit TEFFixture(Modo modo)
  {
    quelvar::testing::EnsureApplication();
    std::filesystem::create_directories(exe.Dir() + "/relatorios");
    std::filesystem::copy_file(std::string(QUELVAR_SOURCE_DIR) + "/core/reports/postef.qrt",
                               exe.Dir() + "/relatorios/postef.qrt");
    exe.WriteIni("[CONFIG]\nLetraMapea=" + exe.Dir() + "/\n");
    fake = std::make_unique<TFakeTefManager>(TFakeTefManager::TArquivos{P("REQ/intpos.001"), P("RESP/intpos.sts"),
                                                                        P("RESP/intpos.001")},
                                             modo);
    TdmConnectionSetup cs;
    cs.Mensagem = &mensagem;
    dm = std::make_unique<TdmConnection>(std::move(cs));
    dm->DataModuleCreate();
    dm->TEF.Arquivos(kPayGo) = {P("REQ/intpos.001"), P("REQ/intpos.tmp"), P("RESP/intpos.sts"), P("RESP/intpos.001")};
    dm->TEF.PathBackup = P("backup");
    dm->TEF.EsperaSTS = 2;
    rel = std::make_unique<TRelatorio>(*dm);
    std::filesystem::create_directories(kSaida);
    rel->Saida = [this](const report::TPreparedReport& p, const report::TPrintOptions&) {
      const std::string pdf = kSaida + "comprovante" + std::to_string(++impressos) + ".pdf";
      report::ExportPdf(p, pdf);
      textos.push_back(quelvar::testing::PdfText(pdf));
    };
    TEventosTEFSetup setup;
    setup.EsperaDestaque = std::chrono::milliseconds(0);
    setup.PausaPulaLinhas = std::chrono::milliseconds(0);
    setup.FechaEspera = [this] { ++esperasFechadas; };
    ConectaEventosTEF(*dm, *rel, setup);
  }
  ~TEFFixture() { fake.reset(); }

  std::string P(const std::string& nome) const { return exe.Dir() + "/tef/" + nome; }

  TTempExeDir exe;
  TRecordingMensagem mensagem;
  std::unique_ptr<TFakeTefManager> fake;
  std::unique_ptr<TdmConnection> dm;
  std::unique_ptr<TRelatorio> rel;
  int impressos = 0;
  int esperasFechadas = 0;
  std::vector<std::string> textos;
};

struct TFechamentoGravado : IFechamentoTEF {
  int negados = 0;
  void TEFNegado() override { ++negados; }
};

} // namespace

TEST(RotinasTEF, RefusedPaymentLeavesZeroKeepsIndexAndTellsThePaymentDialog)
{
  TEFFixture f(Modo::Recusa);
  f.dm->IndiceTransacaoTef = 4;
  TFechamentoGravado fechamento;
  std::string saida = "antes";
  try {
    EfetuaTEF(*f.dm, kPayGo, 321, saida, Currency::Parse("50,00"), &fechamento);
    FAIL() << "a refused payment must raise";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Transação Negada");
  }
  EXPECT_EQ(saida, "0");
  EXPECT_EQ(f.dm->IndiceTransacaoTef, 4);
  EXPECT_EQ(fechamento.negados, 1);
  EXPECT_EQ(f.dm->TEFValor, Currency::Parse("50,00"));
  EXPECT_EQ(f.dm->estadoSimuladoEcf, tEstadoEcfSimulado::tpsPagamento) << "subtotalled before the card was asked";
  const auto crt = f.fake->Requisicoes("CRT");
  ASSERT_EQ(crt.size(), 1u);
  EXPECT_EQ(crt[0].at("002-000"), "321");
  EXPECT_EQ(crt[0].at("003-000"), "5000");
}

TEST(RotinasTEF, TwoApprovalsRaiseTheIndexByTwoEachWithItsNsuAndReceiptsPrint)
{
  TEFFixture f(Modo::Aprova);
  f.fake->SetCartao("MASTERCARD", false);
  std::string primeira, segunda;
  EXPECT_EQ(EfetuaTEF(*f.dm, kPayGo, 10, primeira, Currency::Parse("30,00")), primeira);
  EfetuaTEF(*f.dm, kPayGo, 10, segunda, Currency::Parse("20,00"));
  EXPECT_EQ(f.dm->IndiceTransacaoTef, 2);
  ASSERT_FALSE(primeira.empty());
  EXPECT_NE(primeira, segunda);
  const auto& pendentes = f.dm->TEF.RespostasPendentes();
  ASSERT_FALSE(pendentes.empty());
  EXPECT_EQ(segunda, pendentes.back().NSU());

  TTef dados;
  PreencheDadosTEF(pendentes, dados);
  EXPECT_EQ(dados.Bandeira, "MASTERCARD");
  EXPECT_EQ(dados.TipoVenda, "D");
  EXPECT_EQ(dados.CodigoAut, segunda);

  FinalizaTEF(*f.dm);
  EXPECT_TRUE(f.dm->TEF.RespostasPendentes().empty()) << "printed and confirmed";
  ASSERT_GE(f.textos.size(), 1u);
  const std::string todos = [&] {
    std::string t;
    for (const auto& s : f.textos) t += s;
    return t;
  }();
  for (const std::string& linha : TFakeTefManager::ViaCliente(segunda))
    EXPECT_NE(todos.find(Trim(linha)), std::string::npos) << linha;
  EXPECT_EQ(f.esperasFechadas, f.impressos);
  bool aviso = false;
  for (const auto& s : f.mensagem.Shown)
    aviso |= s.Tipo == eMSG::MSG_WAIT && s.Mensagem == "Imprimindo comprovante TEF... Aguarde o TEF finalizar.";
  EXPECT_TRUE(aviso);
}

TEST(RotinasTEF, ReceiptWithoutTemplateIsNotConfirmed)
{
  TEFFixture f(Modo::Aprova);
  std::filesystem::remove(f.exe.Dir() + "/relatorios/postef.qrt");
  std::string saida;
  EfetuaTEF(*f.dm, kPayGo, 7, saida, Currency::Parse("15,00"));
  FinalizaTEF(*f.dm);
  EXPECT_EQ(f.dm->TEF.RespostasPendentes().size(), 1u) << "the customer got no receipt: the payment waits";
  EXPECT_TRUE(f.fake->Confirmados().empty());
}

TEST(RotinasTEF, ManagerThatDoesNotStartIsNeverAskedToPay)
{
  TEFFixture f(Modo::Silencioso);
  f.dm->TEF.EsperaSTS = 1;
  std::string saida = "x";
  try {
    EfetuaTEF(*f.dm, kPayGo, 1, saida, Currency::Parse("9,90"));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "TEF não inicializado.");
  }
  EXPECT_TRUE(f.fake->Requisicoes("CRT").empty());
  EXPECT_EQ(saida, "x");
}

TEST(RotinasTEF, AdministrativeMenuShowsItsErrorsAndFreesThePrinter)
{
  TEFFixture f(Modo::Silencioso);
  f.dm->TEF.EsperaSTS = 1;
  f.dm->estadoSimuladoEcf = tEstadoEcfSimulado::tpsVenda;
  AdministrativoTEF(*f.dm, kPayGo);
  EXPECT_EQ(f.dm->estadoSimuladoEcf, tEstadoEcfSimulado::tpsLivre);
  ASSERT_FALSE(f.mensagem.Shown.empty());
  const TShown& m = f.mensagem.Shown.back();
  EXPECT_EQ(m.Tipo, eMSG::ERR_OTHER);
  EXPECT_EQ(m.Mensagem, "Não foi possível enviar a solicitação!");
  EXPECT_EQ(m.Titulo, "OPS, ALGO DEU ERRADO!");
  EXPECT_FALSE(m.Detalhes.empty());
}

TEST(RotinasTEF, InfoECFAnswersFromTheSimulatedState)
{
  using E = tEstadoEcfSimulado;
  using I = TREVuTEFDInfoECF;
  const Currency valor = Currency::Parse("50,00");
  struct {
    I info;
    E estado;
    const char* resposta;
  } casos[] = {
      {I::ineSubTotal, E::tpsVenda, "50"},        {I::ineSubTotal, E::tpsPagamento, "0"},
      {I::ineEstadoECF, E::tpsLivre, "L"},        {I::ineEstadoECF, E::tpsVenda, "V"},
      {I::ineEstadoECF, E::tpsPagamento, "P"},    {I::ineEstadoECF, E::tpsRelatorio, "R"},
      {I::ineEstadoECF, E::tpsSubTotal, "O"},     {I::ineEstadoECF, E::tpsTotalPagar, "O"},
      {I::ineTotalAPagar, E::tpsVenda, "0"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(RespostaInfoECF(c.info, c.estado, valor), c.resposta)
        << static_cast<int>(c.info) << " in state " << static_cast<int>(c.estado);
}

TEST(RotinasTEF, PrinterStepsMoveTheState)
{
  TEFFixture f(Modo::Aprova);
  TREVuTEFD& tef = f.dm->TEF;
  const TREVuTEFDResp resp;
  struct {
    TREVuTEFDOperacaoECF op;
    const char* estado;
  } passos[] = {{TREVuTEFDOperacaoECF::opeFechaGerencial, "R"}, {TREVuTEFDOperacaoECF::opeFechaCupom, "L"},
                {TREVuTEFDOperacaoECF::opeFechaVinculado, "R"}, {TREVuTEFDOperacaoECF::opeAbreGerencial, "R"}};
  for (const auto& p : passos) {
    int r = -1;
    tef.OnComandaECF(p.op, resp, r);
    EXPECT_EQ(r, 1);
    std::string estado;
    tef.OnInfoECF(TREVuTEFDInfoECF::ineEstadoECF, estado);
    EXPECT_EQ(estado, p.estado) << static_cast<int>(p.op);
  }
  int r = -1;
  tef.OnComandaECFSubtotaliza(r);
  std::string estado;
  tef.OnInfoECF(TREVuTEFDInfoECF::ineEstadoECF, estado);
  EXPECT_EQ(estado, "P");
  // Linked receipts and management reports print alike.
  for (auto tipo : {TREVuTEFDTipoRelatorio::trVinculado, TREVuTEFDTipoRelatorio::trGerencial}) {
    int impresso = -1;
    tef.OnComandaECFImprimeVia(tipo, 1, impresso, {"LINHA UM", "LINHA DOIS"});
    EXPECT_EQ(impresso, 1);
  }
  ASSERT_EQ(f.textos.size(), 2u);
  EXPECT_EQ(f.textos[0], f.textos[1]);
  EXPECT_NE(f.textos[0].find("LINHA DOIS"), std::string::npos);
}

TEST(RotinasTEF, OperationManagerIndexByName)
{
  using T = TREVuTEFDTipo;
  const std::pair<int, std::optional<T>> casos[] = {{0, T::gpNenhum},  {1, T::gpTefDial},  {2, T::gpTefDisc},
                                                    {3, T::gpHiperTef}, {4, T::gpTefGpu},  {5, T::gpCliSiTef},
                                                    {6, std::nullopt},  {7, std::nullopt}, {-1, std::nullopt}};
  for (const auto& [indice, tipo] : casos) EXPECT_EQ(TipoGerenciadorTEF(indice), tipo) << indice;
}
