#pragma once
// The rules of the card-data dialog (TfrmNFCartao, "Dados do Recebimento em Cartão Débito/Crédito")
// with no widget: a brand from a fixed list and an authorisation code, written straight into the
// current payment row of whichever payment screen is open.

#include "platform/db/ClientDataSet.h"

#include <string>
#include <vector>

// The brands the dialog lists, in order, with the code written into BANDEIRA.
struct TBandeiraCartao {
  const char* Nome;
  int Codigo;
};
const std::vector<TBandeiraCartao>& BandeirasCartao();

// The payment row the dialog writes into, in this order of precedence: the partial payment of an
// order slip, the older fiscal counter, the sales counter, the datasets module. The first three are
// null when their screen is not open.
db::ClientDataSet& DestinoCartao(db::ClientDataSet* pagamentoParcial, db::ClientDataSet* pafPDV,
                                 db::ClientDataSet* pdv, db::ClientDataSet& dataSets);

class TfrmNFCartaoLogic {
public:
  // Writes into the current row of `destino` (see DestinoCartao), which must outlive the logic.
  explicit TfrmNFCartaoLogic(db::ClientDataSet& destino) : m_destino(destino) {}

  // The opening: the first brand chosen, the authorisation cleared.
  void Abre();
  // OK: the current payment row takes AUTORIZACAO := the authorisation (upper case) and BANDEIRA :=
  // the chosen brand's code. Throws Exception when the payment screen has no current row, and what
  // the dataset throws.
  void Confirma();

  int cbBandeira = 0;          // the index of the chosen item
  std::string edAutorizacao;   // hidden on the dialog; kept empty

private:
  db::ClientDataSet& m_destino;
};
