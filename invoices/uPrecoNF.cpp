#include "invoices/uPrecoNF.h"

#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QKeyEvent>

namespace {

QString Q(const std::string& s)
{
  return QString::fromStdString(s);
}

} // namespace

TfrmPrecoNF::TfrmPrecoNF(QWidget* owner, TfrmPrecoNFLogic& logica) : ui::TForm(owner, "frmPrecoNF"), m_logic(logica)
{
  SetCaption("Valores do item");
  SetEnterMovesFocus(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* g = new QGridLayout(this);
  auto edit = [this](const char* nome) {
    auto* e = new ui::TEdit(this, nome);
    e->setFixedWidth(110);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  dbedQntProduto = edit("dbedQntProduto");
  dbedDescontoProduto = edit("dbedDescontoProduto");
  dbedUndProduto = edit("dbedUndProduto");
  dbedValorTotalProduto = edit("dbedValorTotalProduto");
  edLiquido = edit("edLiquido");
  edLiquido->setEnabled(false);
  Label13 = new ui::TLabel(this, "Label13", "Desconto %");
  rgDesconto = new ui::TRadioGroup(this, "rgDesconto");
  rgDesconto->setTitle("Desc.");
  rgDesconto->SetItems({"%", "R$"});
  rgDesconto->setFocusPolicy(Qt::NoFocus);
  for (QWidget* filho : rgDesconto->findChildren<QWidget*>())
    filho->setFocusPolicy(Qt::NoFocus);
  g->addWidget(new ui::TLabel(this, {}, "Quantidade"), 0, 0);
  g->addWidget(Label13, 0, 1);
  g->addWidget(new ui::TLabel(this, {}, QString::fromUtf8("Valor Unitário")), 0, 2);
  g->addWidget(new ui::TLabel(this, {}, "Valor Total"), 0, 3);
  g->addWidget(dbedQntProduto, 1, 0);
  g->addWidget(dbedDescontoProduto, 1, 1);
  g->addWidget(dbedUndProduto, 1, 2);
  g->addWidget(dbedValorTotalProduto, 1, 3);
  g->addWidget(rgDesconto, 2, 0, 2, 1);
  g->addWidget(new ui::TLabel(this, "lbF3", "[F3]"), 2, 1);
  g->addWidget(new ui::TLabel(this, {}, QString::fromUtf8("Valor Líquido")), 2, 3);
  g->addWidget(edLiquido, 3, 3);
  setTabOrder(dbedQntProduto, dbedDescontoProduto);
  setTabOrder(dbedDescontoProduto, dbedUndProduto);
  setTabOrder(dbedUndProduto, dbedValorTotalProduto);

  for (ui::TEdit* e : {dbedQntProduto, dbedDescontoProduto, dbedUndProduto, dbedValorTotalProduto})
    QObject::connect(e, &QLineEdit::textEdited, this, Guarda([this](const QString&) { Calcula(); }));
  OnKey(Qt::Key_F3, [this] {
    m_logic.TeclaF3();
    Calcula();
  });
  QObject::connect(rgDesconto, &ui::TRadioGroup::Clicked, this, Guarda([this](int i) {
    m_logic.rgDescontoClick(i);
    Calcula();
  }));
}

void TfrmPrecoNF::FormShow()
{
  Mostra();
  if (auto* w = findChild<QWidget*>(Q(m_logic.FormShow())))
    w->setFocus();
}

void TfrmPrecoNF::Calcula()
{
  TValoresItem& v = m_logic.Valores;
  v = {dbedUndProduto->text().toStdString(), dbedQntProduto->text().toStdString(),
       dbedDescontoProduto->text().toStdString(), dbedValorTotalProduto->text().toStdString()};
  QWidget* foco = focusWidget();
  m_logic.Foco = foco == dbedUndProduto          ? TFocoValor::Unitario
                 : foco == dbedQntProduto        ? TFocoValor::Quantidade
                 : foco == dbedDescontoProduto   ? TFocoValor::Desconto
                 : foco == dbedValorTotalProduto ? TFocoValor::Total
                                                 : TFocoValor::Nenhum;
  m_logic.CalculaValoresItens();
  Mostra();
}

void TfrmPrecoNF::Mostra()
{
  const TValoresItem& v = m_logic.Valores;
  auto poe = [](QLineEdit* e, const std::string& texto) {
    if (e->text() != Q(texto))
      e->setText(Q(texto));
  };
  poe(dbedQntProduto, v.Quantidade);
  poe(dbedDescontoProduto, v.Desconto);
  poe(dbedUndProduto, v.Unitario);
  poe(dbedValorTotalProduto, v.Total);
  poe(edLiquido, m_logic.Liquido);
  Label13->setText(Q(m_logic.RotuloDesconto));
  rgDesconto->SetItemIndex(m_logic.Desconto);
}

bool TfrmPrecoNF::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched->parent() == this) {
    const QString texto = static_cast<QKeyEvent*>(event)->text();
    if (!texto.isEmpty() && texto[0].unicode() >= 32 && !TeclaPrecoNFAceita(texto[0].unicode()))
      return true;
  }
  if (event->type() == QEvent::FocusOut && (watched == dbedValorTotalProduto || watched == edLiquido) &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    m_logic.Valores.Total = dbedValorTotalProduto->text().toStdString();
    if (m_logic.Entrega())
      Close();
  }
  return ui::TForm::eventFilter(watched, event);
}

int MostraPrecoNF(QWidget* owner, const std::vector<std::pair<std::string, std::string>>& presets,
                  std::vector<TDigitaValor*> destinos, bool descontoEmValor)
{
  TfrmPrecoNFLogic logica(std::move(destinos), descontoEmValor);
  TValoresItem& v = logica.Valores;
  for (const auto& [nome, valor] : presets) {
    if (nome == "dbedQntProduto") v.Quantidade = valor;
    else if (nome == "dbedUndProduto") v.Unitario = valor;
    else if (nome == "dbedValorTotalProduto") v.Total = valor;
    else if (nome == "dbedDescontoProduto") v.Desconto = valor;
  }
  TfrmPrecoNF form(owner, logica);
  return form.ShowModal();
}
