#pragma once
// The two ways the fiscal documents turn an enumeration into the code of its XML tag and back, as
// tables that the conversion units of every document kind declare once per enumeration.

#include "platform/rtl/Exception.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// A code outside the table of a strict conversion. The message is
// "Valor string inválido para <enumeration>: <code>".
class EREVuException : public Exception {
public:
    using Exception::Exception;
};

// Lenient lookup: the value of the LAST code equal to `s` ignoring letter case (no trimming), with
// `ok` true; when none is equal, `ok` is false and the first of `values` is returned (0 when the list
// is empty). `codes` and `values` are parallel.
int DfeStrToEnumerado(bool& ok, std::string_view s, std::span<const std::string_view> codes,
                      std::span<const int> values);
// Lenient lookup back: the code of the LAST entry of `values` equal to `t`, or "" when none is.
std::string DfeEnumeradoToStr(int t, std::span<const std::string_view> codes, std::span<const int> values);

// Lookup of the provider layouts: the value of the FIRST code equal to `s` ignoring letter case, with
// `ok` true; otherwise the first of `values` with `ok` false.
int StrToEnumerado(bool& ok, std::string_view s, std::span<const std::string_view> codes,
                   std::span<const int> values);
// The code of the LAST entry of `values` equal to `t`, or "" when none is.
std::string EnumeradoToStr(int t, std::span<const std::string_view> codes, std::span<const int> values);

// The strict failure: throws EREVuException "Valor string inválido para <nome>: <s>".
[[noreturn]] void RaiseValorInvalido(std::string_view nome, std::string_view s);

// A lenient table: rows of (value, code) in the order the lookups walk them. A value may appear
// twice and a value may be missing; constants built at compile time.
template <class E, std::size_t N>
class TDfeTabelaLeniente {
public:
    constexpr explicit TDfeTabelaLeniente(const std::pair<E, std::string_view> (&rows)[N])
    {
        for (std::size_t i = 0; i < N; ++i) {
            m_valores[i] = static_cast<int>(rows[i].first);
            m_codigos[i] = rows[i].second;
        }
    }
    // The code of `v` (last row wins), "" when absent.
    std::string ToStr(E v) const { return DfeEnumeradoToStr(static_cast<int>(v), m_codigos, m_valores); }
    // The value of code `s` (any case, last row wins); `ok` false and the first row's value otherwise.
    E StrTo(bool& ok, std::string_view s) const
    {
        return static_cast<E>(DfeStrToEnumerado(ok, s, m_codigos, m_valores));
    }

private:
    std::array<std::string_view, N> m_codigos{};
    std::array<int, N> m_valores{};
};

// A strict table: one code per declared value, indexed by ordinal, with the enumeration's name for
// the failure message.
template <class E, std::size_t N>
class TDfeTabelaEstrita {
public:
    constexpr TDfeTabelaEstrita(std::string_view nome, const std::array<std::string_view, N>& codigos)
        : m_nome(nome), m_codigos(codigos) {}
    // The code at the value's ordinal.
    std::string ToStr(E v) const { return std::string(m_codigos[static_cast<std::size_t>(v)]); }
    // The value of the first code exactly equal to `s`; throws EREVuException otherwise.
    E StrTo(std::string_view s) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if (m_codigos[i] == s) return static_cast<E>(i);
        RaiseValorInvalido(m_nome, s);
    }
    static constexpr std::size_t Count() { return N; }

private:
    std::string_view m_nome;
    std::array<std::string_view, N> m_codigos;
};

// A lenient table from its rows: Leniente<TEnum>({{TEnum::a, "0"}, {TEnum::b, "1"}}).
template <class E, std::size_t N>
constexpr TDfeTabelaLeniente<E, N> Leniente(const std::pair<E, std::string_view> (&rows)[N])
{
    return TDfeTabelaLeniente<E, N>(rows);
}

// Defines the value-to-code and code-to-value routines of one lenient table; the rows name the
// enumeration's values unqualified.
#define REVU_DFE_LENIENTE(Enum, ToStrName, StrToName, ...)                              \
    namespace {                                                                           \
    constexpr auto Tabela##ToStrName()                                                   \
    {                                                                                     \
        using enum Enum;                                                                  \
        return Leniente<Enum>({__VA_ARGS__});                                             \
    }                                                                                     \
    }                                                                                     \
    std::string ToStrName(Enum v) { return Tabela##ToStrName().ToStr(v); }               \
    Enum StrToName(bool& ok, std::string_view s) { return Tabela##ToStrName().StrTo(ok, s); }
