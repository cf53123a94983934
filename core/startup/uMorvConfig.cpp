#include "core/startup/uMorvConfig.h"

#include "core/lookups/REVuConsultasConfig.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cctype>

namespace {

// Secrets of the file: (section prefix or name, key). Profile sections are walked by number.
const char* const kPerfilSecretKeys[] = {"PASSBD", "SERVIDOR_PASSBD"};

std::string Reveal(const TMemIniFile& ini, const std::string& section, const char* key, const IConfigSecret& secret)
{
  return secret.Reveal(ini.ReadString(section, key, ""));
}

bool ProtegeChave(TMemIniFile& ini, const std::string& section, const char* key, const IConfigSecret& secret)
{
  if (!ini.ValueExists(section, key)) return false;
  std::string stored = ini.ReadString(section, key, "");
  if (stored.empty() || !secret.NeedsProtection(stored)) return false;
  ini.WriteString(section, key, secret.Protect(secret.Reveal(stored)));
  return true;
}

bool IsLocalHost(std::string_view host)
{
  return UpperCase(host) == "LOCALHOST";
}

} // namespace

std::string MorvConfigPath()
{
  return IncludeTrailingPathDelimiter(ExecutableDir()) + kMorvConfigIni;
}

std::string SecaoPerfil(int perfil)
{
  return perfil == 0 ? std::string("BANCO_DADOS") : "BANCO_DADOS" + std::to_string(perfil);
}

int LeInteiroIni(const TMemIniFile& ini, std::string_view section, std::string_view key, int def)
{
  return StrToIntDef(Trim(ini.ReadString(section, key, "")), def);
}

bool LeBoolIni(const TMemIniFile& ini, std::string_view section, std::string_view key, bool def)
{
  return LeInteiroIni(ini, section, key, def ? 1 : 0) != 0;
}

std::vector<TPerfilBanco> ListaPerfis(const TMemIniFile& ini)
{
  std::vector<TPerfilBanco> out;
  for (int perfil = 0; perfil <= PerfilMaximo; ++perfil) {
    const std::string section = SecaoPerfil(perfil);
    if (ini.ReadString(section, "IP", "").empty()) continue;
    out.push_back({perfil, "Empresa: " + ini.ReadString(section, "EMPRESA", "EMPRESA PRINCIPAL")});
  }
  return out;
}

TPerfilConfig LePerfil(const TMemIniFile& ini, int perfil, const IConfigSecret& secret)
{
  const std::string s = SecaoPerfil(perfil);
  TPerfilConfig p;
  p.IP = ini.ReadString(s, "IP", "");
  p.PATH = ini.ReadString(s, "PATH", "");
  p.CAMINHO = ini.ReadString(s, "CAMINHO", "");
  p.USERBD = ini.ReadString(s, "USERBD", "");
  p.PASSBD = Reveal(ini, s, "PASSBD", secret);
  p.EMPRESA = ini.ReadString(s, "EMPRESA", "");
  p.IDEmpresa = LeInteiroIni(ini, s, "EMPRESA", 0);
  p.SERVIDOR_IP = ini.ReadString(s, "SERVIDOR_IP", "");
  p.SERVIDOR_CAMINHO = ini.ReadString(s, "SERVIDOR_CAMINHO", "");
  p.SERVIDOR_USERBD = ini.ReadString(s, "SERVIDOR_USERBD", "");
  p.SERVIDOR_PASSBD = Reveal(ini, s, "SERVIDOR_PASSBD", secret);
  p.DATAHORAUPDATE = ini.ReadDateTime(s, "DATAHORAUPDATE", TDateTime());
  p.ULTIMOIDPESSOA = LeInteiroIni(ini, s, "ULTIMOIDPESSOA", 0);
  p.ULTIMOIDPRODUTOS = LeInteiroIni(ini, s, "ULTIMOIDPRODUTOS", 0);
  p.ULTIMOIDNF = LeInteiroIni(ini, s, "ULTIMOIDNF", 0);
  if (perfil == 0) {
    p.CNPJEmpresa = ini.ReadString(s, "CNPJEmpresa", p.CNPJEmpresa);
    p.NOMERAZAO = ini.ReadString(s, "NOMERAZAO", p.NOMERAZAO);
    p.EMAIL = ini.ReadString(s, "EMAIL", p.EMAIL);
  }
  return p;
}

TBancoPDVConfig LeBancoPDV(const TMemIniFile& ini, const IConfigSecret& secret)
{
  TBancoPDVConfig c;
  c.PATH = ini.ReadString("BANCO_PDV", "PATH", "");
  c.USERBD = ini.ReadString("BANCO_PDV", "USERBD", "");
  c.PASSBD = Reveal(ini, "BANCO_PDV", "PASSBD", secret);
  c.IP = ini.ReadString("BANCO_PDV", "IP", "");
  return c;
}

TMapeaConfig LeMapea(const TMemIniFile& ini, const IConfigSecret& secret)
{
  TMapeaConfig m;
  m.SERVIDOR = ini.ReadString("MAPEA", "SERVIDOR", "");
  m.PROVEDOR = ini.ReadString("MAPEA", "PROVEDOR", "");
  m.UNIDADE = ini.ReadString("MAPEA", "UNIDADE", "");
  m.USUARIO = ini.ReadString("MAPEA", "USUARIO", "");
  m.SENHA = Reveal(ini, "MAPEA", "SENHA", secret);
  return m;
}

TConfigTerminal LeConfigTerminal(const TMemIniFile& ini)
{
  TConfigTerminal c;
  c.EMPRESALOGADA = LeInteiroIni(ini, "CONFIG", "EMPRESALOGADA", c.EMPRESALOGADA);
  c.USER = ini.ReadString("CONFIG", "USER", c.USER);
  c.Comunicador = LeInteiroIni(ini, "CONFIG", "Comunicador", c.Comunicador);
  c.FORCA_FOCUS = LeInteiroIni(ini, "CONFIG", "FORCA_FOCUS", c.FORCA_FOCUS);
  c.FORCA_FOCUS_TEF = LeInteiroIni(ini, "CONFIG", "FORCA_FOCUS_TEF", c.FORCA_FOCUS_TEF);
  c.LetraMapea = ini.ReadString("CONFIG", "LetraMapea", c.LetraMapea);
  c.MINIMIZATELACOMITENS = LeInteiroIni(ini, "CONFIG", "MINIMIZATELACOMITENS", c.MINIMIZATELACOMITENS);
  c.IDLOCALESTOQUE = LeInteiroIni(ini, "CONFIG", "IDLOCALESTOQUE", c.IDLOCALESTOQUE);
  c.TESTA_TIMEOUT = ini.ReadString("CONFIG", "TESTA_TIMEOUT", c.TESTA_TIMEOUT);
  c.PATHBACKUP = ini.ReadString("BACKUP", "PATHBACKUP", IncludeTrailingPathDelimiter(ExecutableDir()) + "BACKUP");
  c.FAZBACKUPDB = LeBoolIni(ini, "BACKUP", "FAZBACKUPDB", c.FAZBACKUPDB);
  c.AutoStart = LeInteiroIni(ini, "SINCRONIZACAO", "AutoStart", c.AutoStart);
  c.URL_LOGIN = ini.ReadString("SINCRONIZACAO", "URL_LOGIN", c.URL_LOGIN);
  return c;
}

db::TConnectionParams ParametrosConexao(std::string_view path, const std::string& user, const std::string& password)
{
  db::TConnectionParams p;
  if (!user.empty()) p.User_Name = user;
  p.Password = password;
  std::string text = Trim(path);

  // "host:path" or "host/port:path"; a single letter before ":" is a drive ("C:\x").
  size_t colon = text.find(':');
  std::string host;
  if (colon != std::string::npos && colon > 1) {
    std::string before = text.substr(0, colon);
    if (before.find('\\') == std::string::npos && before.find('/', 0) != 0) {
      host = before;
      text = text.substr(colon + 1);
    }
  }
  int port = 0;
  if (size_t slash = host.find('/'); slash != std::string::npos) {
    port = StrToIntDef(host.substr(slash + 1), 0);
    host = host.substr(0, slash);
  }
  if (host.empty() || (IsLocalHost(host) && port == 0)) {
    p.Database = ResolvePath(text);
  } else {
    p.Server = host;
    p.Port = port;
    p.Database = text;
  }
  return p;
}

db::TConnectionParams ParametrosConexao(const TDataBase& banco)
{
  std::string path = banco.Server.empty() ? banco.Database : banco.Server + ":" + banco.Database;
  return ParametrosConexao(path, banco.User_Name, banco.Password);
}

int ProtegeSenhas(TMemIniFile& ini, const IConfigSecret& secret)
{
  int count = 0;
  for (int perfil = 0; perfil <= PerfilMaximo; ++perfil) {
    const std::string section = SecaoPerfil(perfil);
    if (!ini.SectionExists(section)) continue;
    for (const char* key : kPerfilSecretKeys) count += ProtegeChave(ini, section, key, secret) ? 1 : 0;
  }
  count += ProtegeChave(ini, "BANCO_PDV", "PASSBD", secret) ? 1 : 0;
  count += ProtegeChave(ini, "MAPEA", "SENHA", secret) ? 1 : 0;
  for (const auto& [section, key] : SegredosConfigConsultas()) count += ProtegeChave(ini, section, key, secret) ? 1 : 0;
  return count;
}

void CriaMorvConfigInicial(const std::string& iniPath, const std::string& databaseSetting)
{
  TMemIniFile ini(iniPath);
  ini.WriteString("BANCO_DADOS", "IP", "localhost");
  ini.WriteString("BANCO_DADOS", "PATH", databaseSetting);
  ini.WriteString("BANCO_DADOS", "CAMINHO", databaseSetting);
  ini.WriteString("BANCO_DADOS", "USERBD", "SYSDBA");
  ini.WriteString("BANCO_DADOS", "EMPRESA", "1");
  ini.WriteInteger("CONFIG", "EMPRESALOGADA", 0);
  ini.WriteString("CONFIG", "USER", "ADMIN");
  ini.UpdateFile();
}
