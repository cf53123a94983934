#pragma once
// The motive texts of the common CNAB 240 return layout, which the cooperative banks' layouts
// (Sicoob, Ailos) read with their occurrences: registration and rejection motives 01 to 95,
// settlement and write-off channels 01 to 15 and 30 to 37, tariffs 01 to 20, refusals of the
// protest office 01 to 68, 70, 89, 90 and 99. The texts carry no code; each bank writes the code
// in its own style. Also the tariff table of the older wording that Banco do Brasil, CrediSIS and
// both Caixa layouts read with its codes, and the lookup of a bank's own code tables.

#include <span>
#include <string>

namespace motivos240 {

// One row of a table of texts by code.
struct TTexto {
    int codigo;
    const char* texto;
};
// The text of `codigo` in `tabela`; null when the table has no such code.
const char* TextoDe(std::span<const TTexto> tabela, int codigo);
// The same, "" when the table has no such code.
std::string TextoOuVazio(std::span<const TTexto> tabela, int codigo);

// The text of motive `codigo` of its group; null when the group has no such code.
const char* Registro(int codigo);
const char* Liquidacao(int codigo);
const char* Tarifa(int codigo);
const char* Cartorio(int codigo);

// The tariff motives 01 to 20 in the older wording ("Sacado", "Bloqueto"), each text led by its
// code and a hyphen ("04-Tarifa de Protesto"). Codes 01 to 11 are the same at every bank that
// reads them; a bank that names 12 to 20 otherwise keeps its own rows before this table.
std::span<const TTexto> TarifasComCodigo();

}  // namespace motivos240
