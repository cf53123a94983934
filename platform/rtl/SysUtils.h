#pragma once

#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8. Routines that count characters (Length, Copy, Pos, PadLeft, ...) count code
// points, as the program counts letters, so "ação" has length 4. Bytes that are not valid UTF-8
// count one each.

// --- Numbers as text -----------------------------------------------------------------------------

// Decimal text of v ("-12").
std::string IntToStr(int64_t v);
// Upper-case hexadecimal of v, left-filled with "0" to `digits`.
std::string IntToHex(uint64_t v, int digits);
// The general form of a float: up to 15 significant digits, the settings' decimal separator, no
// thousands, exponent as "1E20" when very large or small ("12,5", "0,1", "1E-7").
std::string FloatToStr(double v, const TFormatSettings& fs = TFormatSettings::PtBR());
// The general form of a Currency, exact ("12,5", "-0,0001", "0").
std::string CurrToStr(Currency v, const TFormatSettings& fs = TFormatSettings::PtBR());
// v with exactly `decimals` decimals rounded half away from zero, no thousands ("1234,50").
std::string FloatToStrFixed(double v, int decimals, const TFormatSettings& fs = TFormatSettings::PtBR());

// Formats v by a number pattern: "0" a digit always written, "#" a digit written when significant,
// "." the place of the decimal separator, "," anywhere before it turns on thousands grouping,
// text in '' or "" copied, other characters copied in place ("00000-000" writes a postal code).
// Up to three sections separated by ";": positive; negative (written without the sign); zero.
// An empty pattern gives FloatToStr. Rounding is half away from zero on the decimal value
// (FormatFloat("0.00", 1.005) gives "1,01"). FormatFloat("#,##0.00", 1234.5) gives "1.234,50".
std::string FormatFloat(std::string_view pattern, double v, const TFormatSettings& fs = TFormatSettings::PtBR());
// The same for a Currency, exactly (no binary floating point on the way).
std::string FormatCurr(std::string_view pattern, Currency v, const TFormatSettings& fs = TFormatSettings::PtBR());

// Builds a text from `format` and `args` by the run-time's rules: "%s" text, "%d" integer ("%.5d"
// at least five digits), "%u" unsigned, "%x" hexadecimal, "%f" fixed (two decimals unless
// "%.3f"), "%n" fixed with thousands, "%m" money with the currency text ("R$ 1.234,50"), "%e"
// scientific, "%g" general, "%%" a percent sign; a width pads with blanks on the left ("%5s")
// or, with "-", on the right ("%-5s"); "%1:s" picks argument 1 (0-based). A missing argument or
// one of the wrong kind throws EConvertError naming the format.
std::string Format(std::string_view format, std::initializer_list<Variant> args,
                   const TFormatSettings& fs = TFormatSettings::PtBR());
std::string Format(std::string_view format, const std::vector<Variant>& args,
                   const TFormatSettings& fs = TFormatSettings::PtBR());

// Reads a whole number: optional blanks, sign, decimal digits (or "$"/"0x" hexadecimal).
// Throws EConvertError naming the text when it is not one or does not fit.
int StrToInt(std::string_view text);
int64_t StrToInt64(std::string_view text);
// The same returning `def` instead of throwing.
int StrToIntDef(std::string_view text, int def);
int64_t StrToInt64Def(std::string_view text, int64_t def);
bool TryStrToInt(std::string_view text, int& out) noexcept;
bool TryStrToInt64(std::string_view text, int64_t& out) noexcept;
// Reads a float with the settings' decimal separator only (no thousands), optional exponent
// ("12,5", "-1,5E3"). Throws EConvertError naming the text.
double StrToFloat(std::string_view text, const TFormatSettings& fs = TFormatSettings::PtBR());
double StrToFloatDef(std::string_view text, double def, const TFormatSettings& fs = TFormatSettings::PtBR());
bool TryStrToFloat(std::string_view text, double& out, const TFormatSettings& fs = TFormatSettings::PtBR()) noexcept;
// Reads a Currency with the settings' decimal separator and, optionally, thousands separators in
// their places ("1.234,56", "1234,56", "-0,0001"). Throws EConvertError naming the text.
Currency StrToCurr(std::string_view text, const TFormatSettings& fs = TFormatSettings::PtBR());
Currency StrToCurrDef(std::string_view text, Currency def, const TFormatSettings& fs = TFormatSettings::PtBR());
bool TryStrToCurr(std::string_view text, Currency& out, const TFormatSettings& fs = TFormatSettings::PtBR()) noexcept;
// "True"/"False" (or -1/0 style numbers) to bool; "True" when v. Throws EConvertError.
bool StrToBool(std::string_view text);
bool StrToBoolDef(std::string_view text, bool def);
std::string BoolToStr(bool v, bool useBoolStrs = true);

// Rounding of floats for the program's quantities and rates, on the decimal value of v (its
// shortest text), so RoundTo(1.005, 2) is 1.01 with HalfUp. decimals 0..15 (above: unchanged).
double RoundTo(double v, int decimals, TRoundingMode m = TRoundingMode::HalfUp);
// The Currency form: the same as v.RoundTo(decimals, m).
Currency RoundTo(Currency v, int decimals, TRoundingMode m = TRoundingMode::HalfUp);

// --- Strings --------------------------------------------------------------------------------------

// Without leading and trailing blanks and control characters (<= ' ').
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// ASCII letters changed, others kept.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Also the accented Latin letters (ç -> Ç, ã -> Ã, ...).
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
// Case-insensitive (ASCII letters and accented Latin letters) equality and order (<0, 0, >0).
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
// The count of characters.
int Length(std::string_view s);
// `count` characters from the 1-based character `index`; an index below 1 counts as 1; past the
// end or count <= 0 gives "".
std::string Copy(std::string_view s, int index, int count = 0x7fffffff);
// The 1-based character position of the first `sub` in s at or after character `offset`; 0 when
// absent or when sub is empty.
int Pos(std::string_view sub, std::string_view s, int offset = 1);
// The first / last `count` characters.
std::string LeftStr(std::string_view s, int count);
std::string RightStr(std::string_view s, int count);
// s without `count` characters from the 1-based `index`.
std::string Delete(std::string_view s, int index, int count);

enum TReplaceFlag : unsigned { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
// s with the first (or, with rfReplaceAll, every) `from` replaced by `to`; an empty `from` changes nothing.
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, unsigned flags);
// s left-filled / right-filled with `fill` to `width` characters; a longer s is cut to its first
// `width` characters (both), as the program's fixed-width files need.
std::string PadLeft(std::string_view s, int width, char fill = ' ');
std::string PadRight(std::string_view s, int width, char fill = ' ');
// Only the characters "0"-"9" of s, in order.
std::string OnlyNumber(std::string_view s);
// s with every accented Latin letter (the letters of Latin-1 and Latin Extended-A that carry an
// accent, cedilla, tilde or ring: "ã", "Ç", "ñ", "ő", "Ž", ...) replaced by its base letter in the
// same case. Every other character, also letters with no base letter ("ß", "Æ", "Ø"), symbols and
// bytes that are not UTF-8, stays as it is.
std::string RemoveAccents(std::string_view s);
// `count` copies of c / of s.
std::string StringOfChar(char c, int count);
std::string DupeString(std::string_view s, int count);
// s in single quotes, inner single quotes doubled ("d'agua" -> "'d''agua'").
std::string QuotedStr(std::string_view s);
// Prefix and suffix tests, exact or ignoring case; ContainsText ignores case.
bool StartsStr(std::string_view prefix, std::string_view s);
bool EndsStr(std::string_view suffix, std::string_view s);
bool StartsText(std::string_view prefix, std::string_view s);
bool EndsText(std::string_view suffix, std::string_view s);
bool ContainsText(std::string_view s, std::string_view sub);
// s cut at every `delimiter` (kept empty pieces; "" gives one empty piece).
std::vector<std::string> SplitString(std::string_view s, char delimiter);
// The UTF-8 bytes of one code point.
std::string CodePointToUtf8(char32_t cp);
// The code points of s (invalid bytes read as U+FFFD).
std::u32string Utf8ToCodePoints(std::string_view s);
