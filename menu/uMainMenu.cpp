#include "menu/uMainMenu.h"

#include "core/startup/uDMConfig.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMainMenu* frmMainMenu = nullptr;

TfrmMainMenu::TfrmMainMenu(const TMainMenuTela& tela)
    : m_tela(tela), m_logic(*tela.Cadastro.dm, *tela.Cadastro.Mensagem, tela.Cadastro.Contexto.User,
                            tela.Cadastro.Contexto.Empresa, tela.Sessao, tela.Registro ? *tela.Registro : RegistroForms())
{
  setObjectName("frmMainMenu");
  RegistraFormsPrograma(tela.Registro ? *tela.Registro : RegistroForms(), tela);
  m_logic.FechaMensagem = tela.FechaMensagem;
  m_logic.Relatorio = tela.Relatorios;
  m_logic.PedeInteiro = tela.PedeInteiro;
  m_logic.RestauraTelaPrincipal = tela.RestauraTelaPrincipal;
  m_logic.MinimizaTelaPrincipal = tela.MinimizaTelaPrincipal;
  m_logic.IDCaixaAtual = tela.IDCaixaAtual;
  if (TDMConfig* config = tela.NF.Config)
    m_logic.ReabreConfig = [config, empresa = tela.NF.Empresa] { config->CarregaConfigEmpresa(empresa); };
  m_logic.FormCreate();

  m_painel = std::make_unique<QWidget>();
  m_painel->setObjectName("pnMainMenu");
  auto* vb = new QVBoxLayout(m_painel.get());
  vb->setContentsMargins(0, 0, 0, 0);
  vb->setSpacing(0);
  m_bar = new QMenuBar(m_painel.get());
  m_bar->setObjectName("MainMenu1");
  m_bar->setNativeMenuBar(false);
  vb->addWidget(m_bar);

  // The tree: an entry with children is a sub-menu, a "-" entry a separator, any other a command.
  std::map<std::string, bool> temFilhos;
  for (const TEntradaMenu& e : ArvoreMenu())
    if (!e.Pai.empty()) temFilhos[e.Pai] = true;
  std::map<std::string, QMenu*> menus;
  for (const TEntradaMenu& e : ArvoreMenu()) {
    const QString caption = QString::fromStdString(e.Caption);
    QAction* a = nullptr;
    QMenu* pai = e.Pai.empty() ? nullptr : menus[e.Pai];
    if (temFilhos[e.Nome]) {
      QMenu* m = pai ? pai->addMenu(caption) : m_bar->addMenu(caption);
      m->setObjectName(QString::fromStdString(e.Nome));
      menus[e.Nome] = m;
      a = m->menuAction();
    } else if (e.Caption == "-") {
      a = pai ? pai->addSeparator() : m_bar->addSeparator();
    } else {
      a = pai ? pai->addAction(caption) : m_bar->addAction(caption);
      const std::string nome = e.Nome;
      connect(a, &QAction::triggered, this, [this, nome] { m_logic.Executa(nome); });
    }
    a->setObjectName(QString::fromStdString(e.Nome));
    a->setVisible(m_logic.Visivel(e.Nome));
    m_itens[e.Nome] = a;
  }

  // The launcher panel: 88 pixels high, dark blue, the placed buttons at their left edges.
  pnMenu = new QWidget(m_painel.get());
  pnMenu->setObjectName("pnMenu");
  pnMenu->setFixedHeight(88);
  pnMenu->setAutoFillBackground(true);
  QPalette p = pnMenu->palette();
  p.setColor(QPalette::Window, QColor(0, 51, 102));
  pnMenu->setPalette(p);
  vb->addWidget(pnMenu);
  for (const TBotaoLancador& b : BotoesLancador()) {
    auto* btn = new QPushButton(QString::fromUtf8(b.Caption), pnMenu);
    btn->setObjectName(b.Nome);
    btn->setGeometry(0, 1, 83, 87);
    btn->setVisible(false);
    const std::string nome = b.Nome;
    connect(btn, &QPushButton::clicked, this, [this, nome] { m_logic.Executa(nome); });
    m_botoes[b.Indice] = btn;
  }
  for (const TPosicaoBotao& pos : m_logic.Lancador()) {
    QPushButton* btn = m_botoes[pos.Indice];
    btn->move(pos.Left, 1);
    btn->setVisible(true);
  }
  m_logic.CarregaAtalhosTeclado();
}

TfrmMainMenu::~TfrmMainMenu()
{
  if (frmMainMenu == this) frmMainMenu = nullptr;
}

QWidget* TfrmMainMenu::MenuBar()
{
  return m_painel.get();
}

bool TfrmMainMenu::CriaAtalhoKey(int key)
{
  return m_logic.CriaAtalhoKey(key);
}

QAction* TfrmMainMenu::Item(const std::string& nome) const
{
  const auto it = m_itens.find(nome);
  return it == m_itens.end() ? nullptr : it->second;
}

QPushButton* TfrmMainMenu::Botao(int indice) const
{
  const auto it = m_botoes.find(indice);
  return it == m_botoes.end() ? nullptr : it->second;
}

