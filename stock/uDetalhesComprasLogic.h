#pragma once
// The product's documents view (TfrmDetalhesCompras, "Detalhes das Notas Fiscais de Entrada/Saída"),
// opened from the product register for the product in its list: the latest entry invoices, the
// latest exit invoices and the open pre-sale documents (DAVs) that hold the product. Read only.

#include "stock/uColunasConsulta.h"

#include "platform/db/ClientDataSet.h"

namespace db {
class Connection;
class Transaction;
} // namespace db

class TfrmDetalhesComprasLogic {
public:
  // How many invoices of each kind are listed.
  static constexpr int kLimite = 20;

  // Reads from `conexao`, in `transacao` when given and active (the main transaction), else in a
  // transaction of each query's own. Both must outlive the object.
  TfrmDetalhesComprasLogic(db::Connection& conexao, db::Transaction* transacao);

  // Loads fdqEntradas with the items of `produto` in entry invoices ("ET") that are not cancelled, the
  // latest kLimite by entry date. DESCONTO is the item's discount plus its share of the document's;
  // VALORFORA the item's outside value (0 when it has none); VALORFORAUNIT that value per unit, 0
  // when it or the quantity is 0 (none when the item has no outside value). Throws what the query
  // throws (the dataset is then left as it was).
  void Entradas(int produto);
  // Loads fdqSaidas: the same for exit invoices ("SP"), VALORFORAUNIT 0 where it has no value.
  void Saidas(int produto);
  // Loads fdqDavs with every open pre-sale document holding `produto` (its record open, or finished
  // without a fiscal document), each once; TIPO is the kind's name ("ORÇAMENTO", "PEDIDO", "ORDEM DE
  // SERVIÇO", "PRÉ-VENDA"; empty for another letter).
  void Davs(int produto);

  // The columns of each tab ("Entradas", "Saídas", "DAV(s)").
  static const TColunasConsulta& ColunasEntradas();
  static const TColunasConsulta& ColunasSaidas();
  static const TColunasConsulta& ColunasDavs();

  db::ClientDataSet fdqEntradas;
  db::ClientDataSet fdqSaidas;
  db::ClientDataSet fdqDavs;

private:
  void Carrega(db::ClientDataSet& destino, const char* sql, int produto);

  db::Connection& m_conexao;
  db::Transaction* m_transacao;
};
