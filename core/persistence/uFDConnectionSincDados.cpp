#include "core/persistence/uFDConnectionSincDados.h"

#include "core/startup/uMorvConfig.h"

namespace {

db::TConnectionParams Parametros(const std::string& vServer, const std::string& vDatabase, const std::string& vUser,
                                 const std::string& vSenha)
{
  TDataBase banco;
  banco.DriverID = "FB";
  banco.Server = vServer;
  banco.Database = vDatabase;
  banco.User_Name = vUser;
  // Sent exactly as stored: a password with capital letters must reach the server unchanged.
  banco.Password = vSenha;
  banco.CharacterSet = "ISO8859_1";
  banco.Protocolo = "TCPIP";
  return ParametrosConexao(banco);
}

} // namespace

TFDConnectionSincDados::TFDConnectionSincDados(const std::string& vServer, const std::string& vDatabase,
                                               const std::string& vUser, const std::string& vSenha)
    : TFDConnectionMorv(Parametros(vServer, vDatabase, vUser, vSenha), TFalhaCriacao::Geral)
{
}
