#include "fiscal/common/dfe/REVuXmlWriter.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/common/validators/REVuValidador.h"

#include "platform/rtl/SysUtils.h"

namespace {

constexpr std::string_view kNsDSig = "http://www.w3.org/2000/09/xmldsig#";
constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";

std::string LetrasEDigitos(std::string_view s)
{
    std::string out;
    for (char c : Trim(s))
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += c;
    return out;
}

std::string TextoDoValor(const Variant& v)
{
    try {
        return v.AsString(TFormatSettings::Invariant());
    } catch (const Exception&) {
        return "";
    }
}

// `s` without the blanks around it (the characters up to the space), as a view of the same text.
std::string_view Aparado(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// The kinds whose value is a text of the caller (the others are formatted here).
bool EhTexto(TREVuTipoCampo tipo)
{
    using enum TREVuTipoCampo;
    return tipo == tcStr || tipo == tcStrOrig || tipo == tcNumStr || tipo == tcEsp;
}

// Length(s), counted at once for the plain ASCII texts most fields hold.
int TamanhoEmCaracteres(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return Length(s);
    return static_cast<int>(s.size());
}

std::string SemAspas(std::string s)
{
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
    return s;
}

constexpr std::string_view kOcorrencias = "Número de ocorrências maior que o máximo permitido - Máximo ";

} // namespace

bool GerarTagAssinaturaAgora(TREVuTagAssinatura opcao, const TSignature& s)
{
    const bool temTudo = !s.DigestValue.empty() && !s.SignatureValue.empty() && !s.X509Certificate.empty();
    const bool semNada = s.DigestValue.empty() && s.SignatureValue.empty() && s.X509Certificate.empty();
    switch (opcao) {
    case TREVuTagAssinatura::taSempre: return true;
    case TREVuTagAssinatura::taNunca: return false;
    case TREVuTagAssinatura::taSomenteSeAssinada: return temTudo;
    case TREVuTagAssinatura::taSomenteParaNaoAssinada: return semNada;
    }
    return false;
}

TREVuXmlWriter::TREVuXmlWriter() = default;
TREVuXmlWriter::~TREVuXmlWriter() = default;

std::unique_ptr<TREVuXmlWriterOptions> TREVuXmlWriter::CreateOptions()
{
    return std::make_unique<TREVuXmlWriterOptions>();
}

TREVuXmlWriterOptions& TREVuXmlWriter::CriarOpcoes()
{
    m_opcoes = CreateOptions();
    return *m_opcoes;
}

xml::TXmlNode TREVuXmlWriter::CreateElement(xml::TXmlNode parent, std::string_view name, std::string_view ns,
                                            std::string_view /*prefix*/)
{
    if (!PrefixoPadrao.empty()) {
        const std::string nome = PrefixoPadrao + ":" + std::string(name);
        return parent ? parent.AddChild(nome, ns) : m_document.CreateRoot(nome, ns);
    }
    return parent ? parent.AddChild(name, ns) : m_document.CreateRoot(name, ns);
}

void TREVuXmlWriter::wAlerta(std::string_view id, std::string_view tag, std::string_view descricao,
                             std::string_view alerta)
{
    if (Aparado(alerta).empty()) return;
    std::string linha = Opcoes().FormatoAlerta;
    linha = StringReplace(linha, "%TAG%", tag, rfReplaceAll);
    linha = StringReplace(linha, "%ID%", id, rfReplaceAll);
    linha = StringReplace(linha, "%MSG%", alerta, rfReplaceAll);
    linha = StringReplace(linha, "%DESCRICAO%", Trim(descricao), rfReplaceAll);
    ListaDeAlertas.Add(linha);
}

xml::TXmlNode TREVuXmlWriter::AddNode(xml::TXmlNode parent, TREVuTipoCampo tipo, std::string_view idIn,
                                      std::string_view tagIn, int min, int max, int ocorrencias,
                                      const Variant& valor, std::string_view descricao, bool parseTextoXML,
                                      std::string_view atributoIn)
{
    if (ocorrencias < 0) return {};
    // The identifier only shows in alerts; most fields have no attribute.
    const std::string_view tag = Aparado(tagIn);
    const std::string_view atributo = atributoIn.empty() ? atributoIn : Aparado(atributoIn);
    TREVuXmlWriterOptions& o = Opcoes();

    if (EhDecimal(tipo) && !o.SuprimirDecimais) {
        ++min;
        ++max;
    }
    TREVuCampoXml campo = FormatarCampoXml(tipo, valor, min, ocorrencias, o.DecimalChar, o.SuprimirDecimais);
    if (tipo == TREVuTipoCampo::tcEsp && campo.ConteudoInvalido) wAlerta(Aparado(idIn), tag, descricao, kAlertaInvalido);

    const int tamanho = TamanhoEmCaracteres(campo.Texto);
    std::string alerta;
    if (ocorrencias == 1 && campo.Vazio && min > 0) alerta = kAlertaVazio;
    if (tamanho < min && alerta.empty() && tamanho > 1) alerta = kAlertaMenor;
    if (tamanho > max) alerta = kAlertaMaior;
    if (!alerta.empty() && alerta.find(kAlertaVazio) == std::string::npos && !campo.Vazio)
        alerta += " [" + TextoDoValor(valor) + "]";
    if (!alerta.empty()) wAlerta(Aparado(idIn), tag, descricao, alerta);

    if (o.SomenteValidar) return {};
    if (ocorrencias == 1 && campo.Vazio) return CreateElement(parent, tag);
    if (campo.Vazio) return {};

    xml::TXmlNode node = CreateElement(parent, tag);
    // Numbers, dates and flags are written by FormatarCampoXml with nothing left to clean.
    if (parseTextoXML && EhTexto(tipo))
        FiltrarValorXmlNoLugar(o.RetirarEspacos, campo.Texto, o.RetirarAcentos, true, o.QuebraLinha);
    node.SetText(campo.Texto);
    if (!atributo.empty()) {
        const auto igual = atributo.find('=');
        const std::string nome = Trim(atributo.substr(0, igual));
        const std::string conteudo = igual == std::string::npos ? std::string() : SemAspas(Trim(atributo.substr(igual + 1)));
        if (!nome.empty()) node.SetAttribute(nome, conteudo);
    }
    return node;
}

xml::TXmlNode TREVuXmlWriter::AddNodeCNPJCPF(xml::TXmlNode parent, std::string_view idCNPJ, std::string_view idCPF,
                                             std::string_view cnpjCpf, bool obrigatorio, bool preencheZeros)
{
    std::string doc = LetrasEDigitos(cnpjCpf);
    int n = static_cast<int>(doc.size());
    const int ocorrencias = obrigatorio ? 1 : 0;
    xml::TXmlNode result;
    if (n == 0 || n > 11) {
        if (preencheZeros && (obrigatorio || n > 0) && n != 14) {
            doc = PadLeft(doc, 14, '0');
            n = 14;
        }
        result = AddNode(parent, TREVuTipoCampo::tcStr, idCNPJ, "CNPJ", 0, 14, ocorrencias, doc);
        if (n > 0 && !ValidarCNPJ(doc).empty()) wAlerta(idCNPJ, "CNPJ", "CNPJ", kAlertaInvalido);
    } else {
        if (preencheZeros && n != 11) {
            doc = PadLeft(doc, 11, '0');
            n = 11;
        }
        result = AddNode(parent, TREVuTipoCampo::tcStr, idCPF, "CPF", 0, 11, ocorrencias, doc);
        if (!ValidarCPF(doc).empty()) wAlerta(idCPF, "CPF", "CPF", kAlertaInvalido);
    }
    if (n != 0 && n != 11 && n != 14)
        wAlerta(std::string(idCNPJ) + "-" + std::string(idCPF), "CNPJ-CPF", "CNPJ/CPF", kAlertaInvalido);
    return result;
}

xml::TXmlNode TREVuXmlWriter::AddNodeCNPJ(xml::TXmlNode parent, std::string_view id, std::string_view cnpj,
                                          int codigoPais, bool obrigatorio)
{
    if (codigoPais != 1058) return AddNode(parent, TREVuTipoCampo::tcStr, id, "CNPJ", 0, 0, 1, "");
    const std::string doc = UpperCase(LetrasEDigitos(cnpj));
    xml::TXmlNode result = AddNode(parent, TREVuTipoCampo::tcEsp, id, "CNPJ", 14, 14, obrigatorio ? 1 : 0, doc, "CNPJ(MF)");
    if (!ValidarCNPJ(doc).empty()) wAlerta(id, "CNPJ", "CNPJ(MF)", kAlertaInvalido);
    return result;
}

void TREVuXmlWriter::AlertaLimiteOcorrencias(int quantidade, int maximo, std::string_view id, std::string_view tag,
                                       std::string_view descricao)
{
    if (quantidade > maximo) wAlerta(id, tag, descricao, std::string(kOcorrencias) + std::to_string(maximo));
}

std::string TREVuXmlWriter::DataHoraComFuso(TDateTime data, int cUF, std::string_view tag)
{
    if (data.Value() == 0) return {};
    // The zone comes from the options, with the document's own state: nothing process-wide is read.
    TDFeFusoHorario fuso = Opcoes().FusoHorario;
    if (const std::string uf = CUFtoUF(cUF); !uf.empty()) fuso.UF = uf;
    std::string offset;
    try {
        offset = FusoHorarioTexto(fuso, data);
    } catch (const Exception& e) {
        // A bad fixed offset is a setting's fault: the date-time goes without it, and that is noted.
        wAlerta("", tag, "Fuso horário", e.Message());
    }
    return FormatarCampoXml(TREVuTipoCampo::tcDatHor, data, 0, 1).Texto + offset;
}

xml::TXmlNode TREVuXmlWriter::AddNodeCDATA(xml::TXmlNode parent, std::string_view id, std::string_view tag, int min,
                                           int max, int ocorrencias, std::string_view texto,
                                           std::string_view descricao)
{
    const std::string comMarcas = IncluirCDATA(texto);
    xml::TXmlNode n = AddNode(parent, TREVuTipoCampo::tcStr, id, tag, min, max, ocorrencias, comMarcas, descricao, false);
    if (!n) return n;
    n.SetText("");
    try {
        n.AppendXml(comMarcas);
    } catch (const Exception&) {
        n.SetText(texto);
    }
    return n;
}

xml::TXmlNode TREVuXmlWriter::GerarSignature(xml::TXmlNode parent, const TSignature& signature)
{
    const std::string ns(kNsDSig);
    xml::TXmlNode sig = parent ? parent.AddChild("Signature", ns) : m_document.CreateRoot("Signature", ns);
    xml::TXmlNode info = sig.AddChild("SignedInfo", ns);
    info.AddChild("CanonicalizationMethod", ns).SetAttribute("Algorithm", kC14N);
    info.AddChild("SignatureMethod", ns).SetAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
    xml::TXmlNode ref = info.AddChild("Reference", ns);
    ref.SetAttribute("URI", signature.URI);
    xml::TXmlNode transforms = ref.AddChild("Transforms", ns);
    transforms.AddChild("Transform", ns).SetAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
    transforms.AddChild("Transform", ns).SetAttribute("Algorithm", kC14N);
    ref.AddChild("DigestMethod", ns).SetAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#sha1");
    ref.AddChild("DigestValue", ns, signature.DigestValue);
    sig.AddChild("SignatureValue", ns, signature.SignatureValue);
    sig.AddChild("KeyInfo", ns).AddChild("X509Data", ns).AddChild("X509Certificate", ns, signature.X509Certificate);
    return sig;
}
