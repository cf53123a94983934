// The program's entry. It prepares the first start (morvconfig.ini and the demo database when
// missing, the demo administrator's menu), brings the database of profile 0 up to date, then starts
// the program: application, data modules and first forms in their fixed order. With a display it
// shows the log-in window and, after the log-in, the main window with the user's menu; with --check,
// or with no display, it prints what it found and exits; with --comunicador it runs headless as the
// document communicator.

#include "app/uComunicadorPrograma.h"
#include "app/uPrograma.h"

#include "core/startup/uConnection.h"
#include "core/screens/uLogin.h"
#include "core/screens/uMaster.h"
#include "core/screens/uMensagem.h"
#include "core/screens/uMensagemSeam.h"
#include "core/startup/uMorvConfig.h"
#include "core/startup/uStartup.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StopSignals.h"
#include "platform/ui/Application.h"


#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace {

void PrintSummary(TStartup& startup)
{
  TdmConnection& dm = *startup.dmConnection;
  std::cout << "Programa: " << startup.Application.Title << "\n";
  std::cout << "Criados:";
  for (const std::string& passo : startup.Passos()) std::cout << " " << passo;
  std::cout << "\n";
  for (const TPerfilBanco& perfil : ListaPerfis(*dm.configini))
    std::cout << "Perfil " << perfil.Numero << ": " << perfil.Legenda << "\n";
  std::cout << "Banco: " << db::ConnectionString(dm.ParametrosTrabalho()) << " (empresa " << dm.Empresa << ")\n";

  dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT E.CODIGO, E.RAZAOSOCIAL, C.CIDADE, C.ESTADO FROM EMPRESA E "
          "INNER JOIN CIDADE C ON E.CIDADE = C.CODIGO ORDER BY E.CODIGO");
    for (q.Open(); !q.Eof(); q.Next()) {
      std::cout << "Empresa " << q.FieldByName("CODIGO").AsInteger() << ": " << q.FieldByName("RAZAOSOCIAL").AsString()
                << " - " << q.FieldByName("CIDADE").AsString() << "/" << q.FieldByName("ESTADO").AsString() << "\n";
    }
    q.Close();
    q.SQL("SELECT COUNT(*) AS N FROM USUARIOS WHERE ATIVO = 1");
    q.Open();
    std::cout << "Usuários ativos: " << q.FieldByName("N").AsInteger() << "\n";
    q.Close();
  });
}

bool TemTela()
{
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  if (qpa && *qpa) return std::strcmp(qpa, "offscreen") != 0 && std::strcmp(qpa, "minimal") != 0;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// The program on screen: the log-in window, then the main window with its menu modally; returns the
// exit code.
int RodaNaTela(int argc, char** argv, const IConfigSecret& secret)
{
  // Qt's own texts in Portuguese; an exception no screen caught is shown (an abort is not), and the
  // program goes on.
  ui::TApplication app(argc, argv);
  TRespondeMensagemTela respondente;
  TMensagem mensagem(respondente);
  ui::SetUnhandledError([&mensagem](const std::exception& e) {
    // An abort is no error: it is not shown.
    if (dynamic_cast<const EAbort*>(&e)) return;
    mensagem.MostraMensagem(eMSG::ERR_OTHER, "Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e.what());
  });
  TProgramaSetup setup;
  setup.Mensagem = &mensagem;
  setup.Secret = &secret;
  TPrograma programa(std::move(setup));
  try {
    programa.Inicia();
  } catch (const std::exception& e) {
    TStartup* startup = programa.Startup();
    if (startup && startup->dmConnection) startup->dmConnection->ApplicationEvents1Exception(e);
    else std::cerr << e.what() << "\n";
    return 1;
  }
  // The system stopping or the session closing ends the screens as leaving them would.
  app.QuitOnStopSignals();
  TStartup& startup = *programa.Startup();
  TdmConnection& dm = *startup.dmConnection;
  TfrmLogin& login = programa.Login();
  login.OnEncerra = [&] {
    startup.Application.Terminate();
    app.quit();
  };
  login.OnEntrou = [&](TfrmLogin&) {
    try {
      if (programa.Entra() == TAberturaUsuario::auAberto) {
        // The log-in is done: its window does not stay on the screen under the main window.
        login.hide();
        programa.Master().ShowModal();
      }
    } catch (const std::exception& e) {
      dm.ApplicationEvents1Exception(e);
    }
    startup.Application.Terminate();
    app.quit();
  };
  login.Show();
  const int codigo = app.exec();
  ui::SetUnhandledError({});
  return codigo;
}

} // namespace

int main(int argc, char** argv)
{
  // Before any thread exists: the stop signals go to the thread the screens or the communicator
  // start for them, never to a thread of the database engine.
  BlockStopSignals();
  bool check = false, comunicador = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) check = true;
    if (std::strcmp(argv[i], "--comunicador") == 0) comunicador = true;
  }
  TMensagemConsole mensagem(std::cerr);
  TSecretStoreConfigSecret secret;
  try {
    TPrimeiroInicio inicio = PreparaPrimeiroInicio(secret);
    if (inicio.IniCriado) std::cout << "Criado " << inicio.IniPath << " com um perfil de banco embutido.\n";
    if (inicio.BancoCriado) {
      std::cout << "Criado o banco de demonstração " << inicio.BancoPath << ".\n";
      if (!inicio.AvisoIBGE.empty())
        std::cout << "Os estados e municípios do IBGE não foram carregados: " << inicio.AvisoIBGE << "\n";
      if (!inicio.AvisoHomologacao.empty())
        std::cout << "A homologação local não foi preparada: " << inicio.AvisoHomologacao << "\n";
      TMemIniFile ini(inicio.IniPath);
      TPerfilConfig p = LePerfil(ini, 0, secret);
      db::Connection connection(ParametrosConexao(p.PATH, p.USERBD, p.PASSBD));
      connection.Connect();
      LiberaMenuAdministrador(connection);
    }
    for (const std::string& name : AtualizaBancoPerfil(0, secret)) std::cout << "Atualização aplicada: " << name << "\n";
  } catch (const Exception& e) {
    std::cerr << e.Message() << "\n";
    return 1;
  }

  // The document communicator: no screen, the instruction queue until a stop signal.
  if (comunicador) return RodaComunicador(argc, argv, secret);
  if (!check && TemTela()) return RodaNaTela(argc, argv, secret);

  TStartupSetup setup;
  setup.Mensagem = &mensagem;
  setup.Secret = &secret;
  setup.CriaCadastros = [](TStartup& s) { return std::make_unique<TdmCadastros>(*s.dmConnection); };
  TStartup startup(std::move(setup));
  try {
    startup.Run();
    // No display (or --check): the program reports what it started and ends.
    PrintSummary(startup);
    return 0;
  } catch (const std::exception& e) {
    if (startup.dmConnection) startup.dmConnection->ApplicationEvents1Exception(e);
    else std::cerr << e.what() << "\n";
    return 1;
  }
}
