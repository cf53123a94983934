#include "registers/uNCM.h"

#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

std::vector<ui::TGridColumn> ColunasNCM()
{
  return {{"NCM", "NCM", 120}, {"DESCRICAO", "DESCRIÇÃO", 480}};
}

} // namespace

TfrmNCM::TfrmNCM(QWidget* owner, const TCadastroTela& tela)
    : TfrmCadastro(owner, "frmNCM", "Cadastro de NCM",
                   std::make_unique<TfrmNCMLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio, tela.Contexto.User,
                                                  tela.Contexto.Empresa),
                   tela, ColunasNCM()),
      m_ncm(static_cast<TfrmNCMLogic&>(Logic())), dsTributacao(m_ncm.cdsTributacao)
{
  auto edit = [this](auto* e, const char* campo, int tamanho) {
    e->SetDataSource(&dsCad);
    e->SetDataField(campo);
    if (tamanho > 0) e->setMaxLength(tamanho);
    return e;
  };
  auto texto = [&](const char* nome, const char* campo, int tamanho) {
    auto* e = edit(new ui::TDBEdit(tsBasicos, nome), campo, tamanho);
    e->SetCharCase(ui::TEditCharCase::ecUpperCase);
    return e;
  };
  auto percentual = [&](const char* nome, const char* campo) {
    return edit(new ui::TDBCurrencyEdit(tsBasicos, nome), campo, 0);
  };
  dbedDescricao = texto("dbedDescricao", "DESCRICAO", 255);
  AdicionaCampo("Descrição*:", dbedDescricao);
  // An NCM code is eight digits.
  auto* ncm = texto("dbedNCM", "NCM", 0);
  ncm->SetDigitos(8);
  AdicionaCampo("Código NCM*:", ncm);

  // The rule link: its code (filled only by the form), its CST and description, the lookup button.
  auto* regra = new QWidget(tsBasicos);
  auto* hr = new QHBoxLayout(regra);
  hr->setContentsMargins(0, 0, 0, 0);
  auto* dbedTributacao = edit(new ui::TDBEdit(regra, "dbedTributacao"), "TRIBUTACAO", 0);
  dbedTributacao->setEnabled(false);
  dbedTributacao->setMaximumWidth(80);
  edDescricao = new ui::TEdit(regra, "edDescricao");
  edDescricao->SetUpperCase(true);
  // F2 in the rule's description opens the lookup; the button is for the mouse, out of Enter's way.
  auto* btnTributacao = new ui::TBitBtn(regra, "btnTributacao", "...");
  btnTributacao->setFocusPolicy(Qt::ClickFocus);
  hr->addWidget(dbedTributacao);
  hr->addWidget(edDescricao, 1);
  hr->addWidget(btnTributacao);
  flBasicos->addRow(new ui::TLabel(tsBasicos, "lbTributacao", "Tributação:"), regra);

  auto* nac = percentual("dbedTributoNac", "TRIBUTOESTIMADONAC");
  AdicionaCampo("% Tributo Nac:", nac);
  auto* imp = percentual("dbedTributoImp", "TRIBUTOESTIMADOIMP");
  AdicionaCampo("% Tributo Imp:", imp);
  AdicionaCampo("% Tributo Est:", percentual("dbedTributoEst", "TRIBUTOESTIMADOEST"));
  AdicionaCampo("% Tributo Mun:", percentual("dbedTributoMun", "TRIBUTOESTIMADOMUN"));
  AdicionaCampo("Versão IBPT:", texto("dbedVersaoTabela", "VERSAOTABELA", 10));
  AdicionaCampo("UF*:", texto("dbedUFTabela", "UFTABELA", 2));
  AdicionaCampo("Grupo:", texto("dbedGrupo", "GRUPO", 1000));
  AdicionaCampo("Sub-Grupo:", texto("dbedSubGrupo", "SUBGRUPO", 1000));
  AdicionaCampo("Sessão:", texto("dbedSessao", "SESSAO", 1000));
  AdicionaCampo("Vigência I:", edit(new ui::TDBDateEdit(tsBasicos, "dbedVigenciaI"), "VIGENCIAI", 0));
  AdicionaCampo("Vigência F:", edit(new ui::TDBDateEdit(tsBasicos, "dbedVigenciaF"), "VIGENCIAF", 0));
  AdicionaCampo("Unidade Trib.:", texto("dbedUnidadeTributada", "UNIDADETRIBUTADA", 6));
  AdicionaCampo("Cód. Benefício:", texto("dbedCodigoBeneficio", "CODIGOBENEFICIO", 30));
  flBasicos->addRow(new ui::TLabel(tsBasicos, "lbObrigatorios", "Campos com (*) são obrigatórios para emitir NF-e/NFC-e"));
  flBasicos->addRow(new ui::TLabel(tsBasicos, "lbIBPT",
                                   "Demais campos do IBPT e % de Tributos não são obrigatórios para emitir NF, "
                                   "mas obrigatórios perante a legislação"));

  // The rule lookup panel.
  pnBuscaTributacao = new ui::TPanel(this, "pnBuscaTributacao");
  pnBuscaTributacao->hide();
  auto* vb = new QVBoxLayout(pnBuscaTributacao);
  vb->addWidget(new ui::TLabel(pnBuscaTributacao, "lbBuscaTributacao", "Digite a Pesquisa da Tributação:"));
  edBuscaTributacao = new ui::TEdit(pnBuscaTributacao, "edBuscaTributacao");
  edBuscaTributacao->SetUpperCase(true);
  vb->addWidget(edBuscaTributacao);
  dbgBuscaTributacao = new ui::TDBGrid(pnBuscaTributacao, "dbgBuscaTributacao");
  dbgBuscaTributacao->SetDataSource(&dsTributacao);
  dbgBuscaTributacao->SetColumns({{"CST", "CST", 60}, {"DESCRICAO", "DESCRIÇÃO", 400}});
  dbgBuscaTributacao->setSelectionBehavior(QAbstractItemView::SelectRows);
  vb->addWidget(dbgBuscaTributacao, 1);
  auto* hb = new QHBoxLayout;
  auto* btnConfirmar = new ui::TBitBtn(pnBuscaTributacao, "btnConfirmar", "&Confirmar");
  auto* imConfirmar = new ui::TBitBtn(pnBuscaTributacao, "imConfirmar", "✔");
  // Alt+N: Alt+C is Confirmar's.
  auto* btnCancelar = new ui::TBitBtn(pnBuscaTributacao, "btnCancelar", "Ca&ncelar");
  auto* imCancelar = new ui::TBitBtn(pnBuscaTributacao, "imCancelar", "✖");
  hb->addStretch(1);
  for (QWidget* w : {static_cast<QWidget*>(imConfirmar), static_cast<QWidget*>(btnConfirmar),
                     static_cast<QWidget*>(imCancelar), static_cast<QWidget*>(btnCancelar)})
    hb->addWidget(w);
  vb->addLayout(hb);

  connect(btnTributacao, &QPushButton::clicked, this, Guarda([this] { AbreTributacao(); }));
  LigaPesquisa(edBuscaTributacao, dbgBuscaTributacao);
  OnKey(Qt::Key_F2, [this] {
    if (edDescricao->hasFocus()) AbreTributacao();
  });
  connect(edBuscaTributacao, &QLineEdit::textChanged, this,
          Guarda([this](const QString& t) { m_ncm.PesquisaTributacao(t.toStdString()); }));
  connect(btnConfirmar, &QPushButton::clicked, this, Guarda([this] { ConfirmaTributacao(); }));
  connect(imConfirmar, &QPushButton::clicked, this, Guarda([this] { ConfirmaTributacao(); }));
  connect(dbgBuscaTributacao, &QAbstractItemView::doubleClicked, this, Guarda([this] { ConfirmaTributacao(); }));
  connect(btnCancelar, &QPushButton::clicked, this, Guarda([this] { CancelaTributacao(); }));
  connect(imCancelar, &QPushButton::clicked, this, Guarda([this] { CancelaTributacao(); }));
}

TfrmNCM::~TfrmNCM() = default;

void TfrmNCM::MostraCampos()
{
  edDescricao->setText(QString::fromStdString(m_ncm.edDescricao));
}

QWidget* TfrmNCM::PrimeiroCampo() const
{
  return dbedDescricao;
}

void TfrmNCM::AbreTributacao()
{
  m_ncm.edDescricao = edDescricao->text().toStdString();
  AbreBusca(pnBuscaTributacao);
  {
    const QSignalBlocker b(edBuscaTributacao);
    edBuscaTributacao->setText(edDescricao->text());
  }
  m_ncm.AbreBuscaTributacao();
  edBuscaTributacao->setFocus();
}

void TfrmNCM::ConfirmaTributacao()
{
  m_ncm.ConfirmaTributacao();
  FechaBusca();
  MostraCampos();
  edDescricao->setFocus();
}

void TfrmNCM::CancelaTributacao()
{
  m_ncm.CancelaTributacao();
  FechaBusca();
  edDescricao->setFocus();
}

int MostraNCM(QWidget* owner, const TCadastroTela& tela)
{
  auto* form = new TfrmNCM(owner, tela);
  const int resultado = form->ShowModal();
  form->Release();
  return resultado;
}
