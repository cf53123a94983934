#include "platform/testing/net/TestPki.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quelvar::testing {

namespace {

using TFields = std::vector<std::pair<const char*, const char*>>;

struct TMade {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
};

void Check(bool ok, const char* what) {
    if (!ok) {
        char buf[256] = "";
        ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
        throw std::runtime_error(std::string("test PKI: ") + what + ": " + buf);
    }
}

std::string Pem(X509* cert) {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, cert);
    char* p = nullptr;
    long n = BIO_get_mem_data(b, &p);
    std::string out(p, static_cast<std::size_t>(n));
    BIO_free(b);
    return out;
}

std::string Pem(EVP_PKEY* key) {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* p = nullptr;
    long n = BIO_get_mem_data(b, &p);
    std::string out(p, static_cast<std::size_t>(n));
    BIO_free(b);
    return out;
}

// Issues a certificate for `subject`, signed by `issuer` (self-signed when it is null).
TMade Issue(const TFields& subject, const TMade* issuer, const TFields& extensions, long fromDays, long toDays) {
    TMade m;
    m.key = EVP_RSA_gen(2048);
    Check(m.key, "key");
    m.cert = X509_new();
    X509_set_version(m.cert, 2);
    unsigned char serial[12];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(m.cert));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(m.cert), fromDays * 86400L);
    X509_gmtime_adj(X509_getm_notAfter(m.cert), toDays * 86400L);
    X509_set_pubkey(m.cert, m.key);
    X509_NAME* name = X509_get_subject_name(m.cert);
    for (const auto& [field, value] : subject)
        Check(X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(value),
                                         -1, -1, 0), field);
    X509_set_issuer_name(m.cert, issuer ? X509_get_subject_name(issuer->cert) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer->cert : m.cert, m.cert, nullptr, nullptr, 0);
    for (const auto& [ext, value] : extensions) {
        X509_EXTENSION* e = X509V3_EXT_nconf(nullptr, &ctx, ext, value);
        Check(e, ext);
        X509_add_ext(m.cert, e, -1);
        X509_EXTENSION_free(e);
    }
    Check(X509_sign(m.cert, issuer ? issuer->key : m.key, EVP_sha256()) > 0, "sign");
    return m;
}

TTestIdentity Keep(TMade& m, std::vector<TMade>& all) {
    all.push_back(m);
    return {Pem(m.cert), Pem(m.key)};
}

const TFields kCaExt = {{"basicConstraints", "critical,CA:TRUE"},
                        {"keyUsage", "critical,keyCertSign,cRLSign"},
                        {"subjectKeyIdentifier", "hash"}};
const TFields kServerExt = {{"basicConstraints", "CA:FALSE"},
                            {"keyUsage", "critical,digitalSignature,keyEncipherment"},
                            {"extendedKeyUsage", "serverAuth"},
                            {"subjectAltName", "IP:127.0.0.1,DNS:localhost"},
                            {"authorityKeyIdentifier", "keyid"}};

} // namespace

std::string TTestIdentity::Pfx(std::string_view password, std::string_view chainPem) const {
    BIO* cb = BIO_new_mem_buf(CertPem.data(), static_cast<int>(CertPem.size()));
    BIO* kb = BIO_new_mem_buf(KeyPem.data(), static_cast<int>(KeyPem.size()));
    X509* cert = PEM_read_bio_X509(cb, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(kb, nullptr, nullptr, nullptr);
    STACK_OF(X509)* chain = sk_X509_new_null();
    if (!chainPem.empty()) {
        BIO* chb = BIO_new_mem_buf(chainPem.data(), static_cast<int>(chainPem.size()));
        while (X509* c = PEM_read_bio_X509(chb, nullptr, nullptr, nullptr)) sk_X509_push(chain, c);
        ERR_clear_error();
        BIO_free(chb);
    }
    std::string pass(password);
    PKCS12* p12 = PKCS12_create(pass.c_str(), "quelvar", key, cert, chain, 0, 0, 0, 0, 0);
    Check(p12, "pkcs12");
    unsigned char* der = nullptr;
    int n = i2d_PKCS12(p12, &der);
    std::string out(reinterpret_cast<char*>(der), static_cast<std::size_t>(n));
    OPENSSL_free(der);
    PKCS12_free(p12);
    sk_X509_pop_free(chain, X509_free);
    X509_free(cert);
    EVP_PKEY_free(key);
    BIO_free(cb);
    BIO_free(kb);
    return out;
}

const TTestPki& TTestPki::Shared() {
    static const TTestPki pki;
    return pki;
}

TTestPki::TTestPki() {
    std::vector<TMade> all;
    TMade ca = Issue({{"C", "BR"}, {"O", "ICP-Brasil"}, {"CN", "AC QUELVAR TESTE"}}, nullptr, kCaExt, -1, 3650);
    m_ca = Keep(ca, all);
    TMade server = Issue({{"C", "BR"}, {"CN", "127.0.0.1"}}, &ca, kServerExt, -1, 365);
    m_server = Keep(server, all);
    const TFields companyExt = {
        {"basicConstraints", "CA:FALSE"},
        {"keyUsage", "critical,digitalSignature,nonRepudiation,keyEncipherment"},
        {"extendedKeyUsage", "clientAuth,emailProtection"},
        {"subjectAltName",
         "otherName:2.16.76.1.3.4;OCTETSTRING:0101198012345678909000000000000000000000000000SSPSP,"
         "otherName:2.16.76.1.3.2;OCTETSTRING:RESPONSAVEL TESTE,"
         "otherName:2.16.76.1.3.3;OCTETSTRING:12345678000195,"
         "otherName:2.16.76.1.3.7;OCTETSTRING:000000000000"},
        {"authorityKeyIdentifier", "keyid"}};
    const TFields companySubject = {{"C", "BR"}, {"O", "ICP-Brasil"}, {"OU", "AC QUELVAR TESTE"},
                                    {"OU", "RFB e-CNPJ A1"}, {"CN", "EMPRESA TESTE LTDA:12345678000195"}};
    TMade company = Issue(companySubject, &ca, companyExt, -1, 365);
    m_company = Keep(company, all);
    const TFields personExt = {
        {"basicConstraints", "CA:FALSE"},
        {"extendedKeyUsage", "clientAuth,emailProtection"},
        {"subjectAltName", "otherName:2.16.76.1.3.1;OCTETSTRING:010119801234567890900000000000000000000000000SSPSP"},
        {"authorityKeyIdentifier", "keyid"}};
    TMade person = Issue({{"C", "BR"}, {"O", "ICP-Brasil"}, {"CN", "JOSÉ DA SILVA"}}, &ca, personExt, -1, 365);
    m_person = Keep(person, all);
    TMade expired = Issue(companySubject, &ca, companyExt, -60, -1);
    m_expired = Keep(expired, all);
    TMade other = Issue({{"C", "BR"}, {"CN", "AC DESCONHECIDA"}}, nullptr, kCaExt, -1, 3650);
    m_otherCa = Keep(other, all);
    TMade otherServer = Issue({{"C", "BR"}, {"CN", "127.0.0.1"}}, &other, kServerExt, -1, 365);
    m_otherServer = Keep(otherServer, all);
    for (auto& m : all) {
        X509_free(m.cert);
        EVP_PKEY_free(m.key);
    }
}

} // namespace quelvar::testing
