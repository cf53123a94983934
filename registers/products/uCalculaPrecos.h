#pragma once
// The price and cost rules of a product, computed in exact decimals: the cost build-up from the
// purchase cost and four percentages, the cash price with its two margins, the term and wholesale
// prices with theirs, and the cascade of a new cash price to the other two. The same rules run in
// three variants: the product register (values stored in the product's fields, an edit being typed
// in, the finer roundings, the notional cost of 5), the entry panel of the price adjustment (texts of
// its edits, everything to 2 places) and the item rows of the price adjustment (stored fields, 2
// places, a wider tolerance). No rule reports an error: an undefined result (a division by zero)
// ends as 0.

#include "registers/products/uDecimal.h"

#include <array>
#include <string>
#include <string_view>

// The quantities of the rules, named by the product's columns.
enum class TCampoPreco {
  CUSTOREPOSICAO,
  CUSTOICMS,
  CUSTOIPI,
  CUSTOTRIBUTOS,
  CUSTOOUTROS,
  MVAENTRADA,
  CUSTOVENDA,
  MARGEMLUCRO,
  MARGEMLUCRO2,
  PRECO,
  PRECOPRAZO,
  MARGEM1PP,
  MARGEM2PP,
  PRECOATACADO,
  MARGEM1PA,
  MARGEM2PA,
  Nenhum
};
inline constexpr int kCamposPreco = static_cast<int>(TCampoPreco::Nenhum);

// The column of `nome` ("PRECO"); Nenhum for any other name.
TCampoPreco CampoPrecoPorNome(std::string_view nome);
const char* NomeCampoPreco(TCampoPreco campo);
// The decimals a column holds in the product (3 for costs, 2 for percentages and margins, 4 for the
// cash price, 3 for the term and wholesale prices).
int CasasCampoPreco(TCampoPreco campo);

// The company switches the rules read (CONFIG; true is 1).
struct TRegrasPreco {
  bool CustoSobreVenda = false;    // PROD_OCUSTOSOBREVENDA: the percentages are charged on the price
  bool MargemAVistaFixa = false;   // PROD_MARGEMAVISTAFIXA: a new cost keeps margin 1, the price follows
  bool MargemAPrazoFixa = false;   // PROD_MARGEMAPRAZOFIXA: a new price keeps term margin 1
  bool MargemAtacadoFixa = false;  // PROD_MARGEMATACADOFIXA: a new price keeps wholesale margin 1
};

// Which steps a call runs: A from the price, B from margin 1, C from margin 2.
enum TPassoPreco : unsigned { ppNenhum = 0, ppA = 1, ppB = 2, ppC = 4 };
// The steps `campo` names: "PRECO" A, "MARGEM1" B, "MARGEM2" C, anything else none.
unsigned PassosDoCampo(std::string_view campo);

enum class TVariantePreco {
  vpProduto,  // the product register: TfrmProdutos
  vpPainel,   // the entry panel of the price adjustment: TfrmAjustePrecos' edits
  vpItem      // the item rows of the price adjustment: cdsCadAjusteItens' fields
};

class TCalculaPrecos {
public:
  TCalculaPrecos(TVariantePreco variante, TRegrasPreco regras);

  // --- The values -------------------------------------------------------------------------------
  // The stored value of `campo` (the product's field, the panel edit's number, the item's field).
  const TDecimal& Valor(TCampoPreco campo) const { return m_v[Indice(campo)]; }
  // Sets a value as loaded (no rule runs).
  void Carrega(TCampoPreco campo, const TDecimal& valor) { m_v[Indice(campo)] = valor; }

  // --- The product register's editing state ---------------------------------------------------------
  // The product is being edited or inserted (the rules that use a cost or a price act only then).
  bool Editando = true;
  // The column whose edit holds the input focus (Nenhum: none of these edits).
  TCampoPreco Foco = TCampoPreco::Nenhum;

  // --- The operations (Campo "PRECO", "MARGEM1", "MARGEM2" or empty) ---------------------------------
  // In the register and the panel a step runs when its edit has the focus or `campo` names it; in
  // the item rows only `campo` chooses.
  void Calcula(std::string_view campo = {});
  void CalculaMVA();
  void CalculaPPrazo(std::string_view campo = {});
  void CalculaAtacado(std::string_view campo = {});

  // --- The register's triggers --------------------------------------------------------------------
  // The text of the focused edit of `campo` changed to `texto` as the user typed it (not stored yet).
  void Digita(TCampoPreco campo, std::string_view texto);
  // The user leaves the edit of `campo` for the control of `proximo` (Nenhum: another control): the
  // typed text is stored in the field, the focus moves, then the edit's exit rules run.
  void Sai(TCampoPreco campo, TCampoPreco proximo);

private:
  static int Indice(TCampoPreco c) { return static_cast<int>(c); }
  // What the edit of `campo` reads: the typed text while it is being typed, else the stored value.
  TDecimal Le(TCampoPreco campo) const;
  // Stores a computed value at the column's scale; the change rules of the edit (when `mudaTexto`)
  // and of the field follow when the value changed.
  void Guarda(TCampoPreco campo, TDecimal valor, bool mudaTexto = true);
  void GuardaMargem(TCampoPreco campo, const TDecimal& m);
  void GuardaPreco(TCampoPreco campo, const TDecimal& p);
  // Rounding of the register at `casas`, 2 in the adjustment's variants.
  TDecimal R(const TDecimal& x, int casas) const;
  // No cost and no price: the stored cost of sale and cash price are both 0 (the register only).
  bool SemCustoSemPreco() const;
  bool Produto() const { return m_variante == TVariantePreco::vpProduto; }
  unsigned Passos(std::string_view campo, TCampoPreco a, TCampoPreco b, TCampoPreco c) const;
  // The change rule of the edit of `campo` after its text changed.
  void MudouTexto(TCampoPreco campo);
  void MudouPreco();
  TDecimal Total() const;
  // The three steps of the term or wholesale price `preco` with its margins `m1` and `m2` over base
  // `b`; with `mantemMargem2` a computed margin 2 of 0 keeps a margin 2 typed in its edit.
  void OutroPreco(unsigned passos, TDecimal b, TCampoPreco preco, TCampoPreco m1, TCampoPreco m2, bool mantemMargem2);

  TVariantePreco m_variante;
  TRegrasPreco m_regras;
  std::array<TDecimal, kCamposPreco> m_v{};
  bool m_temDigitado = false;
  TDecimal m_digitado;
  int m_profundidade = 0;
};
