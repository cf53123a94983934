#include "core/startup/uMorvConfig.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using startup_test::TReversingSecret;
using startup_test::TTempExeDir;

namespace {

struct TKeyCase {
  const char* what;
  const char* ini;  // the file's text; nullptr = no file at all
  std::function<std::string(const TConfigTerminal&)> get;
  std::string expected;
};

std::string Int(int v) { return std::to_string(v); }

TEST(MorvConfig, TerminalKeysTakeTheirDefaultsWhenMissingEmptyOrOdd)
{
  auto empresaLogada = [](const TConfigTerminal& c) { return Int(c.EMPRESALOGADA); };
  auto user = [](const TConfigTerminal& c) { return c.USER; };
  auto comunicador = [](const TConfigTerminal& c) { return Int(c.Comunicador); };
  auto focus = [](const TConfigTerminal& c) { return Int(c.FORCA_FOCUS); };
  auto focusTef = [](const TConfigTerminal& c) { return Int(c.FORCA_FOCUS_TEF); };
  auto letra = [](const TConfigTerminal& c) { return c.LetraMapea; };
  auto minimiza = [](const TConfigTerminal& c) { return Int(c.MINIMIZATELACOMITENS); };
  auto local = [](const TConfigTerminal& c) { return Int(c.IDLOCALESTOQUE); };
  auto timeout = [](const TConfigTerminal& c) { return c.TESTA_TIMEOUT; };
  auto backup = [](const TConfigTerminal& c) { return Int(c.FAZBACKUPDB); };
  auto pathBackup = [](const TConfigTerminal& c) { return c.PATHBACKUP; };
  auto autoStart = [](const TConfigTerminal& c) { return Int(c.AutoStart); };

  TTempExeDir exe;
  const std::string backupDefault = exe.Dir() + "/BACKUP";
  const TKeyCase cases[] = {
      {"no file: EMPRESALOGADA", nullptr, empresaLogada, "0"},
      {"no file: USER", nullptr, user, "ADMIN"},
      {"no file: Comunicador", nullptr, comunicador, "0"},
      {"no file: FORCA_FOCUS", nullptr, focus, "0"},
      {"no file: FORCA_FOCUS_TEF is on", nullptr, focusTef, "1"},
      {"no file: LetraMapea", nullptr, letra, "c:"},
      {"no file: MINIMIZATELACOMITENS", nullptr, minimiza, "0"},
      {"no file: IDLOCALESTOQUE", nullptr, local, "0"},
      {"no file: TESTA_TIMEOUT", nullptr, timeout, "0"},
      {"no file: FAZBACKUPDB", nullptr, backup, "0"},
      {"no file: PATHBACKUP beside the executable", nullptr, pathBackup, backupDefault},
      {"no file: AutoStart", nullptr, autoStart, "0"},
      {"section without the keys", "[CONFIG]\nOUTRA=1\n", focusTef, "1"},
      {"empty integer gives its default", "[CONFIG]\nFORCA_FOCUS_TEF=\n", focusTef, "1"},
      {"empty EMPRESALOGADA", "[CONFIG]\nEMPRESALOGADA=\n", empresaLogada, "0"},
      {"empty text is kept empty", "[CONFIG]\nLetraMapea=\n", letra, ""},
      {"empty USER is kept empty", "[CONFIG]\nUSER=\n", user, ""},
      {"text in an integer key", "[CONFIG]\nEMPRESALOGADA=abc\n", empresaLogada, "0"},
      {"text in an integer key with default 1", "[CONFIG]\nFORCA_FOCUS_TEF=sim\n", focusTef, "1"},
      {"blanks around a number", "[CONFIG]\nEMPRESALOGADA=  7  \n", empresaLogada, "7"},
      {"hexadecimal as the run-time reads it", "[CONFIG]\nEMPRESALOGADA=$A\n", empresaLogada, "10"},
      {"negative number", "[CONFIG]\nIDLOCALESTOQUE=-3\n", local, "-3"},
      {"number too large", "[CONFIG]\nIDLOCALESTOQUE=99999999999\n", local, "0"},
      {"names ignore case", "[config]\nempresalogada=3\nforca_focus_tef=0\n", empresaLogada, "3"},
      {"names ignore case, second key", "[config]\nempresalogada=3\nforca_focus_tef=0\n", focusTef, "0"},
      {"first of duplicated keys wins", "[CONFIG]\nUSER=JOAO\nUSER=MARIA\n", user, "JOAO"},
      {"Boolean 2 is on", "[BACKUP]\nFAZBACKUPDB=2\n", backup, "1"},
      {"Boolean True is not a number", "[BACKUP]\nFAZBACKUPDB=True\n", backup, "0"},
      {"Boolean 0 is off", "[BACKUP]\nFAZBACKUPDB=0\n", backup, "0"},
      {"PATHBACKUP as written", "[BACKUP]\nPATHBACKUP=D:\\COPIAS\n", pathBackup, "D:\\COPIAS"},
      {"quoted value loses its quotes", "[CONFIG]\nTESTA_TIMEOUT=\"1\"\n", timeout, "1"},
      {"AutoStart in its section", "[SINCRONIZACAO]\nAutoStart=1\n", autoStart, "1"},
  };
  for (const TKeyCase& c : cases) {
    DeleteFile(exe.Ini());
    if (c.ini) exe.WriteIni(c.ini);
    TMemIniFile ini(exe.Ini());
    EXPECT_EQ(c.get(LeConfigTerminal(ini)), c.expected) << c.what << "\n" << (c.ini ? c.ini : "(no file)");
  }
}

TEST(MorvConfig, ProfileKeysTakeTheirDefaults)
{
  TTempExeDir exe;
  exe.WriteIni("[BANCO_DADOS]\nIP=localhost\n"
               "[BANCO_DADOS1]\nEMPRESA=abc\nCNPJEmpresa=11222333000181\nDATAHORAUPDATE=31/02/2024 10:00:00\n"
               "[BANCO_DADOS2]\nEMPRESA= 12 \nDATAHORAUPDATE=25/12/2023 10:30:00\nULTIMOIDNF=x\nULTIMOIDPESSOA=40\n"
               "SERVIDOR_IP=10.0.0.5\nSERVIDOR_PASSBD=segredo\n");
  TMemIniFile ini(exe.Ini());
  TPlainConfigSecret plain;

  TPerfilConfig p0 = LePerfil(ini, 0, plain);
  EXPECT_EQ(p0.EMPRESA, "");
  EXPECT_EQ(p0.IDEmpresa, 0);
  EXPECT_EQ(p0.PATH, "");
  EXPECT_EQ(p0.USERBD, "");
  EXPECT_EQ(p0.CNPJEmpresa, "00000000000000");
  EXPECT_EQ(p0.NOMERAZAO, "EMPRESA PADRAO");
  EXPECT_EQ(p0.EMAIL, "EMAIL NAO CONFIGURADO");
  EXPECT_EQ(p0.DATAHORAUPDATE.Value(), 0.0);

  // Text that is not a number is company 0; the identity keys belong to profile 0 only; a date that
  // does not exist is 0.
  TPerfilConfig p1 = LePerfil(ini, 1, plain);
  EXPECT_EQ(p1.EMPRESA, "abc");
  EXPECT_EQ(p1.IDEmpresa, 0);
  EXPECT_EQ(p1.CNPJEmpresa, "00000000000000");
  EXPECT_EQ(p1.DATAHORAUPDATE.Value(), 0.0);

  TPerfilConfig p2 = LePerfil(ini, 2, plain);
  EXPECT_EQ(p2.IDEmpresa, 12);
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", p2.DATAHORAUPDATE), "25/12/2023 10:30:00");
  EXPECT_EQ(p2.ULTIMOIDNF, 0);
  EXPECT_EQ(p2.ULTIMOIDPESSOA, 40);
  EXPECT_EQ(p2.ULTIMOIDPRODUTOS, 0);
  EXPECT_EQ(p2.SERVIDOR_IP, "10.0.0.5");
  EXPECT_EQ(p2.SERVIDOR_PASSBD, "segredo");

  // A profile that is not in the file reads as empty.
  TPerfilConfig p999 = LePerfil(ini, 999, plain);
  EXPECT_EQ(p999.IP, "");
  EXPECT_EQ(SecaoPerfil(0), "BANCO_DADOS");
  EXPECT_EQ(SecaoPerfil(7), "BANCO_DADOS7");
  EXPECT_EQ(SecaoPerfil(999), "BANCO_DADOS999");
}

TEST(MorvConfig, ProfileListHoldsProfilesWithAnIpInNumberOrder)
{
  TTempExeDir exe;
  exe.WriteIni("[BANCO_DADOS10]\nIP=10.0.0.1\nEMPRESA=FILIAL DEZ\n"
               "[BANCO_DADOS]\nIP=localhost\nEMPRESA=MATRIZ\n"
               "[BANCO_DADOS1]\nPATH=sem-ip.fdb\nEMPRESA=SEM IP\n"
               "[BANCO_DADOS2]\nIP=\nEMPRESA=IP VAZIO\n"
               "[BANCO_DADOS5]\nIP=servidor\n"
               "[banco_dados999]\nip=ultimo\nempresa=ULTIMA\n"
               "[BANCO_DADOS1000]\nIP=fora\n");
  TMemIniFile ini(exe.Ini());
  std::vector<TPerfilBanco> perfis = ListaPerfis(ini);
  ASSERT_EQ(perfis.size(), 4u);
  const std::pair<int, const char*> expected[] = {
      {0, "Empresa: MATRIZ"}, {5, "Empresa: EMPRESA PRINCIPAL"}, {10, "Empresa: FILIAL DEZ"}, {999, "Empresa: ULTIMA"}};
  for (size_t i = 0; i < perfis.size(); ++i) {
    EXPECT_EQ(perfis[i].Numero, expected[i].first) << i;
    EXPECT_EQ(perfis[i].Legenda, expected[i].second) << i;
  }

  DeleteFile(exe.Ini());
  TMemIniFile none(exe.Ini());
  EXPECT_TRUE(ListaPerfis(none).empty());
}

struct TPathCase {
  const char* path;
  const char* server;
  int port;
  std::string database;
};

TEST(MorvConfig, ConnectionStringsOfAProfile)
{
  TTempExeDir exe;
  SetDriveRoot("/mnt");
  const TPathCase cases[] = {
      {"dados\\QUELVAR.FDB", "", 0, exe.Dir() + "/dados/QUELVAR.FDB"},
      {"C:\\Dados\\X.FDB", "", 0, "/mnt/c/Dados/X.FDB"},
      {"localhost:C:\\Dados\\X.FDB", "", 0, "/mnt/c/Dados/X.FDB"},
      {"LOCALHOST:/srv/x.fdb", "", 0, "/srv/x.fdb"},
      {"/srv/base.fdb", "", 0, "/srv/base.fdb"},
      {"  /srv/base.fdb  ", "", 0, "/srv/base.fdb"},
      {"192.168.0.10:C:\\Dados\\X.FDB", "192.168.0.10", 0, "C:\\Dados\\X.FDB"},
      {"servidor/3051:/srv/x.fdb", "servidor", 3051, "/srv/x.fdb"},
      {"localhost/3051:/srv/x.fdb", "localhost", 3051, "/srv/x.fdb"},
      {"127.0.0.1:/srv/x.fdb", "127.0.0.1", 0, "/srv/x.fdb"},
      {"\\\\servidor\\dados\\x.fdb", "", 0, "//servidor/dados/x.fdb"},
      {"", "", 0, ""},
  };
  for (const TPathCase& c : cases) {
    db::TConnectionParams p = ParametrosConexao(c.path, "", "");
    EXPECT_EQ(p.Server, c.server) << c.path;
    EXPECT_EQ(p.Port, c.port) << c.path;
    EXPECT_EQ(p.Database, c.database) << c.path;
    EXPECT_EQ(p.User_Name, "SYSDBA") << c.path;
  }
  db::TConnectionParams withUser = ParametrosConexao("/srv/x.fdb", "CAIXA", "123");
  EXPECT_EQ(withUser.User_Name, "CAIXA");
  EXPECT_EQ(withUser.Password, "123");

  TDataBase banco;
  banco.Server = "10.1.1.1";
  banco.Database = "/srv/central.fdb";
  EXPECT_EQ(ParametrosConexao(banco).Server, "10.1.1.1");
  banco.Server = "";
  EXPECT_EQ(ParametrosConexao(banco).Database, "/srv/central.fdb");
}

TEST(MorvConfig, PlainPasswordsAreReadAndProtectedAtTheNextSave)
{
  TTempExeDir exe;
  TReversingSecret secret;
  exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPASSBD=masterkey\nSERVIDOR_PASSBD=" + secret.Protect("central") +
               "\n[BANCO_DADOS3]\nPASSBD=\nSERVIDOR_PASSBD=srv3\n[BANCO_PDV]\nPASSBD=pdv\n[MAPEA]\nSENHA=rede\n"
               "[OUTRA]\nPASSBD=fica\n[CEP]\nCHAVEACESSO=k1\nPROXYHOST=proxy\n[CNPJ]\nUSUARIO=tok\n");
  {
    TMemIniFile ini(exe.Ini());
    // A hand-written value and a protected one both read as plain text.
    EXPECT_EQ(LePerfil(ini, 0, secret).PASSBD, "masterkey");
    EXPECT_EQ(LePerfil(ini, 0, secret).SERVIDOR_PASSBD, "central");
    EXPECT_EQ(LeBancoPDV(ini, secret).PASSBD, "pdv");
    EXPECT_EQ(LeMapea(ini, secret).SENHA, "rede");
    EXPECT_EQ(ProtegeSenhas(ini, secret), 6);
    ini.UpdateFile();
  }
  TMemIniFile ini(exe.Ini());
  const std::tuple<const char*, const char*, std::string> stored[] = {
      {"BANCO_DADOS", "PASSBD", secret.Protect("masterkey")},
      {"BANCO_DADOS", "SERVIDOR_PASSBD", secret.Protect("central")},
      {"BANCO_DADOS3", "PASSBD", ""},
      {"BANCO_DADOS3", "SERVIDOR_PASSBD", secret.Protect("srv3")},
      {"BANCO_PDV", "PASSBD", secret.Protect("pdv")},
      {"MAPEA", "SENHA", secret.Protect("rede")},
      {"OUTRA", "PASSBD", "fica"},
      {"CEP", "CHAVEACESSO", secret.Protect("k1")},
      {"CEP", "PROXYHOST", "proxy"},
      {"CNPJ", "USUARIO", secret.Protect("tok")},
  };
  for (const auto& [section, key, value] : stored)
    EXPECT_EQ(ini.ReadString(section, key, "?"), value) << section << "/" << key;
  EXPECT_EQ(LePerfil(ini, 0, secret).PASSBD, "masterkey");
  EXPECT_EQ(ProtegeSenhas(ini, secret), 0);

  // The pass-through store leaves every value as written.
  TPlainConfigSecret plain;
  exe.WriteIni("[BANCO_DADOS]\nPASSBD=masterkey\n");
  TMemIniFile again(exe.Ini());
  EXPECT_EQ(ProtegeSenhas(again, plain), 0);
  EXPECT_EQ(LePerfil(again, 0, plain).PASSBD, "masterkey");
}

} // namespace
