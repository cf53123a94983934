#pragma once
// What the NF-e reader's group files share: element lookup by local name, typed values whose
// failures name their element, the two kinds of code conversion, and the group readers each file
// supplies.

#include "fiscal/nfe/xml/NFeXmlReader.h"

#include "platform/rtl/Variant.h"
#include "platform/xml/XmlDocument.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nfe_leitor {

using xml::TXmlNode;

// The first child of `pai` with local name `nome`; null when `pai` is null or has none.
TXmlNode Filho(TXmlNode pai, std::string_view nome);
// Every child of `pai` with local name `nome`, in document order.
std::vector<TXmlNode> Filhos(TXmlNode pai, std::string_view nome);
// "pai/nome" for messages.
std::string Caminho(TXmlNode pai, std::string_view nome);

// The child's text read as `tipo` (absent: "", 0 or no date) with nothing guessed, in the schema's
// form (ObterValorElemento): throws ENFeXmlReaderException naming the element for a value that is
// not of its kind ("-5" or "1.9" for an integer, a decimal that is no number or is written "1,50" or
// "-1.00", which no decimal type of the NF-e allows, a date that is no date or the zero date).
Variant Campo(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo);
std::string Str(TXmlNode pai, std::string_view nome);
int Int(TXmlNode pai, std::string_view nome);
Currency Cur(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo = TREVuTipoCampo::tcDe2);
double Dbl(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo = TREVuTipoCampo::tcDe2);
TDateTime Dat(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo = TREVuTipoCampo::tcDat);
// The offset, minutes east of UTC, of the child's date-time; none when absent or written without one.
std::optional<int> Fuso(TXmlNode pai, std::string_view nome);
// The CNPJ child's text or, when that is blank, the CPF child's.
std::string CNPJCPF(TXmlNode pai);

[[noreturn]] void FalhaElemento(TXmlNode pai, std::string_view nome, const std::string& motivo);

// A code of a table that compares loosely: an absent element gives the routine's value for the empty
// code; a code outside the table throws ENFeXmlReaderException naming the element, instead of being
// taken for the table's first value.
template <class E, class F>
E Codigo(TXmlNode pai, std::string_view nome, F conversao)
{
    bool ok = false;
    const std::string s = Str(pai, nome);
    const E valor = conversao(ok, s);
    if (!ok && !s.empty()) FalhaElemento(pai, nome, "código \"" + s + "\" fora da tabela");
    return valor;
}

// A strict code: the empty text gives `nenhum`; a code outside the table throws
// ENFeXmlReaderException naming the element.
template <class E, class F>
E CodigoEstrito(TXmlNode pai, std::string_view nome, E nenhum, F conversao)
{
    const std::string s = Str(pai, nome);
    if (s.empty()) return nenhum;
    try {
        return conversao(s);
    } catch (const Exception& e) {
        FalhaElemento(pai, nome, e.what());
    }
}

// What every group reader needs besides its element.
struct TContexto {
    TNFe& NFe;
    double Versao;
    bool Desde(double v) const noexcept { return Versao >= v - 0.000001; }
};

// NFeXmlReaderDet.cpp
void LerDet(const TContexto& c, TXmlNode det);
// NFeXmlReaderGrupos.cpp
void LerTotal(const TContexto& c, TXmlNode total);
void LerTransp(const TContexto& c, TXmlNode transp);
void LerCobrPag(const TContexto& c, TXmlNode infNFe);
void LerInfIntermed(const TContexto& c, TXmlNode g);
void LerInfAdic(const TContexto& c, TXmlNode g);
void LerExporta(const TContexto& c, TXmlNode g);
void LerCompra(const TContexto& c, TXmlNode g);
void LerCana(const TContexto& c, TXmlNode g);
void LerInfRespTec(const TContexto& c, TXmlNode g);
void LerAgropecuario(const TContexto& c, TXmlNode g);
// NFeXmlReaderReforma.cpp
void LerIS(TgIS& is, TXmlNode g);
void LerIBSCBS(TIBSCBS& ibscbs, TXmlNode g);
void LerISTot(TISTot& t, TXmlNode g);
void LerIBSCBSTot(TIBSCBSTot& t, TXmlNode g);

}  // namespace nfe_leitor
