// The program's entry. Until the screens arrive it opens the database of the first profile of
// morvconfig.ini (making both on the first start), brings its schema up to date, prints what it
// found and exits.

#include "uSchema.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"

#include <cstdio>
#include <iostream>

namespace {

const char* const kIniName = "morvconfig.ini";

// The connection of profile 0: an empty server, or localhost with a local path, opens the file
// embedded; anything else goes to that server.
db::TConnectionParams ProfileParams(const TMemIniFile& ini)
{
  db::TConnectionParams p;
  std::string ip = ini.ReadString("BANCO_DADOS", "IP", "");
  std::string path = ini.ReadString("BANCO_DADOS", "PATH", "");
  bool local = ip.empty() || ip == "localhost" || ip == "127.0.0.1";
  if (local) {
    p.Database = ResolvePath(path);
  } else {
    p.Server = ip;
    p.Database = path;
  }
  p.User_Name = ini.ReadString("BANCO_DADOS", "USERBD", "SYSDBA");
  p.Password = ini.ReadString("BANCO_DADOS", "PASSBD", "");
  return p;
}

void WriteFirstIni(const std::string& iniPath)
{
  TIniFile ini(iniPath);
  ini.WriteString("BANCO_DADOS", "IP", "localhost");
  ini.WriteString("BANCO_DADOS", "PATH", "dados\\QUELVAR.FDB");
  ini.WriteString("BANCO_DADOS", "USERBD", "SYSDBA");
  ini.WriteString("BANCO_DADOS", "EMPRESA", "1");
  ini.UpdateFile();
}

}  // namespace

int main()
{
  try {
    const std::string iniPath = IncludeTrailingPathDelimiter(ExecutableDir()) + kIniName;
    if (!FileExists(iniPath)) {
      std::cout << "Criando " << iniPath << " com um perfil de banco embutido.\n";
      WriteFirstIni(iniPath);
    }
    TMemIniFile ini(iniPath);
    db::TConnectionParams params = ProfileParams(ini);
    if (params.Server.empty() && !FileExists(params.Database)) {
      std::cout << "Criando o banco de demonstração " << params.Database << ".\n";
      ForceDirectories(ExtractFilePath(params.Database));
      TSchema::CreateDatabase(params, true);
    }

    db::Connection connection(params);
    connection.Connect();
    TSchema schema(connection);
    for (const std::string& name : schema.Upgrade())
      std::cout << "Atualização aplicada: " << name << "\n";
    std::cout << "Banco: " << db::ConnectionString(params) << " (versão " << schema.CurrentVersion() << ")\n";

    db::Query q(connection);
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
    return 0;
  } catch (const Exception& e) {
    std::cerr << e.Message() << "\n";
    return 1;
  }
}
