#include "stock/uDetalhesCompras.h"

#include "stock/uColunasTela.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

#include <QVBoxLayout>

#include <memory>

namespace {

ui::TDBGrid* Grade(ui::TTabSheet* aba, const QString& nome, ui::TDataSource& fonte, const TColunasConsulta& colunas)
{
  auto* grade = new ui::TDBGrid(aba, nome);
  grade->SetDataSource(&fonte);
  grade->SetColumns(ColunasGrade(colunas));
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* layout = new QVBoxLayout(aba);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(grade);
  return grade;
}

} // namespace

TfrmDetalhesCompras::TfrmDetalhesCompras(QWidget* owner, db::Connection& conexao, db::Transaction* transacao,
                                         const TContextoTela& ctx)
    : ui::TForm(owner, "frmDetalhesCompras"), m_logic(conexao, transacao), m_ctx(ctx), dsEntradas(m_logic.fdqEntradas),
      dsSaidas(m_logic.fdqSaidas), dsDavs(m_logic.fdqDavs)
{
  SetCaption("Detalhes das Notas Fiscais de Entrada/Saída");
  SetResizable(true);
  auto* raiz = new QVBoxLayout(this);
  pcDetalhes = new ui::TPageControl(this, "pcDetalhes");
  tsEntradas = pcDetalhes->AddPage("tsEntradas", "&Entradas");
  tsSaidas = pcDetalhes->AddPage("tsSaidas", "&Saídas");
  tsDavs = pcDetalhes->AddPage("tsDavs", "&DAV(s)");
  dbgEntradas = Grade(tsEntradas, "dbgEntradas", dsEntradas, TfrmDetalhesComprasLogic::ColunasEntradas());
  dbgSaidas = Grade(tsSaidas, "dbgSaidas", dsSaidas, TfrmDetalhesComprasLogic::ColunasSaidas());
  dbgDavs = Grade(tsDavs, "dbgDavs", dsDavs, TfrmDetalhesComprasLogic::ColunasDavs());
  raiz->addWidget(pcDetalhes);
  resize(1000, 520);
  // The tab in front takes the focus into its list.
  connect(pcDetalhes, &QTabWidget::currentChanged, this, Guarda([this](int) {
            if (QWidget* aba = pcDetalhes->currentWidget())
              if (auto* grade = aba->findChild<ui::TDBGrid*>()) grade->setFocus();
          }));
}

void TfrmDetalhesCompras::FormShow()
{
  ConfiguraTela(*this, true, false, true, true, m_ctx);
  pcDetalhes->SetActivePage(tsEntradas);
  dbgEntradas->setFocus();
}

void TfrmDetalhesCompras::FormClose()
{
  GravaLayoutConsulta(*this, m_ctx);
}

void MostraDetalhesCompras(QWidget* owner, db::Connection& conexao, db::Transaction* transacao,
                           const TContextoTela& ctx, int produto)
{
  auto* form = new TfrmDetalhesCompras(owner, conexao, transacao, ctx);
  try {
    form->Entradas(produto);
    form->Saidas(produto);
    form->Davs(produto);
  } catch (...) {
    form->Release();
    throw;
  }
  form->ShowModal();
  form->Release();
}
