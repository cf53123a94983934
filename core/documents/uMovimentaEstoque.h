#pragma once
// The stock a recorded document moves, the stock check a sale makes before it accepts an item, and
// whether a product belongs to a grid.
//
// Stock lives per product and stock location in PRODUTO_ESTOQUE: ESTOQUE is the fiscal stock (moved
// by documents of models 01, 33, 50, 55 and 65), VENDASSNF the stock moved by documents of model 02,
// and VENDASDAV, VENDASPEDIDO, VENDASPRE, VENDASOS the quantities held by pre-sale documents of
// models 90 to 93. Every change is a relative update in the database, never a value worked out here.

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/screens/uPermissoes.h"

#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>

class TFDConnectionMorv;

// Applies the stock movement of document `codigo` (its NF row and NF_PRODUTOS items) inside
// `transacao`, which must be active; the caller commits or rolls back, so a sale can record its
// document and move its stock as one unit. Items go in CODIGO order:
//  - exits (TIPO "SP", "DE") of items with ATUALIZAESTOQUE = 1 and CANCELADOITEM = 0 take the
//    quantity from ESTOQUE (fiscal models) or VENDASSNF (model 02);
//  - entries ("EP", "ET", "DS") of items with ATUALIZAESTOQUE = 1 add it, in stock units (times
//    FATORCONVERSAO when the product's UNIDADE differs from UNSAIDA), and first store the item's
//    ICMS-ST base, rate, ICMS and ICMS-ST per stock unit in the product when base, ST value and
//    quantity are all above 0;
//  - pre-sale documents ("OR") of models 90 to 93 add it to the held quantity of the model;
//  - a product that takes its stock from another (ESTOQUESECUNDARIO) or belongs to a grid
//    (GRADE_PAI) moves nothing here; every other kind or model moves nothing.
// On kind "SP" every item also runs EXEC_INDUSTRIALIZACAO. Every item gets the snapshot of its
// product as read before it moved (stock, price, costs, margin, last purchase, production id).
// Throws Exception "NF %d não encontrada." when the document is missing, "Produto %d não encontrado
// no local de estoque %d." when a product has no stock row at the document's location, and
// db::EDatabaseError; what was done inside `transacao` is then the caller's to roll back.
void MovimentaEstoqueNF(db::Transaction& transacao, int codigo);
// The same in the transaction of `conexao` (required active), with the statements kept prepared on
// the connection object for the next documents recorded on it.
void MovimentaEstoqueNF(TFDConnectionMorv& conexao, int codigo);

// The same on the main transaction of `dm`, on its own: work pending in the main transaction is
// committed first, then the document's movement is committed (the main transaction starts again
// after each). Returns true. On any failure nothing of the document's movement stays: the main
// transaction is rolled back and started again, and the error is thrown on (a database error passes
// the connection's error handler first).
bool MovimentaEstoqueNF(TdmConnection& dm, int codigo);

// True when product `produto` belongs to a grid (GRADE_PAI not 0); false when not, when it does not
// exist and on any error. Never throws.
bool ProdutoEhGrade(TdmConnection& dm, int produto) noexcept;

// What the stock check of a sale works with: the working connection, the logged company's settings,
// the special rights of the logged user and the main window's stock location. All must outlive the
// call.
struct TAmbienteEstoque {
  TdmConnection& Dm;
  TDMConfig& Config;
  TPermissoesEspeciais& Permissoes;
  int LocalEstoque = 0;
};

// Document kinds of the stock check.
inline constexpr uint8_t kTipoVendaNF = 2;   // invoices and counter sales
inline constexpr uint8_t kTipoVendaDAV = 5;  // pre-sale documents

// True when `quantidade` of product `produto` may be sold by company `empresa` on a document of
// kind `tipo` (kTipoVendaNF or kTipoVendaDAV; other kinds pass). Passes at once when the logged
// company's NFE_ESTOQUENEGATIVO is not 1 or the product's CONTROLAESTOQUE is not 1. Then, with the
// company's CONFIG row:
//  - for a fiscal sale of kind 2 with PROD_BLOQUEIAESTOQUEFISCALZERO or PROD_AVISAESTOQUEFISCALABAIXO
//    on, a fiscal stock (the company's first stock row, a row's company being its IDEMPRESA or else
//    its location's) that would fall below 0 either asks for
//    special right 100 (blocking on: its answer is the result) or warns and goes on;
//  - with the company's NFE_ESTOQUENEGATIVO on, an available stock (BUSCA_PRODUTOS at the main
//    window's location for `dataInicial`..`dataFinal`) that would fall below 0 asks for special
//    right 53 where the logged company releases by password (G_LIBERANFCOMSENHA for kind 2,
//    G_LIBERADAVCOMSENHA for kind 5), else warns that the sale is blocked and returns false.
// A stock that ends exactly at 0 passes. Throws db::EDatabaseError.
bool VerificaEstoqueProduto(const TAmbienteEstoque& ambiente, int empresa, int produto, uint8_t tipo,
                            Currency quantidade, TDateTime dataInicial, TDateTime dataFinal, bool fiscal);
