#include "registers/search/uBuscasKinds.h"

namespace buscas {

Variant Valor(const db::ClientDataSet& linha, const std::string& coluna)
{
  if (linha.FieldIndex(coluna) < 0 || linha.RecNo() < 1) return {};
  return linha.ValueAt(linha.RecNo(), coluna);
}

void Aplica(const db::ClientDataSet& linha, const std::vector<TPasso>& passos, std::vector<TEscrita>& escritas)
{
  for (const TPasso& p : passos) {
    Variant v = p.Coluna.empty() ? p.Constante : Valor(linha, p.Coluna);
    if (p.SeNaoNulo && v.IsNull()) continue;
    if (p.Inteiro) v = v.IsNull() ? Variant(0) : Variant(v.AsInteger());
    // A control shows the value's text: an integer key printed in decimal, a null as nothing.
    if (p.Tipo == TTipoEscrita::Texto) v = v.IsNull() ? std::string() : v.AsString();
    escritas.push_back({p.Tipo, p.Destino, std::move(v)});
  }
}

TDefinicaoBusca::TEfeito Efeito(std::string formulario, std::vector<TPasso> passos)
{
  return {std::move(formulario), [passos = std::move(passos)](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
            Aplica(l, passos, e);
          }};
}

} // namespace buscas
