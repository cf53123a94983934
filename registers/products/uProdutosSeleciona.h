#pragma once
// The product picker's answer: the chosen product written into the screen that opened the register
// (TipoRetorno), through the one interface every calling screen implements, and the similar-products
// form a grade parent goes through.

#include "registers/products/uProdutosTipos.h"

#include "core/screens/uMensagemSeam.h"

#include "platform/rtl/Variant.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a calling screen offers the picker, by the names of its controls, fields and routines
// ("dbedCodigoProduto", "varIDProduto", "PesquisaProduto").
class IRecebeProduto {
public:
  virtual ~IRecebeProduto() = default;
  // The value of control or field `nome` (a control's text); null when the screen has none.
  virtual Variant Le(std::string_view nome) const = 0;
  // Writes `valor` into control or field `nome`.
  virtual void Escreve(std::string_view nome, const Variant& valor) = 0;
  // True when control `nome` is showing.
  virtual bool Visivel(std::string_view nome) const = 0;
  // Puts the focus on control `nome`.
  virtual void Foca(std::string_view nome) = 0;
  // Runs the screen's routine `nome` with `args` and gives its result (null for none). Throws what
  // the routine throws.
  virtual Variant Chama(std::string_view nome, const std::vector<Variant>& args) = 0;
};

// The similar-products form (TfrmSimilares) as the picker opens it for a grade parent.
class IFormSimilares {
public:
  virtual ~IFormSimilares() = default;
  // Sets the form's mode (TtrTipo, 0 to 10).
  virtual void DefineTipo(int tipo) = 0;
  // Loads the grade of product `codigo`; false when it cannot.
  virtual bool AbreTela(int codigo, const std::string& descricao) = 0;
  // Shows it modally; it is released when this object is destroyed.
  virtual void ShowModal() = 0;
};

// The chosen row and what decides its answer.
struct TEntregaProduto {
  produtos::TTipoRetorno TipoRetorno = produtos::TTipoRetorno::trpNenhum;
  produtos::TTipoBusca TipoBusca = produtos::TTipoBusca::tbproNenhum;
  std::string TipoProduto = "P";
  std::map<std::string, Variant> Linha;  // the list row's columns by name
  std::string PrecoTexto;                // the price as the list shows it
  bool GradePai = false;                 // GRADE_PAI of the product is 1
  int Ordem1 = 0;                        // CONFIG.PROD_ORDEM1
  bool CancelaPelaOrdem = false;         // CONFIG.PDV_CANCELAPELAORDEM
};

// The messages of the pick.
namespace msgprodutos {
inline constexpr const char* Inativo = "Produto inativo, não pode ser selecionado!";
inline constexpr const char* ErroSimilares = "Erro ao buscar similares";
} // namespace msgprodutos

// The management code of the row: CODIGOGERENCIAL when `ordem1` is 2 or more and it is not empty,
// else CODIGO.
std::string CodigoGerencialOuCodigo(const std::map<std::string, Variant>& linha, int ordem1);

// The text of the sales counter's product-code edit once the product `e` is put in: a quantity
// prefix (up to and including "*") kept, then the code (PROD_ORDEM1 below 2), the barcode (4
// characters or more) or the management code.
std::string TextoCodigoPDV(const std::string& atual, const TEntregaProduto& e);

// Hands `e` to `caller`. An inactive product shows "Produto inativo, não pode ser selecionado!" on
// `mensagem` and gives false (the picker stays open); a grade parent chosen for an invoice or a
// pre-sale goes through the form `criaSimilares` makes. True when the picker must close. Throws what
// the caller's routines throw.
bool EntregaProduto(const TEntregaProduto& e, IRecebeProduto& caller, IMensagem& mensagem,
                    const std::function<std::unique_ptr<IFormSimilares>()>& criaSimilares);
