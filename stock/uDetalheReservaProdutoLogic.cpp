#include "stock/uDetalheReservaProdutoLogic.h"

#include "core/screens/uMensagemSeam.h"
#include "core/documents/uRelatorio.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exception.h"

TfrmDetalheReservaProdutoLogic::TfrmDetalheReservaProdutoLogic(db::Connection& conexao, db::Transaction* transacao,
                                                               TRelatorio& relatorio, IMensagem& mensagem)
    : m_conexao(conexao), m_transacao(transacao), m_relatorio(relatorio), m_mensagem(mensagem)
{
}

void TfrmDetalheReservaProdutoLogic::AbreConsulta(int produto, const std::string& descricao)
{
  db::Query q(m_conexao, m_transacao && m_transacao->Active() ? m_transacao : nullptr);
  q.SQL("SELECT RESERVA.STATUS, RESERVA.ID, RESERVA.IDPESSOA, RESERVA.NOMEPESSOA, RESERVA.DATAI, RESERVA.DATAF, "
        "RESERVA_ITENS.IDPRODUTO, RESERVA_ITENS.DESCRICAO, RESERVA_ITENS.QUANTIDADE, RESERVA.IDEMPRESA, "
        "RESERVA.IDFUNCIONARIO, RESERVA.DATAHORA "
        "FROM RESERVA JOIN RESERVA_ITENS ON RESERVA.ID = RESERVA_ITENS.IDRESERVA "
        "WHERE RESERVA_ITENS.IDPRODUTO = :IDPRODUTO AND RESERVA.STATUS = 'A' "
        "ORDER BY RESERVA.ID, RESERVA_ITENS.ID");
  q.ParamByName("IDPRODUTO").AsInteger(produto);
  fdqReserva.Open(q);
  if (fdqReserva.IsEmpty())
    throw EAbort("Esse produto não possui uma reserva");
  lbProduto = descricao;
}

void TfrmDetalheReservaProdutoLogic::btnRelatorioClick()
{
  try {
    m_relatorio.LimpaVarRel();
    m_relatorio.frxRelatorio.SetDataSet("DETALHERESERVA", fdqReserva);
    m_relatorio.Dm().prmRelatorio = "detalhereserva";
    m_relatorio.ShowReport();
  } catch (const std::exception& e) {
    m_mensagem.MostraMensagem(eMSG::ERR_OTHER, "Ocorreu um erro!", "", e.what());
  }
}

const TColunasConsulta& TfrmDetalheReservaProdutoLogic::Colunas()
{
  static const TColunasConsulta colunas{
      {"STATUS", "Status", ""},
      {"ID", "Cód.Reserva", ""},
      {"IDPESSOA", "Cód. Pessoa", ""},
      {"NOMEPESSOA", "Nome", "", 30},
      {"DATAI", "Data Inicial", "", 10},
      {"DATAF", "Data Final", "", 10},
      {"IDPRODUTO", "Cód. Produto", ""},
      {"QUANTIDADE", "Quantidade", "#,##0.00"},
  };
  return colunas;
}
