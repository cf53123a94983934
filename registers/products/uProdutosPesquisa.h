#pragma once
// The statement of the product list: the columns, the stock total of the stock location (less what
// pre-sales, orders and reservations hold, as the company counts it), the text searched by code,
// barcode, management code, description or an extra code, the detailed filters, the order and the
// row limit. Every typed value, the reservation dates and the currency names are parameters.

#include "registers/products/uProdutosTipos.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace db {
class ClientDataSet;
}

// A quotation of a foreign currency in force (MOEDA with MOEDA_COTACAO).
struct TCotacaoMoeda {
  std::string Descricao;
  std::string Simbolo;
  double Cotacao = 0;  // units of the main currency per unit of this one
};

// What the list is asked for.
struct TFiltroProdutos {
  std::string Texto;         // the search text as typed
  bool Detalhada = false;    // "Detalhada" (rgTipo 1) instead of "Simples"
  std::string TipoProduto = "P";
  int Ativo = 1;
  int LocalEstoque = 0;      // the workstation's stock location
  produtos::TTipoRetorno TipoRetorno = produtos::TTipoRetorno::trpNenhum;
  produtos::TTipoBusca TipoBusca = produtos::TTipoBusca::tbproNenhum;
  bool NaoExibeItensGrade = false;
  TDateTime DataReservaInicio, DataReservaFim;
  std::vector<TCotacaoMoeda> Cotacoes;
  // The text matches an extra code (PRODUTO_CODIGOS) of some product; the caller looks it up.
  bool TemCodigoExtra = false;
  // The detailed filters (as typed; codes that are not numbers count as none).
  std::string DescricaoLonga, Localizacao, Aplicacao;
  std::string Grupo, SubGrupo, Marca;  // codes
  bool GrupoEscolhido = false, MarcaEscolhida = false;  // their description boxes are filled
  int TipoItem = 0;                     // index of cbTipo
  std::string NCM, CST, Fornecedor;
  // The order: a column of the list or empty; "DESC" or empty.
  std::string Order, TipoOrder;
  // The row limit of the simple search: n > 0 (from CAD_PRODUTO of morvconfig.ini), else the
  // company's PESQUISA_QUANTIDADE.
  int LimiteIni = 0;
};

// The statement with its parameters.
struct TConsultaProdutos {
  std::string SQL;
  std::string SqlRelatorio;  // the same without the row limit (the listing report)
  std::vector<std::pair<std::string, Variant>> Parametros;
  // Sort the rows by CODIGOGERENCIAL once read (the text is not a code and no order was asked).
  bool OrdenaGerencial = false;
};

// The items of "Tipo de Item" (cbTipo) and of the item-type combo of the register, in order.
const std::vector<std::string>& TiposItem();

// The columns of the list, in order (the names an order may use).
const std::vector<std::string>& ColunasPesquisaProdutos();

// True for a sale screen (its list keeps to the item types the company sells).
bool CallerDeVenda(produtos::TTipoRetorno r);

// The statement for `f` with the company's configuration row `config` (null reads every setting as
// 0). An order that is not a column of the list is ignored (the list keeps its code order).
TConsultaProdutos MontaPesquisaProdutos(const TFiltroProdutos& f, db::ClientDataSet* config);

// The text with the characters LIKE gives a meaning escaped ("\" first), so that it matches itself;
// with `curinga`, a "%" stays a wildcard (spaces typed as wildcards).
std::string EscapaLike(const std::string& texto, bool curinga);
