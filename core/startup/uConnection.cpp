#include "core/startup/uConnection.h"

#include "core/startup/uDMConfig.h"
#include "core/startup/uMultiBase.h"

#include "core/lookups/REVuConsultasConfig.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/print/REVuBoletoFCFR.h"

#include "platform/db/DatabaseError.h"
#include "platform/report/ReportServiceImpl.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

namespace {

const char* const kCaptionOps = "OPS, ALGO DEU ERRADO!";

bool Contains(const std::string& text, const char* part)
{
  return text.find(part) != std::string::npos;
}

// The section of a profile given as decimal text; "" when the text is not a profile number.
std::string SecaoPerfilTexto(const std::string& perfil, int* numero)
{
  int n = StrToIntDef(Trim(perfil), -1);
  if (n < 0 || n > PerfilMaximo) return {};
  if (numero) *numero = n;
  return SecaoPerfil(n);
}

void PreencheBancoAtual(TDataBase& banco, const TPerfilConfig& p)
{
  banco.DriverID = "FB";
  banco.User_Name = p.USERBD;
  banco.Password = p.PASSBD;
  banco.CharacterSet = "ISO8859_1";
  banco.Database = p.CAMINHO;
  banco.IDEmpresa = p.IDEmpresa;
  banco.Server = p.IP;
  banco.Protocolo = "TCPIP";
}

int VersaoSistema(db::Query& q)
{
  q.SQL("SELECT CAST((TRIM(S.VERSAO) || TRIM(S.VERSAO_CONSULTA) || TRIM(S.VERSAO_BANCO))AS INTEGER) AS VERSAO "
        "FROM SISTEMA S");
  q.Open();
  if (q.Eof()) {
    q.Close();
    throw db::EDatabaseError("A tabela SISTEMA do banco " + db::ConnectionString(q.GetConnection().Params()) +
                             " não tem a linha da versão");
  }
  int v = q.FieldByName("VERSAO").AsInteger();
  q.Close();
  return v;
}

} // namespace

bool ErroDeConexaoPerdida(const std::exception& e)
{
  if (dynamic_cast<const db::EConnectionLost*>(&e)) return true;
  return Contains(UpperCase(e.what()), "UNABLE TO COMPLETE NETWORK REQUEST TO HOST");
}

TdmConnection::TdmConnection(TdmConnectionSetup setup)
    : FDTransaction1(FDConnection1, db::TIsolation::DirtyRead),
      FDTransectionPDV(FDConnectionPDV, db::TIsolation::DirtyRead),
      FDPhysFBDriverLink1{"FDPhysFBDriverLink1", "Firebird driver link", {}},
      fdqBusca(FDConnection1, &FDTransaction1),
      fdqBusca2(FDConnection1, &FDTransaction1),
      fdqUpdate(FDConnection1, &FDTransaction1),
      fdqXML(FDConnection1, &FDTransaction1),
      fdqSINC(FDConnection1, &FDTransaction1),
      fdqEnvia(FDConnectionPDV, &FDTransectionPDV),
      fdqEmpresa(FDConnection1, &FDTransaction1),
      SQLTimeOut(FDConnection1, &FDTransaction1),
      AAC{"AAC", "PAF-ECF auxiliary file", {}},
      BLOCOX{"BLOCOX", "Bloco X web service", {}},
      ECF{"ECF", "fiscal printer", {}},
      ECFVIRTUAL{"ECFVIRTUAL", "NFC-e software printer", {{"Colunas", "48"}}},
      LCB{"LCB",
          "serial barcode reader",
          {{"Porta", "COM1"}, {"Sufixo", "#13"}, {"UsarFila", "1"}, {"FilaMaxItens", "100"}, {"Intervalo", "300"}}},
      m_mensagem(setup.Mensagem),
      m_secret(setup.Secret ? setup.Secret : &m_defaultSecret),
      m_onTerminate(std::move(setup.OnTerminate)),
      m_onEscolhePerfil(std::move(setup.OnEscolhePerfil))
{
  if (!m_mensagem) throw Exception("TdmConnection: no message dialog given");
  ServicoBoleto = std::make_unique<report::TReportService>();
  BOLETO = std::make_unique<TREVuBoleto>();
  FRBOLETO = std::make_unique<TREVuBoletoFCFR>(*ServicoBoleto);
  BOLETO->SetREVuBoletoFC(FRBOLETO.get());
  REVuCEP1.SetWebService(TREVuCEPWebService::wsViaCep);
  REVuCEP1.PesquisarIBGE = true;
  REVuCEP1.ProxyPort = "8080";
  fdqEmpresa.SQL("SELECT * FROM EMPRESA WHERE CODIGO = :PARAM");
  SQLTimeOut.SQL("select * from empresa");
}

TdmConnection::~TdmConnection()
{
  if (BOLETO) BOLETO->SetREVuBoletoFC(nullptr);
}

void TdmConnection::ConfiguraREVuCEP1()
{
  // A secret this machine cannot open leaves the lookup without it; the rest of the start goes on.
  try {
    LerConfigCEP(*configini, [this](const std::string& s) { return m_secret->Reveal(s); }, REVuCEP1);
  } catch (const std::exception& e) {
    m_mensagem->GravaLog("CEP", "Configuração da consulta de CEP não lida", e.what());
  }
}

void TdmConnection::DataModuleCreate()
{
  try {
    configini = std::make_unique<TMemIniFile>(MorvConfigPath());
    ConfiguraREVuCEP1();

    // The client library beside the executable (fbclient.dll, or 64\fbclient.dll) has no meaning
    // here: the program uses the system's Firebird client.
    FDPhysFBDriverLink1.Settings["VendorLib"] = "libfbclient.so.2";
    m_mensagem->GravaLog("FIREBIRD", "Cliente do Firebird: a biblioteca do sistema (libfbclient.so.2)",
                         "fbclient.dll ao lado do executável não se aplica");

    ConectaBanco(0);

    TConfigTerminal t = LeConfigTerminal(*configini);
    Comunicador = t.Comunicador == 1;
    MorvParametros.ForcaFocus = t.FORCA_FOCUS == 1;
    MorvParametros.ForcaFocusTEF = t.FORCA_FOCUS_TEF == 1;
    DirRel = t.LetraMapea;
    MinimizaTelaComItens = t.MINIMIZATELACOMITENS != 0;
    if (DirRel.empty()) DirRel = ExecutableDir();

    auto gridFile = [](const char* name) {
      std::string path = ResolvePath(name);
      return FileExists(path) ? path : std::string();
    };
    MorvParametros.GridItensDAV = gridFile("DAV.XML");
    MorvParametros.GridItensNFSP = gridFile("NFSP.XML");
    MorvParametros.GridItensNFET = gridFile("NFET.XML");
    MorvParametros.GridItensPDV = gridFile("PDV.XML");

    // The first statement of the module opens the connection; without a database the rest is skipped.
    AbreConexao();
    MapeiaUnidadeRede();
    PerguntaRel.Ativo = false;
    PerguntaRel.AtivoDireto = true;
    VERSAO_PRODUCAO = true;
  } catch (const std::exception& e) {
    m_mensagem->GravaLog("INICIALIZAÇÃO", "Falha ao criar o módulo de conexão", e.what());
  } catch (...) {
    m_mensagem->GravaLog("INICIALIZAÇÃO", "Falha ao criar o módulo de conexão", "");
  }
}

void TdmConnection::ConectaBanco(int Perfil)
{
  try {
    TMemIniFile ini(MorvConfigPath());
    TPerfilConfig p = LePerfil(ini, Perfil, *m_secret);

    FDConnection1.Disconnect();
    FDConnection1.Params() = ParametrosConexao(p.PATH, p.USERBD, p.PASSBD);
    PreencheBancoAtual(BancoAtual, p);

    TBancoPDVConfig pdv;
    try {
      pdv = LeBancoPDV(ini, *m_secret);
      if (!pdv.PATH.empty()) {
        // The terminal works on its checkout base; the profile's base becomes the second connection.
        FDConnectionPDV.Disconnect();
        FDConnection1.Params() = ParametrosConexao(pdv.PATH, pdv.USERBD, pdv.PASSBD);
        FDConnectionPDV.Params() = ParametrosConexao(p.PATH, p.USERBD, p.PASSBD);
      }
    } catch (const std::exception& e) {
      m_mensagem->GravaLog("BANCO_PDV", "Falha ao configurar o banco do PDV", e.what());
    }

    Empresa = p.IDEmpresa;
    MorvParametros.Empresa = Empresa;
    // Documents only in the profile's base come over, the master tables go back (when it answers).
    if (!pdv.PATH.empty()) SincronizaMultiBase(*this);

    // APP.BAT beside the executable is a Windows script: it is never run here.
    if (FileExists(ResolvePath("APP.BAT")))
      m_mensagem->GravaLog("APP.BAT", "APP.BAT encontrado e não executado", "scripts do Windows não se aplicam");

    MapeiaUnidadeRede();
  } catch (const std::exception& e) {
    m_mensagem->MostraMensagem(eMSG::ERR_OTHER, "Erro ao acessar o banco de dados. Falta o cadastro!", "", e.what());
  }
}

bool TdmConnection::GravaIni(const std::function<void(TMemIniFile&)>& change)
{
  const std::string path = MorvConfigPath();
  if (!FileExists(path)) return false;
  TMemIniFile ini(path);
  change(ini);
  ProtegeSenhas(ini, *m_secret);
  ini.UpdateFile();
  return true;
}

bool TdmConnection::TrocaBanco(int Perfil, const std::string& Usuario)
{
  ConectaBanco(Perfil);
  return GravaIni([&](TMemIniFile& ini) {
    ini.WriteInteger("CONFIG", "EMPRESALOGADA", Perfil);
    ini.WriteString("CONFIG", "USER", Usuario);
  });
}

bool TdmConnection::CarregaBancoServidor(const std::string& Perfil)
{
  const std::string path = MorvConfigPath();
  if (!FileExists(path)) return false;
  int numero = 0;
  if (SecaoPerfilTexto(Perfil, &numero).empty()) return false;
  TMemIniFile ini(path);
  TPerfilConfig p = LePerfil(ini, numero, *m_secret);
  if (BancoAtual.Database.empty()) PreencheBancoAtual(BancoAtual, p);
  BancoServidor.DriverID = "FB";
  BancoServidor.User_Name = p.SERVIDOR_USERBD;
  BancoServidor.Password = p.SERVIDOR_PASSBD;
  BancoServidor.CharacterSet = "ISO8859_1";
  BancoServidor.Database = p.SERVIDOR_CAMINHO;
  BancoServidor.IDEmpresa = p.IDEmpresa;
  BancoServidor.Server = p.SERVIDOR_IP;
  BancoServidor.Protocolo = "TCPIP";
  BancoServidor.DATAHORAUPDATE = p.DATAHORAUPDATE;
  BancoServidor.ULTIMOIDPESSOA = p.ULTIMOIDPESSOA;
  BancoServidor.ULTIMOIDPRODUTOS = p.ULTIMOIDPRODUTOS;
  BancoServidor.ULTIMOIDNF = p.ULTIMOIDNF;
  return !p.SERVIDOR_IP.empty();
}

void TdmConnection::GravaUltimoID(const std::string& perfil, const char* key, int id)
{
  const std::string section = SecaoPerfilTexto(perfil, nullptr);
  if (!section.empty()) GravaIni([&](TMemIniFile& ini) { ini.WriteInteger(section, key, id); });
}

void TdmConnection::GravaUltimoIDPessoa(const std::string& Perfil, int id)
{
  GravaUltimoID(Perfil, "ULTIMOIDPESSOA", id);
  BancoServidor.ULTIMOIDPESSOA = id;
}

void TdmConnection::GravaUltimoIDProdutos(const std::string& Perfil, int id)
{
  GravaUltimoID(Perfil, "ULTIMOIDPRODUTOS", id);
  BancoServidor.ULTIMOIDPRODUTOS = id;
}

void TdmConnection::GravaUltimoIDNF(const std::string& Perfil, int id)
{
  GravaUltimoID(Perfil, "ULTIMOIDNF", id);
  BancoServidor.ULTIMOIDNF = id;
}

bool TdmConnection::TestaConexaoServidor()
{
  try {
    db::Connection server(ParametrosConexao(BancoServidor));
    server.Connect();
    return true;
  } catch (...) {
    return false;
  }
}

bool TdmConnection::ComparaVersaoBancos()
{
  db::Connection server(ParametrosConexao(BancoServidor));
  server.Connect();
  db::Query qs(server);
  int versaoServidor = VersaoSistema(qs);
  AbreConexao();
  db::Query ql(FDConnection1, &FDTransaction1);
  int versaoLocal = VersaoSistema(ql);
  return versaoServidor == versaoLocal;
}

bool TdmConnection::MapeiaUnidadeRede()
{
  const std::string path = MorvConfigPath();
  if (!FileExists(path)) return false;
  TMemIniFile ini(path);
  const std::string servidor = ini.ReadString("MAPEA", "SERVIDOR", "");
  if (servidor.empty()) return false;
  // Network drives have no meaning here; the folder is reached through its mounted path instead.
  m_mensagem->GravaLog("MAPEA",
                       "Mapeamento de unidade de rede não realizado: " + ini.ReadString("MAPEA", "UNIDADE", "") +
                           " -> " + servidor,
                       "unidades de rede do Windows não se aplicam");
  return false;
}

bool TdmConnection::TrataErroConexao(const std::string& texto)
{
  const std::string upper = UpperCase(texto);
  if (Contains(upper, "ACCESS VIOLATION") || Contains(upper, "NOT IN EDIT") ||
      Contains(upper, "UNABLE TO COMPLETE NETWORK REQUEST TO HOST")) {
    m_mensagem->MostraMensagem(
        eMSG::MSG_WAR, "Para garantir a integridade dos dados, o sistema será encerrado. Por favor, execute-o novamente!",
        kCaptionOps, texto);
    return true;
  }
  if (!Contains(upper, "[FIREDAC][PHYS][FB]")) {
    m_mensagem->MostraMensagem(eMSG::MSG_ERR,
                               "Houve uma falha com a conexão de banco de dados. O Sistema será encerrado para "
                               "garantir a integridado dos dados.",
                               "", texto);
    return true;
  }
  return false;
}

TDateTime TdmConnection::DataHoraServidor()
{
  try {
    if (m_dmConfig && m_dmConfig->fdqConfig.Active() && !m_dmConfig->fdqConfig.IsEmpty()) {
      db::TClientField* f = m_dmConfig->fdqConfig.FindField("G_DATASERVIDOR");
      if (f && !f->IsNull() && f->AsInteger() == 1) {
        db::Query q(FDConnection1, FDTransaction1.Active() ? &FDTransaction1 : nullptr);
        q.SQL("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE");
        q.Open();
        if (!q.Eof()) return q.FieldByName("CURRENT_TIMESTAMP").AsDateTime();
      }
    }
  } catch (...) {
    // Any failure falls back to the local clock.
  }
  return Now();
}

void TdmConnection::AbreConexao()
{
  FDConnection1.Connect();
  if (!FDTransaction1.Active()) FDTransaction1.StartTransaction();
}

void TdmConnection::Commit()
{
  FDTransaction1.Commit();
  FDTransaction1AfterCommit();
}

void TdmConnection::FDTransaction1AfterCommit()
{
  if (!FDTransaction1.Active()) FDTransaction1.StartTransaction();
  TrimAppMemorySize();
}

void TdmConnection::FDConnection1AfterCommit()
{
  if (FDTransaction1.Active()) {
    FDTransaction1.Commit();
    FDTransaction1.StartTransaction();
  }
}

void TdmConnection::FDConnection1Error(const std::exception& e)
{
  try {
    if (!dynamic_cast<const db::EDatabaseError*>(&e)) return;
    const std::string texto = e.what();
    if (ErroDeConexaoPerdida(e) && m_onEscolhePerfil) {
      int resposta = m_mensagem->MostraMensagem(
          eMSG::MSG_CONF,
          "A conexão com o banco de dados foi perdida.\r\n\r\nDeseja trabalhar em outro banco de dados? "
          "Respondendo Não, o sistema será encerrado.",
          kCaptionOps, texto);
      if (resposta == MsgSim) {
        if (std::optional<int> perfil = m_onEscolhePerfil()) {
          ConectaBanco(*perfil);
          try {
            AbreConexao();
            return;
          } catch (const std::exception& again) {
            if (!TrataErroConexao(again.what())) return;
          }
        }
      }
      if (m_onTerminate) m_onTerminate();
      return;
    }
    if (TrataErroConexao(texto) && m_onTerminate) m_onTerminate();
  } catch (...) {
    // The handler runs while an error is on its way to the caller: it must not replace it.
  }
}

void TdmConnection::ApplicationEvents1Exception(const std::exception& e)
{
  if (dynamic_cast<const EAbort*>(&e)) return;
  try {
    m_mensagem->MostraMensagem(eMSG::ERR_OTHER, e.what(), kCaptionOps, "Erro não tratado");
  } catch (...) {
  }
}
