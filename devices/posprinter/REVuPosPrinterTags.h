#pragma once

// Rules of the receipt printer's formatting tags shared by the component and its command sets.

#include <string>
#include <string_view>
#include <vector>

// The sixteen barcode block tags, "<ean8>" .. "<qrcode>".
const std::vector<std::string>& TagsCodBarras();
// The ten page-mode tags ("<mp>", "</mp>", "</mp_imprimir>", "<mp_direcao>" ... "</mp_configurar>").
const std::vector<std::string>& TagsModoPagina();
// The code of a barcode block cleaned for its symbology (digits only, padded or cut to the
// length without check digit, allowed characters only) and cut to 255 characters.
std::string AjustarCodBarras(const std::string& ACodigo, const std::string& ATag);
// A setting tag's boolean: 0/1 and other numbers, true/false, sim/não, s/n, yes/no (any case);
// `def` for anything else.
bool TagParaBool(std::string_view text, bool def);
