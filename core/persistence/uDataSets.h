#pragma once
// The working copies of a document while a screen edits it: for each child table of NF a client
// dataset loaded with the rows of one document, edited in memory and applied back by the screen; the
// return control of a document's items; and the redistribution of the instalments after the user
// changed one of them.

#include "core/startup/uDataModules.h"
#include "core/documents/uPadroesEmpresa.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Currency.h"

#include <memory>
#include <string>
#include <utility>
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
  // list, the costs lists, the based documents, the package quantities) and the working sets over
  // tables inactive; nothing touches a database.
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

  // A new module in its start-up state (empty working sets), connected as this one is: what a
  // screen puts in place of this one to drop a document that was not recorded.
  std::unique_ptr<TdmDataSets> NovoComoEste() const;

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

  // A named parameter of a working statement and its value.
  using TParametros = std::vector<std::pair<std::string, Variant>>;

  // Opens `cds` over `sql` with `parametros` on `conexao` (in `transacao` when given): the rows
  // stand in memory on the first one, unmodified. Throws what the query throws (the dataset stays
  // closed).
  static void AbreConsulta(db::ClientDataSet& cds, db::Connection& conexao, db::Transaction* transacao,
                           const std::string& sql, const TParametros& parametros = {});
  // As AbreConsulta, for the lookups a screen opens again for every document: the statement of
  // `sql` (one of a few fixed texts, never built with values) stays prepared on the connection and
  // is only run again.
  static void AbreConsultaMantida(db::ClientDataSet& cds, db::Connection& conexao, db::Transaction* transacao,
                                  const std::string& sql, const TParametros& parametros = {});

  // Empties working set `cds`: a set over a document table is opened over its statement for no
  // document (the table's columns, no row); an in-memory set is created again with its fields.
  // Throws Exception for a dataset that is not one of the module's working sets, and what the query
  // throws.
  void Esvazia(db::ClientDataSet& cds, db::Connection& conexao, db::Transaction* transacao);
  // Resets the invoice's working sets for a new document: cdsNF empty with one new row being
  // inserted, and cdsIDBaseada, cdsProdutosNF, cdsServicosNF, cdsNFDev, cdsOperacaoNF, cdsFaturaNF,
  // cdsFaturaDAV, cdsNF_ORIGEM, cdsOperacaoDAV, cdsNFExecutar, cdsCadReserva and cdsCadReservaItens
  // empty. Throws what the queries throw.
  void LimpaDataSetsNF(db::Connection& conexao, db::Transaction* transacao);
  // The statement a working set over a document table is read with ("" for an in-memory set or
  // a dataset of another module).
  std::string SQLDe(const db::ClientDataSet& cds) const;

  // The document being typed: header, product and service lines, referenced documents, payment
  // operations, instalments, the pre-sale's operations and instalments, import declarations and
  // their additions, pets, reservations (day rows, header, items), origin links, tasks, energy
  // data, the PIX charge, vehicles of an entry and of an exit, lots and controlled products.
  db::ClientDataSet cdsNF;
  db::ClientDataSet cdsProdutosNF;
  db::ClientDataSet cdsServicosNF;
  db::ClientDataSet cdsNFDev;
  db::ClientDataSet cdsFaturaNF;
  db::ClientDataSet cdsOperacaoNF;
  db::ClientDataSet cdsFaturaDAV;
  db::ClientDataSet cdsOperacaoDAV;
  db::ClientDataSet cdsAdicaoNF;
  db::ClientDataSet cdsAdicaoItensNF;
  db::ClientDataSet cdsNF_ANIMAL;
  db::ClientDataSet cdsPRODUTO_RESERVA;
  db::ClientDataSet cdsCadReserva;
  db::ClientDataSet cdsCadReservaItens;
  db::ClientDataSet cdsNF_ORIGEM;
  db::ClientDataSet cdsNFExecutar;
  db::ClientDataSet cdsEnergiaNF;
  db::ClientDataSet cdsCadPix;
  db::ClientDataSet cdsNFVeiculosEntrada;
  db::ClientDataSet cdsNFVeiculosSaida;
  db::ClientDataSet cdsNFProdutoControle;
  db::ClientDataSet cdsAlerta;
  // Vehicle and equipment costs of a purchase as stored (CTE_VEICULOS_CUSTOS), as typed on the
  // costs page, and the products whose quantity is still to be spread over vehicles.
  db::ClientDataSet cdsGravaCusto;
  db::ClientDataSet cdsCustos;
  db::ClientDataSet cdsCustosListado;
  // In memory: the documents an invoice is based on (IDNF, DOCUMENTO); the documents chosen as the
  // basis of an invoice (MODELO, IDNF, DATAEMISSAO, VALORPRODUTOS, VALORDESCONTOS, VALORTOTAL,
  // DOCUMENTO), each of which the recording points to the invoice; the quantity of each product
  // launched in the document (CODIGO, QUANTIDADE), for the package prices.
  db::ClientDataSet cdsIDBaseada;
  db::ClientDataSet cdsBaseadaSelecionada;
  db::ClientDataSet cdsDescontoPacote;

  // The lists the invoice header and pages offer: document models, CFOPs of a movement kind, the
  // payment operations of a CFOP, sellers, representatives, service operators, states, a carrier's
  // vehicles and the company's issuer configuration. The invoice form rebuilds the first three for
  // the kind of document and the user; the statements below are their standing forms.
  db::ClientDataSet fdqModelo;
  db::ClientDataSet fdqCFOP;
  db::ClientDataSet fdqOperacao;
  db::ClientDataSet fdqVendedor;
  db::ClientDataSet fdqRepresentante;
  db::ClientDataSet fdqOPServico;
  db::ClientDataSet fdqEstados;
  db::ClientDataSet fdqNFVeiculo;
  db::ClientDataSet fdqConfigEmissor;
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
  void CriaConjuntosNF();
  void ItemXMLAlterado(db::TClientField& campo);
  void ConfereFatorProduto(db::TClientField& fator);

  struct TConjunto {
    db::ClientDataSet* Dados;
    std::string SQL;
    std::vector<std::string> Parametros;  // every one gets -1: no document has that key
    // The columns its statement gives, read once from the connection LidosDe.
    std::vector<db::TFieldDef> Campos;
    const db::Connection* LidosDe = nullptr;
  };
  std::vector<TConjunto> m_conjuntos;
  db::TSubscription m_controleDev;
  db::TSubscription m_itensXML;
  TFDConnectionMorv* m_conexao = nullptr;
  TPadroesEmpresa m_padroes;
  TMensagem* m_mensagem = nullptr;
};

// The standing statements of the invoice header's lists (parameters PARAM, and EMPRESA for the
// operations).
extern const char* const kSqlModelo;
extern const char* const kSqlCFOP;
extern const char* const kSqlOperacao;

// The fields of the return control, as cdsControleDev is created.
std::vector<db::TFieldDef> CamposControleDev();
