#include "invoices/uCEST.h"

#include "platform/db/ClientDataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QVBoxLayout>

TfrmCEST::TfrmCEST(QWidget* owner, db::ClientDataSet& candidatos, const TContextoTela& ctx)
    : ui::TForm(owner, "frmCEST"), m_logic(candidatos), m_ctx(ctx)
{
  SetCaption("Selecione um CEST");
  SetEscCloses(false);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  JvDBGrid1 = new ui::TDBGrid(this, "JvDBGrid1");
  JvDBGrid1->setFrameShape(QFrame::NoFrame);
  JvDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  JvDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  JvDBGrid1->SetEditable(false);
  JvDBGrid1->SetColumns({{"CEST", "CEST", 110}, {"NCM", "NCM", 110}});
  l->addWidget(JvDBGrid1);
  dsCEST = std::make_unique<ui::TDataSource>(candidatos);
  JvDBGrid1->SetDataSource(dsCEST.get());
  QObject::connect(JvDBGrid1, &QAbstractItemView::doubleClicked, this, Guarda([this] { Escolhe(); }));
  OnKey(Qt::Key_Return, [this] { Escolhe(); });
  OnKey(Qt::Key_Enter, [this] { Escolhe(); });
  resize(260, 220);
}

TfrmCEST::~TfrmCEST()
{
  JvDBGrid1->SetDataSource(nullptr);
}

void TfrmCEST::FormShow()
{
  ConfiguraTela(*this, false, false, false, false, m_ctx);
  JvDBGrid1->setFocus();
}

void TfrmCEST::FormClose()
{
  try {
    GravaLayoutGrid(*this, m_ctx);
  } catch (const std::exception&) {
    // A layout that cannot be written is the user's convenience lost, not the choice.
  }
}

void TfrmCEST::Escolhe()
{
  const QModelIndex atual = JvDBGrid1->currentIndex();
  m_logic.Escolhe(atual.isValid() ? atual.row() + 1 : 1);
  SetModalResult(ui::mrOk);
  if (isVisible())
    Close();
}

std::function<void(db::ClientDataSet&)> EscolheCESTTela(QWidget* owner, const TContextoTela& ctx)
{
  return [owner, ctx](db::ClientDataSet& linhas) {
    TfrmCEST form(owner, linhas, ctx);
    form.ShowModal();
  };
}
