#pragma once
// Costs and secondary stock of a recorded document. The cost pass gives each item of the document its
// cost figures, replaces the product's costs after an incoming document when the company asks for
// it, stamps the product's last sale or purchase and keeps the stock of the product's secondary
// product for outgoing items; the pre-posting pass applies only the secondary-stock rules, to the
// stock an outgoing item will leave behind, before the document's stock is posted.
//
// Both work in the transaction the caller started for the recording and never commit or roll back:
// the caller commits the whole recording once, or rolls it back. Every amount is a four-decimal
// fixed-point value and every intermediate result is rounded to four decimals, halves to even.
//
// The secondary stock of a document's outgoing items moves once per recording (per transaction):
// the first pass that applies the secondary rules to the document marks it in the transaction, and
// a later pass in the same transaction costs the items but leaves their secondary stock alone. So an
// alteration, whose pre-posting pass finds the items already stored, moves it as often as a new
// document does.

#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"

#include <optional>
#include <string>
#include <string_view>

// Whether an item adds to the stock or takes from it.
enum class TTipoAtualizacao { taAdiciona = 0, taSubtrai = 1 };

// The kind of a document, from its TIPO. tDavEntrada is never read from a document.
enum class TTipoDoc {
  tEntradaPropria = 0,
  tEntradaTerceiros = 1,
  tSaida = 2,
  tDevolucaoEntrada = 3,
  tDevolucaoSaida = 4,
  tDavSaida = 5,
  tDavEntrada = 6
};

// The kind of the document TIPO `tipo` ("EP", "ET", "SP", "DE", "DS", "OR", upper-cased and compared
// exactly); nothing for any other text.
std::optional<TTipoDoc> TipoDocDeTipo(std::string_view tipo);

// True for the kinds the cost pass costs as incoming (own and third-party entries, returns of sales,
// pre-sales); false for sales and returns of entries.
bool TipoDocEntrada(TTipoDoc tipo);

// One item of a document as the passes read it: the item, its document, its product and the
// product's stock row at the document's stock location. A null column reads as 0 (FatorUN as 1).
struct TDadosBaixa {
  int IDProduto = 0;              // item's CODIGOPRODUTO
  int IDSecundario = 0;           // product's PRODUTOSECUNDARIO
  Currency FatorSecundario;       // product's FATORSECUNDARIO
  int EstoqueSecundario = 0;      // product's ESTOQUESECUNDARIO: not 0, sales consume the secondary product
  int IDCodigoNFProduto = 0;      // item's CODIGO
  Currency Quantidade;            // item's QUANTIDADE, in the document's unit
  TTipoAtualizacao TipoAtualizacao = TTipoAtualizacao::taAdiciona;  // set by the item routines
  TTipoDoc TipoDoc = TTipoDoc::tEntradaPropria;
  Currency ValorTotalNF;          // document's VALORTOTAL
  Currency ValorTotalProd;        // item's VALORLIQUIDO
  Currency ValorNFOutros;         // document's VALORFORA, shared out over the items
  std::string Modelo;             // document's MODELO
  Currency CustoRep;              // product's CUSTOREPOSICAO before this document
  Currency CustoVenda;            // product's CUSTOVENDA before this document
  Currency CustoMed;              // product's CUSTOMEDIO before this document
  Currency MVAEntrada;            // product's MVAENTRADA, markup in percent on the incoming cost
  int IDLocalEstoque = 0;         // document's IDLOCALESTOQUE
  int IDEmpresa = 0;              // document's EMPRESA
  std::string UNEntrada;          // product's UNIDADE
  std::string UNSaida;            // product's UNSAIDA
  Currency FatorUN = 1;           // product's FATORCONVERSAO: exit units per unit
  Currency EstoqueOLD;            // stock row's ESTOQUE as read
  Currency EstoqueNFOLD;          // stock row's VENDASSNF as read
  int AtualizaCusto = 0;          // NFE_AJUSTACUSTO of the document company's CONFIG row
  Currency ValorSeguro, ValorFrete, ValorOutros, ValorIPI, ValorICMSST;  // carried, in no cost
  bool CustoSobreVenda = false;   // PROD_OCUSTOSOBREVENDA = 1: the markup is not applied
  Currency ValorOutrosValores;    // item's VALOROUTROSVALORES
  Currency ValorOutrosValoresST;  // item's VALOROUTROSST
};

// The cost pass over document `codigo`, in `t` (which must be active). Reads every item whose product
// has a stock row at the document's location and whose company has a CONFIG row, in the order of the
// items, and costs (AtualizaCustoEstoqueItem) those with ATUALIZAESTOQUE 1, and every item of a
// pre-sale. True when every item processed passed (also when there is none); false at the first item
// that fails (the later ones are not processed; the earlier ones keep their updates in `t`), when
// the document cannot be read or its TIPO is none of the six kinds (nothing is then written).
// Throws Exception when `t` is not active (nothing runs).
bool AtualizaCustosEstoqueNF(db::Transaction& t, int codigo);

// One item of the cost pass, in `t` (which must be active). Incoming kinds: the quantity in exit units
// (times FatorUN when the units differ), the item's share of the document's other costs (none when
// the document total is 0), the unit cost C = (net value + other costs) / quantity, the sale cost
// (C plus the markup unless CustoSobreVenda) and the average cost weighted with the stock read (C
// when there was no average cost or the stock was negative). Outgoing kinds: the line's sale and
// average cost from the product's, then the secondary-stock rule: consumption takes quantity x
// FatorSecundario from the secondary product; opening, when the stock read is 0 or less, takes the
// whole secondary units that cover the shortage and adds them, times the factor, to the product.
// Writes VALORCUSTO (the old replacement cost for entries, else the sale cost) and VALORCUSTOMEDIO
// of the item; the product's four costs for entries and returns of sales when AtualizaCusto is 1;
// ULTIMAVENDA for sales, ULTIMACOMPRA for third-party entries. True when all of it was written; false
// when anything failed (a quantity of 0, a stock row missing at the location, a database error), and
// then nothing of the item is written. Throws Exception when `t` is not active.
bool AtualizaCustoEstoqueItem(db::Transaction& t, TDadosBaixa dados);

// The pre-posting pass over document `codigo`, in `t` (which must be active): reads the items as the
// cost pass does and applies AbreEstoqueSecundarioItem to each. Writes no cost, no date and nothing
// to NF_PRODUTOS. True, false and throws as AtualizaCustosEstoqueNF.
bool AbreEstoqueSecundarioNF(db::Transaction& t, int codigo);

// One item of the pre-posting pass: only sales and returns of entries act, on the stock the item
// will leave behind A = ESTOQUE + VENDASSNF - quantity. Consumption takes quantity x
// FatorSecundario from the secondary product; opening, when A is 0 or less, opens the integer part
// of |A| / FatorSecundario plus one secondary units, so the product is left with stock above 0.
// True when done (also when nothing applies); false after a failure, with nothing of the item
// written. Throws Exception when `t` is not active.
bool AbreEstoqueSecundarioItem(db::Transaction& t, TDadosBaixa dados);
