#pragma once
// The price and cost adjustment without a screen (TfrmAjustePrecos): the list of items of a new
// adjustment, each with the product's new costs, margins and prices beside what the product had when
// the item was built; the imports that fill it (a group, sub-group or brand, an invoice, a stock
// adjustment, one product changed by a percentage for the accumulator adjustment); the row
// recalculation of the list; and the recording of the document. The products take the items' new
// values from the database itself when the items are stored.

#include "registers/products/uCalculaPrecos.h"

#include "core/screens/uMensagemSeam.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/DateTime.h"
#include "platform/report/ReportService.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class ClientDataSet;
class Query;
}

// The value columns of an item, each new one beside its old one.
enum class TValorAjuste {
  CUSTOMEDIO,
  CUSTOREPOSICAO,
  CUSTOICMS,
  CUSTOIPI,
  CUSTOTRIBUTOS,
  CUSTOOUTROS,
  MVAENTRADA,
  CUSTOVENDA,
  MARGEMLUCRO,
  MARGEMLUCRO2,
  PRECOVENDA,
  PRECOPRAZO,
  MARGEMPP1,
  MARGEMPP2,
  PRECOATACADO,
  MARGEMPA1,
  MARGEMPA2,
  PRECOPACOTE,
  Nenhum
};
inline constexpr int kValoresAjuste = static_cast<int>(TValorAjuste::Nenhum);

// What one value column is called in the item (new and old) and in the product, and the price rule
// quantity it is (Nenhum for the average cost and the package price, which no rule computes).
struct TColunaAjuste {
  TValorAjuste Valor;
  const char* Novo;
  const char* Antigo;
  const char* Produto;
  TCampoPreco Campo;
};
const std::array<TColunaAjuste, kValoresAjuste>& ColunasAjuste();
const TColunaAjuste& ColunaAjuste(TValorAjuste v);

struct TItemAjuste {
  int IDPRODUTOS = 0;
  std::string DESCRICAO;
  std::string CODIGOGERENCIAL;  // shown only, never stored
  std::string CST_CODIGO;       // shown only, never stored
  std::array<TDecimal, kValoresAjuste> Novo{};
  std::array<TDecimal, kValoresAjuste> Antigo{};

  TDecimal& N(TValorAjuste v) { return Novo[static_cast<int>(v)]; }
  TDecimal& A(TValorAjuste v) { return Antigo[static_cast<int>(v)]; }
  const TDecimal& N(TValorAjuste v) const { return Novo[static_cast<int>(v)]; }
  const TDecimal& A(TValorAjuste v) const { return Antigo[static_cast<int>(v)]; }
};

// An item built from a product row of `q` (its columns by the product's names; a NULL or missing
// column counts as 0): the new and the old values are both the product's. The product's code is
// read from `colunaCodigo` (the product's CODIGO: its CODIGOPRODUTO is a text the register leaves
// empty, so it cannot name the product).
TItemAjuste ItemDoProduto(const db::Query& q, std::string_view colunaCodigo = "CODIGO");

// The recalculation of an item row: the price rules of the adjustment's rows over its new values,
// driven by `campo` ("PRECO", "MARGEM1", "MARGEM2" or empty).
void CalculaCDA(TItemAjuste& item, const TRegrasPreco& regras, std::string_view campo);
void CalculaMVACDA(TItemAjuste& item, const TRegrasPreco& regras);
void CalculaPPrazoCDA(TItemAjuste& item, const TRegrasPreco& regras, std::string_view campo);
void CalculaAtacadoCDA(TItemAjuste& item, const TRegrasPreco& regras, std::string_view campo);

// The accumulator change of an item: with `tipo` "CV" the new sale cost, with any other the new cash
// price, becomes the product's value raised by `percentual` % (a negative one lowers it), to 4
// places with halves to even; then the row is recalculated keeping the margin when the company
// keeps the cash margin fixed, the price otherwise.
void AplicaPercentual(TItemAjuste& item, std::string_view tipo, const TDecimal& percentual, const TRegrasPreco& regras);

// What the adjustment needs from the program around it.
struct TAjustePrecosSetup {
  db::Connection* Conexao = nullptr;    // required: the main connection
  IMensagem* Mensagem = nullptr;        // required
  db::ClientDataSet* Config = nullptr;  // the company's configuration row; null: every switch 0
  int IDFuncionario = 0;                // the logged employee (PESSOAS.CODIGO)
  // The copy of a product to the synchronised bases, after the commit; unset: nothing to copy.
  std::function<void(int pessoa, int produto)> ReplicaCadastroBancos;
  // Called before each item is stored, in the recording's transaction (a test injects a failure).
  std::function<void(const TItemAjuste& item, int indice)> AntesDoItem;
  // Prints the detail report of a recorded adjustment; unset: nothing is printed.
  std::function<void(int id)> ImprimeDetalhe;
};

// A recorded adjustment as the search lists it.
struct TAjusteConsulta {
  int ID = 0;
  std::string DATA, HORA, NOME;  // "dd/mm/yyyy", "hh:nn:ss", the employee's name
};

class TAjustePrecosLogic {
public:
  explicit TAjustePrecosLogic(TAjustePrecosSetup s);

  // The company's switches the rules read.
  TRegrasPreco Regras() const { return m_regras; }
  int Config(const char* nome) const;

  // A new, empty adjustment.
  void Novo();

  // --- The imports --------------------------------------------------------------------------------
  // Every product of group, sub-group or brand `ID`, active or not, inserted at the current row.
  void BuscaGrupo(int ID);
  void BuscaSubGrupo(int ID);
  void BuscaMarca(int ID);
  // The products of stock adjustment `ID`; a failure is shown, rows already added stay.
  void BuscaAjusteEstoque(int ID);
  // The items of invoice `IDNF` in the invoice's order, recalculated; the old sale and purchase
  // costs are the invoice item's.
  void BuscaItens(int IDNF);
  // Product `IDProduto` changed by `Percentual` % of its sale cost ("CV") or price (any other).
  void BuscaItensPorAcumuladores(int IDProduto, std::string_view Tipo, const TDecimal& Percentual);

  // --- The search -------------------------------------------------------------------------------
  // The adjustments dated from `dataI` to `dataF` whose employee's name contains `texto`, newest
  // number first. Throws the database's error.
  std::vector<TAjusteConsulta> Pesquisa(const std::string& texto, TDateTime dataI, TDateTime dataF) const;

  // --- Recording ----------------------------------------------------------------------------------
  // Stores the header and every item in one transaction (the number comes back from the insertion);
  // after the commit copies each product to the synchronised bases, then recomputes the packages
  // and prints the detail. True when the document was stored. Asks nothing: the confirmation is
  // the screen's.
  bool Grava();
  // Deletes adjustment `id` (its items go with it; the products keep their values).
  bool Deleta(int id);
  // The detail print of adjustment `id` with template `modelo`: the header (PRECOS: ID, DATA, HORA
  // and the employee's NOME) and its items (ITENS, old and new values side by side).
  report::TReportJob DetalheAjuste(int id, const std::string& modelo);

  std::vector<TItemAjuste> Itens;
  int Atual = 0;      // the list's current row (imports insert before it)
  int IDAjuste = 0;   // the number of the adjustment last recorded
  std::vector<int> ProdutosAjustados;

private:
  void Insere(TItemAjuste item);
  void Importa(const std::string& sql, int param, const char* nomeParam);
  std::string SelecaoProduto() const;
  void Erro(const std::exception& e);

  TAjustePrecosSetup m_s;
  TRegrasPreco m_regras;
};

// The accumulator adjustment without a screen (TfrmAjustePrecoAcumuladores): the brand, group and
// sub-group filters with their descriptions, the kind and the percentage; recording fills a new
// price adjustment with one changed item per product found.
class TAjustePrecoAcumuladoresLogic {
public:
  TAjustePrecoAcumuladoresLogic(db::Connection& conexao, IMensagem& mensagem);

  std::string CodigoMarca, CodigoGrupo, CodigoSubGrupo;
  std::string Marca, Grupo, SubGrupo;  // the descriptions the lookups show
  int TipoAjusteIndice = -1;           // 0 "Custo Venda", 1 "Preço de Venda", 2 the empty item, -1 none
  std::string Percentual;              // as typed

  // "CV", "PV" or empty.
  std::string TipoAjuste() const;
  // Fills each description from its code (a code that is no whole number or finds nothing: empty).
  void AtualizaDescricoes();
  // The checks of recording; false shows the first refusal. `foco` gets the control to focus.
  bool Validar(std::string* foco = nullptr);
  // The products the filters find, in query order.
  std::vector<int> Produtos();
  // Validates, finds the products and puts each into `ajuste` (a new document); false when refused
  // or nothing was found (the screen keeps its values).
  bool Gravar(TAjustePrecosLogic& ajuste);
  void LimpaTela();

private:
  db::Connection& m_conexao;
  IMensagem& m_mensagem;
};
