#pragma once
// What the kind files of the search form share: their registration calls and the small language in
// which their effect tables are written (a column into a control, into a field, a constant, a focus).

#include "registers/search/uBuscasLogic.h"

#include <string>
#include <vector>

// Register the kinds of people, transport and places; of products, prices, labels and veterinary
// registers; of bank accounts and PIX keys.
void RegistraBuscasPessoas();
void RegistraBuscasProdutos();
void RegistraBuscasFinanceiro();
// Register the kinds of operations, accounts, cash openings, classifications, provisions, remittances,
// special rights and CFOPs; of documents, observations, comandas, groupings, reservations, import
// declarations, hotel packages and document models.
void RegistraBuscasContas();
void RegistraBuscasDocumentos();

namespace buscas {

// The value of column `coluna` on the current row of `linha` (null when the list has no such column).
Variant Valor(const db::ClientDataSet& linha, const std::string& coluna);

// One step of an effect: `Tipo` into `Destino` of column `Coluna`'s value, or of `Constante` when
// no column is named. With `SeNaoNulo` a null value writes nothing.
struct TPasso {
  TTipoEscrita Tipo = TTipoEscrita::Texto;
  std::string Destino;
  std::string Coluna;
  Variant Constante;
  bool SeNaoNulo = false;
  bool Inteiro = false;  // the value as an integer (null: 0)
};

// The column as the control's text; as the screen's field; only when not null.
inline TPasso Texto(std::string destino, std::string coluna) { return {TTipoEscrita::Texto, std::move(destino), std::move(coluna)}; }
inline TPasso Campo(std::string destino, std::string coluna) { return {TTipoEscrita::Campo, std::move(destino), std::move(coluna)}; }
inline TPasso TextoSeNaoNulo(std::string destino, std::string coluna)
{
  return {TTipoEscrita::Texto, std::move(destino), std::move(coluna), {}, true};
}
inline TPasso CampoInteiro(std::string destino, std::string coluna)
{
  return {TTipoEscrita::Campo, std::move(destino), std::move(coluna), {}, false, true};
}
// A constant text; the focus; the focus when the control can take it; a list's item by text or number.
inline TPasso Constante(std::string destino, Variant valor) { return {TTipoEscrita::Texto, std::move(destino), {}, std::move(valor)}; }
inline TPasso Foco(std::string destino) { return {TTipoEscrita::Foco, std::move(destino)}; }
inline TPasso FocoSePossivel(std::string destino) { return {TTipoEscrita::FocoSePossivel, std::move(destino)}; }
inline TPasso Item(std::string destino, std::string coluna) { return {TTipoEscrita::Item, std::move(destino), std::move(coluna)}; }
inline TPasso ItemIndice(std::string destino, Variant indice)
{
  return {TTipoEscrita::ItemIndice, std::move(destino), {}, std::move(indice)};
}

// The steps written in order.
void Aplica(const db::ClientDataSet& linha, const std::vector<TPasso>& passos, std::vector<TEscrita>& escritas);
// An effect of plain steps into form `formulario`.
TDefinicaoBusca::TEfeito Efeito(std::string formulario, std::vector<TPasso> passos);

} // namespace buscas
