#include "stock/uDetalheReservaProduto.h"

#include "stock/uColunasTela.h"

#include "core/screens/uMensagemSeam.h"

#include "platform/rtl/Exception.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmDetalheReservaProduto::TfrmDetalheReservaProduto(QWidget* owner, db::Connection& conexao,
                                                     db::Transaction* transacao, TRelatorio& relatorio,
                                                     IMensagem& mensagem, const TContextoTela& ctx)
    : ui::TForm(owner, "frmDetalheReservaProduto"), m_logic(conexao, transacao, relatorio, mensagem), m_ctx(ctx),
      dsReserva(m_logic.fdqReserva)
{
  SetCaption("Detalhe da Reserva de Produtos");
  SetResizable(true);
  auto* raiz = new QVBoxLayout(this);
  lbProduto = new ui::TLabel(this, "lbProduto");
  QFont fonte = lbProduto->font();
  fonte.setBold(true);
  fonte.setPointSize(fonte.pointSize() + 2);
  lbProduto->setFont(fonte);
  raiz->addWidget(lbProduto);
  dbgReserva = new ui::TDBGrid(this, "dbgReserva");
  dbgReserva->SetDataSource(&dsReserva);
  dbgReserva->SetColumns(ColunasGrade(TfrmDetalheReservaProdutoLogic::Colunas(), 6));
  dbgReserva->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgReserva->setSelectionMode(QAbstractItemView::SingleSelection);
  raiz->addWidget(dbgReserva, 1);
  auto* botoes = new QHBoxLayout;
  btnRelatorio = new ui::TBitBtn(this, "btnRelatorio", "&Relatório");
  botoes->addStretch(1);
  botoes->addWidget(btnRelatorio);
  raiz->addLayout(botoes);
  resize(860, 420);
  connect(btnRelatorio, &QPushButton::clicked, this, Guarda([this] { m_logic.btnRelatorioClick(); }));
}

void TfrmDetalheReservaProduto::AbreConsulta(int produto, const std::string& descricao)
{
  m_logic.AbreConsulta(produto, descricao);
  lbProduto->setText(QString::fromStdString(m_logic.lbProduto));
}

void TfrmDetalheReservaProduto::FormShow()
{
  ConfiguraTela(*this, true, false, true, true, m_ctx);
  dbgReserva->setFocus();
}

void TfrmDetalheReservaProduto::FormClose()
{
  GravaLayoutConsulta(*this, m_ctx);
}

void MostraReservaProduto(QWidget* owner, db::Connection& conexao, db::Transaction* transacao, TRelatorio& relatorio,
                          IMensagem& mensagem, const TContextoTela& ctx, int produto, const std::string& descricao)
{
  auto* form = new TfrmDetalheReservaProduto(owner, conexao, transacao, relatorio, mensagem, ctx);
  try {
    form->AbreConsulta(produto, descricao);
  } catch (const EAbort& e) {
    form->Release();
    mensagem.MostraMensagem(eMSG::MSG_WAR, e.what());
    return;
  } catch (...) {
    form->Release();
    throw;
  }
  form->ShowModal();
  form->Release();
}
