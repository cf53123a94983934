// A table copy run in a process of its own, for the tests that kill it at each step:
//   quelvar_core_copia_filho LOCAL SERVIDOR DIRECAO PASSO [LINHA]
// LOCAL is the local base (a file, opened embedded, read through a main transaction as the working
// connection keeps it); SERVIDOR the server base as a profile holds it ("path" or "host/port:path",
// its password in QUELVAR_FILHO_SENHA). Table COPIA is copied in direction DIRECAO (0 server to
// local, 1 local to server); at step number PASSO of TPassoCopia (at row LINHA for the row step) the
// process kills itself with SIGKILL. Exits 0 when the copy ends, 1 with the message when it fails.

#include "core/persistence/uCopiaTabelaPassos.h"
#include "core/startup/uDataBase.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exception.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
  if (argc < 5) {
    std::cerr << "uso: quelvar_core_copia_filho LOCAL SERVIDOR DIRECAO PASSO [LINHA]\n";
    return 2;
  }
  const std::string servidor = argv[2];
  const int direcao = std::atoi(argv[3]);
  const int passo = std::atoi(argv[4]);
  const long long linha = argc > 5 ? std::atoll(argv[5]) : 0;
  try {
    db::TConnectionParams local;
    local.Database = argv[1];
    db::Connection principal(local);
    principal.Connect();
    db::Transaction transacao(principal, db::TIsolation::DirtyRead);
    transacao.StartTransaction();

    TDataBase banco;
    banco.DriverID = "FB";
    banco.User_Name = "SYSDBA";
    banco.CharacterSet = "ISO8859_1";
    banco.Protocolo = "TCPIP";
    const auto dois = servidor.find(':');
    if (dois != std::string::npos && servidor[0] != '/') {
      banco.Server = servidor.substr(0, dois);
      banco.Database = servidor.substr(dois + 1);
    } else {
      banco.Database = servidor;
    }
    if (const char* senha = std::getenv("QUELVAR_FILHO_SENHA")) banco.Password = senha;

    CopiaTabela({transacao, banco}, direcao, "COPIA", "CODIGO", [&](TPassoCopia p, int64_t linhas) {
      if (static_cast<int>(p) == passo && (p != TPassoCopia::Linha || linhas == linha)) std::raise(SIGKILL);
    });
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
