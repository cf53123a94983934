#pragma once

#include "devices/posprinter/REVuPosPrinterTypes.h"

#include <string>
#include <string_view>

// The program's text (UTF-8) in a printer code page: the bytes of code page 437, 850, 852, 860 or
// 1252, UTF-8 unchanged for pcUTF8, TrocarAcentos for pcNone. A character the code page lacks
// becomes "?"; bytes that are not UTF-8 pass unchanged, being printer bytes already.
std::string CodificarPaginaCodigo(std::string_view AText, TREVuPosPaginaCodigo APagina);
// Plain ASCII for printers with no code page: accented letters become their base letters and
// every other character outside 32..126, except BS, LF and CR, one blank.
std::string TrocarAcentos(std::string_view AText);
