#pragma once
// The terminal's settings file morvconfig.ini beside the executable: its database profiles, the
// checkout base, the terminal flags of section CONFIG and the other keys read at start-up, each with
// its default. Reading never fails (an absent file or key gives the default); the routines that
// write keys write only when the file already exists.

#include "core/startup/uConfigSecret.h"
#include "core/startup/uDataBase.h"

#include "platform/db/Connection.h"
#include "platform/rtl/IniFile.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kMorvConfigIni = "morvconfig.ini";
// Profile numbers run from 0 to this.
inline constexpr int PerfilMaximo = 999;

// The settings file of the running program: ExecutableDir() + "/morvconfig.ini".
std::string MorvConfigPath();

// "BANCO_DADOS" for profile 0, "BANCO_DADOS" + the number otherwise (BANCO_DADOS7).
std::string SecaoPerfil(int perfil);

// An integer key: decimal text; absent, empty or not a number gives `def`.
int LeInteiroIni(const TMemIniFile& ini, std::string_view section, std::string_view key, int def);
// A Boolean key: an integer key where any value other than 0 is true; a value that is not a number
// ("True", "sim") gives `def`, as for integers.
bool LeBoolIni(const TMemIniFile& ini, std::string_view section, std::string_view key, bool def);

// One entry of the log-in's profile list.
struct TPerfilBanco {
  int Numero = 0;
  std::string Legenda;  // "Empresa: " + the profile's EMPRESA text ("EMPRESA PRINCIPAL" when absent)
};
// The profiles whose IP is not empty, in number order (0 to PerfilMaximo).
std::vector<TPerfilBanco> ListaPerfis(const TMemIniFile& ini);

// The keys of one profile section with their defaults. Passwords are revealed through `secret`.
struct TPerfilConfig {
  std::string IP;
  std::string PATH;       // connection string of the profile's base (host and file)
  std::string CAMINHO;    // file path of the base on its host
  std::string USERBD;
  std::string PASSBD;
  std::string EMPRESA;    // as written; "" when absent
  int IDEmpresa = 0;      // EMPRESA as a number; 0 when absent or not a number
  std::string SERVIDOR_IP;
  std::string SERVIDOR_CAMINHO;
  std::string SERVIDOR_USERBD;
  std::string SERVIDOR_PASSBD;
  TDateTime DATAHORAUPDATE;  // 0 when absent or unreadable
  int ULTIMOIDPESSOA = 0;
  int ULTIMOIDPRODUTOS = 0;
  int ULTIMOIDNF = 0;
  // Read from profile 0 only (the identity used while the company row has no CPF/CNPJ).
  std::string CNPJEmpresa = "00000000000000";
  std::string NOMERAZAO = "EMPRESA PADRAO";
  std::string EMAIL = "EMAIL NAO CONFIGURADO";
};
// Reads profile `perfil`. Throws what `secret` throws for a protected password it cannot reveal.
TPerfilConfig LePerfil(const TMemIniFile& ini, int perfil, const IConfigSecret& secret);

// Section BANCO_PDV: the checkout base; an empty PATH means there is none.
struct TBancoPDVConfig {
  std::string PATH;
  std::string USERBD;
  std::string PASSBD;
  std::string IP;
};
TBancoPDVConfig LeBancoPDV(const TMemIniFile& ini, const IConfigSecret& secret);

// Section MAPEA: the network drive to map; an empty SERVIDOR means none.
struct TMapeaConfig {
  std::string SERVIDOR;
  std::string PROVEDOR;
  std::string UNIDADE;
  std::string USUARIO;
  std::string SENHA;
};
TMapeaConfig LeMapea(const TMemIniFile& ini, const IConfigSecret& secret);

// The terminal keys of sections CONFIG, BACKUP and SINCRONIZACAO read at start-up, log-in and by
// the main window, with their defaults.
struct TConfigTerminal {
  int EMPRESALOGADA = 0;
  std::string USER = "ADMIN";
  int Comunicador = 0;
  int FORCA_FOCUS = 0;
  int FORCA_FOCUS_TEF = 1;
  std::string LetraMapea = "c:";
  int MINIMIZATELACOMITENS = 0;
  int IDLOCALESTOQUE = 0;
  std::string TESTA_TIMEOUT = "0";
  std::string PATHBACKUP;  // default: the executable's folder + "/BACKUP"
  bool FAZBACKUPDB = false;
  int AutoStart = 0;
  // The web service's sign-in page that the reachability test asks (SINCRONIZACAO/URL_LOGIN); the
  // program holds no host of its own, so an empty one answers "not reachable".
  std::string URL_LOGIN;
};
TConfigTerminal LeConfigTerminal(const TMemIniFile& ini);

// Connection parameters for a connection string as PATH holds it:
//  - "C:\dados\X.FDB", "dados\X.FDB", "/srv/x.fdb" or "\\server\share\x.fdb": the file opened
//    embedded (the path goes through ResolvePath);
//  - "localhost:<path>": the same (embedded, as with no host);
//  - "host:<path>" or "host/port:<path>": that Firebird server, the path kept as the server takes it.
// An empty user name keeps SYSDBA. The connection talks UTF8; the database keeps ISO8859_1.
db::TConnectionParams ParametrosConexao(std::string_view path, const std::string& user, const std::string& password);
// Connection parameters for a profile record: Server and Database joined as PATH would hold them
// ("" or "localhost" opens Database embedded).
db::TConnectionParams ParametrosConexao(const TDataBase& banco);

// Rewrites in protected form every password of the file still held plain (PASSBD and
// SERVIDOR_PASSBD of each profile, PASSBD of BANCO_PDV, SENHA of MAPEA, the access data of the
// lookups' sections CEP and CNPJ). Changes `ini` only in memory; returns how many values were
// rewritten.
int ProtegeSenhas(TMemIniFile& ini, const IConfigSecret& secret);

// Writes the settings file of a first start: profile 0 on the local database `databaseSetting`
// (a path as PATH holds it), company 1, user SYSDBA. Throws EFCreateError when it cannot be written.
void CriaMorvConfigInicial(const std::string& iniPath, const std::string& databaseSetting);
