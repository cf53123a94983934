#include "registers/products/uAjustePrecoAcumuladores.h"

#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TfrmAjustePrecoAcumuladores::TfrmAjustePrecoAcumuladores(QWidget* owner, TAjustePrecoAcumuladoresTela tela)
    : ui::TForm(owner, "frmAjustePrecoAcumuladores"), m_tela(std::move(tela)),
      m_logic(*m_tela.Ajuste.Conexao, *m_tela.Ajuste.Mensagem)
{
  SetCaption(QString::fromUtf8("Ajuste de preços por acumuladores"));
  SetEnterMovesFocus(true);
  auto* g = new QGridLayout(this);
  // The code fields take only digits and the comma.
  auto* digitos = new QRegularExpressionValidator(QRegularExpression("[0-9,]*"), this);
  auto codigo = [&](const char* nome, const char* descricao, const char* rotulo, int linha, ui::TEdit*& c, ui::TEdit*& d) {
    c = new ui::TEdit(this, nome);
    c->setValidator(digitos);
    c->setFixedWidth(80);
    d = new ui::TEdit(this, descricao);
    d->setReadOnly(true);
    d->setFocusPolicy(Qt::NoFocus);
    g->addWidget(new ui::TLabel(this, {}, QString::fromUtf8(rotulo)), linha, 0);
    g->addWidget(c, linha, 1);
    g->addWidget(d, linha, 2);
    QObject::connect(c, &QLineEdit::textChanged, this, Guarda([this] { Codigos(); }));
  };
  codigo("edCodigoMarca", "edMarca", "Marca :", 0, edCodigoMarca, edMarca);
  codigo("edCodigoGrupo", "edGrupo", "Grupo :", 1, edCodigoGrupo, edGrupo);
  codigo("edCodigoSubGrupo", "edSubGrupo", "Sub-Grupo :", 2, edCodigoSubGrupo, edSubGrupo);
  cbTipoAjuste = new QComboBox(this);
  cbTipoAjuste->setObjectName("cbTipoAjuste");
  cbTipoAjuste->addItems({"Custo Venda", QString::fromUtf8("Preço de Venda"), ""});
  cbTipoAjuste->setCurrentIndex(-1);
  g->addWidget(new ui::TLabel(this, {}, "Tipo de Ajuste :"), 3, 0);
  g->addWidget(cbTipoAjuste, 3, 1, 1, 2);
  edValorAjuste = new ui::TEdit(this, "edValorAjuste");
  g->addWidget(new ui::TLabel(this, {}, "Valor do Ajuste (%) :"), 4, 0);
  g->addWidget(edValorAjuste, 4, 1);
  btnGravar = new ui::TBitBtn(this, "btnGravar", "&Gravar");
  btnCancelar = new ui::TBitBtn(this, "btnCancelar", "&Cancelar");
  g->addWidget(btnGravar, 5, 1);
  g->addWidget(btnCancelar, 5, 2);
  // A larger window keeps the fields together at its top left.
  g->setRowStretch(6, 1);
  g->setColumnStretch(3, 1);
  g->setColumnMinimumWidth(2, 260);
  setTabOrder(edCodigoMarca, edCodigoGrupo);
  setTabOrder(edCodigoGrupo, edCodigoSubGrupo);
  setTabOrder(edCodigoSubGrupo, cbTipoAjuste);
  setTabOrder(cbTipoAjuste, edValorAjuste);
  setTabOrder(edValorAjuste, btnGravar);
  setTabOrder(btnGravar, btnCancelar);
  QObject::connect(btnGravar, &QPushButton::clicked, this, Guarda([this] { Gravar(); }));
  QObject::connect(btnCancelar, &QPushButton::clicked, this, Guarda([this] { Close(); }));
  resize(520, 240);
}

void TfrmAjustePrecoAcumuladores::FormShow()
{
  edCodigoMarca->setFocus();
}

void TfrmAjustePrecoAcumuladores::Codigos()
{
  m_logic.CodigoMarca = edCodigoMarca->text().toStdString();
  m_logic.CodigoGrupo = edCodigoGrupo->text().toStdString();
  m_logic.CodigoSubGrupo = edCodigoSubGrupo->text().toStdString();
  m_logic.AtualizaDescricoes();
  edMarca->setText(Q(m_logic.Marca));
  edGrupo->setText(Q(m_logic.Grupo));
  edSubGrupo->setText(Q(m_logic.SubGrupo));
}

void TfrmAjustePrecoAcumuladores::Mostra()
{
  edCodigoMarca->setText(Q(m_logic.CodigoMarca));
  edCodigoGrupo->setText(Q(m_logic.CodigoGrupo));
  edCodigoSubGrupo->setText(Q(m_logic.CodigoSubGrupo));
  cbTipoAjuste->setCurrentIndex(m_logic.TipoAjusteIndice);
  edValorAjuste->setText(Q(m_logic.Percentual));
}

void TfrmAjustePrecoAcumuladores::Gravar()
{
  if (m_gravando) return;
  m_gravando = true;
  btnCancelar->setEnabled(false);
  struct TFim {
    TfrmAjustePrecoAcumuladores* f;
    ~TFim()
    {
      f->m_gravando = false;
      f->btnCancelar->setEnabled(true);
    }
  } fim{this};
  m_logic.TipoAjusteIndice = cbTipoAjuste->currentIndex();
  m_logic.Percentual = edValorAjuste->text().toStdString();
  std::string foco;
  if (!m_logic.Validar(&foco)) {
    if (auto* w = findChild<QWidget*>(Q(foco))) w->setFocus();
    return;
  }
  TAjustePrecosLogic ajuste(m_tela.Ajuste);
  if (!m_logic.Gravar(ajuste)) return;
  if (m_tela.MostraAjuste) m_tela.MostraAjuste(ajuste);
  m_logic.LimpaTela();
  Mostra();
  edCodigoMarca->setFocus();
}

int MostraAjustePrecoAcumuladores(QWidget* owner, TAjustePrecoAcumuladoresTela tela)
{
  auto* form = new TfrmAjustePrecoAcumuladores(owner, std::move(tela));
  const int resultado = form->ShowModal();
  form->Release();
  return resultado;
}
