#pragma once
// The base of every DOM-based fiscal document writer: the document being built, the options that
// decide how values are written, and the alert list. Every field goes through AddNode, which formats
// the value by its kind, checks occurrence and length, records one alert line per broken rule and
// creates, leaves out or empties the element. Alerts never stop the writing: after GerarXml the
// caller reads ListaDeAlertas and decides.
//
// The elements are built in place: AddNode and the other builders take the parent element and
// append to it (the DOM has no detached nodes).

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "fiscal/common/dfe/REVuXmlBase.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/xml/XmlDocument.h"

#include <memory>
#include <string>
#include <string_view>

// How a writer writes values. Each writer class may extend it (CreateOptions).
class TREVuXmlWriterOptions {
public:
    virtual ~TREVuXmlWriterOptions() = default;

    char DecimalChar = '.';          // decimal separator of tcDe1 .. tcDe10
    bool SomenteValidar = false;     // only record alerts; AddNode creates no element
    bool RetirarEspacos = true;      // collapse double blanks in text values
    bool RetirarAcentos = true;      // replace accented letters in text values
    bool IdentarXML = false;         // indent the generated XML (read by the document writers)
    bool SuprimirDecimais = false;   // integral decimal values without decimals
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    std::string QuebraLinha = ";";   // replaces line breaks inside text values
    // The zone whose offset the writers append to date-times (FusoHorarioTexto); the state is the
    // component's, a writer may put the document's own state in UF.
    TDFeFusoHorario FusoHorario;
};

// The alert texts of the field checks.
inline constexpr std::string_view kAlertaVazio = "Nenhum valor informado";
inline constexpr std::string_view kAlertaMenor = "Tamanho menor que o mínimo permitido";
inline constexpr std::string_view kAlertaMaior = "Tamanho maior que o máximo permitido";
inline constexpr std::string_view kAlertaInvalido = "Conteúdo inválido";

// Whether a document writer writes its Signature element: always, never, only when `signature`
// holds all three of DigestValue, SignatureValue and X509Certificate, or only when it holds none.
bool GerarTagAssinaturaAgora(TREVuTagAssinatura opcao, const TSignature& signature);

class TREVuXmlWriter {
public:
    TREVuXmlWriter();
    virtual ~TREVuXmlWriter();
    TREVuXmlWriter(const TREVuXmlWriter&) = delete;
    TREVuXmlWriter& operator=(const TREVuXmlWriter&) = delete;

    // One line per alert, in the order recorded; the base never clears it.
    TStringList ListaDeAlertas;
    // Namespace prefix put before every element name CreateElement makes ("" for none).
    std::string PrefixoPadrao;

    // The options (made by CreateOptions on first use; owned by the writer).
    TREVuXmlWriterOptions& Opcoes() { return m_opcoes ? *m_opcoes : CriarOpcoes(); }
    // The document being built (owned by the writer).
    xml::TXmlDocument& Document() noexcept { return m_document; }
    const xml::TXmlDocument& Document() const noexcept { return m_document; }

    // A new element `name` (PrefixoPadrao + ":" + name when a prefix is set) in namespace `ns`,
    // appended to `parent`, or made the document's root when `parent` is null.
    virtual xml::TXmlNode CreateElement(xml::TXmlNode parent, std::string_view name, std::string_view ns = {},
                                        std::string_view prefix = {});

    // Adds field `tag` under `parent` from `valor` formatted as `tipo`. `id` is the field's identifier
    // in the layout (for alerts); `min`/`max` the text's length limits (decimals: digits, one more is
    // allowed for the separator unless SuprimirDecimais); `ocorrencias` 1 mandatory, 0 (or above 1)
    // optional, negative skips the field. Records at most one size alert ("Nenhum valor informado",
    // "Tamanho menor que o mínimo permitido" or "Tamanho maior que o máximo permitido", the value in
    // square brackets after the last two), after the tcEsp "Conteúdo inválido". Returns the element,
    // or null when skipped, optional and empty, or with SomenteValidar. A mandatory empty field is
    // written as an empty element. `parseTextoXML` cleans the text by the options (FiltrarValorXml);
    // `atributo` "name=value" sets one attribute. Never throws for a value.
    virtual xml::TXmlNode AddNode(xml::TXmlNode parent, TREVuTipoCampo tipo, std::string_view id,
                                  std::string_view tag, int min, int max, int ocorrencias, const Variant& valor,
                                  std::string_view descricao = {}, bool parseTextoXML = true,
                                  std::string_view atributo = {});

    // A CNPJ (empty, or more than 11 letters and digits; zero-filled to 14 with preencheZeros) or a
    // CPF (1 to 11; zero-filled to 11) element from one number, checked by its validator ("Conteúdo
    // inválido" for a bad check digit, and for a final length other than 0, 11 and 14 under tag
    // "CNPJ-CPF"). Returns the element or null when left out.
    xml::TXmlNode AddNodeCNPJCPF(xml::TXmlNode parent, std::string_view idCNPJ, std::string_view idCPF,
                                 std::string_view cnpjCpf, bool obrigatorio = true, bool preencheZeros = true);
    // A CNPJ element of a party of country `codigoPais`: for Brazil (1058) the upper-cased letters and
    // digits, 14 long, checked; for any other country an empty element.
    xml::TXmlNode AddNodeCNPJ(xml::TXmlNode parent, std::string_view id, std::string_view cnpj,
                              int codigoPais = 1058, bool obrigatorio = true);

    // Records `alerta` (when not blank) formatted by FormatoAlerta: %TAG%, %ID%, %MSG% and %DESCRICAO%
    // (trimmed) replaced; other placeholders stay as they are.
    void wAlerta(std::string_view id, std::string_view tag, std::string_view descricao, std::string_view alerta);

    // "Número de ocorrências maior que o máximo permitido - Máximo <maximo>" under `id` and `tag` when a
    // list of `quantidade` items passes its `maximo` (the items are all written all the same).
    void AlertaLimiteOcorrencias(int quantidade, int maximo, std::string_view id, std::string_view tag,
                           std::string_view descricao = {});

    // `data` as YYYY-MM-DDTHH:NN:SS followed by the UTC offset the options' FusoHorario gives for the
    // state of IBGE code `cUF` at that moment ("" for the zero date). A bad fixed offset in the
    // settings is recorded as an alert under `tag` and the date-time is written without it.
    std::string DataHoraComFuso(TDateTime data, int cUF, std::string_view tag = "dhEmi");

    // Adds field `tag` whose text goes into the document as a CDATA section: AddNode of
    // "<![CDATA[" + texto + "]]>" as tcStr without cleaning (the size counts the markers), then the
    // element's content made the section. A text holding "]]>" cannot be one and is written as
    // escaped plain text instead. Returns the element, or null as AddNode does.
    xml::TXmlNode AddNodeCDATA(xml::TXmlNode parent, std::string_view id, std::string_view tag, int min, int max,
                               int ocorrencias, std::string_view texto, std::string_view descricao);

    // A Signature element (XML-DSig namespace, RSA-SHA1, SHA-1, Canonical XML 1.0) holding the values
    // of `signature`, appended to `parent`.
    xml::TXmlNode GerarSignature(xml::TXmlNode parent, const TSignature& signature);

    // Builds the document; true when done. Each writer class supplies it.
    virtual bool GerarXml() = 0;
    // The file name of the document ("" in the base).
    std::string ObterNomeArquivo() const { return ""; }

protected:
    // Makes the options object of the writer class (the base makes TREVuXmlWriterOptions).
    virtual std::unique_ptr<TREVuXmlWriterOptions> CreateOptions();

private:
    TREVuXmlWriterOptions& CriarOpcoes();

    std::unique_ptr<TREVuXmlWriterOptions> m_opcoes;
    xml::TXmlDocument m_document;
};
