#pragma once
// The product's reservations view on screen (TfrmDetalheReservaProduto, "Detalhe da Reserva de
// Produtos"): the product at the top, its open reservations in a list and "&Relatório", read only.
// Rules in TfrmDetalheReservaProdutoLogic.

#include "stock/uDetalheReservaProdutoLogic.h"

#include "core/screens/uFormSetup.h"

#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

#include <string>

namespace ui {
class TBitBtn;
class TDBGrid;
class TLabel;
} // namespace ui

class TfrmDetalheReservaProduto : public ui::TForm {
public:
  // As TfrmDetalheReservaProdutoLogic; `ctx` is the logged user's, for the form's set-up and grid
  // layouts. All must outlive the form.
  TfrmDetalheReservaProduto(QWidget* owner, db::Connection& conexao, db::Transaction* transacao,
                            TRelatorio& relatorio, IMensagem& mensagem, const TContextoTela& ctx);

  // Loads the open reservations of `produto` and shows `descricao` at the top. Throws EAbort "Esse
  // produto não possui uma reserva" when it has none, and what the query throws.
  void AbreConsulta(int produto, const std::string& descricao);

  TfrmDetalheReservaProdutoLogic& Logic() noexcept { return m_logic; }

protected:
  void FormShow() override;
  void FormClose() override;

private:
  TfrmDetalheReservaProdutoLogic m_logic;
  const TContextoTela& m_ctx;
  ui::TDataSource dsReserva;
  ui::TLabel* lbProduto = nullptr;
  ui::TDBGrid* dbgReserva = nullptr;
  ui::TBitBtn* btnRelatorio = nullptr;
};

// The product register's way into the view: creates the form and loads the reservations of
// `produto`; a product without an open reservation shows the warning "Esse produto não possui uma
// reserva" through `mensagem` and the form is released unshown; otherwise it is shown modally and
// released. Throws what the query throws.
void MostraReservaProduto(QWidget* owner, db::Connection& conexao, db::Transaction* transacao, TRelatorio& relatorio,
                          IMensagem& mensagem, const TContextoTela& ctx, int produto, const std::string& descricao);
