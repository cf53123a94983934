#include "platform/crypto/CertificateMaker.h"

#include "platform/crypto/Certificate.h"
#include "platform/crypto/OpenSslCommon.h"
#include "platform/rtl/Paths.h"

#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace crypto {

namespace {

struct X509Free { void operator()(X509* c) const { X509_free(c); } };
using TX509 = std::unique_ptr<X509, X509Free>;

void Check(bool ok, const std::string& what)
{
    if (!ok) throw ECryptoError("Não foi possível gerar o certificado (" + what + "): " + detail::TakeOpenSslErrors());
}

std::string Pem(X509* cert)
{
    detail::TBio b(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(b.get(), cert);
    return detail::BioText(b.get());
}

std::string Pem(EVP_PKEY* key)
{
    detail::TBio b(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(b.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    return detail::BioText(b.get());
}

TX509 ReadCert(std::string_view pem)
{
    detail::TBio b = detail::ReadBio(pem);
    TX509 c(PEM_read_bio_X509(b.get(), nullptr, nullptr, nullptr));
    Check(c != nullptr, "certificado do emissor");
    return c;
}

detail::TPkey ReadKey(std::string_view pem)
{
    detail::TBio b = detail::ReadBio(pem);
    detail::TPkey k(PEM_read_bio_PrivateKey(b.get(), nullptr, nullptr, nullptr));
    Check(k != nullptr, "chave do emissor");
    return k;
}

// The common name of a PEM certificate's subject.
std::string CommonName(const std::string& certPem) { return TCertificate::LoadPem(certPem).CommonName(); }

// Writes `bytes` to `path` through a file of mode `mode` beside it and a rename, so that a reader
// never finds it half written.
void WriteWhole(const std::string& path, std::string_view bytes, mode_t mode)
{
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) throw EFCreateError("Não foi possível criar o arquivo " + temp + ": " + std::strerror(errno));
    size_t feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            throw EFCreateError("Não foi possível gravar o arquivo " + temp);
        }
        feito += static_cast<size_t>(n);
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw EFCreateError("Não foi possível gravar o arquivo " + path);
    }
}

// An exclusive lock on a file, held for the object's lifetime.
class TFileLock {
public:
    explicit TFileLock(const std::string& path) : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd < 0) throw EFCreateError("Não foi possível criar o arquivo " + path + ": " + std::strerror(errno));
        while (::flock(m_fd, LOCK_EX) != 0)
            if (errno != EINTR) {
                ::close(m_fd);
                throw EFOpenError("Não foi possível travar o arquivo " + path + ": " + std::strerror(errno));
            }
    }
    ~TFileLock() { ::close(m_fd); }
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

private:
    int m_fd;
};

} // namespace

TIssuedCertificate IssueCertificate(const TCertificateRequest& request, const TIssuedCertificate* issuer)
{
    detail::EnsureOpenSsl();
    TX509 issuerCert;
    detail::TPkey issuerKey;
    if (issuer) {
        issuerCert = ReadCert(issuer->CertPem);
        issuerKey = ReadKey(issuer->KeyPem);
    }
    detail::TPkey key(EVP_RSA_gen(2048));
    Check(key != nullptr, "chave");
    TX509 cert(X509_new());
    Check(cert != nullptr, "certificado");
    X509_set_version(cert.get(), 2);
    unsigned char serial[12];
    Check(RAND_bytes(serial, sizeof serial) == 1, "número de série");
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), request.FromDays * 86400L);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), request.ToDays * 86400L);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    for (const auto& [field, value] : request.Subject)
        Check(X509_NAME_add_entry_by_txt(name, field.c_str(), MBSTRING_UTF8,
                                         reinterpret_cast<const unsigned char*>(value.c_str()), -1, -1, 0) == 1,
              field);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuerCert.get()) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuerCert.get() : cert.get(), cert.get(), nullptr, nullptr, 0);
    for (const auto& [ext, value] : request.Extensions) {
        X509_EXTENSION* e = X509V3_EXT_nconf(nullptr, &ctx, ext.c_str(), value.c_str());
        Check(e != nullptr, ext);
        X509_add_ext(cert.get(), e, -1);
        X509_EXTENSION_free(e);
    }
    Check(X509_sign(cert.get(), issuer ? issuerKey.get() : key.get(), EVP_sha256()) > 0, "assinatura");
    return {Pem(cert.get()), Pem(key.get())};
}

std::string MakePfx(const TIssuedCertificate& identity, std::string_view password, std::string_view chainPem)
{
    detail::EnsureOpenSsl();
    TX509 cert = ReadCert(identity.CertPem);
    detail::TPkey key = ReadKey(identity.KeyPem);
    STACK_OF(X509)* chain = sk_X509_new_null();
    if (!chainPem.empty()) {
        detail::TBio b = detail::ReadBio(chainPem);
        while (X509* c = PEM_read_bio_X509(b.get(), nullptr, nullptr, nullptr)) sk_X509_push(chain, c);
        ERR_clear_error();
    }
    const std::string pass(password);
    PKCS12* p12 = PKCS12_create(pass.c_str(), "quelvar", key.get(), cert.get(), chain, 0, 0, 0, 0, 0);
    sk_X509_pop_free(chain, X509_free);
    Check(p12 != nullptr, "PKCS#12");
    unsigned char* der = nullptr;
    const int n = i2d_PKCS12(p12, &der);
    PKCS12_free(p12);
    Check(n > 0, "PKCS#12");
    std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(n));
    OPENSSL_free(der);
    return out;
}

TIssuedCertificate MakeRootCa(const std::string& commonName, long days)
{
    TCertificateRequest r;
    r.Subject = {{"C", "BR"}, {"O", "ICP-Brasil"}, {"CN", commonName}};
    r.Extensions = {{"basicConstraints", "critical,CA:TRUE"},
                    {"keyUsage", "critical,keyCertSign,cRLSign"},
                    {"subjectKeyIdentifier", "hash"}};
    r.ToDays = days;
    return IssueCertificate(r, nullptr);
}

TIssuedCertificate MakeLocalServerCertificate(const TIssuedCertificate& ca, long days)
{
    TCertificateRequest r;
    r.Subject = {{"C", "BR"}, {"CN", "127.0.0.1"}};
    r.Extensions = {{"basicConstraints", "CA:FALSE"},
                    {"keyUsage", "critical,digitalSignature,keyEncipherment"},
                    {"extendedKeyUsage", "serverAuth"},
                    {"subjectAltName", "IP:127.0.0.1,DNS:localhost"},
                    {"authorityKeyIdentifier", "keyid"}};
    r.ToDays = days;
    return IssueCertificate(r, &ca);
}

TIssuedCertificate MakeCompanyA1(const TIssuedCertificate& ca, const TCompanyA1& company)
{
    // The responsible person's data: birth date, CPF, then the NIS, the identity card and its issuer
    // left empty (zeros) as the certificates of a company usually carry them.
    const std::string pessoa = company.ResponsavelNascimento + company.ResponsavelCPF + std::string(27, '0') + "SSPSP";
    TCertificateRequest r;
    r.Subject = {{"C", "BR"},
                 {"O", "ICP-Brasil"},
                 {"OU", CommonName(ca.CertPem)},
                 {"OU", "RFB e-CNPJ A1"},
                 {"CN", company.RazaoSocial + ":" + company.CNPJ}};
    r.Extensions = {{"basicConstraints", "CA:FALSE"},
                    {"keyUsage", "critical,digitalSignature,nonRepudiation,keyEncipherment"},
                    {"extendedKeyUsage", "clientAuth,emailProtection"},
                    {"subjectAltName", "otherName:2.16.76.1.3.4;OCTETSTRING:" + pessoa +
                                           ",otherName:2.16.76.1.3.2;OCTETSTRING:" + company.Responsavel +
                                           ",otherName:2.16.76.1.3.3;OCTETSTRING:" + company.CNPJ +
                                           ",otherName:2.16.76.1.3.7;OCTETSTRING:000000000000"},
                    {"authorityKeyIdentifier", "keyid"}};
    r.FromDays = company.FromDays;
    r.ToDays = company.ToDays;
    return IssueCertificate(r, &ca);
}

TIssuedCertificate LoadOrMakeCa(const std::string& folder, const std::string& commonName)
{
    ForceDirectories(folder);
    const std::string base = IncludeTrailingPathDelimiter(folder);
    const std::string crt = base + "ca.crt", key = base + "ca.key";
    TFileLock lock(base + "ca.lock");
    // The key is written first: a certificate there means its key is there too.
    if (FileExists(crt)) return {ReadFileBytes(crt), ReadFileBytes(key)};
    TIssuedCertificate ca = MakeRootCa(commonName);
    WriteWhole(key, ca.KeyPem, 0600);
    WriteWhole(crt, ca.CertPem, 0644);
    return ca;
}

TIssuedCertificate LoadOrMakeLocalServerCertificate(const std::string& folder, const TIssuedCertificate& ca)
{
    ForceDirectories(folder);
    const std::string base = IncludeTrailingPathDelimiter(folder);
    const std::string crt = base + "server.crt", key = base + "server.key";
    TFileLock lock(base + "ca.lock");
    if (FileExists(crt) && FileExists(key)) {
        TIssuedCertificate kept{ReadFileBytes(crt), ReadFileBytes(key)};
        try {
            const TX509 cert = ReadCert(kept.CertPem);
            const TX509 raiz = ReadCert(ca.CertPem);
            EVP_PKEY* chave = X509_get0_pubkey(raiz.get());
            const bool daRaiz = chave != nullptr && X509_verify(cert.get(), chave) == 1;
            const bool valido = !TCertificate::LoadPem(kept.CertPem, kept.KeyPem)
                                     .ExpiredAt(std::chrono::system_clock::now() + std::chrono::hours(24 * 30));
            if (daRaiz && valido) return kept;
        } catch (const ECryptoError&) {
            // A damaged pair is made again.
        }
        ERR_clear_error();
    }
    TIssuedCertificate servidor = MakeLocalServerCertificate(ca);
    WriteWhole(key, servidor.KeyPem, 0600);
    WriteWhole(crt, servidor.CertPem, 0644);
    return servidor;
}

} // namespace crypto
