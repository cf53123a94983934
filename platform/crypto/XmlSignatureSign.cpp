// Making an enveloped signature. The document is signed where it stands: each reference's canonical
// form is streamed into its digest (nothing is written out and read back, and the element to sign is
// taken as one subtree instead of a node set, whose look-ups grow with the square of the document),
// and the signature value comes from the key the certificate keeps decoded.

#include "platform/crypto/XmlSignature.h"

#include "platform/crypto/OpenSslCommon.h"
#include "platform/xml/XmlInternal.h"

#include <array>
#include <string_view>

namespace crypto {

using namespace detail;

namespace {

constexpr std::string_view kDSig = "http://www.w3.org/2000/09/xmldsig#";
constexpr std::string_view kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";

struct TMetodo {
    std::string_view Uri;
    TSSLDgst Dgst;
};

constexpr std::array<TMetodo, 3> kSignatureMethods{{
    {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", TSSLDgst::dgstSHA1},
    {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", TSSLDgst::dgstSHA256},
    {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", TSSLDgst::dgstSHA512},
}};

constexpr std::array<TMetodo, 3> kDigestMethods{{
    {"http://www.w3.org/2000/09/xmldsig#sha1", TSSLDgst::dgstSHA1},
    {"http://www.w3.org/2001/04/xmlenc#sha256", TSSLDgst::dgstSHA256},
    {"http://www.w3.org/2001/04/xmlenc#sha512", TSSLDgst::dgstSHA512},
}};

struct TCanonico {
    std::string_view Uri;
    xml::TC14NMode Modo;
    bool Comentarios;
};

constexpr std::array<TCanonico, 4> kCanonicos{{
    {"http://www.w3.org/TR/2001/REC-xml-c14n-20010315", xml::TC14NMode::Inclusive10, false},
    {"http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments", xml::TC14NMode::Inclusive10, true},
    {"http://www.w3.org/2001/10/xml-exc-c14n#", xml::TC14NMode::Exclusive10, false},
    {"http://www.w3.org/2001/10/xml-exc-c14n#WithComments", xml::TC14NMode::Exclusive10, true},
}};

template <class T, std::size_t N>
const T* Achar(const std::array<T, N>& tabela, std::string_view uri) {
    for (const T& t : tabela)
        if (t.Uri == uri) return &t;
    return nullptr;
}

template <class T, std::size_t N>
std::string_view UriDe(const std::array<T, N>& tabela, TSSLDgst dgst) {
    for (const T& t : tabela)
        if (t.Dgst == dgst) return t.Uri;
    return tabela.front().Uri;
}

struct MdCtxFree { void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); } };

// The digest of the canonical form of `top` (the whole document when null) less `excluded`.
std::string DigestOfCanonical(const xml::TXmlDocument& doc, const xml::TXmlNode& top, const xml::TXmlNode& excluded,
                              const TCanonico& c14n, bool comentarios, const std::vector<std::string>& prefixos,
                              TSSLDgst dgst) {
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), FetchedMd(static_cast<int>(dgst)), nullptr) != 1)
        throw ECryptoError("Falha ao calcular o resumo: " + TakeOpenSslErrors());
    bool falhou = false;
    xml::CanonicalizeInto(doc.Handle(), top.Handle(), excluded.Handle(), c14n.Modo, comentarios, prefixos,
                          [&](std::string_view piece) {
                              if (EVP_DigestUpdate(ctx.get(), piece.data(), piece.size()) != 1) falhou = true;
                          });
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (falhou || EVP_DigestFinal_ex(ctx.get(), out, &len) != 1)
        throw ECryptoError("Falha ao calcular o resumo: " + TakeOpenSslErrors());
    return std::string(reinterpret_cast<char*>(out), len);
}

xml::TXmlNode Filho(const xml::TXmlNode& pai, std::string_view nome) { return pai.FindChild(nome, kDSig); }

xml::TXmlNode FilhoExigido(const xml::TXmlNode& pai, std::string_view nome) {
    xml::TXmlNode n = Filho(pai, nome);
    if (!n) throw ECryptoError("Modelo de assinatura sem o elemento " + std::string(nome));
    return n;
}

std::string Algoritmo(const xml::TXmlNode& n) { return n.Attribute("Algorithm"); }

// An unsigned signature already placed under `parent`: a Signature whose SignatureValue is empty.
xml::TXmlNode TemplateUnder(const xml::TXmlNode& parent) {
    for (const xml::TXmlNode& c : parent.Children("Signature")) {
        if (c.NamespaceURI() != kDSig) continue;
        if (xml::TXmlNode value = Filho(c, "SignatureValue"); value && value.Text().empty()) return c;
    }
    return {};
}

xml::TXmlNode CreateTemplate(xml::TXmlNode parent, const TXmlSignOptions& o) {
    const std::string ns(kDSig);
    const std::string_view c14n = kCanonicos[o.Exclusive ? 2 : 0].Uri;
    xml::TXmlNode sig = parent.AddChild("Signature", ns);
    if (!o.IdSignature.empty()) sig.SetAttribute("Id", o.IdSignature);
    xml::TXmlNode info = sig.AddChild("SignedInfo", ns);
    info.AddChild("CanonicalizationMethod", ns).SetAttribute("Algorithm", c14n);
    info.AddChild("SignatureMethod", ns).SetAttribute("Algorithm", UriDe(kSignatureMethods, o.Digest));
    xml::TXmlNode ref = info.AddChild("Reference", ns);
    ref.SetAttribute("URI", o.ReferenceId.empty() ? std::string() : "#" + o.ReferenceId);
    xml::TXmlNode transforms = ref.AddChild("Transforms", ns);
    transforms.AddChild("Transform", ns).SetAttribute("Algorithm", kEnveloped);
    transforms.AddChild("Transform", ns).SetAttribute("Algorithm", c14n);
    ref.AddChild("DigestMethod", ns).SetAttribute("Algorithm", UriDe(kDigestMethods, o.Digest));
    ref.AddChild("DigestValue", ns);
    sig.AddChild("SignatureValue", ns);
    if (o.IncludeCertificate) sig.AddChild("KeyInfo", ns).AddChild("X509Data", ns).AddChild("X509Certificate", ns);
    return sig;
}

// The prefixes of an InclusiveNamespaces child of an exclusive canonicalization transform.
std::vector<std::string> PrefixosInclusivos(const xml::TXmlNode& transform) {
    std::vector<std::string> out;
    for (const xml::TXmlNode& c : transform.Children("InclusiveNamespaces")) {
        const std::string lista = c.Attribute("PrefixList");
        std::size_t i = 0;
        while (i < lista.size()) {
            const std::size_t fim = lista.find_first_of(" \t\r\n", i);
            const std::string p = lista.substr(i, fim == std::string::npos ? std::string::npos : fim - i);
            if (!p.empty()) out.push_back(p);
            if (fim == std::string::npos) break;
            i = fim + 1;
        }
    }
    return out;
}

// Fills the DigestValue of one Reference of `sig`.
void DigestReference(xml::TXmlDocument& doc, const xml::TXmlNode& sig, xml::TXmlNode ref) {
    const std::string uri = ref.Attribute("URI");
    xml::TXmlNode alvo;
    if (!uri.empty()) {
        if (uri[0] != '#') throw ECryptoError("Referência da assinatura não suportada: " + uri);
        alvo = doc.Root().FindById(std::string_view(uri).substr(1));
        if (!alvo) throw ECryptoError("Elemento com Id \"" + uri.substr(1) + "\" não encontrado para assinar");
    }
    xml::TXmlNode excluido;
    const TCanonico* c14n = &kCanonicos[0];  // a node set is written as Canonical XML 1.0
    std::vector<std::string> prefixos;
    if (xml::TXmlNode transforms = Filho(ref, "Transforms")) {
        for (const xml::TXmlNode& t : transforms.Children("Transform")) {
            const std::string a = Algoritmo(t);
            if (a == kEnveloped) {
                excluido = sig;
            } else if (const TCanonico* c = Achar(kCanonicos, a)) {
                c14n = c;
                prefixos = PrefixosInclusivos(t);
            } else {
                throw ECryptoError("Transformação da assinatura não suportada: " + a);
            }
        }
    }
    const std::string metodo = Algoritmo(FilhoExigido(ref, "DigestMethod"));
    const TMetodo* resumo = Achar(kDigestMethods, metodo);
    if (!resumo) throw ECryptoError("Resumo da assinatura não suportado: " + metodo);
    // A same-document reference leaves comments out whatever the canonical form says.
    const std::string digest = DigestOfCanonical(doc, alvo, excluido, *c14n, false, prefixos, resumo->Dgst);
    FilhoExigido(ref, "DigestValue").SetText(Base64Encode(digest));
}

void FillKeyInfo(const xml::TXmlNode& sig, const TCertificate& cert) {
    xml::TXmlNode keyInfo = Filho(sig, "KeyInfo");
    if (!keyInfo) return;
    for (xml::TXmlNode x509 : keyInfo.Children("X509Data")) {
        std::vector<xml::TXmlNode> certs = x509.Children("X509Certificate");
        if (certs.empty() && x509.Children().empty()) certs.push_back(x509.AddChild("X509Certificate", std::string(kDSig)));
        for (xml::TXmlNode& c : certs)
            if (c.Text().empty()) c.SetText(cert.DerBase64());
    }
}

// Fills the digests, the value and the certificate of the unsigned signature `sig`.
void SignTemplate(xml::TXmlDocument& doc, const xml::TXmlNode& sig, const TCertificate& cert) {
    xml::TXmlNode info = FilhoExigido(sig, "SignedInfo");
    const std::string canonico = Algoritmo(FilhoExigido(info, "CanonicalizationMethod"));
    const TCanonico* c14n = Achar(kCanonicos, canonico);
    if (!c14n) throw ECryptoError("Forma canônica da assinatura não suportada: " + canonico);
    const std::string metodo = Algoritmo(FilhoExigido(info, "SignatureMethod"));
    const TMetodo* assinatura = Achar(kSignatureMethods, metodo);
    if (!assinatura) throw ECryptoError("Método de assinatura não suportado: " + metodo);
    const std::vector<xml::TXmlNode> refs = info.Children("Reference");
    if (refs.empty()) throw ECryptoError("Modelo de assinatura sem o elemento Reference");
    for (const xml::TXmlNode& ref : refs) DigestReference(doc, sig, ref);
    // SignedInfo is signed only once every digest is in it.
    const std::string hash =
        DigestOfCanonical(doc, info, {}, *c14n, c14n->Comentarios, {}, assinatura->Dgst);
    FilhoExigido(sig, "SignatureValue").SetText(Base64Encode(cert.SignHash(assinatura->Dgst, hash)));
    FillKeyInfo(sig, cert);
}

} // namespace

void SignXml(xml::TXmlDocument& doc, const TCertificate& cert, const TXmlSignOptions& options) {
    xml::TXmlNode root = doc.Root();
    if (!root) throw ECryptoError("Documento XML vazio: nada a assinar");
    xml::TXmlNode target = root;
    if (!options.ReferenceId.empty()) {
        target = root.FindById(options.ReferenceId);
        if (!target) throw ECryptoError("Elemento com Id \"" + options.ReferenceId + "\" não encontrado para assinar");
    }
    if (cert.IsEmpty() || !cert.HasPrivateKey()) throw ECryptoError("Certificado sem chave privada para assinar");
    xml::TXmlNode parent = target == root ? root : target.Parent();
    xml::TXmlNode sig = TemplateUnder(parent);
    if (sig) {
        SignTemplate(doc, sig, cert);
        return;
    }
    sig = CreateTemplate(parent, options);
    try {
        SignTemplate(doc, sig, cert);
    } catch (...) {
        // A failed signature leaves the document as it came.
        sig.Remove();
        throw;
    }
}

std::string SignXml(std::string_view xmlText, const TCertificate& cert, const TXmlSignOptions& options) {
    xml::TXmlDocument doc = xml::TXmlDocument::Parse(xmlText);
    SignXml(doc, cert, options);
    return doc.Xml(false);
}

} // namespace crypto
