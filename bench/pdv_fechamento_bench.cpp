// The counter's closing end to end, on the program put together as a shop runs it: the demonstration
// base of the first start, the local homologation authority (quelvar-sefaz) started on 127.0.0.1 by
// the run command's routine before that start, the administrator logged in and the counter opened
// from the menu. Each sale: one item scanned, F12, the cash typed; then, timed, F12 on the payment
// dialog until the counter has recorded the sale, had the NFC-e built, signed, sent and authorised,
// cleared the screen for the next sale and spooled the DANFC-e with its PDF copy. The shop prints the
// DANFC-e straight to its receipt printer (NFCE_IMPRIMEDIRETO, a named printer); the print goes
// through the report engine into a spool file, as the system's print queue takes it.
//
// Printed beside the closing, from the same run: the part of it spent in the hand-over of the
// document (build, sign, send, reply stored), the recording alone, and the ratio of the closing to
// the 100 ms a cashier may wait for it.
//
//   taskset -c 3 build/bench/quelvar_bench_pdv_fechamento

#include "sales/counter/uFechaPDV.h"
#include "sales/counter/uPDV.h"

#include "sales/counter/tests/uPDVProgramaTestSupport.h"

#include "app/tests/uSefazLocalTestSupport.h"

#include "fiscal/edocs/uDocumentosEletronicos.h"
#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>

#ifndef QUELVAR_BENCH_VENDAS
#define QUELVAR_BENCH_VENDAS 40
#endif

namespace {

namespace fs = std::filesystem;
using quelvar::testing::TKeyboardWalk;
using Relogio = std::chrono::steady_clock;

double Ms(Relogio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Mediana(std::vector<double> v)
{
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The printer queue of the shop's receipt printer: what is printed is spooled into a file of `pasta`
// by the report engine's print path; the PDF copies go where the program puts them.
class TFilaImpressao : public report::IReportService {
public:
  explicit TFilaImpressao(std::string pasta) : m_pasta(std::move(pasta)) {}
  void ExportPdf(const report::TReportJob& job, const std::string& arquivo) override { m_motor.ExportPdf(job, arquivo); }
  std::string PdfBytes(const report::TReportJob& job) override { return m_motor.PdfBytes(job); }
  void Print(const report::TReportJob& job, const report::TPrintOptions& opcoes) override
  {
    m_motor.Print(job, Fila(opcoes));
  }
  int Impressos = 0;

private:
  report::TPrintOptions Fila(report::TPrintOptions o)
  {
    o.OutputFile = m_pasta + "/fila-" + std::to_string(++Impressos % 4) + ".pdf";
    return o;
  }
  report::TReportService m_motor;
  std::string m_pasta;
};

// The local authority of the program's folder, started before the first start as tools/run.sh does
// it, and stopped at the end by its folder (and by its pid when the folder is already gone).
struct TAutoridade {
  std::string pasta, saida;
  int status = -1;
  void Inicia(const std::string& exeDir)
  {
    fs::copy(QUELVAR_APP_TEMPLATES_DIR, exeDir + "/relatorios", fs::copy_options::recursive);
    pasta = exeDir + "/HomologacaoLocal";
    saida = sefaz_local_test::SefazLocal("start", pasta, &status);
  }
  ~TAutoridade()
  {
    if (pasta.empty()) return;
    sefaz_local_test::SefazLocal("stop", pasta);
    // The start prints "pid port" last (after any failed attempt on another port).
    int pid = 0;
    std::istringstream linhas(saida);
    for (std::string l; std::getline(linhas, l);) {
      int p = 0, porta = 0;
      if (std::istringstream(l) >> p >> porta) pid = p;
    }
    std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
    std::string linha;
    std::getline(cmdline, linha);
    if (pid > 0 && linha.find("quelvar-sefaz") != std::string::npos) ::kill(pid, SIGTERM);
  }
};

void BM_FechamentoPDV(benchmark::State& state)
{
  TAutoridade autoridade;
  pdv_programa_test::TProgramaDemo demo({}, [&](const std::string& dir) { autoridade.Inicia(dir); },
                                        [](db::Connection& c) {
                                          // The DANFC-e straight to the receipt printer, no preview.
                                          startup_test::Exec(c, "UPDATE CONFIG SET NFCE_IMPRIMEDIRETO = 1, "
                                                                "NFCE_ESCOLHEIMPRESSORA = 0, NFCE_NOMEIMPRESSORA = 'BALCAO'");
                                        });
  if (autoridade.status != 0 || demo.abertura != TAberturaUsuario::auAberto) {
    state.SkipWithError(("o programa não abriu: " + autoridade.saida + pdv_programa_test::Mostradas(demo.seam)).c_str());
    return;
  }
  TFilaImpressao fila(demo.exe.Dir() + "/fila");
  fs::create_directories(demo.exe.Dir() + "/fila");
  demo.programa->Documentos().DANFCE->SetServico(&fila);
  quelvar::testing::TScriptedMessages& seam = demo.seam;

  std::vector<double> fechamentos, documentos, gravacoes;
  std::string falha;
  QTimer vigia;
  bool andou = false;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!frmPDV || !frmPDV->isVisible() || andou) return;
    andou = true;
    vigia.stop();
    TfrmPDVLogic& l = frmPDV->Logic();
    // The hand-over of the document and the recording, timed inside the closing.
    Relogio::time_point marco;
    auto direto = l.Pos.DocumentoDireto;
    l.Pos.DocumentoDireto = [&](int idnf, const std::string& modelo, bool envia) {
      const auto t0 = Relogio::now();
      direto(idnf, modelo, envia);
      documentos.push_back(Ms(Relogio::now() - t0));
    };
    l.FaseGravacao = [&](const std::string& f) {
      if (f == "depois_commit") gravacoes.push_back(Ms(Relogio::now() - marco));
    };
    quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(seam);
    TKeyboardWalk walk(*frmPDV, probes, std::string(QUELVAR_TEST_OUTPUT) + "/bench/pdv_fechamento", 1024, 764);
    for (auto _ : state) {
      // One item scanned (each sale asks about the instalment price: no), then F12.
      seam.AnswerNo();
      // The window manager gives the counter its activation back when the payment dialog has gone.
      frmPDV->activateWindow();
      QApplication::processEvents();
      walk.Run({{.Do = "7896000090010<Enter>",
                 .Message = "CONF Existe preço a prazo, deseja utilizar a prazo para todas as vendas?"}});
      // The payment dialog, once it is up: the cash tendered, then F12, the start of the closing.
      Relogio::time_point inicio;
      QTimer pagamento;
      QObject::connect(&pagamento, &QTimer::timeout, [&] {
        if (!frmFechaPDV || !frmFechaPDV->isVisible()) return;
        pagamento.stop();
        TKeyboardWalk dialogo(*frmFechaPDV, probes, std::string(QUELVAR_TEST_OUTPUT) + "/bench/pdv_fechamento-pagamento",
                              1000, 700);
        dialogo.Run({{.Do = "100"}});
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : frmFechaPDV;
        inicio = marco = Relogio::now();
        QTest::keyClick(alvo, Qt::Key_F12);
      });
      pagamento.start(1);
      const size_t impressos = static_cast<size_t>(fila.Impressos);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
      const auto fim = Relogio::now();
      if (static_cast<size_t>(fila.Impressos) != impressos + 1 || documentos.size() != fechamentos.size() + 1) {
        falha = "a venda não foi fechada com o DANFC-e impresso: " + pdv_programa_test::Mostradas(seam);
        state.SkipWithError(falha.c_str());
        break;
      }
      fechamentos.push_back(Ms(fim - inicio));
      state.SetIterationTime(std::chrono::duration<double>(fim - inicio).count());
    }
    // The counter closed, as the cashier leaves it.
    seam.AnswerYes();
    walk.Run({{.Do = "<Esc>", .Message = "CONF Deseja realmente fechar o PDV?"}});
  });
  vigia.start(20);
  QAction* pdv = demo.programa->Menu()->Item("A3PDVNovoBETA1");
  pdv->trigger();
  vigia.stop();
  if (!falha.empty() || fechamentos.empty()) return;
  const std::string autorizadas = demo.Scalar("SELECT COUNT(*) FROM NF WHERE MODELO = '65' AND STATUS = '100'");
  if (autorizadas != std::to_string(fechamentos.size())) {
    state.SkipWithError(("NFC-e autorizadas: " + autorizadas + " de " + std::to_string(fechamentos.size())).c_str());
    return;
  }
  const double mediana = Mediana(fechamentos);
  state.counters["ms_fechamento"] = mediana;
  state.counters["ms_documento"] = Mediana(documentos);
  state.counters["ms_gravacao"] = Mediana(gravacoes);
  state.counters["ms_pior"] = *std::max_element(fechamentos.begin(), fechamentos.end());
  state.counters["razao_meta_100ms"] = mediana / 100.0;
}

BENCHMARK(BM_FechamentoPDV)->Iterations(QUELVAR_BENCH_VENDAS)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
  quelvar::testing::EnsureApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
