#pragma once
// The rules of the card-brand dialog (TfrmOperacoesBandeiraNF, "Dados do Recebimento em Cartão
// Débito/Crédito") with no widget: for a payment operation and a number of card instalments it lists
// the brands the operation accepts (OPERACOES_BANDEIRA), one row per brand, the one with the fewest
// instalments that still covers the number typed, and hands the chosen row back to its caller.

#include "core/screens/uMensagemSeam.h"

#include "platform/db/ClientDataSet.h"

#include <string>

namespace db {
class Connection;
class Transaction;
}  // namespace db

class TfrmOperacoesBandeiraNFLogic {
public:
  // Reads on `conexao` (in `transacao` when given) and asks through `mensagem` (may be null: every
  // question is answered no); each must outlive the logic.
  TfrmOperacoesBandeiraNFLogic(db::Connection& conexao, db::Transaction* transacao, IMensagem* mensagem);

  // In: the payment operation. Out: the OPERACOES_BANDEIRA row chosen (0 when the cashier gave up),
  // its brand and the card instalments typed.
  int Operacao = 0;
  int IDOperacoesBandeira = 0;
  int IDBandeira = 0;
  int Parcelas = 1;

  // The opening: outputs reset, no brand chosen, the instalments "1" and its brands listed. Throws
  // what the database throws.
  void Abre();
  // The instalments field changed to `texto`: the brands are listed again for it (nothing when it is
  // not a positive whole number). Throws what the database throws.
  void edParcelasChange(const std::string& texto);
  // The brand box chose the row of key `id` of cdsBandeira (-1: none).
  void EscolheBandeira(int id);
  // The confirm button: true when the dialog closes. Empty instalments ask "Nenhuma Parcela e/ou
  // Bandeira informada, deseja fechar a tela?" (yes closes with nothing chosen); instalments without a
  // brand ask for the brand and keep the dialog; otherwise the outputs take the choice.
  bool Confirma();

  // What the dialog shows: the brands found (DESCRICAO, ID, IDOPERACAO, IDBANDEIRA, BANDEIRA, JUROS,
  // IDNFE, PARCELAS, DIASRECEBIMENTO), the brand box's key, the instalments text, the notice and its
  // colour, what is enabled, and the control that should take the focus ("" none).
  db::ClientDataSet cdsBandeira;
  int cbBandeiras = -1;
  std::string edParcelas = "1";
  std::string lbAviso;
  bool AvisoVerde = false;
  bool gbBandeiraHabilitado = false;
  bool edParcelasHabilitado = true;
  bool SelecionaParcelas = false;  // the instalments text is selected for retyping
  std::string Foco;

private:
  db::Connection& m_conexao;
  db::Transaction* m_transacao;
  IMensagem* m_mensagem;
};
