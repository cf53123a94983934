#pragma once
// The counter's item entry without the database: how the code box's text reads (a quantity, "*" and
// the search), which statement each step of the product search runs, and how the unit price is
// chosen among the cash, term, wholesale and list prices. The counter's logic and its tests use them.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// What the code box's text holds: an optional quantity before the first "*", then the search.
struct TEntradaCodigo {
  bool TemAsterisco = false;  // the text holds a "*"
  std::string TextoQuantidade; // what stands before the first "*" ("" without one)
  Currency Quantidade{1};      // that text read with the decimal comma; 1 when empty or not a number
  std::string Busca;           // at most 50 characters after the first "*" (without one: of the text)
};

// Reads `texto` by the code box's grammar.
TEntradaCodigo LeEntrada(const std::string& texto);

// The largest quantity a "*" entry may carry (a larger one is a misread label).
inline constexpr long long kQuantidadeMaxima = 999999999;

// The settings of the company that shape the product search (CONFIG).
struct TConfigBusca {
  int PDV_MOSTRAITENSPDV = 1;
  std::string PDV_QTDEITENS = "20";
  int PDV_MOSTRAESTOQUE = 1;
  int PDV_PESQUISALIKE = 0;
  int PDV_PESQUISAEXATA = 0;
  int PROD_ORDEM1 = 0;
  int PROD_UTILIZAMULTIPLOSCODIGO = 0;
  int PDV_CANCELAPELAORDEM = 0;
  std::string G_CODIGOBALANCA;
  // PROD_MATERIAPRIMANAVENDA, EMBALAGENS, EMPROCESSO, SUBPRODUTO, INTERMEDIARIO, USOCONSUMO,
  // IMOBILIZADO, INSUMOS and OUTROS: the item types "01", "02", "03", "05", "06", "07", "08", "10"
  // and "99" that may be sold besides "00", "04" and "09".
  int TiposNaVenda[9] = {};
};

// One step of the product search: its statement and bound values.
struct TPassoBusca {
  std::string SQL;
  std::vector<std::pair<std::string, Variant>> Parametros;
};

namespace pdv {
// Who the search is for.
struct TContextoBusca {
  int Empresa = 0;
  int LocalEstoque = 0;
  bool VarGrade = false;     // a grade variant is searched by its exact code
  bool Etiqueta = false;     // the search came from a scale label
};
}  // namespace pdv

// The statements of the product search for `busca` (the search part of the code box), in order;
// the caller runs each until one finds a row. Every value is a bound parameter. The step of the
// further codes is present only when the company uses them.
std::vector<TPassoBusca> PassosBusca(const TConfigBusca& config, const pdv::TContextoBusca& contexto, const std::string& busca,
                                     TDateTime hoje);

// The rows a step fetches: 1 with the list off, PDV_QTDEITENS otherwise, 0 (no limit) for "0" or
// text that is not a number.
int LimiteBusca(const TConfigBusca& config);

namespace pdv {
// The cash-or-term choice of a sale.
struct TNFPrecoVista {
  bool PrecoVista = true;  // true: the cash price is used
  bool Perguntou = false;  // the question was answered for the whole sale
};
}  // namespace pdv

// What the unit price depends on besides the product's prices.
struct TRegraPreco {
  int PDV_SOLICITAPRAZO = 0;        // 1: ask for each item
  int PROD_EXIBELISTADELISTAS = 0;  // 1: a list price applies even under a term price
  bool Atacado = false;             // the customer buys wholesale
  bool Enter = false;               // the cashier confirmed the product
};

// The outcome of the choice besides the price.
struct TEscolhaPreco {
  Currency Valor;
  bool ItemPrazo = false;      // the answer chose the term price
  bool MenuVistaHabilitado = false;  // "Preço à Vista" is the menu item enabled afterwards
  bool MudouMenu = false;      // the menu items were set
};

// The unit price of a product with cash price `preco`, term price `prazo`, wholesale price
// `atacado` and the list's value or percentage, for the state `vista` (changed by the answer).
// `pergunta` asks the cash-or-term question and returns true for Yes.
TEscolhaPreco EscolhePreco(Currency preco, Currency prazo, Currency atacado, Currency valorLista, Currency percentualLista,
                           const TRegraPreco& regra, pdv::TNFPrecoVista& vista,
                           const std::function<bool(const std::string&)>& pergunta);

// `preco` less `percentual` percent, exact and kept to 4 decimals half to even.
Currency PrecoComPercentual(Currency preco, Currency percentual);
// q × u to 4 decimals (the entry's total box).
Currency TotalEntrada(Currency q, Currency u);
// q × u to 2 decimals half to even (the item's VALORTOTAL).
Currency TotalItem(Currency q, Currency u);
// The text of a box read as a number: thousands dots removed, 0 when not a number.
Currency LeCaixa(const std::string& texto);
// True when `q` has no fraction.
bool QuantidadeInteira(Currency q);
