#pragma once
// Small field routines shared by the base layout and the bank layouts: blank and zero fills of the
// remittance records and the readers of the return files' fixed-position fields.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace campos {

// True when `data` holds a date (the empty date is 0).
inline bool DataDefinida(TDateTime data) { return data.Value() != 0; }
// The day number of `data`, its time of day dropped.
long long Dia(TDateTime data);
// Whole days from `de` to `ate`, both cut to the day (negative when `ate` is earlier).
long long DiasEntre(TDateTime de, TDateTime ate);
// `data` written with the pattern `formato` ("ddmmyy", "ddmmyyyy"); zeros as long as the pattern
// for no date, and for a date before `desde` when one is given (a bank that takes no date before
// 2000 reads "000000").
std::string DataOuZeros(TDateTime data, std::string_view formato, TDateTime desde = TDateTime());
// `data` as "ddmmyy", zeros for no date: the six-position date of most CNAB 400 records.
inline std::string Data6(TDateTime data) { return DataOuZeros(data, "ddmmyy"); }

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
// A date from day, month and year texts; an empty date (0) when they make none. Two-digit years
// 00-49 are 2000-2049, 50-99 are 1950-1999.
TDateTime Data(const std::string& dia, const std::string& mes, const std::string& ano);

// One record of a return file, with its line number, and the checked readers of its fields.
// A field that does not hold what its positions must hold (letters or control bytes in an amount,
// a date that is no date) refuses the whole file with EREVuBoleto "Linha N: ..." naming the line
// and the field: a paid title read as zero, or dropped, is money lost. A field of blanks only, or
// of zeros, is a field left empty (no amount, no date).
class TRegistroRetorno {
public:
    // Line `indice` (0-based) of `linhas`, which must outlive the record.
    TRegistroRetorno(const TStringList& linhas, int indice) : TRegistroRetorno(linhas[indice], indice + 1) {}
    TRegistroRetorno(const std::string& texto, int linha);

    // The record's text, so that the text slots of the layouts take the record as it is.
    operator const std::string&() const noexcept { return m_texto; }
    const std::string& Texto() const noexcept { return m_texto; }
    // The 1-based line number in the file.
    int Linha() const noexcept { return m_linha; }

    // `n` characters from the 1-based position `inicio`, as they stand.
    std::string Campo(int inicio, int n) const;
    // The digits at `inicio` read as a number; 0 for blanks.
    int64_t Numero(int inicio, int n, std::string_view campo) const;
    // The digits at `inicio` read as an amount in cents; 0 for blanks.
    Currency Valor(int inicio, int n, std::string_view campo) const;
    // The "ddmmyy" (years 00-49 are 2000-2049) or "ddmmyyyy" date at `inicio`; an empty date for
    // zeros or blanks.
    TDateTime Data6(int inicio, std::string_view campo) const;
    TDateTime Data8(int inicio, std::string_view campo) const;
    // A date of day, month and year fields at their positions (a year of 2 or 4 digits); an
    // empty date when all three are zeros or blanks.
    TDateTime DataPartes(int dia, int mes, int ano, int tamanhoAno, std::string_view campo) const;
    // Throws EREVuBoleto "Linha N: " followed by `motivo`.
    [[noreturn]] void Recusar(const std::string& motivo) const;

private:
    [[noreturn]] void RecusarCampo(int inicio, int n, std::string_view campo, std::string_view oque) const;

    const std::string& m_texto;
    int m_linha;
    bool m_ascii;  // one byte per character: fields are cut by bytes
};

// `texto` as it may appear in a message: bytes outside printable ASCII become "?".
std::string Legivel(std::string_view texto);

}  // namespace campos
