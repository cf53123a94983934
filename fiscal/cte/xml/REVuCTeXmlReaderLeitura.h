#pragma once
// How the CT-e reader's groups take their values: direct children found by local name, texts
// trimmed, integers from their digits, decimals with either separator, dates with or without zone,
// and codes through the lenient conversions (their ok flag ignored).

#include "fiscal/common/dfe/REVuXmlBase.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/xml/XmlDocument.h"

#include <string>
#include <string_view>
#include <vector>

namespace cte::leitura {

// The first direct child `nome` of `pai` (local name); null when `pai` is null or has none.
inline xml::TXmlNode Filho(xml::TXmlNode pai, std::string_view nome) { return pai ? pai.FindChild(nome) : pai; }
// Every direct child `nome` of `pai`, in document order.
inline std::vector<xml::TXmlNode> Filhos(xml::TXmlNode pai, std::string_view nome)
{
    return pai ? pai.Children(nome) : std::vector<xml::TXmlNode>();
}
// The trimmed text of child `nome` ("" when absent).
std::string Texto(xml::TXmlNode pai, std::string_view nome);
// Child `nome` as tcInt: its digits only, 0 without any or beyond range.
int Inteiro(xml::TXmlNode pai, std::string_view nome);
// Child `nome` converted as a whole text: 0 when absent or empty; throws EConvertError for a text that
// is not an integer.
int InteiroTexto(xml::TXmlNode pai, std::string_view nome);
// Child `nome` as a decimal kept as money (rounded to four places).
Currency Moeda(xml::TXmlNode pai, std::string_view nome);
// Child `nome` as a decimal kept as a number.
double Numero(xml::TXmlNode pai, std::string_view nome);
// Child `nome` as a date or date-time (zone dropped, never applied); no date when absent or empty.
TDateTime Data(xml::TXmlNode pai, std::string_view nome);
// Child `nome` as HH:MM:SS; 0 when absent or empty.
TDateTime Hora(xml::TXmlNode pai, std::string_view nome);

// A lenient code conversion of child `nome`: a code outside the table (the empty one included)
// gives what the conversion gives for it, its first value.
template <class F>
auto Codigo(F conversao, xml::TXmlNode pai, std::string_view nome)
{
    bool ok = false;
    return conversao(ok, Texto(pai, nome));
}

}  // namespace cte::leitura
