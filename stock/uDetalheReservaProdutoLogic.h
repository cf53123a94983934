#pragma once
// The product's reservations view (TfrmDetalheReservaProduto, "Detalhe da Reserva de Produtos"),
// opened from the product register for the product in its list: its open reservations over all
// companies, with a printed report. Read only.

#include "stock/uColunasConsulta.h"

#include "platform/db/ClientDataSet.h"

#include <string>

namespace db {
class Connection;
class Transaction;
} // namespace db
class IMensagem;
class TRelatorio;

class TfrmDetalheReservaProdutoLogic {
public:
  // Reads from `conexao`, in `transacao` when given and active (the main transaction); prints through
  // `relatorio`; tells failures through `mensagem`. All must outlive the object.
  TfrmDetalheReservaProdutoLogic(db::Connection& conexao, db::Transaction* transacao, TRelatorio& relatorio,
                                 IMensagem& mensagem);

  // Loads fdqReserva with the items of `produto` in open reservations (STATUS 'A'), by reservation,
  // and shows `descricao` at the top (lbProduto). Throws EAbort "Esse produto não possui uma
  // reserva" when there is none (the caller then shows it as a warning and does not show the form),
  // and what the query throws.
  void AbreConsulta(int produto, const std::string& descricao);

  // "&Relatório": the template "detalhereserva" over the reservations, named DETALHERESERVA. A
  // failure shows ERR_OTHER "Ocorreu um erro!" with its text as details; never throws.
  void btnRelatorioClick();

  // The columns of the list.
  static const TColunasConsulta& Colunas();

  db::ClientDataSet fdqReserva;
  std::string lbProduto;

private:
  db::Connection& m_conexao;
  db::Transaction* m_transacao;
  TRelatorio& m_relatorio;
  IMensagem& m_mensagem;
};
