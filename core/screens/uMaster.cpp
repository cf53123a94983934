#include "core/screens/uMaster.h"

#include "core/routines/uFuncoes.h"
#include "core/screens/uNotificacoes.h"

#include "platform/db/Query.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Swallows automatic repeats of held-down keys everywhere in the program while the window lives.
class TFiltroTeclas : public QObject {
public:
  TFiltroTeclas(QObject* owner, std::function<bool()>& codigoProduto) : QObject(owner), m_codigoProduto(codigoProduto)
  {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->isAutoRepeat() &&
          DescartaTeclaRepetida(k->key(), true, m_codigoProduto && m_codigoProduto()))
        return true;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<bool()>& m_codigoProduto;
};

} // namespace

TfrmMaster::TfrmMaster(TdmConnection& dm, TMensagem& msg, QWidget* owner)
    : ui::TForm(owner, "frmMaster"), m_dm(dm), m_msg(msg), m_logic(dm, msg)
{
  // The program's own name until a company is chosen (the window exists, hidden, from before the
  // log-in, and the system lists it by this text).
  SetCaption("Quelvar - Aplicativo de Gerenciamento");
  setWindowFlags(Qt::Window);
  SetEscCloses(false);
  SetDesignedWindowState(ui::TWindowState::wsMaximized);
  Telas.Notificacao = [this](const TNotificacao& n) { MostraNotificacao(m_dm, m_contexto, n); };
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);

  auto* pnBG = new QWidget(this);
  pnBG->setObjectName("pnBG");
  pnBG->setStyleSheet("QWidget#pnBG { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #F4F7FB, stop:1 #D6E4F2); }");
  auto* bg = new QHBoxLayout(pnBG);
  auto* atalhos = new QGroupBox(" Atalhos de Teclado ", pnBG);
  atalhos->setObjectName("gbAtalhos");
  auto* al = new QVBoxLayout(atalhos);
  for (int i = 0; i < 12; ++i) {
    lbf[i] = new QLabel(atalhos);
    lbf[i]->setObjectName(QString("lbf%1").arg(i + 1));
    QFont f("Courier New");
    f.setStyleHint(QFont::Monospace);
    lbf[i]->setFont(f);
    al->addWidget(lbf[i]);
  }
  btnSincPessoasProd = new QPushButton("Sincronizar Pessoas/Produtos", atalhos);
  btnSincPessoasProd->setObjectName("btnSincPessoasProd");
  btnSincPessoasProd->setVisible(false);
  al->addWidget(btnSincPessoasProd);
  al->addStretch();
  bg->addWidget(atalhos);
  imgBG = new QLabel(pnBG);
  imgBG->setObjectName("imgBG");
  imgBG->setAlignment(Qt::AlignCenter);
  imgBG->setScaledContents(false);
  bg->addWidget(imgBG, 1);
  root->addWidget(pnBG, 1);

  auto* pnRodape = new QWidget(this);
  pnRodape->setObjectName("pnRodape");
  pnRodape->setStyleSheet("QWidget#pnRodape { background: #1F3B57; } QLabel { color: white; }"
                          "QGroupBox { color: white; border: 1px solid #8FB3D9; margin-top: 1ex; padding-top: 1ex; }"
                          "QGroupBox::title { subcontrol-origin: margin; left: 8px; }");
  auto* rl = new QHBoxLayout(pnRodape);
  auto* esq = new QVBoxLayout;
  lnUser = new QLabel(pnRodape);
  lnUser->setObjectName("lnUser");
  esq->addWidget(lnUser);
  auto* escolhas = new QHBoxLayout;
  cbEmpresa = new QComboBox(pnRodape);
  cbEmpresa->setObjectName("cbEmpresa");
  cbLocalEstoque = new QComboBox(pnRodape);
  cbLocalEstoque->setObjectName("cbLocalEstoque");
  escolhas->addWidget(new QLabel("Empresa:", pnRodape));
  escolhas->addWidget(cbEmpresa, 1);
  escolhas->addWidget(new QLabel("Local de estoque:", pnRodape));
  escolhas->addWidget(cbLocalEstoque, 1);
  esq->addLayout(escolhas);
  rl->addLayout(esq, 1);
  gbCaixa = new QGroupBox("  Dados do Caixa  ", pnRodape);
  gbCaixa->setObjectName("gbCaixa");
  auto* cl = new QGridLayout(gbCaixa);
  for (int i = 0; i < 4; ++i) {
    lbCaixa[i] = new QLabel(gbCaixa);
    lbCaixa[i]->setObjectName(QString("lb%1").arg(i + 1));
    cl->addWidget(lbCaixa[i], i / 2, i % 2);
  }
  gbCaixa->setVisible(false);
  rl->addWidget(gbCaixa);
  btnUsuario = new QPushButton("Personalizar meu usuário", pnRodape);
  btnUsuario->setObjectName("btnUsuario");
  btnUsuario->setVisible(false);
  rl->addWidget(btnUsuario);
  root->addWidget(pnRodape);

  mmBackup = new QPlainTextEdit(this);
  mmBackup->setObjectName("mmBackup");
  mmBackup->setReadOnly(true);
  mmBackup->setVisible(false);
  root->addWidget(mmBackup);
  new TFiltroTeclas(this, CodigoProdutoComFoco);

  QObject::connect(cbEmpresa, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    if (i < 0) return;
    const int codigo = cbEmpresa->itemData(i).toInt();
    if (!m_logic.EscolheEmpresa(codigo)) return;
    m_dm.Empresa = codigo;
    MostraEstado();
  });
  QObject::connect(cbLocalEstoque, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    if (i < 0) return;
    m_logic.LocalEstoque = cbLocalEstoque->itemData(i).toInt();
    if (OnLocalEstoque) OnLocalEstoque(m_logic.LocalEstoque);
  });

  QObject::connect(btnUsuario, &QPushButton::clicked, this, [this] {
    if (PersonalizaUsuario) PersonalizaUsuario(m_logic.User);
  });
  QObject::connect(btnSincPessoasProd, &QPushButton::clicked, this, [this] { btnSincPessoasProdClick(); });

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(60000);
  QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TAberturaUsuario TfrmMaster::Abre(const std::string& usuario, db::ClientDataSet& login, const TConfigTerminal& terminal)
{
  m_terminal = terminal;
  if (!VerificaVersaoBanco(m_dm, m_msg)) return TAberturaUsuario::auEncerra;
  m_dm.AtivaRelatorio = "A";
  m_logic.CarregaEmpresas();
  TAberturaUsuario r = m_logic.AbreEVerificaUsuario(usuario, login);
  if (r == TAberturaUsuario::auAberto) {
    if (terminal.IDLOCALESTOQUE != 0 && m_logic.fdqLocalEstoque.Locate("ID", {Variant(terminal.IDLOCALESTOQUE)}))
      m_logic.LocalEstoque = terminal.IDLOCALESTOQUE;
    // As designed the timer runs; a settings file turns it on only with TESTA_TIMEOUT = 1.
    if (!FileExists(MorvConfigPath()) || terminal.TESTA_TIMEOUT == "1") Timer1->start();
    else Timer1->stop();
    if (FileExists(MorvConfigPath()) && m_dm.configini) {
      try {
        m_logic.CarregaParametrosDAV(*m_dm.configini, m_dm.MorvParametros);
      } catch (const std::exception& e) {
        m_msg.GravaLog("CONFIG_DAV", "Falha ao ler os parâmetros de impressão", e.what());
      }
    }
    const std::array<std::string, 12> rotulos = m_logic.CarregaAtalhos(m_logic.User);
    for (int i = 0; i < 12; ++i) lbf[i]->setText(Q(rotulos[i]));
    CarregaPapelParede();
    btnUsuario->setVisible(PersonalizaUsuario && m_logic.PermitePersonalizar());
    btnSincPessoasProd->setVisible(m_logic.SincronizacaoDisponivel());
    QTimer::singleShot(0, this, [this] { SegundaEtapa(); });
  }
  m_contexto = m_logic.ContextoTela();
  // Its title panel names the company, without the delete-layout button of the business forms.
  ConfiguraTela(*this, true, false, false, false, m_contexto);
  // The user's choice of normal-size forms is for the forms opened from the menu: the main window
  // stays maximised under them.
  SetWindowState(ui::TWindowState::wsMaximized);
  MostraEstado();
  return r;
}

void TfrmMaster::CarregaPapelParede()
{
  if (m_dm.configini) {
    UrlPapelParede = m_dm.configini->ReadString("PAPEL_PAREDE", "URL_BG", UrlPapelParede);
    UrlPapelParedeQuelvar = m_dm.configini->ReadString("PAPEL_PAREDE", "URL_BGQUELVAR", UrlPapelParedeQuelvar);
  }
  const std::string arquivo = ArquivoPapelParede(TituloAplicacao, ExecutableDir());
  if (arquivo.empty()) return;
  if (!FileExists(arquivo)) BaixaPapeisParede(false);
  if (!FileExists(arquivo)) return;
  QPixmap imagem;
  if (imagem.load(Q(arquivo))) imgBG->setPixmap(imagem);
  else m_msg.GravaLog("Papel de parede", "Imagem ilegível", arquivo);
}

void TfrmMaster::BaixaPapeisParede(bool anuncia)
{
  const std::string pasta = IncludeTrailingPathDelimiter(ExecutableDir()) + "Ferramentas";
  try {
    ForceDirectories(pasta);
    // Without any address there is nothing to offer: the question would only come back at every start.
    const bool temEndereco = !Trim(UrlPapelParede).empty() || !Trim(UrlPapelParedeQuelvar).empty();
    if (temEndereco &&
        m_msg.Mostra(eMSG::CONF_OTHER, "Deseja baixar novos papeis de parede?").MsgResultado2 == MsgSim) {
      const std::pair<std::string, std::string> downloads[] = {{UrlPapelParede, pasta + "/bg.png"},
                                                               {UrlPapelParedeQuelvar, pasta + "/bgquelvar.png"}};
      for (const auto& [url, destino] : downloads) {
        if (Trim(url).empty()) continue;
        try {
          QLabel recebida;
          CarregaImagemURL(url, &recebida, false, nullptr, OpcoesDownload);
          const QPixmap imagem = recebida.pixmap(Qt::ReturnByValue);
          if (imagem.isNull() || !imagem.save(Q(destino), "PNG"))
            throw Exception("Não foi possível gravar o papel de parede " + destino + " de " + url);
        } catch (const std::exception& e) {
          m_msg.Mostra(eMSG::MSG_WAR, e.what());
        }
      }
      if (anuncia) m_msg.Mostra(eMSG::INF_OK, "Sistema completo baixado com sucesso!", "MORVCLOUD");
    }
  } catch (const std::exception& e) {
    m_msg.GravaLog("Papel de parede", "Falha ao baixar os papéis de parede", e.what());
  }
  m_msg.FechaMensagem();
}

void TfrmMaster::btnSincPessoasProdClick()
{
  m_logic.SincronizaPessoasProdutos(SincronizaPessoasProdutos);
}

void TfrmMaster::SegundaEtapa()
{
  try {
    TMasterAbertura abertura(m_dm, m_msg);
    if (abertura.Executa(m_logic.User, m_logic.EmpresaLogada, Telas) == TFimAbertura::faEncerra) {
      m_sairConfirmado = true;
      Close();
    }
  } catch (const std::exception& e) {
    m_dm.ApplicationEvents1Exception(e);
  }
}

void TfrmMaster::MostraEstado()
{
  cbEmpresa->clear();
  db::ClientDataSet& e = m_logic.fdqEmpresa;
  if (e.Active()) {
    for (e.First(); !e.Eof(); e.Next())
      cbEmpresa->addItem(Q(e.FieldByName("CNPJ").AsString() + " - " + e.FieldByName("RAZAOSOCIAL").AsString()),
                         e.FieldByName("CODIGO").AsInteger());
    cbEmpresa->setCurrentIndex(cbEmpresa->findData(m_logic.EmpresaLogada));
    e.Locate("CODIGO", {Variant(m_logic.EmpresaLogada)});
  }
  cbLocalEstoque->clear();
  db::ClientDataSet& l = m_logic.fdqLocalEstoque;
  if (l.Active()) {
    for (l.First(); !l.Eof(); l.Next())
      cbLocalEstoque->addItem(Q(l.FieldByName("DESCRICAO").AsString()), l.FieldByName("ID").AsInteger());
    cbLocalEstoque->setCurrentIndex(cbLocalEstoque->findData(m_logic.LocalEstoque));
  }
  if (!m_logic.Caption.empty()) SetCaption(Q(m_logic.Caption));
  lnUser->setText(Q(m_logic.lnUser));
  gbCaixa->setVisible(m_logic.gbCaixa);
  for (int i = 0; i < 4; ++i) lbCaixa[i]->setText(Q(m_logic.lbCaixa[i]));
}

void TfrmMaster::MinimizaTelaPrincipal()
{
  if (m_dm.MorvParametros.ForcaFocus && WindowState() == ui::TWindowState::wsMaximized)
    SetWindowState(ui::TWindowState::wsMinimized);
}

void TfrmMaster::RestauraTelaPrincipal()
{
  if (m_dm.MorvParametros.ForcaFocus && WindowState() == ui::TWindowState::wsMinimized)
    SetWindowState(ui::TWindowState::wsMaximized);
  if (isVisible()) activateWindow();
}

void TfrmMaster::SetMenu(IMenuPrincipal* menu)
{
  m_menu = menu;
  if (m_menu && m_menu->MenuBar()) {
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->setMenuBar(m_menu->MenuBar());
  }
}

void TfrmMaster::Timer1Timer()
{
  // Keeps the connection alive: a light read of the companies.
  try {
    m_dm.Executa([&] {
      db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
      q.SQL("SELECT COUNT(*) FROM EMPRESA");
      q.Open();
    });
  } catch (const std::exception& e) {
    m_msg.GravaLog("Timer1", "Falha ao manter a conexão", e.what());
  }
}

void TfrmMaster::FormKeyDown(QKeyEvent* event, bool& handled)
{
  if (event->key() == Qt::Key_A && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
    handled = true;
    if (m_dm.AtivaRelatorio != "S") {
      m_dm.AtivaRelatorio = "S";
      m_msg.Mostra(eMSG::INF_OTHER, "Estrutura de Relatório Ativa!!!");
    } else {
      m_dm.AtivaRelatorio = "A";
      m_msg.Mostra(eMSG::INF_OTHER, "Estrutura de Relatório Desativada!!!");
    }
    return;
  }
  if (m_menu && m_menu->CriaAtalhoKey(event->key())) {
    handled = true;
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    handled = true;
    Close();
  }
}

bool TfrmMaster::FormCloseQuery()
{
  if (m_sairConfirmado) return true;
  m_sairConfirmado = m_msg.Mostra(eMSG::MSG_CONF, "Deseja realmente sair do Sistema?").MsgResultado == MsgSim;
  return m_sairConfirmado;
}

void TfrmMaster::FormClose()
{
  Timer1->stop();
  TBackupSaida backup(m_dm, m_msg);
  backup.OnProgresso = [this](const std::string& linha) {
    mmBackup->setVisible(true);
    mmBackup->appendPlainText(Q(linha));
    QCoreApplication::processEvents();
  };
  try {
    backup.Sair(m_terminal, FileExists(MorvConfigPath()));
  } catch (const std::exception& e) {
    m_msg.GravaLog("BACKUP", "Falha no backup da saída", e.what());
  }
  mmBackup->clear();
  mmBackup->setVisible(false);
  try {
    GravaLayoutGrid(*this, m_contexto);
  } catch (const std::exception& e) {
    m_msg.GravaLog("GravaLayoutGrid", "Falha ao gravar o layout", e.what());
  }
}
