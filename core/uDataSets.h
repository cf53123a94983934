#pragma once
// The working copies of a document while a screen edits it: for each child table of NF a client
// dataset loaded with the rows of one document, edited in memory and applied back by the screen; the
// return control of a document's items; and the redistribution of the instalments after the user
// changed one of them.

#include "uDataModules.h"
#include "uPadroesEmpresa.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Currency.h"

#include <string>
#include <vector>

namespace db {
class Connection;
class Transaction;
} // namespace db
class TFDConnectionMorv;
class TMensagem;

// Redistributes the instalments of `parcelas` (fields PARCELA and VALOR, one row per instalment in
// instalment order) after the user changed instalment `parcela`: the instalments up to and including
// it keep their values, every later one but the last gets the same share of what is still to pay of
// `total`, and the last takes what remains, so the instalments add up to `total` exactly in the
// decimals of VALOR. The share is the rest divided by the instalments left, at four decimals, halves
// to even, then brought to VALOR's decimals. Does nothing unless the dataset is in edit state (the
// pending edit is posted first), nor when `parcela` is the last instalment. Dates are not touched.
// Leaves the dataset on its last row. Throws EDatabaseError when the fields are missing.
void RedistribuiParcelas(db::ClientDataSet& parcelas, int parcela, Currency total);

// The data module of the document screens, created once at start-up.
class TdmDataSets : public TStartupModule {
public:
  // Creates the in-memory datasets empty with their fields (the return control, the partial stock
  // list) and the working sets
  // inactive; nothing touches a database.
  TdmDataSets();

  // Loads the working sets of document `codigo` from `conexao` (in `transacao` when given, else in a
  // transaction of its own): cdsNF, cdsProdutosNF (with the blank column LANCATRIBUTACAO, never
  // written back), cdsFaturaNF and cdsOperacaoNF. Each dataset stands on its first row with every row
  // unmodified. Throws what the queries throw; the datasets loaded before the failure stay loaded.
  void AbreDocumento(db::Connection& conexao, db::Transaction* transacao, int codigo);
  // Loads the pre-sale's instalments and payment operations of document `codigo` into cdsFaturaDAV
  // and cdsOperacaoDAV, as AbreDocumento.
  void AbreDAV(db::Connection& conexao, db::Transaction* transacao, int codigo);

  // Gives the module what the purchase-XML items need to find products and ask the user: the
  // connection object the look-ups and the product fix run on, the company's settings
  // (PROD_ORDEM1, PROD_UTILIZAMULTIPLOSCODIGO) and the message dialog. Each must outlive the module
  // or be replaced; nullptr leaves the items without product look-ups (and without the question).
  void Conecta(TFDConnectionMorv* conexao, TPadroesEmpresa padroes, TMensagem* mensagem);

  // The code of the active product typed as `codigo` into a purchase-XML item: by its internal code
  // (PROD_ORDEM1 below 2) or its management code (otherwise), or its barcode; then, when the company
  // uses several codes per product, by a further code; then by internal code or barcode. 0 when none
  // matches, or `codigo` is empty, or the module is not connected. While cdsXMLItens is being
  // edited its DESCRICAO becomes the product's description, or DESCRICAOORIGINAL when none matched.
  // Throws what the queries throw.
  int BuscaIDProduto(const std::string& codigo);

  // Redistributes the invoice's instalments (cdsFaturaNF) after instalment `parcela` was edited, with
  // `total` the document's term value (VALORPRAZO); `valor`, the edited value, is not used. See
  // RedistribuiParcelas.
  void Parcela(int parcela, Currency total, Currency valor);
  // The same on the pre-sale's instalments (cdsFaturaDAV).
  void ParcelaDAV(int parcela, Currency total, Currency valor);

  db::ClientDataSet cdsNF;
  db::ClientDataSet cdsProdutosNF;
  db::ClientDataSet cdsFaturaNF;
  db::ClientDataSet cdsOperacaoNF;
  db::ClientDataSet cdsFaturaDAV;
  db::ClientDataSet cdsOperacaoDAV;
  // The header and the items of a purchase XML being imported, created by the import with its
  // fields. While the user edits an item: a typed CODIGOEMPRESA finds IDPRODUTO (BuscaIDProduto);
  // with Campo "QUANTIDADE" a zero quantity becomes 1 and, unless TipoNF is "DE" or "DS", the unit
  // value and the factor follow the quantity; with Campo "FATOR" a factor above 0 sets the quantity
  // and the unit value, after asking to drop the product's own conversion factor when both differ
  // from 1 (a factor used in two places would be applied twice).
  db::ClientDataSet cdsXML;
  db::ClientDataSet cdsXMLItens;
  // The return control of a document's items: QUANTIDADEANTERIOR is what may still be returned,
  // QUANTIDADE what is being returned and QUANTIDADESALDO what remains; a quantity below 0 or above
  // what may be returned becomes everything that may be returned.
  db::ClientDataSet cdsControleDev;
  // The products of a partial stock list, one per line as a code or a description in DESCRICAO
  // (CODIGO is not used); in memory and always active.
  db::ClientDataSet cdsItens;

  // The kind of document being edited (two letters) and the grid column the user is editing.
  std::string TipoNF;
  std::string Campo;

private:
  void ItemXMLAlterado(db::TClientField& campo);
  void ConfereFatorProduto(db::TClientField& fator);

  db::TSubscription m_controleDev;
  db::TSubscription m_itensXML;
  TFDConnectionMorv* m_conexao = nullptr;
  TPadroesEmpresa m_padroes;
  TMensagem* m_mensagem = nullptr;
};

// The fields of the return control, as cdsControleDev is created.
std::vector<db::TFieldDef> CamposControleDev();
