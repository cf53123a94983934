#include "stock/uRotinaEstoque.h"

#include "core/persistence/uDataSets.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

TfrmRotinaEstoque::TfrmRotinaEstoque(QWidget* owner, TdmDataSets& dm)
    : ui::TForm(owner, "frmRotinaEstoque"), m_logic(dm.cdsItens), dsItens(dm.cdsItens)
{
  SetCaption("Estoque Parcial");
  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  auto* linha = new QVBoxLayout;
  Label1 = new ui::TLabel(this, "Label1", "Digite o Código ou a Descrição");
  DBEdit2 = new ui::TDBEdit(this, "DBEdit2");
  DBEdit2->SetDataSource(&dsItens);
  DBEdit2->SetDataField("DESCRICAO");
  DBEdit2->SetCharCase(ui::TEditCharCase::ecUpperCase);
  DBEdit2->setMinimumWidth(360);
  linha->addWidget(Label1);
  linha->addWidget(DBEdit2);
  topo->addLayout(linha, 1);
  // The add and delete buttons carry glyphs only; their keys are in their hints.
  btnAddProduto = new ui::TBitBtn(this, "btnAddProduto", "+");
  btnAddProduto->setToolTip("Adicionar a linha [Enter]");
  btnDelProduto = new ui::TBitBtn(this, "btnDelProduto", "−");
  btnDelProduto->setToolTip("Excluir a linha [Ctrl+Del]");
  for (ui::TBitBtn* b : {btnAddProduto, btnDelProduto}) {
    QFont fonte = b->font();
    fonte.setBold(true);
    b->setFont(fonte);
    b->setFixedWidth(36);
  }
  btnGravaNF = new ui::TBitBtn(this, "btnGravaNF", "&Grava");
  for (ui::TBitBtn* b : {btnAddProduto, btnDelProduto, btnGravaNF})
    topo->addWidget(b, 0, Qt::AlignBottom);
  raiz->addLayout(topo);
  DBGrid1 = new ui::TDBGrid(this, "DBGrid1");
  DBGrid1->SetDataSource(&dsItens);
  ui::TGridColumn coluna;
  coluna.FieldName = "DESCRICAO";
  coluna.Title = "Código ou Descrição";
  coluna.Width = 480;
  DBGrid1->SetColumns({coluna});
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setMinimumHeight(240);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  raiz->addWidget(DBGrid1, 1);

  connect(btnAddProduto, &QPushButton::clicked, this, Guarda([this] { btnAddProdutoClick(); }));
  connect(btnDelProduto, &QPushButton::clicked, this, Guarda([this] { btnDelProdutoClick(); }));
  connect(btnGravaNF, &QPushButton::clicked, this, Guarda([this] { btnGravaNFClick(); }));
  connect(DBEdit2, &QLineEdit::returnPressed, this, Guarda([this] { btnAddProdutoClick(); }));
  OnKey(Qt::Key_Delete, [this] { btnDelProdutoClick(); }, Qt::ControlModifier);
  adjustSize();
}

void TfrmRotinaEstoque::btnAddProdutoClick()
{
  dsItens.UpdateRecord();
  m_logic.btnAddProdutoClick();
  DBEdit2->setFocus();
}

void TfrmRotinaEstoque::btnDelProdutoClick()
{
  m_logic.btnDelProdutoClick();
  DBEdit2->setFocus();
}

void TfrmRotinaEstoque::btnGravaNFClick()
{
  Close();
}

void TfrmRotinaEstoque::FormShow()
{
  m_logic.FormShow();
  DBEdit2->setFocus();
}

void TfrmRotinaEstoque::FormClose()
{
  try {
    dsItens.UpdateRecord();
    m_logic.FormClose();
  } catch (const std::exception& e) {
    ReportaErro(e);
  }
}

void MostraRotinaEstoque(QWidget* owner, TdmDataSets& dm)
{
  auto* form = new TfrmRotinaEstoque(owner, dm);
  form->ShowModal();
  form->Release();
}
