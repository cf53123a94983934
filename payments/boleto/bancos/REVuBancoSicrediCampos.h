#pragma once
// Field routines shared by the files of the Sicredi layout (not part of its interface).

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

namespace sicredi {

inline std::string Brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
inline std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }
// Letters and digits of `texto`, upper-cased.
std::string LetrasEDigitos(std::string_view texto);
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
bool DataDefinida(TDateTime data);
// Whole days from `de` to `ate`.
long long Dias(TDateTime de, TDateTime ate);
// A date of a return file from day, month and year texts (two-digit years 00-49 are 2000-2049,
// 50-99 1950-1999); 0 when they form no date.
TDateTime DataRetorno(const std::string& dia, const std::string& mes, const std::string& ano);

}  // namespace sicredi
