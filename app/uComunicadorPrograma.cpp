// The document communicator's program: the working connection, the shared NF-e component with its
// services and prints, and the queue worked until a stop signal.

#include "app/uComunicadorPrograma.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemSeam.h"
#include "fiscal/edocs/uComunicador.h"
#include "fiscal/edocs/uDocumentosEletronicos.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StopSignals.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace {

std::atomic<bool> g_parar{false};

} // namespace

int RodaComunicador(int argc, char** argv, const IConfigSecret& secret)
{
  // A stop signal ends the queue after the instruction in hand.
  OnStopSignal([](int) { g_parar = true; });
  // The DANFC-e copies are drawn without a screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ui::TApplication app(argc, argv);

  TMensagemConsole mensagem(std::cerr);
  TdmConnectionSetup cs;
  cs.Mensagem = &mensagem;
  cs.Secret = &secret;
  TdmConnection dm(std::move(cs));
  try {
    dm.DataModuleCreate();
    dm.AbreConexao();
  } catch (const std::exception& e) {
    std::cerr << "Comunicador: " << e.what() << "\n";
    return 1;
  }

  TComunicadorConfig config;
  std::string raizes;
  if (dm.configini) {
    const TMemIniFile& ini = *dm.configini;
    config.IntervaloMs = ini.ReadInteger("COMUNICADOR", "IntervaloMs", config.IntervaloMs);
    config.EsperaInicial = ini.ReadInteger("COMUNICADOR", "EsperaInicial", config.EsperaInicial);
    config.EsperaMaxima = ini.ReadInteger("COMUNICADOR", "EsperaMaxima", config.EsperaMaxima);
    const std::string arquivo = Trim(ini.ReadString("COMUNICADOR", "RaizesTLS", ""));
    if (!arquivo.empty()) raizes = ReadTextFile(ResolvePath(arquivo));
  }

  TDEDiVAz nfe;
  TWebServicesNFe ws(nfe);
  nfe.WebServices = &ws;
  nfe.CaPem = raizes;
  report::TReportService motor;
  TDEDiVAzDANFEFR danfe(&motor);
  TDEDiVAzDANFCEFR danfce(&motor);
  TREVuDFeMail mail;

  TDocumentosEletronicos d;
  d.dm = &dm;
  d.NFE = &nfe;
  d.WebServices = &ws;
  d.DANFE = &danfe;
  d.DANFCE = &danfce;
  d.MAILNFE = &mail;
  d.Modulo = kModuloComunicador;
  d.CaPem = raizes;
  // The pauses end early on a stop.
  d.Espera = [](int ms) {
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!g_parar && std::chrono::steady_clock::now() < fim) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };

  TComunicador comunicador(d, config);
  try {
    const int retomadas = comunicador.RetomaTomadas();
    if (retomadas > 0) std::cerr << "Comunicador: " << retomadas << " instrução(ões) retomada(s)\n";
  } catch (const std::exception& e) {
    std::cerr << "Comunicador: " << e.what() << "\n";
    return 1;
  }
  std::cout << "Comunicador iniciado" << std::endl;
  comunicador.Executa([] { return g_parar.load(); });
  return 0;
}
