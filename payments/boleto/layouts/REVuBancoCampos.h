#pragma once
// Small field routines shared by the base layout and the bank layouts: blank and zero fills of the
// remittance records and the readers of the return files' fixed-position fields.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace campos {

// True when `data` holds a date (the empty date is 0).
inline bool DataDefinida(TDateTime data) { return data.Value() != 0; }
// The day number of `data`, its time of day dropped.
long long Dia(TDateTime data);

// `n` blanks (none when `n` is not positive).
std::string Brancos(int n);
// `n` zeros (none when `n` is not positive).
std::string Zeros(int n);
// The letters and digits of `texto`, letters a-z upper-cased; every other character is dropped.
std::string LetrasEDigitosMaiusculos(std::string_view texto);

// `n` characters of `linha` from the 1-based position `inicio` (fewer when the line is shorter).
std::string Campo(const std::string& linha, int inicio, int n);
// `texto` read as a whole number, blanks around it ignored; 0 when it is not one.
int64_t NumeroDe(const std::string& texto);
// The field of `n` digits at `inicio` read as an amount in cents; 0 when it is not a number.
Currency Valor(const std::string& linha, int inicio, int n);
// A date from day, month and year texts; an empty date (0) when they make none. Two-digit years
// 00-49 are 2000-2049, 50-99 are 1950-1999.
TDateTime Data(const std::string& dia, const std::string& mes, const std::string& ano);
// The "ddmmyy" field at `inicio`; an empty date when it is none.
TDateTime Data6(const std::string& linha, int inicio);
// The "ddmmyyyy" field at `inicio`; an empty date when it is none.
TDateTime Data8(const std::string& linha, int inicio);
// The "ddmmyyyy" field at `inicio`; sets `vazia` when the field is all zeros (the file leaves the
// date as it is).
TDateTime Data8(const std::string& linha, int inicio, bool& vazia);
// A "dd/mm/yyyy" text; sets `vazia` when it is "00/00/0000".
TDateTime DataTexto(const std::string& texto, bool& vazia);

}  // namespace campos
