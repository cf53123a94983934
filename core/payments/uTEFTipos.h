#pragma once
// What the central data module keeps of a card payment in progress: the fiscal-printer state the
// TEF events report to the payment manager, and the data of an approved transaction.

#include <string>

// The fiscal-printer state the card payments see. This program drives no fiscal printer through the
// TEF road: the TEF events answer the manager with this simulated state.
enum class tEstadoEcfSimulado { tpsLivre, tpsVenda, tpsSubTotal, tpsTotalPagar, tpsPagamento, tpsRelatorio };

// An approved card transaction as the sale records it.
struct TTef {
  std::string Bandeira;   // the card brand (information 132 from its fourth character, trimmed)
  std::string TipoVenda;  // "C" credit, "D" otherwise
  std::string CodigoAut;  // the NSU
  std::string Operadora;
  std::string CNPJTEF;
};
