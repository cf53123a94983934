#include "core/startup/uStartup.h"

#include "core/persistence/uFDConnectionServer.h"
#include "core/startup/uMorvConfig.h"
#include "core/startup/uSchema.h"

#include "core/demo/uDemo.h"
#include "core/demo/uHomologacaoLocal.h"

#include "fiscal/nfse/core/REVuNFSeXConversao.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"

namespace {

const char* const kBancoInicial = "dados\\QUELVAR.FDB";

} // namespace

bool TApplication::TrySetStyle(const std::string& name)
{
  if (!OnSetStyle || !OnSetStyle(name)) return false;
  Style = name;
  return true;
}

TStartup::TStartup(TStartupSetup setup) : m_setup(std::move(setup))
{
  if (!m_setup.Mensagem) throw Exception("TStartup: no message dialog given");
}

TStartup::~TStartup()
{
  // The reverse of the creation order; the configuration module goes before the connection it uses.
  DMConfig.reset();
  DMPSP.reset();
  frmMaster.reset();
  dmPAF.reset();
  dmConsultas.reset();
  frmLogin.reset();
  dmMDFe.reset();
  dmDataSets.reset();
  dmCadastros.reset();
  dmConnection.reset();
}

void TStartup::Run()
{
  Application.Initialize();
  Application.MainFormOnTaskbar = true;
  m_passos.push_back("Application.Initialize");
  Application.TrySetStyle("Silver");
  m_passos.push_back("Application.Style");
  Application.Title = "Quelvar";
  m_passos.push_back("Application.Title");

  TdmConnectionSetup cs;
  cs.Mensagem = m_setup.Mensagem;
  cs.Secret = m_setup.Secret;
  cs.OnTerminate = [this] { Application.Terminate(); };
  cs.OnEscolhePerfil = m_setup.OnEscolhePerfil;
  dmConnection = std::make_unique<TdmConnection>(std::move(cs));
  m_passos.push_back("dmConnection");
  dmConnection->DataModuleCreate();

  dmCadastros = m_setup.CriaCadastros ? m_setup.CriaCadastros(*this)
                                      : std::make_unique<TPlaceholderModule>("dmCadastros");
  m_passos.push_back("dmCadastros");
  dmDataSets = std::make_unique<TdmDataSets>();
  m_passos.push_back("dmDataSets");
  dmMDFe = std::make_unique<TdmMDFe>();
  m_passos.push_back("dmMDFe");
  frmLogin = m_setup.CriaLogin ? m_setup.CriaLogin(*this) : std::make_unique<TPlaceholderForm>("frmLogin");
  m_passos.push_back("frmLogin");
  dmConsultas = std::make_unique<TdmConsultas>();
  m_passos.push_back("dmConsultas");
  dmPAF = std::make_unique<TdmPAF>();
  m_passos.push_back("dmPAF");
  frmMaster = m_setup.CriaMaster ? m_setup.CriaMaster(*this) : std::make_unique<TPlaceholderForm>("frmMaster");
  m_passos.push_back("frmMaster");
  DMPSP = std::make_unique<TDMPSP>();
  m_passos.push_back("DMPSP");
}

TDMConfig& TStartup::CriaDMConfig()
{
  if (!dmConnection) throw Exception("CriaDMConfig: the program has not started");
  if (!DMConfig) {
    DMConfig = std::make_unique<TDMConfig>(*dmConnection);
    dmConnection->SetDMConfig(DMConfig.get());
    m_passos.push_back("DMConfig");
    DMConfig->DataModuleCreate();
  }
  return *DMConfig;
}

TDMPSP& TStartup::CriaDMPSP()
{
  if (!DMPSP) {
    DMPSP = std::make_unique<TDMPSP>();
    m_passos.push_back("DMPSP");
  }
  return *DMPSP;
}

TPrimeiroInicio PreparaPrimeiroInicio(const IConfigSecret& secret)
{
  TPrimeiroInicio r;
  r.IniPath = MorvConfigPath();
  if (!FileExists(r.IniPath)) {
    CriaMorvConfigInicial(r.IniPath, kBancoInicial);
    r.IniCriado = true;
  }
  TMemIniFile ini(r.IniPath);
  if (r.IniCriado) {
    // The folders the demonstration reads the IBGE tables and the central bank's country table
    // from, written so that they can be changed.
    ini.WriteString("DADOS_PUBLICOS", "IBGE", PastaIBGE(ini));
    ini.WriteString("DADOS_PUBLICOS", "BACEN", nfse::PastaTabelasReferencia(&ini));
    ini.UpdateFile();
  }
  TPerfilConfig p = LePerfil(ini, 0, secret);
  db::TConnectionParams params = ParametrosConexao(p.PATH, p.USERBD, p.PASSBD);
  if (params.Server.empty() && !params.Database.empty()) {
    r.BancoPath = params.Database;
    if (!FileExists(params.Database)) {
      ForceDirectories(ExtractFilePath(params.Database));
      TSchema::CreateDatabase(params, true);
      r.BancoCriado = true;
      db::Connection connection(params);
      // The NFC-e's CSC is a secret: it is stored with this computer's key, as the models register
      // stores a typed one.
      GravaCSCDemonstracao(connection, secret);
      // The first log-in gives the company the first profile's name and e-mail with its CNPJ: a
      // new settings file carries the demonstration company's own, so that it keeps them.
      if (r.IniCriado) {
        db::Query q(connection);
        q.SQL("SELECT RAZAOSOCIAL, EMAIL FROM EMPRESA WHERE CODIGO = 1");
        q.Open();
        if (!q.Eof()) {
          ini.WriteString(SecaoPerfil(0), "NOMERAZAO", q.FieldByName("RAZAOSOCIAL").AsString());
          ini.WriteString(SecaoPerfil(0), "EMAIL", q.FieldByName("EMAIL").AsString());
          ini.UpdateFile();
        }
      }
      // Without the IBGE tables the demonstration still opens, with the company's city alone.
      try {
        CarregaEstadosMunicipios(connection, PastaIBGE(ini));
      } catch (const Exception& e) {
        r.AvisoIBGE = e.Message();
      }
      // The demonstration issues at the local homologation authority (a settings file of the
      // user's own that never pointed there is left alone); without it, it still opens and
      // records, and the documents wait to be sent.
      if (r.IniCriado || ini.SectionExists("HOMOLOGACAO_LOCAL")) {
        try {
          PreparaHomologacaoLocal(ini, connection, secret, PastaSchemasPublicos(ini));
        } catch (const std::exception& e) {
          r.AvisoHomologacao = e.what();
        }
      }
    }
  }
  return r;
}

std::vector<std::string> AtualizaBancoPerfil(int perfil, const IConfigSecret& secret)
{
  TMemIniFile ini(MorvConfigPath());
  TPerfilConfig p = LePerfil(ini, perfil, secret);
  db::Connection connection(ParametrosConexao(p.PATH, p.USERBD, p.PASSBD));
  connection.Connect();
  std::vector<std::string> aplicados = TSchema(connection).Upgrade();
  ReparaCopiasInterrompidas(connection);
  return aplicados;
}
