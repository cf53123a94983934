#include "registers/products/uServicos.h"

#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmServicos::TfrmServicos(QWidget* owner, const TCadastroTela& tela)
    : TfrmCadastro(owner, "frmServicos", "Cadastro de Serviços",
                   std::make_unique<TfrmServicosLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio, tela.Contexto.User,
                                                       tela.Contexto.Empresa),
                   tela,
                   {{"CODIGO", "CÓDIGO", 70},
                    {"DESCRICAO", "DESCRIÇÃO", 360},
                    {"UNIDADE", "UNIDADE", 70},
                    {"VALOR", "VALOR", 90, true, "#0.00"}}),
      m_servicos(static_cast<TfrmServicosLogic&>(Logic())), dsUnidade(m_servicos.fdqUnidade)
{
  auto edit = [this](auto* e, const char* campo) {
    e->SetDataSource(&dsCad);
    e->SetDataField(campo);
    return e;
  };
  dbedDescricao = edit(new ui::TDBEdit(tsBasicos, "dbedDescricao"), "DESCRICAO");
  dbedDescricao->setMaxLength(60);
  dbedDescricao->SetCharCase(ui::TEditCharCase::ecUpperCase);
  AdicionaCampo("Descrição:", dbedDescricao);
  auto* custo = edit(new ui::TDBCurrencyEdit(tsBasicos, "dbedCusto"), "CUSTO");
  custo->SetDisplayFormat("#,##0.00");
  AdicionaCampo("Custo:", custo);
  auto* valor = edit(new ui::TDBCurrencyEdit(tsBasicos, "dbedValor"), "VALOR");
  valor->SetDisplayFormat("#,##0.00");
  AdicionaCampo("Valor:", valor);

  auto* unidade = new QWidget(tsBasicos);
  auto* hu = new QHBoxLayout(unidade);
  hu->setContentsMargins(0, 0, 0, 0);
  dbedUNID = edit(new ui::TDBEdit(unidade, "dbedUNID"), "UNIDADE");
  dbedUNID->setEnabled(false);
  dbedUNID->setFocusPolicy(Qt::NoFocus);
  dbedUNID->setMaximumWidth(60);
  edUN = new ui::TEdit(unidade, "edUN");
  edUN->SetUpperCase(true);
  // F2 in the unit's description opens the search; the button is for the mouse, out of Enter's way.
  auto* btnPesquisaUN = new ui::TBitBtn(unidade, "btnPesquisaUN", "...");
  btnPesquisaUN->setFocusPolicy(Qt::ClickFocus);
  hu->addWidget(dbedUNID);
  hu->addWidget(edUN, 1);
  hu->addWidget(btnPesquisaUN);
  flBasicos->addRow(new ui::TLabel(tsBasicos, "lbUnidade", "Unidade:"), unidade);

  pnBuscaCidade = new ui::TPanel(this, "pnBuscaCidade");
  pnBuscaCidade->hide();
  auto* vb = new QVBoxLayout(pnBuscaCidade);
  vb->addWidget(new ui::TLabel(pnBuscaCidade, "lbBuscaUnidade", "Digite a Pesquisa da Unidade:"));
  edBuscaCidade = new ui::TEdit(pnBuscaCidade, "edBuscaCidade");
  edBuscaCidade->SetUpperCase(true);
  vb->addWidget(edBuscaCidade);
  dbgBuscaCidade = new ui::TDBGrid(pnBuscaCidade, "dbgBuscaCidade");
  dbgBuscaCidade->SetDataSource(&dsUnidade);
  dbgBuscaCidade->SetColumns({{"CODIGO", "CÓDIGO", 80}, {"DESCRICAO", "DESCRIÇÃO", 360}});
  dbgBuscaCidade->setSelectionBehavior(QAbstractItemView::SelectRows);
  vb->addWidget(dbgBuscaCidade, 1);
  auto* hb = new QHBoxLayout;
  auto* btnConfirmar = new ui::TBitBtn(pnBuscaCidade, "btnConfirmar", "&Confirmar");
  // Alt+N: Alt+C is Confirmar's.
  auto* btnCancelar = new ui::TBitBtn(pnBuscaCidade, "btnCancelar", "Ca&ncelar");
  hb->addStretch(1);
  hb->addWidget(btnConfirmar);
  hb->addWidget(btnCancelar);
  vb->addLayout(hb);

  connect(btnPesquisaUN, &QPushButton::clicked, this, Guarda([this] { AbreUnidade(); }));
  LigaPesquisa(edBuscaCidade, dbgBuscaCidade);
  OnKey(Qt::Key_F2, [this] {
    if (edUN->hasFocus()) AbreUnidade();
  });
  connect(edUN, &QLineEdit::textEdited, this, Guarda([this](const QString& t) { m_servicos.edUN = t.toStdString(); }));
  connect(edBuscaCidade, &QLineEdit::textChanged, this,
          Guarda([this](const QString& t) { m_servicos.edBuscaCidadeChange(t.toStdString()); }));
  connect(btnConfirmar, &QPushButton::clicked, this, Guarda([this] { ConfirmaUnidade(); }));
  connect(dbgBuscaCidade, &QAbstractItemView::doubleClicked, this, Guarda([this] { ConfirmaUnidade(); }));
  connect(btnCancelar, &QPushButton::clicked, this, Guarda([this] { CancelaUnidade(); }));
}

void TfrmServicos::AbreUnidade()
{
  m_servicos.edUN = edUN->text().toStdString();
  AbreBusca(pnBuscaCidade);
  {
    const QSignalBlocker b(edBuscaCidade);
    edBuscaCidade->setText(edUN->text());
  }
  m_servicos.btnPesquisaUNClick();
  edBuscaCidade->setFocus();
}

void TfrmServicos::ConfirmaUnidade()
{
  if (dbgBuscaCidade->currentIndex().isValid()) m_servicos.fdqUnidade.SetRecNo(dbgBuscaCidade->currentIndex().row() + 1);
  FechaBusca();
  m_servicos.btnConfirmarClick();
  MostraCampos();
  edUN->setFocus();
}

void TfrmServicos::CancelaUnidade()
{
  FechaBusca();
  m_servicos.btnCancelarClick();
  edUN->setFocus();
}

void TfrmServicos::MostraCampos()
{
  edUN->setText(QString::fromStdString(m_servicos.edUN));
}

void TfrmServicos::LeCampos()
{
  m_servicos.edUN = edUN->text().toStdString();
}

QWidget* TfrmServicos::PrimeiroCampo() const
{
  return dbedDescricao;
}

QWidget* TfrmServicos::ControleDoCampo(const std::string& campo) const
{
  return campo == "UNIDADE" ? edUN : TfrmCadastro::ControleDoCampo(campo);
}

int MostraServicos(QWidget* owner, const TCadastroTela& tela)
{
  auto* form = new TfrmServicos(owner, tela);
  const int resultado = form->ShowModal();
  form->Release();
  return resultado;
}
