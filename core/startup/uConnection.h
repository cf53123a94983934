#pragma once
// The central data module: the working connection of the whole program and its main transaction,
// the settings file, the current database profile and the state the other modules share.

#include "core/startup/uConfigSecret.h"
#include "core/startup/uDataBase.h"
#include "core/startup/uDataModules.h"
#include "core/screens/uMensagemSeam.h"
#include "core/startup/uMorvConfig.h"
#include "core/payments/REVuPAF.h"
#include "core/payments/uTEFTipos.h"

#include "core/lookups/REVuCEP.h"

#include "payments/tef/REVuTEFD.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/IniFile.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TDMConfig;
class TREVuBoleto;
class TREVuBoletoFCFR;
namespace report {
class IReportService;
}

// Parameters of the logged user and terminal.
struct TParametros {
  int Empresa = 0;
  std::string EmpresaUF;
  int TamanhoGrid = 0;
  int UserLiberou = 0;
  int PessoaLiberou = 0;
  bool Consulta = false;
  bool InverteCor = false;
  bool InverteCorCinza = false;
  bool GridBranca = false;
  // Full paths of DAV.XML, NFSP.XML, NFET.XML and PDV.XML beside the executable; empty when absent.
  std::string GridItensDAV;
  std::string GridItensNFSP;
  std::string GridItensNFET;
  std::string GridItensPDV;
  std::string REL_ORCAMENTO_A4, REL_PEDIDO_A4, REL_PREVENDA_A4, REL_COMPRA_A4, REL_OS_A4;
  std::string IMPRESSORA_ORCAMENTO_A4, IMPRESSORA_PEDIDO_A4, IMPRESSORA_PREVENDA_A4, IMPRESSORA_COMPRA_A4,
      IMPRESSORA_OS_A4;
  bool IMPRIMEDIRETO_ORCAMENTO_A4 = false, IMPRIMEDIRETO_PEDIDO_A4 = false, IMPRIMEDIRETO_PREVENDA_A4 = false,
       IMPRIMEDIRETO_COMPRA_A4 = false, IMPRIMEDIRETO_OS_A4 = false;
  std::string REL_ORCAMENTO_CUPOM, REL_PEDIDO_CUPOM, REL_PREVENDA_CUPOM, REL_COMPRA_CUPOM, REL_OS_CUPOM;
  std::string IMPRESSORA_ORCAMENTO_CUPOM, IMPRESSORA_PEDIDO_CUPOM, IMPRESSORA_PREVENDA_CUPOM,
      IMPRESSORA_COMPRA_CUPOM, IMPRESSORA_OS_CUPOM;
  bool IMPRIMEDIRETO_ORCAMENTO_CUPOM = false, IMPRIMEDIRETO_PEDIDO_CUPOM = false,
       IMPRIMEDIRETO_PREVENDA_CUPOM = false, IMPRIMEDIRETO_COMPRA_CUPOM = false, IMPRIMEDIRETO_OS_CUPOM = false;
  bool ForcaFocus = false;
  bool ForcaFocusTEF = false;
};

// Print options of the next report.
struct TPerguntaRel {
  bool Ativo = false;        // print without preview
  std::string Impressora;    // empty = the current printer
  bool AtivoDireto = false;  // skip the print dialog
};

struct TPessoaEmail {
  int IDPessoa = 0;
  std::string email;
};

// What the module needs from the program around it.
struct TdmConnectionSetup {
  IMensagem* Mensagem = nullptr;            // required: where the module's messages go
  // Passwords of the settings file; nullptr = the program's secret store over its default key file.
  const IConfigSecret* Secret = nullptr;
  std::function<void()> OnTerminate;        // asks the application to end
  // Called after a lost connection when the user wants to work on another profile: returns the
  // profile chosen, or nothing to end the program. Unset: the program ends.
  std::function<std::optional<int>()> OnEscolhePerfil;
};

class TdmConnection {
public:
  // Builds the components (nothing connects yet). Throws Exception when setup.Mensagem is missing.
  explicit TdmConnection(TdmConnectionSetup setup);
  ~TdmConnection();
  TdmConnection(const TdmConnection&) = delete;
  TdmConnection& operator=(const TdmConnection&) = delete;

  // The creation handler: opens morvconfig.ini, sets the Firebird client, points the working
  // connection at profile 0, reads the terminal flags, finds the grid layout files, opens the
  // connection with the main transaction, and sets the print options. A failing step leaves the later
  // ones undone (so a program without a reachable database still starts); the failure is logged.
  void DataModuleCreate();

  // Points the working connection at profile `Perfil` (0 to PerfilMaximo) and leaves it closed:
  // the profile's PATH, or the checkout base of BANCO_PDV when its PATH is set (the profile's base
  // then goes to FDConnectionPDV, and the two are reconciled by SincronizaMultiBase of uMultiBase.h
  // when it answers). Fills BancoAtual and Empresa. A failure shows ERR_OTHER "Erro ao
  // acessar o banco de dados. Falta o cadastro!" and ends the routine; it never throws.
  void ConectaBanco(int Perfil);
  // ConectaBanco, then records the choice in the file (CONFIG/EMPRESALOGADA and USER) when it
  // exists; passwords still plain are then stored protected. False when the file is missing.
  bool TrocaBanco(int Perfil, const std::string& Usuario);
  // Reads profile `Perfil` (decimal text; "0" is BANCO_DADOS) into BancoServidor, and into BancoAtual
  // when that is still empty. False when the file is missing or the profile has no SERVIDOR_IP.
  bool CarregaBancoServidor(const std::string& Perfil);
  // Write the last id taken from the server base into the profile's section (when the file exists)
  // and always into BancoServidor.
  void GravaUltimoIDPessoa(const std::string& Perfil, int id);
  void GravaUltimoIDProdutos(const std::string& Perfil, int id);
  void GravaUltimoIDNF(const std::string& Perfil, int id);
  // True when a connection to BancoServidor opens; false on any failure.
  bool TestaConexaoServidor();
  // True when the server base and the working base hold the same version (SISTEMA). Throws
  // EDatabaseError when either cannot be read.
  bool ComparaVersaoBancos();
  // Network drives have no meaning here: logs the mapping that section MAPEA asks for and returns
  // false (no mapping made).
  bool MapeiaUnidadeRede();
  // Shows the message for a database error text and returns true when the program must end: texts
  // with "ACCESS VIOLATION", "NOT IN EDIT" or "UNABLE TO COMPLETE NETWORK REQUEST TO HOST" (any case)
  // warn and end; texts without the database's error prefix are failures of the connection and end;
  // ordinary database errors (prefixed: key violations, bad columns) show nothing and return false.
  bool TrataErroConexao(const std::string& texto);
  // The database's CURRENT_TIMESTAMP when the company's G_DATASERVIDOR is 1, else (and on any
  // failure) the local clock.
  TDateTime DataHoraServidor();
  // The PAF-ECF program-file list: reads the developer row (DESENVOLVEDORA) into fdqBusca, makes
  // CaminhoArqPAF (the executable's folder + "PAF_ECF/"), fills N1, N2 ("Palmirent" and the
  // developer's report and version) and the 20 N3 files with the release's digests, writes
  // CaminhoArqPAF + "PAF_N.txt" and shows INF_OK "Gerando MD5! Requisito XI [PAF-ECF]". Throws
  // what the database or the file throws; without a developer row, Exception naming the table.
  void CriaMD5app();
  // N1 from the developer row fdqBusca holds: UF, CNPJ, IE and IM (digits only) and RAZAOSOCIAL.
  void PreencherHeader(TRegistroN1& n1);

  // Working-set trimming has no meaning here: does nothing.
  void LiberaMemoria() noexcept {}
  void TrimAppMemorySize() noexcept {}

  // Connects the working connection (when closed) and starts the main transaction (when not
  // active). Throws EDatabaseError when the base cannot be reached.
  void AbreConexao();
  // Commits the main transaction and starts a new one at once, so it is never left inactive.
  // Throws EDatabaseError when the commit fails (the transaction then stays active).
  void Commit();
  // After a commit of the main transaction: starts it again when it is not active.
  void FDTransaction1AfterCommit();
  // After work committed on the working connection outside the main transaction (applied updates):
  // commits the main transaction when active and starts it again.
  void FDConnection1AfterCommit();
  // The error handler of the working connection: classifies `e`. A lost connection asks whether to
  // work on another profile (OnEscolhePerfil) and otherwise ends the program; other errors go through
  // TrataErroConexao, ending the program when it says so. Never throws.
  void FDConnection1Error(const std::exception& e);
  // Runs `work` on the working connection; a database error goes through FDConnection1Error and is
  // then thrown on to the caller as raised.
  template <class F>
  decltype(auto) Executa(F&& work)
  {
    try {
      return work();
    } catch (const std::exception& e) {
      FDConnection1Error(e);
      throw;
    }
  }
  // The handler of exceptions that reach the program's loop unhandled: shows ERR_OTHER with the
  // exception's text (EAbort stays silent) and logs it. Never throws.
  void ApplicationEvents1Exception(const std::exception& e);

  // The configuration data module whose company row DataHoraServidor reads (set by CriaDMConfig).
  void SetDMConfig(TDMConfig* config) noexcept { m_dmConfig = config; }
  IMensagem& Mensagem() const noexcept { return *m_mensagem; }
  const IConfigSecret& Secret() const noexcept { return *m_secret; }
  // The parameters the working connection opens with (those of the last ConectaBanco).
  const db::TConnectionParams& ParametrosTrabalho() const noexcept { return FDConnection1.Params(); }

  // --- Components ---------------------------------------------------------------------------------
  db::Connection FDConnection1;     // the working connection
  db::Transaction FDTransaction1;   // the main transaction (read committed)
  db::Connection FDConnectionPDV;   // the profile's base while a checkout base is configured
  db::Transaction FDTransectionPDV;
  TComponentHolder FDPhysFBDriverLink1;
  // General-purpose chains: a query on the working connection and the client dataset its rows are
  // copied into (fdqEnvia/cdsEnvia on FDConnectionPDV).
  db::Query fdqBusca;
  db::ClientDataSet cdsBusca;
  db::Query fdqBusca2;
  db::ClientDataSet cdsBusca2;
  db::Query fdqUpdate;
  db::ClientDataSet cdsUpdate;
  db::Query fdqXML;
  db::ClientDataSet cdsXML;
  db::Query fdqSINC;
  db::ClientDataSet cdsSINC;
  db::Query fdqEnvia;
  db::ClientDataSet cdsEnvia;
  db::Query fdqEmpresa; // SELECT * FROM EMPRESA WHERE CODIGO = :PARAM
  db::Query SQLTimeOut; // select * from empresa (keep-alive)
  TComponentHolder AAC, BLOCOX, ECF, ECFVIRTUAL, LCB;
  TREVuPAF PAF;  // the PAF-ECF register files
  // The card-payment component; its events are answered by ConectaEventosTEF (uRotinasTEF.h).
  TREVuTEFD TEF;
  // The boleto component shared by the whole program and its print through the report engine
  // (FRBOLETO is BOLETO's print back end).
  std::unique_ptr<report::IReportService> ServicoBoleto;
  std::unique_ptr<TREVuBoleto> BOLETO;
  std::unique_ptr<TREVuBoletoFCFR> FRBOLETO;
  // The postal-code lookup of the people register and the invoice form: ViaCEP, IBGE codes looked
  // up, no proxy host (port 8080 kept); access data, proxy and hosts from section CEP of the file.
  TREVuCEP REVuCEP1;

  // --- Shared state -------------------------------------------------------------------------------
  std::unique_ptr<TMemIniFile> configini;  // morvconfig.ini, read at creation
  std::string DirRel;
  TParametros MorvParametros;
  TPessoaEmail PessoaEmail;
  bool Comunicador = false;
  bool MinimizaTelaComItens = false;
  std::string CaminhoArqPAF;
  std::string AtivaRelatorio = "A";
  Currency TEFValor;
  tEstadoEcfSimulado estadoSimuladoEcf = tEstadoEcfSimulado::tpsLivre;
  int Empresa = 0;
  bool VERSAO_PRODUCAO = false;
  std::string param_morvanex, param_valor;
  std::string prmRelatorio, prmRelatorioREVU;
  TPerguntaRel PerguntaRel;
  std::string pathBackUp, pathOldDB, pathNewDB, pathDirectoryBackUp;
  bool fCancelado = false;
  bool BloqueiaItem18 = false;
  bool Menor = false;
  int IDECF = 0;
  int IDPessoaEmail = 0;
  bool StandAlone = false;
  std::string PARAM_MD5;
  int IndiceTransacaoTef = 0;
  std::string Var_ListaIDProduto;
  int Var_ListaIDLista = 0;
  TDataBase BancoAtual;    // the current profile's base
  TDataBase BancoServidor; // its server base

private:
  // Section CEP of the settings file into REVuCEP1 (a failure is logged, not raised).
  void ConfiguraREVuCEP1();
  void GravaUltimoID(const std::string& perfil, const char* key, int id);
  // Opens the settings file for writing when it exists, protects plain passwords and saves.
  bool GravaIni(const std::function<void(TMemIniFile&)>& change);

  IMensagem* m_mensagem;
  TSecretStoreConfigSecret m_defaultSecret;
  const IConfigSecret* m_secret;
  std::function<void()> m_onTerminate;
  std::function<std::optional<int>()> m_onEscolhePerfil;
  TDMConfig* m_dmConfig = nullptr;
};

// The text of a database error about the connection itself (lost, refused, network): such an error
// is an EConnectionLost or carries "UNABLE TO COMPLETE NETWORK REQUEST TO HOST" in any case.
bool ErroDeConexaoPerdida(const std::exception& e);
