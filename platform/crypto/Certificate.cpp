#include "platform/crypto/Certificate.h"

#include "platform/crypto/Digest.h"
#include "platform/crypto/OpenSslCommon.h"

#include "platform/rtl/Paths.h"

#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <mutex>
#include <vector>

namespace crypto {

using namespace detail;

namespace detail {

void EnsureOpenSsl() {
    static std::once_flag once;
    std::call_once(once, [] {
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");  // absent on some systems: modern PFX files still load
        ERR_clear_error();
    });
}

TBio ReadBio(std::string_view data) {
    return TBio(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
}

std::string BioText(BIO* bio) {
    char* p = nullptr;
    long n = BIO_get_mem_data(bio, &p);
    return n > 0 ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

std::string TakeOpenSslErrors() {
    std::string out;
    while (unsigned long e = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        if (!out.empty()) out += "; ";
        out += buf;
    }
    return out;
}

const EVP_MD* FetchedMd(int dgst) {
    static const EVP_MD* fetched[4] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        EnsureOpenSsl();
        const char* names[4] = {"MD5", "SHA1", "SHA256", "SHA512"};
        for (int i = 0; i < 4; ++i) fetched[i] = EVP_MD_fetch(nullptr, names[i], nullptr);
        ERR_clear_error();
    });
    const int i = static_cast<int>(static_cast<TSSLDgst>(dgst));
    const EVP_MD* md = i >= 0 && i < 4 ? fetched[i] : nullptr;
    return md ? md : MdOf(dgst);
}

const EVP_MD* MdOf(int dgst) {
    switch (static_cast<TSSLDgst>(dgst)) {
    case TSSLDgst::dgstMD5: return EVP_md5();
    case TSSLDgst::dgstSHA1: return EVP_sha1();
    case TSSLDgst::dgstSHA256: return EVP_sha256();
    case TSSLDgst::dgstSHA512: return EVP_sha512();
    }
    return EVP_sha256();
}

} // namespace detail

struct TCertificate::TImpl {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    STACK_OF(X509)* chain = nullptr;
    std::string derBase64;
    // Read from the certificate once: the company's document is checked before every signature.
    std::string cnpj, cpf;
    // Signing contexts made from `key`, one kind per digest, kept for the next signature: making
    // one looks the algorithm up under a process-wide lock, and every context of one key shares the
    // key's RSA blinding, set up once. A signer takes one (or makes one) and gives it back.
    mutable std::mutex signersLock;
    mutable std::vector<EVP_PKEY_CTX*> signers[4];

    ~TImpl() {
        for (auto& kind : signers)
            for (EVP_PKEY_CTX* c : kind) EVP_PKEY_CTX_free(c);
        X509_free(cert);
        EVP_PKEY_free(key);
        sk_X509_pop_free(chain, X509_free);
    }
};

namespace {

std::string NameText(const X509_NAME* name) {
    TBio bio(BIO_new(BIO_s_mem()));
    X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    return BioText(bio.get());
}

std::string AsnText(const ASN1_STRING* s) {
    if (!s) return {};
    return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                       static_cast<std::size_t>(ASN1_STRING_length(s)));
}

// The value of the alternative name "otherName" of `oid`, "" when absent.
std::string OtherName(X509* cert, const char* oid) {
    auto names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    if (!names) return {};
    std::string out;
    for (int i = 0; i < sk_GENERAL_NAME_num(names) && out.empty(); ++i) {
        GENERAL_NAME* gn = sk_GENERAL_NAME_value(names, i);
        if (gn->type != GEN_OTHERNAME) continue;
        char buf[80];
        OBJ_obj2txt(buf, sizeof buf, gn->d.otherName->type_id, 1);
        if (std::string_view(buf) != oid) continue;
        ASN1_TYPE* v = gn->d.otherName->value;
        if (v && v->type != V_ASN1_BOOLEAN && v->type != V_ASN1_NULL && v->type != V_ASN1_OBJECT)
            out = AsnText(v->value.asn1_string);
    }
    GENERAL_NAMES_free(names);
    return out;
}

std::string DigitsAfterLastColon(const std::string& cn, std::size_t count) {
    auto colon = cn.rfind(':');
    if (colon == std::string::npos) return {};
    std::string tail = cn.substr(colon + 1);
    if (tail.size() != count) return {};
    for (char c : tail)
        if (c < '0' || c > '9') return {};
    return tail;
}

bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string DerBase64Of(X509* cert) {
    unsigned char* der = nullptr;
    int n = i2d_X509(cert, &der);
    if (n <= 0) return {};
    std::string out = Base64Encode(std::string_view(reinterpret_cast<char*>(der), static_cast<std::size_t>(n)));
    OPENSSL_free(der);
    return out;
}

std::string CommonNameOf(X509* cert) {
    X509_NAME* name = X509_get_subject_name(cert);
    int i = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    if (i < 0) return {};
    ASN1_STRING* s = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, i));
    unsigned char* utf8 = nullptr;
    int n = ASN1_STRING_to_UTF8(&utf8, s);
    if (n < 0) return {};
    std::string out(reinterpret_cast<char*>(utf8), static_cast<std::size_t>(n));
    OPENSSL_free(utf8);
    return out;
}

std::string CnpjOf(X509* cert) {
    std::string v = OtherName(cert, "2.16.76.1.3.3");
    if (v.size() == 14 && AllDigits(v)) return v;
    return DigitsAfterLastColon(CommonNameOf(cert), 14);
}

std::string CpfOf(X509* cert) {
    std::string v = OtherName(cert, "2.16.76.1.3.1");
    if (v.size() >= 19) {
        std::string cpf = v.substr(8, 11);
        if (AllDigits(cpf)) return cpf;
    }
    return DigitsAfterLastColon(CommonNameOf(cert), 11);
}

TDateTime AsnTimeToDateTime(const ASN1_TIME* t) {
    std::tm tm{};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) throw ECertificateError("Data inválida no certificado");
    return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0);
}

} // namespace

TCertificate TCertificate::LoadPfx(std::string_view pfxBytes, std::string_view password) {
    EnsureOpenSsl();
    TBio bio = ReadBio(pfxBytes);
    PKCS12* p12 = d2i_PKCS12_bio(bio.get(), nullptr);
    if (!p12) {
        ERR_clear_error();
        throw ECertificateError("Arquivo PFX inválido ou danificado");
    }
    std::string pass(password);
    if (!PKCS12_verify_mac(p12, pass.c_str(), static_cast<int>(pass.size()))) {
        PKCS12_free(p12);
        ERR_clear_error();
        throw ECertificateError("Senha do certificado inválida");
    }
    auto impl = std::make_shared<TImpl>();
    int ok = PKCS12_parse(p12, pass.c_str(), &impl->key, &impl->cert, &impl->chain);
    PKCS12_free(p12);
    if (!ok || !impl->cert) {
        std::string why = TakeOpenSslErrors();
        throw ECertificateError("Não foi possível ler o certificado PFX" + (why.empty() ? "" : ": " + why));
    }
    if (!impl->key) throw ECertificateError("O arquivo PFX não contém a chave privada");
    impl->derBase64 = DerBase64Of(impl->cert);
    impl->cnpj = CnpjOf(impl->cert);
    impl->cpf = CpfOf(impl->cert);
    return TCertificate(std::move(impl));
}

TCertificate TCertificate::LoadPfxFile(const std::string& path, std::string_view password) {
    return LoadPfx(ReadFileBytes(path), password);
}

TCertificate TCertificate::LoadPem(std::string_view certPem, std::string_view keyPem, std::string_view keyPassword) {
    EnsureOpenSsl();
    auto impl = std::make_shared<TImpl>();
    TBio cb = ReadBio(certPem);
    impl->cert = PEM_read_bio_X509(cb.get(), nullptr, nullptr, nullptr);
    if (!impl->cert) {
        ERR_clear_error();
        throw ECertificateError("Certificado PEM inválido");
    }
    if (!keyPem.empty()) {
        std::string pass(keyPassword);
        TBio kb = ReadBio(keyPem);
        impl->key = PEM_read_bio_PrivateKey(kb.get(), nullptr, nullptr, const_cast<char*>(pass.c_str()));
        if (!impl->key) {
            ERR_clear_error();
            throw ECertificateError("Chave privada PEM inválida ou senha incorreta");
        }
        if (X509_check_private_key(impl->cert, impl->key) != 1) {
            ERR_clear_error();
            throw ECertificateError("A chave privada não pertence ao certificado");
        }
    }
    impl->derBase64 = DerBase64Of(impl->cert);
    impl->cnpj = CnpjOf(impl->cert);
    impl->cpf = CpfOf(impl->cert);
    return TCertificate(std::move(impl));
}

bool TCertificate::HasPrivateKey() const noexcept { return m_impl && m_impl->key; }

std::string TCertificate::SubjectName() const { return m_impl ? NameText(X509_get_subject_name(m_impl->cert)) : ""; }
std::string TCertificate::IssuerName() const { return m_impl ? NameText(X509_get_issuer_name(m_impl->cert)) : ""; }

std::string TCertificate::CommonName() const { return m_impl ? CommonNameOf(m_impl->cert) : ""; }

std::string TCertificate::SerialNumber() const {
    if (!m_impl) return {};
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(m_impl->cert), nullptr);
    char* hex = BN_bn2hex(bn);
    std::string out = hex ? hex : "";
    OPENSSL_free(hex);
    BN_free(bn);
    return out;
}

std::string TCertificate::CNPJ() const { return m_impl ? m_impl->cnpj : ""; }
std::string TCertificate::CPF() const { return m_impl ? m_impl->cpf : ""; }

std::string TCertificate::CNPJCPF() const {
    std::string cnpj = CNPJ();
    return cnpj.empty() ? CPF() : cnpj;
}

TDateTime TCertificate::NotBefore() const {
    if (!m_impl) throw ECertificateError("Nenhum certificado carregado");
    return AsnTimeToDateTime(X509_get0_notBefore(m_impl->cert));
}

TDateTime TCertificate::NotAfter() const {
    if (!m_impl) throw ECertificateError("Nenhum certificado carregado");
    return AsnTimeToDateTime(X509_get0_notAfter(m_impl->cert));
}

bool TCertificate::ExpiredAt(std::chrono::system_clock::time_point when) const {
    if (!m_impl) throw ECertificateError("Nenhum certificado carregado");
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    return X509_cmp_time(X509_get0_notAfter(m_impl->cert), &t) < 0;
}

const std::string& TCertificate::DerBase64() const {
    static const std::string none;
    return m_impl ? m_impl->derBase64 : none;
}

std::string TCertificate::CertificatePem() const {
    if (!m_impl) return {};
    TBio bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), m_impl->cert);
    return BioText(bio.get());
}

std::string TCertificate::ChainPem() const {
    if (!m_impl || !m_impl->chain) return {};
    TBio bio(BIO_new(BIO_s_mem()));
    for (int i = 0; i < sk_X509_num(m_impl->chain); ++i) PEM_write_bio_X509(bio.get(), sk_X509_value(m_impl->chain, i));
    return BioText(bio.get());
}

std::string TCertificate::PrivateKeyPem() const {
    if (!HasPrivateKey()) throw ECertificateError("O certificado não tem chave privada");
    TBio bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(bio.get(), m_impl->key, nullptr, nullptr, 0, nullptr, nullptr);
    return BioText(bio.get());
}

std::string TCertificate::SignHash(TSSLDgst dgst, std::string_view hash) const {
    if (!HasPrivateKey()) throw ECertificateError("O certificado não tem chave privada");
    const int kind = static_cast<int>(dgst);
    if (kind < 0 || kind >= 4) throw ECryptoError("Resumo desconhecido para assinar");
    EVP_PKEY_CTX* ctx = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_impl->signersLock);
        if (!m_impl->signers[kind].empty()) {
            ctx = m_impl->signers[kind].back();
            m_impl->signers[kind].pop_back();
        }
    }
    if (!ctx) {
        if (EVP_PKEY_get_base_id(m_impl->key) != EVP_PKEY_RSA)
            throw ECryptoError("A chave do certificado não é RSA: não assina documentos fiscais");
        ctx = EVP_PKEY_CTX_new(m_impl->key, nullptr);
        if (!ctx || EVP_PKEY_sign_init(ctx) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) != 1 ||
            EVP_PKEY_CTX_set_signature_md(ctx, FetchedMd(kind)) != 1) {
            EVP_PKEY_CTX_free(ctx);
            throw ECryptoError("Não foi possível usar a chave do certificado: " + TakeOpenSslErrors());
        }
    }
    std::string out(static_cast<std::size_t>(EVP_PKEY_get_size(m_impl->key)), '\0');
    std::size_t len = out.size();
    if (EVP_PKEY_sign(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                      reinterpret_cast<const unsigned char*>(hash.data()), hash.size()) != 1) {
        EVP_PKEY_CTX_free(ctx);
        throw ECryptoError("Falha ao assinar: " + TakeOpenSslErrors());
    }
    out.resize(len);
    std::lock_guard<std::mutex> lock(m_impl->signersLock);
    m_impl->signers[kind].push_back(ctx);
    return out;
}

void* TCertificate::X509Handle() const noexcept { return m_impl ? m_impl->cert : nullptr; }
void* TCertificate::KeyHandle() const noexcept { return m_impl ? m_impl->key : nullptr; }

} // namespace crypto
