#pragma once
// What the two source files of block D's writer share.

#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <string_view>

// The date form of the register fields.
inline constexpr std::string_view kData = "ddmmyyyy";

// True for the situations whose documents carry no amounts (cancelled, denied, unused number):
// their zero amounts are written as empty fields.
bool SituacaoSemValores(TREVuCodSit situacao);
