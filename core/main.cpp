// The program's entry. It prepares the first start (morvconfig.ini and the demo database when
// missing), brings the database of profile 0 up to date, then starts the program: application, data
// modules and first forms in their fixed order. Until the screens arrive it prints what it found
// (also with --check) and exits.

#include "uConnection.h"
#include "uMensagemSeam.h"
#include "uMorvConfig.h"
#include "uStartup.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"

#include <iostream>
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

} // namespace

int main(int argc, char** argv)
{
  (void)argc;
  (void)argv;
  TMensagemConsole mensagem(std::cerr);
  TSecretStoreConfigSecret secret;
  try {
    TPrimeiroInicio inicio = PreparaPrimeiroInicio(secret);
    if (inicio.IniCriado) std::cout << "Criado " << inicio.IniPath << " com um perfil de banco embutido.\n";
    if (inicio.BancoCriado) std::cout << "Criado o banco de demonstração " << inicio.BancoPath << ".\n";
    for (const std::string& name : AtualizaBancoPerfil(0, secret)) std::cout << "Atualização aplicada: " << name << "\n";
  } catch (const Exception& e) {
    std::cerr << e.Message() << "\n";
    return 1;
  }

  TStartupSetup setup;
  setup.Mensagem = &mensagem;
  setup.Secret = &secret;
  TStartup startup(std::move(setup));
  try {
    startup.Run();
    // No screen exists yet: with or without a display (and with --check) the program reports what it
    // started and ends.
    PrintSummary(startup);
    return 0;
  } catch (const std::exception& e) {
    if (startup.dmConnection) startup.dmConnection->ApplicationEvents1Exception(e);
    else std::cerr << e.what() << "\n";
    return 1;
  }
}
