#pragma once
// The state-registration rule of the document validator: one small interpreter over a table of
// per-state layouts and weight rows. Internal to the validator; exposed for its tests.

#include <string>
#include <string_view>

struct TIEResultado {
    std::string MsgErro;          // empty when the registration is valid
    std::string DigitoCalculado;  // the last check digit computed
    std::string DoctoValidado;    // the registration as checked (after any zero fill)
};

// Checks the normalised registration `docto` (upper case, separators removed) for the state
// `complemento`. `ajustarTamanho` left-fills it with zeros to the state's length;
// `exibeDigitoCorreto` appends the computed digit to a check-digit failure.
TIEResultado ValidarRegraIE(std::string docto, std::string_view complemento, bool ajustarTamanho,
                            bool exibeDigitoCorreto);
