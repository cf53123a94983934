#include "platform/crypto/XmlSignature.h"

#include "platform/crypto/OpenSslCommon.h"

#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <mutex>
#include <unordered_set>
#include <vector>

namespace crypto {

using namespace detail;

namespace {

thread_local std::string t_lastXmlsecError;

void QuietErrors(const char*, int, const char* func, const char* object, const char* subject, int reason,
                 const char* msg) {
    std::string text = std::string(func ? func : "") + ": " + (msg ? msg : "");
    if (object) text += " (" + std::string(object) + (subject ? "/" + std::string(subject) : "") + ")";
    (void)reason;
    t_lastXmlsecError = text;
}

void EnsureXmlsec() {
    static std::once_flag once;
    static std::string failure;
    std::call_once(once, [] {
        EnsureOpenSsl();
        xml::TXmlDocument warmUp;  // libxml2 initialised first
        if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            failure = "Não foi possível iniciar a biblioteca de assinatura XML";
        // Set after xmlSecInit, which installs the default (printing) callback.
        xmlSecErrorsSetCallback(QuietErrors);
        // Signed fiscal documents carry no added whitespace: Base64 on one line (the size must be above
        // 0, so a line longer than any value), no line feeds in templates.
        xmlSecBase64SetDefaultLineSize(1 << 26);
        xmlSecSetDefaultLineFeed(BAD_CAST "");
    });
    if (!failure.empty()) throw ECryptoError(failure);
}

std::string LastError() {
    std::string e = t_lastXmlsecError;
    t_lastXmlsecError.clear();
    return e;
}

// xmlsec resolves "#id" references through the document's ID table: register every "Id" attribute.
void RegisterIds(xmlDocPtr doc, xmlNodePtr node) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (xmlAttrPtr attr = xmlHasNsProp(node, BAD_CAST "Id", nullptr)) {
            xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
            if (value && !xmlGetID(doc, value)) xmlAddID(nullptr, doc, value, attr);
            xmlFree(value);
        }
        RegisterIds(doc, node->children);
    }
}

struct KeyFree { void operator()(xmlSecKeyPtr k) const { xmlSecKeyDestroy(k); } };
using TKey = std::unique_ptr<xmlSecKey, KeyFree>;
struct CtxFree { void operator()(xmlSecDSigCtxPtr c) const { xmlSecDSigCtxDestroy(c); } };
using TCtx = std::unique_ptr<xmlSecDSigCtx, CtxFree>;

xmlSecSize Size(std::size_t n) { return static_cast<xmlSecSize>(n); }
const xmlSecByte* Bytes(const std::string& s) { return reinterpret_cast<const xmlSecByte*>(s.data()); }

xmlNodePtr ChildElement(xmlNodePtr parent, const char* name, const xmlChar* ns) {
    for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST name) && c->ns && xmlStrEqual(c->ns->href, ns))
            return c;
    return nullptr;
}

std::string NodeText(xmlNodePtr node) {
    if (!node) return {};
    xmlChar* t = xmlNodeGetContent(node);
    std::string out = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return out;
}

std::string WithoutBlanks(std::string s) {
    std::erase_if(s, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    return s;
}

// Why OpenSSL refused a chain, in the user's words.
std::string ChainError(int error) {
    switch (error) {
    case X509_V_ERR_CERT_HAS_EXPIRED: return "certificado vencido";
    case X509_V_ERR_CERT_NOT_YET_VALID: return "certificado ainda não válido";
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return "certificado autoassinado, fora das autoridades confiáveis";
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE: return "emitido por uma autoridade fora das confiáveis";
    case X509_V_ERR_CERT_SIGNATURE_FAILURE: return "assinatura do certificado inválida";
    case X509_V_ERR_INVALID_CA: return "emissor que não é uma autoridade certificadora";
    default: return X509_verify_cert_error_string(error);
    }
}

// Empty when `cert` chains to one of the PEM certificates of `trustedPem`, else the reason.
std::string ChainProblem(const TCertificate& cert, std::string_view trustedPem) {
    X509_STORE* store = X509_STORE_new();
    TBio bio = ReadBio(trustedPem);
    int count = 0;
    while (X509* ca = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, ca);
        X509_free(ca);
        ++count;
    }
    ERR_clear_error();
    std::string problem;
    if (count == 0) problem = "nenhum certificado confiável informado";
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    if (problem.empty()) {
        X509_STORE_CTX_init(ctx, store, static_cast<X509*>(cert.X509Handle()), nullptr);
        if (X509_verify_cert(ctx) != 1)
            problem = "certificado não confiável: " + ChainError(X509_STORE_CTX_get_error(ctx));
    }
    X509_STORE_CTX_free(ctx);
    X509_STORE_free(store);
    ERR_clear_error();
    return problem;
}

} // namespace

namespace {

// The first "Id" value that two elements of the document share, "" when every Id is unique. A
// signature refers to its element by Id: with two of them a checker and a reader could each take
// another.
std::string RepeatedId(xmlDocPtr doc, xmlNodePtr root) {
    std::unordered_set<std::string> seen;
    std::vector<xmlNodePtr> pending{root};
    while (!pending.empty()) {
        xmlNodePtr node = pending.back();
        pending.pop_back();
        for (; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE) continue;
            if (xmlAttrPtr attr = xmlHasNsProp(node, BAD_CAST "Id", nullptr)) {
                xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
                std::string id = value ? reinterpret_cast<const char*>(value) : "";
                xmlFree(value);
                if (!seen.insert(id).second) return id.empty() ? std::string("(vazio)") : id;
            }
            if (node->children) pending.push_back(node->children);
        }
    }
    return {};
}

// The element at `path` (local names from the root, "NFe/infNFe"), each step the first child of that
// name as the document's readers take it; nullptr when a step is missing.
xmlNodePtr ElementAt(xmlNodePtr root, std::string_view path) {
    xmlNodePtr node = nullptr;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string name(path.substr(start, end - start));
        xmlNodePtr next = nullptr;
        for (xmlNodePtr c = node ? node->children : root; c && !next; c = c->next)
            if (c->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(c->name)) next = c;
        if (!next) return nullptr;
        node = next;
        start = end + 1;
    }
    return node;
}

// The element with attribute Id `id` (Ids known to be unique), nullptr when none.
xmlNodePtr ElementWithId(xmlDocPtr doc, xmlNodePtr node, const std::string& id) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (xmlAttrPtr attr = xmlHasNsProp(node, BAD_CAST "Id", nullptr)) {
            xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
            const bool match = value && id == reinterpret_cast<const char*>(value);
            xmlFree(value);
            if (match) return node;
        }
        if (xmlNodePtr found = ElementWithId(doc, node->children, id)) return found;
    }
    return nullptr;
}

// Why the references of `sig` do not sign what they must, "" when they do. An enveloped signature
// stands beside the element it signs (or inside it, for the whole document), so a signed element
// moved elsewhere, with an altered one put in its place, is noticed; with `expected`, the signed
// element must be that one, the element the document's readers take.
std::string ReferenceProblem(xmlDocPtr doc, xmlNodePtr root, xmlNodePtr sig, xmlNodePtr expected) {
    xmlNodePtr signedInfo = ChildElement(sig, "SignedInfo", xmlSecDSigNs);
    bool expectedSigned = false;
    int count = 0;
    for (xmlNodePtr ref = signedInfo ? signedInfo->children : nullptr; ref; ref = ref->next) {
        if (ref->type != XML_ELEMENT_NODE || !xmlStrEqual(ref->name, BAD_CAST "Reference")) continue;
        ++count;
        xmlChar* value = xmlGetNoNsProp(ref, BAD_CAST "URI");
        const std::string uri = value ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
        xmlNodePtr target = nullptr;
        if (uri.empty()) target = root;
        else if (uri[0] == '#') target = ElementWithId(doc, root, uri.substr(1));
        if (!target) return "a referência \"" + uri + "\" da assinatura não aponta para um elemento do documento";
        if (target != sig->parent && target->parent != sig->parent)
            return "a assinatura não está junto do elemento que assina (" + uri + ")";
        if (target == expected) expectedSigned = true;
    }
    if (count == 0) return "a assinatura não tem referência";
    if (expected && !expectedSigned)
        return std::string("a assinatura não assina o elemento ") + reinterpret_cast<const char*>(expected->name) +
               " que o documento usa";
    return {};
}

} // namespace

TXmlSignatureCheck VerifyXmlSignature(std::string_view xmlText, std::string_view trustedCaPem, std::string_view signedPath) {
    EnsureXmlsec();
    TXmlSignatureCheck result;
    xml::TXmlDocument doc = xml::TXmlDocument::Parse(xmlText);
    auto d = static_cast<xmlDocPtr>(doc.Handle());
    xmlNodePtr rootNode = xmlDocGetRootElement(d);
    xmlNodePtr expected = nullptr;
    xmlNodePtr sig = nullptr;
    if (!signedPath.empty()) {
        expected = rootNode ? ElementAt(rootNode, signedPath) : nullptr;
        if (!expected) {
            result.Problem = "Elemento assinado " + std::string(signedPath) + " não encontrado";
            return result;
        }
        // The signature of that element stands beside it.
        sig = expected->parent && expected->parent->type == XML_ELEMENT_NODE
                  ? ChildElement(expected->parent, "Signature", xmlSecDSigNs)
                  : nullptr;
    } else {
        sig = rootNode ? xmlSecFindNode(rootNode, xmlSecNodeSignature, xmlSecDSigNs) : nullptr;
    }
    if (!sig) {
        result.Problem = "Assinatura não encontrada";
        return result;
    }
    if (xmlNodePtr si = ChildElement(sig, "SignedInfo", xmlSecDSigNs))
        if (xmlNodePtr ref = ChildElement(si, "Reference", xmlSecDSigNs)) {
            xmlChar* uri = xmlGetNoNsProp(ref, BAD_CAST "URI");
            result.ReferenceURI = uri ? reinterpret_cast<const char*>(uri) : "";
            xmlFree(uri);
        }
    if (const std::string id = RepeatedId(d, rootNode); !id.empty()) {
        result.Problem = "Assinatura recusada: o Id \"" + id + "\" aparece em mais de um elemento do documento";
        return result;
    }
    if (const std::string problem = ReferenceProblem(d, rootNode, sig, expected); !problem.empty()) {
        result.Problem = "Assinatura recusada: " + problem;
        return result;
    }
    xmlNodePtr keyInfo = ChildElement(sig, "KeyInfo", xmlSecDSigNs);
    xmlNodePtr x509 = ChildElement(ChildElement(keyInfo, "X509Data", xmlSecDSigNs), "X509Certificate", xmlSecDSigNs);
    result.X509Certificate = WithoutBlanks(NodeText(x509));
    if (result.X509Certificate.empty()) {
        result.Problem = "Certificado não encontrado no KeyInfo da assinatura";
        return result;
    }
    std::string der;
    try {
        der = Base64Decode(result.X509Certificate);
        // PEM bodies must be wrapped at 64 characters for OpenSSL.
        std::string wrapped = "-----BEGIN CERTIFICATE-----\n";
        for (std::size_t i = 0; i < result.X509Certificate.size(); i += 64)
            wrapped += result.X509Certificate.substr(i, 64) + "\n";
        wrapped += "-----END CERTIFICATE-----\n";
        result.Certificate = TCertificate::LoadPem(wrapped);
    } catch (const Exception& e) {
        result.Problem = "Certificado da assinatura ilegível: " + e.Message();
        return result;
    }
    TKey key(xmlSecCryptoAppKeyLoadMemory(Bytes(der), Size(der.size()), xmlSecKeyDataFormatCertDer, nullptr,
                                          nullptr, nullptr));
    if (!key) {
        result.Problem = "Chave do certificado da assinatura ilegível: " + LastError();
        return result;
    }
    RegisterIds(d, rootNode);
    TCtx ctx(xmlSecDSigCtxCreate(nullptr));
    ctx->signKey = key.release();
    ctx->enabledReferenceUris = xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument;
    if (xmlSecDSigCtxVerify(ctx.get(), sig) < 0) {
        result.Problem = "Assinatura não pôde ser verificada: " + LastError();
        return result;
    }
    if (ctx->status != xmlSecDSigStatusSucceeded) {
        result.Problem = "Assinatura inválida: o documento foi alterado depois de assinado";
        return result;
    }
    if (!trustedCaPem.empty()) {
        result.Problem = ChainProblem(result.Certificate, trustedCaPem);
        if (!result.Problem.empty()) return result;
    }
    result.Valid = true;
    return result;
}

} // namespace crypto
