#pragma once
// Field routines shared by the files of the Sicredi layout (not part of its interface).

#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

namespace sicredi {

using campos::Brancos;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;

// `texto` without control characters, cut or filled on the left with `c` to `n` characters.
std::string Esq(std::string_view texto, int n, char c);
// `texto` without control characters, without accents (other non-ASCII characters become
// blanks), cut or filled with blanks on the right to `n` characters.
std::string SemAcento(std::string_view texto, int n);
// A whole number zero-filled to `n` digits; throws EREVuBoleto naming `campo` when it is longer.
std::string Numero(long long valor, int n, std::string_view campo);
// An amount of money, or a rate kept as a double, in cents (a half to the even cent), zero-filled.
std::string Valor(Currency valor, int n, std::string_view campo);
std::string ValorDouble(double valor, int n, std::string_view campo);
using campos::DataDefinida;
// Whole days from `de` to `ate`.
long long Dias(TDateTime de, TDateTime ate);

}  // namespace sicredi
