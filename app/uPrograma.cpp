#include "app/uPrograma.h"
#include "app/uDocumentosPDV.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uDataSets.h"
#include "core/startup/uDMConfig.h"
#include "core/startup/uMorvConfig.h"
#include "core/documents/uPadroesEmpresa.h"
#include "core/payments/uRotinasTEF.h"
#include "invoices/uNFDocumentoEletronico.h"
#include "invoices/uNFTelasPrograma.h"


#include "menu/uAbreCaixa.h"
#include "menu/uMainMenuLogic.h"

#include "sales/counter/uPDV.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exception.h"

#include <set>
#include <string>
#include <utility>

namespace {

// A form or module of the start-up's creation order, kept by the start-up with the others.
template <class F>
class TModulo : public TStartupModule {
public:
  TModulo(std::string name, std::unique_ptr<F> objeto) : TStartupModule(std::move(name)), Objeto(std::move(objeto)) {}
  std::unique_ptr<F> Objeto;
};

} // namespace

TPrograma::TPrograma(TProgramaSetup setup) : m_setup(std::move(setup))
{
  if (!m_setup.Mensagem) throw Exception("TPrograma: no message dialog given");
}

TPrograma::~TPrograma()
{
  // The menu's bar lives in the main window's layout: it goes first, while the window exists.
  if (m_master) m_master->SetMenu(nullptr);
  m_menu.reset();
  m_documentos.reset();
  m_permissoes.reset();
  m_conexaoDataSets.reset();
  m_startup.reset();
}

void TPrograma::Inicia()
{
  TMensagem& mensagem = *m_setup.Mensagem;
  TStartupSetup setup;
  setup.Mensagem = &mensagem;
  setup.Secret = m_setup.Secret;
  setup.CriaCadastros = [this](TStartup& s) {
    auto dm = std::make_unique<TdmCadastros>(*s.dmConnection);
    m_cadastros = dm.get();
    return dm;
  };
  setup.CriaLogin = [this, &mensagem](TStartup& s) {
    TLoginSetup ls;
    ls.Connection = s.dmConnection.get();
    ls.Mensagem = &mensagem;
    ls.CriaDMConfig = [&s] { s.CriaDMConfig(); };
    ls.CriaDMPSP = [&s] { s.CriaDMPSP(); };
    auto form = std::make_unique<TfrmLogin>(std::move(ls));
    m_login = form.get();
    return std::make_unique<TModulo<TfrmLogin>>("frmLogin", std::move(form));
  };
  setup.CriaMaster = [this, &mensagem](TStartup& s) {
    auto form = std::make_unique<TfrmMaster>(*s.dmConnection, mensagem);
    // A scanner's repeated digit can come as an automatic repeat: the counter's code box keeps it.
    form->CodigoProdutoComFoco = [] { return frmPDV && frmPDV->CodigoComFoco(); };
    m_master = form.get();
    return std::make_unique<TModulo<TfrmMaster>>("frmMaster", std::move(form));
  };
  m_startup = std::make_unique<TStartup>(std::move(setup));
  m_startup->Run();

  TdmConnection& dm = *m_startup->dmConnection;
  m_relatorio = std::make_unique<TRelatorio>(dm);
  m_relatorioCadastro = std::make_unique<TRelatorioCadastroPrograma>(*m_relatorio);
  TEventosTEFSetup tef;
  tef.FechaEspera = [&mensagem] { mensagem.FechaMensagem(); };
  ConectaEventosTEF(dm, *m_relatorio, std::move(tef));

  m_documentos = std::make_unique<TDocumentosPrograma>(dm, mensagem);
}

TAberturaUsuario TPrograma::Entra()
{
  if (!m_startup) throw Exception("TPrograma::Entra: the program has not started");
  TdmConnection& dm = *m_startup->dmConnection;
  db::ClientDataSet& login = m_login->Logic().fdqLogin;
  m_master->Logic().AbreCaixa = [this] { return AbreCaixa(); };
  const TAberturaUsuario r = m_master->Abre(m_login->Usuario(), login, LeConfigTerminal(*dm.configini));
  if (r != TAberturaUsuario::auAberto) return r;

  TDMConfig& config = m_startup->CriaDMConfig();
  TPadroesEmpresa padroes;
  padroes.Config = &config.fdqConfig;
  padroes.Empresa = dm.BancoAtual.IDEmpresa;
  m_conexaoDataSets = std::make_unique<TFDConnectionMorv>(dm);
  m_startup->dmDataSets->Conecta(m_conexaoDataSets.get(), padroes, m_setup.Mensagem);

  auto inteiro = [&login](const char* campo) {
    const db::TClientField* f = login.Active() ? login.FindField(campo) : nullptr;
    return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
  };
  TMainMenuTela tela;
  tela.Cadastro.dm = &dm;
  tela.Cadastro.Mensagem = m_setup.Mensagem;
  tela.Cadastro.Relatorio = m_relatorioCadastro.get();
  tela.Cadastro.Contexto = m_master->Contexto();
  tela.Sessao.ServidorIP = dm.BancoServidor.Server;
  tela.Sessao.IDCaixa = m_master->Logic().IDCaixa;
  tela.Sessao.VENDAEMCAIXA = inteiro("VENDAEMCAIXA");
  tela.RelatorioUsuarios = m_relatorio.get();
  tela.PermiteAlterarUsuarios = inteiro("PERMITEALTERARUSUARIOS") == 1;
  tela.FechaMensagem = [m = m_setup.Mensagem] { m->FechaMensagem(); };
  tela.Relatorios = m_relatorio.get();
  tela.PedeInteiro = [m = m_setup.Mensagem](const std::string& prompt) -> std::optional<int> {
    const TMsgRespostas r = m->Mostra(eMSG::MSG_INPUT_INT, prompt);
    if (r.MsgResultado == MsgFechar) return std::nullopt;
    return r.MsgInteiro;
  };
  tela.RestauraTelaPrincipal = [w = m_master] { w->RestauraTelaPrincipal(); };
  tela.MinimizaTelaPrincipal = [w = m_master] { w->MinimizaTelaPrincipal(); };
  tela.IDCaixaAtual = [w = m_master] { return w->Logic().IDCaixa; };
  TfrmMasterLogic& master = m_master->Logic();
  m_permissoes = std::make_unique<TPermissoesEspeciais>(
      dm, *m_setup.Mensagem,
      TUsuarioPermissao{m_login->Logic().User, master.IDFuncionario, master.EmpresaLogada,
                        inteiro("PERMITESEMSENHA") == 1});
  tela.Pessoas.Cadastros = m_cadastros;
  tela.Pessoas.Config = &config.fdqConfig;
  tela.Pessoas.IDFuncionario = master.IDFuncionario;
  tela.Pessoas.VerificaPermissaoEspecial = [p = m_permissoes.get()](int codigo) {
    return p->VerificaPermissaoEspecial(codigo);
  };
  tela.NF.dm = &dm;
  tela.NF.Config = &config;
  tela.NF.DataSets = &m_startup->dmDataSets;
  tela.NF.Mensagem = m_setup.Mensagem;
  tela.NF.FechaMensagem = tela.FechaMensagem;
  tela.NF.User = m_login->Logic().User;
  tela.NF.Empresa = master.EmpresaLogada;
  tela.NF.IDFuncionario = master.IDFuncionario;
  tela.NF.Modulo = m_login->Logic().Modulo;
  if (m_startup->dmPAF)
    tela.NF.LogItensNF = &m_startup->dmPAF->cdsLogItensNF;
  tela.NF.LocalEstoque = master.LocalEstoque;
  tela.NF.IDCaixa = tela.IDCaixaAtual;
  tela.NF.FinalizaTEF = [&dm] { FinalizaTEF(dm); };
  m_documentoNF = std::make_unique<TNFDocumentoEletronico>(m_documentos->Documentos());
  tela.NF.DocumentoEletronico = m_documentoNF.get();
  TNFProgramaTelas nfTelas;
  nfTelas.Cadastro = tela.Cadastro;
  nfTelas.Mensagem = m_setup.Mensagem;
  nfTelas.Padroes = padroes;
  nfTelas.Permissoes = m_permissoes.get();
  LigaTelasPrograma(tela.NF, nfTelas);
  tela.Pix.PSP = &m_startup->CriaDMPSP();
  tela.Pix.Dados = &m_dadosPix;
  m_documentos->Modulo(m_login->Logic().Modulo);
  tela.DocumentosPDV = DocumentosPDV(m_documentos->Documentos());
  tela.Registro = &m_registro;
  m_menu = std::make_unique<TfrmMainMenu>(tela);
  m_master->SetMenu(m_menu.get());
  return r;
}

TDocumentosEletronicos& TPrograma::Documentos() const noexcept { return m_documentos->Documentos(); }

bool TPrograma::AbreCaixa()
{
  TfrmMasterLogic& master = m_master->Logic();
  TfrmAbreCaixaLogic logic(*m_startup->dmConnection, *m_setup.Mensagem, master, *m_relatorio);
  logic.Encerra = [this] { m_startup->Application.Terminate(); };
  logic.UserLogin = &m_login->Logic().User;
  logic.EscondeLogin = [this] { m_login->hide(); };
  TfrmAbreCaixa form(nullptr, logic, *m_setup.Mensagem, master.ContextoTela());
  form.ShowModal();
  return !m_startup->Application.Terminated();
}

void LiberaMenuAdministrador(db::Connection& connection)
{
  db::TTransactionScope t(connection);
  db::Query q(connection, &t.GetTransaction());
  q.SQL("SELECT CODIGO FROM USUARIOS WHERE USUARIO = 'ADMIN'");
  q.Open();
  if (q.Eof()) return;
  const int usuario = q.FieldByName("CODIGO").AsInteger();
  q.Close();

  std::set<std::string> tem;
  q.SQL("SELECT CAMPO FROM USUARIOS_TABELA WHERE IDUSUARIOS = :U");
  q.ParamByName("U").AsInteger(usuario);
  for (q.Open(); !q.Eof(); q.Next()) tem.insert(q.FieldByName("CAMPO").AsString());
  q.Close();

  db::Query ins(connection, &t.GetTransaction());
  ins.SQL("INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO, DATAHORA_ATUALIZACAO) "
          "VALUES (:U, :C, 1, CURRENT_TIMESTAMP)");
  for (const TEntradaMenu& e : ArvoreMenu()) {
    if (!tem.insert(e.Nome).second) continue;
    ins.ParamByName("U").AsInteger(usuario);
    ins.ParamByName("C").AsString(e.Nome);
    ins.ExecSQL();
  }
  t.Commit();
}
