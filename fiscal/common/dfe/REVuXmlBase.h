#pragma once
// How a typed value becomes element text of a fiscal XML document and back, the XML-DSig record of a
// signed document with its text templates, and the text clean-up routines of the writers, readers
// and transports. Fiscal XML text is UTF-8 throughout.

#include "fiscal/common/dfe/REVuDFeConversao.h"

#include "platform/crypto/Digest.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/xml/XmlDocument.h"

#include <string>
#include <string_view>
#include <vector>

// The XML-DSig values of a signed document: Base64 texts as they stand in the document.
class TSignature {
public:
    std::string URI;               // reference URI, usually "#" + the signed element's Id
    std::string DigestValue;
    std::string SignatureValue;
    std::string X509Certificate;
    // Attribute text put inside the opening tags of Signature and SignatureValue, leading blank
    // included (' Id="sig1"'); empty for none.
    std::string IdSignature;
    std::string IdSignatureValue;

    bool operator==(const TSignature&) const = default;

    // Empties all six values.
    void Clear();
    // Copies all six values of `source`.
    void Assign(const TSignature& source);
    // The signature as one line of XML (RSA-SHA1, SHA-1, Canonical XML 1.0), the values copied in
    // as they stand.
    std::string GerarXML() const;
};

// The empty signature template handed to the signing back end: "#" + uri as the reference (empty
// when uri is), RSA-SHA256/SHA-256 for dgstSHA256, RSA-SHA512/SHA-512 for dgstSHA512, RSA-SHA1/SHA-1
// otherwise; Exclusive XML Canonicalization when `exclusive`, else Canonical XML 1.0; KeyInfo holds
// an empty X509Data/X509Certificate only when `incluirCertificado`.
std::string GerarSignatureModelo(std::string_view uri, bool incluirCertificado, std::string_view idSignature,
                                 crypto::TSSLDgst digest, std::string_view idSignatureValue, bool exclusive);

// Fills `signature` from a Signature element (children found by local name in any namespace):
// Reference/@URI, DigestValue, SignatureValue and X509Certificate. Ids are not read; a missing
// child leaves its value empty. A null node changes nothing.
void LerSignature(xml::TXmlNode node, TSignature& signature);

// --- Written form ----------------------------------------------------------------------------------

// The text of one field and what the writer must know about it.
struct TREVuCampoXml {
    std::string Texto;            // the element text (lengths are counted on it)
    bool Vazio = false;           // the value counts as empty (the element is left out or written empty)
    bool ConteudoInvalido = false;  // tcEsp: the text is not a non-empty run of digits
};

// The decimal places of a decimal kind (tcDe1 .. tcDe10), 0 for other kinds.
int CasasDecimais(TREVuTipoCampo tipo);
// True for tcDe1 .. tcDe10.
bool EhDecimal(TREVuTipoCampo tipo);

// Formats `valor` as the element text of kind `tipo`. `minimo` is the lower length limit as the
// writer checks it (for decimals already raised by one for the separator); numbers and tcNumStr are
// left-padded with "0" to it. `ocorrencias` 1 marks a mandatory element: there a zero number is
// written, elsewhere it counts as empty. Decimals use `decimalChar` and, with `suprimirDecimais`,
// write integral values without decimals; a value that is not a number is written "0.00" and counts
// as 0. Dates: tcDat "YYYY-MM-DD", tcDatHor "YYYY-MM-DDTHH:NN:SS" (no zone), tcDatCFe "YYYYMMDD",
// tcDatHorCFe "YYYYMMDDHHNNSS", tcHor "HH:NN:SS", tcHorCFe "HHNNSS", tcDatVcto "DD/MM/YYYY",
// tcDatUSA "MM/DD/YYYY", tcDatBol "DDMMYYYY"; the zero date counts as empty. tcBool and tcBoolStr
// write "true"/"false". Never throws.
TREVuCampoXml FormatarCampoXml(TREVuTipoCampo tipo, const Variant& valor, int minimo, int ocorrencias,
                               char decimalChar = '.', bool suprimirDecimais = false);

// The UTC offset text of `minutos` east of UTC, for writers that append it to a tcDatHor text
// (-180 gives "-03:00").
std::string FormatarFusoHorario(int minutos);

// --- Reading ---------------------------------------------------------------------------------------

// The value of element text `texto` (trimmed first) read as `tipo`:
//  - texts (tcStr, tcEsp, tcStrOrig, tcNumStr): the text;
//  - tcInt, tcInt64: only its digits count ("-15" gives 15), "" or a failed conversion gives 0;
//  - decimals: "." and "," both separate decimals, only the last of several counts ("1.234,56" is
//    1234.56); "" or a text that is not a number gives 0. With `floatIsIntString` the text is an
//    integer with implied decimals ("1234" as tcDe2 is 12.34). Up to four decimals come back as an
//    exact Currency, more as a Double;
//  - dates and times: 0 for ""; see LerDataHoraXml (the zone offset is not applied); tcHor "HH:NN:SS",
//    tcHorCFe "HHNNSS", tcDatVcto "DD/MM/YYYY", tcDatUSA "MM/DD/YYYY", tcDatBol "DDMMYYYY";
//  - tcBool, tcBoolStr: true for "true" (any case) and "1", false otherwise.
// Throws EConvertError for a date or time that is not one (month 13, letters for digits).
Variant LerCampoXml(std::string_view texto, TREVuTipoCampo tipo, bool floatIsIntString = false);

// A date-time with the zone offset its text carried.
struct TREVuDataHoraXml {
    TDateTime DataHora;     // the wall time as written (the offset not applied); 0 for no date
    bool TemFuso = false;   // the text carried "Z" or "+hh:mm"/"-hh:mm"
    int FusoMinutos = 0;    // the offset, minutes east of UTC ("-03:00" gives -180)
};

// Reads "YYYY-MM-DD", "YYYY-MM-DDTHH:NN:SS" with optional fraction and zone, "YYYYMMDD", a date
// and a time separated by a blank, or "YYYY-MM" (day 01). Year 0000 or "" give no date. Throws
// EConvertError for a text that is not a date.
TREVuDataHoraXml LerDataHoraXml(std::string_view texto);

// The value of element text `texto` (trimmed first) read as `tipo` with nothing guessed, for readers
// that must not take a value for another: an empty text gives "", 0 or no date as LerCampoXml does,
// but an integer must be a run of digits that fits its type ("-5" and "1.9" are refused, not read as
// 5 and 19), a decimal must be a number, a date must be a date and not the zero date "0000-00-00",
// and a boolean "true", "false", "1" or "0". Other kinds read as LerCampoXml. Throws EConvertError
// saying what the text is not.
Variant LerValorXml(std::string_view texto, TREVuTipoCampo tipo);
// LerValorXml of the node's text; a null node reads as "".
Variant ObterValorTag(xml::TXmlNode node, TREVuTipoCampo tipo);

// The value of element text `texto` as the fiscal schemas write it, for the readers of documents and
// of the authorities' replies: LerValorXml, but a decimal must be written in the schemas' decimal
// form, digits with one "." before the decimals, no "," and no thousands separator ("1,50" and
// "1.234,56" are refused), and no sign unless `negativo` allows a leading "-" (no decimal type of the
// NF-e and its replies has one: "-1.00" is refused). Throws EConvertError saying what the text is not.
Variant LerValorEsquema(std::string_view texto, TREVuTipoCampo tipo, bool negativo = false);
// "Elemento <caminho> inválido: <motivo>": how every reader names an element whose value it refuses.
std::string MensagemElementoInvalido(std::string_view caminho, std::string_view motivo);
// The first child `nome` (local name, any namespace) of `pai` read by LerValorEsquema; a missing
// child, or a null `pai`, reads as "" (0, no date). Throws EConvertError with
// MensagemElementoInvalido naming "pai/nome" for a value that is not of its kind.
Variant ObterValorElemento(xml::TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo, bool negativo = false);

// ObterConteudoTag: LerCampoXml of the node's text; a null node reads as "".
Variant ObterConteudoTag(xml::TXmlNode node, TREVuTipoCampo tipo, bool floatIsIntString = false);
// The date-time of the node's text with its zone offset (LerDataHoraXml; null node: no date).
TREVuDataHoraXml ObterDataHoraTag(xml::TXmlNode node);
// The trimmed value of attribute `nome` of `node`, "" when either is missing.
std::string ObterConteudoAtributo(xml::TXmlNode node, std::string_view nome);
// The child CNPJ of `node` as text or, when that is blank, the child CPF.
std::string ObterCNPJCPFTag(xml::TXmlNode node);

// --- Text routines (none throws) --------------------------------------------------------------------

// The text with accented Latin letters replaced by their plain letters ("Ação" gives "Acao").
std::string RemoverAcentos(std::string_view texto);
// Cleans a text for an element: accents removed (removerAcentos), double blanks collapsed
// (removerEspacos), CR LF and CR made LF and every LF replaced by `quebraDeLinha` (substituirQuebras;
// LF itself leaves them), then trimmed. XML's reserved characters are left for the DOM to escape.
std::string FiltrarValorXml(bool removerEspacos, std::string_view texto, bool removerAcentos = true,
                            bool substituirQuebras = false, std::string_view quebraDeLinha = ";");
// The same done on `texto` itself (nothing copied when there is nothing to clean).
void FiltrarValorXmlNoLugar(bool removerEspacos, std::string& texto, bool removerAcentos = true,
                            bool substituirQuebras = false, std::string_view quebraDeLinha = ";");
// The same for the text generator, which writes element text itself: after the accents, "&", "<",
// ">", '"' and "'" become "&amp;", "&lt;", "&gt;", "&quot;" and "&#39;". The text stays UTF-8.
std::string FiltrarValorXmlGerador(bool removerEspacos, std::string_view texto, bool removerAcentos = true,
                                   bool substituirQuebras = false, std::string_view quebraDeLinha = ";");
// Line breaks removed, then " <" and "> " collapsed until none is left.
std::string RemoverEspacosEntreTags(std::string_view xml);
// "<" and ">" as "&lt;" and "&gt;" (a whole message sent as the text of another element).
std::string ConverterTagsEmEntidades(std::string_view xml);
// The reverse, with "&quot;" back to '"' as well.
std::string ConverterEntidadesEmTags(std::string_view xml);
// "<![CDATA[" + text + "]]>".
std::string IncluirCDATA(std::string_view texto);
// The text with every "<![CDATA[" and "]]>" removed.
std::string RemoverCDATA(std::string_view texto);
// Every "<" + prefix and "</" + prefix made "<" and "</", for each prefix (ending in ":") in order.
std::string RemoverPrefixos(std::string_view xml, const std::vector<std::string>& prefixos);
// RemoverPrefixos with ns1: .. ns5:, tc:, ii:, p1:, nfse:, m: and s01: (attribute names untouched).
std::string RemoverPrefixosDesnecessarios(std::string_view xml);
// For returned XML: LF removed, "<br >", "<br>" and "</br>" made ";", "&#xD;", "&#xd;", "&amp;lt;",
// "&amp;gt;", "&#13;", tabs and CR removed.
std::string LimparQuebrasLinhaXml(std::string_view xml);
// "True" when the text is "true" in any case, else "False".
std::string NormalizarBoolStr(std::string_view texto);
