#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

// Certificates of the program: the company's A1 certificate (PFX or PEM pair) that signs the fiscal
// documents and opens the TLS connections of the web services.
namespace crypto {

enum class TSSLDgst;

// A cryptographic operation failed; the message names what was being done.
class ECryptoError : public Exception {
public:
    using Exception::Exception;
};

// A certificate or key could not be loaded (wrong password, damaged file, key not matching the
// certificate); the message says which.
class ECertificateError : public ECryptoError {
public:
    using ECryptoError::ECryptoError;
};

// An X.509 certificate, with its private key when it was loaded with one. Copies share the same
// loaded data (cheap); the object is immutable and may be read from several threads.
class TCertificate {
public:
    // An empty certificate (IsEmpty()).
    TCertificate() = default;

    // Loads a PKCS#12 file's bytes with `password`. Throws ECertificateError ("Senha do certificado
    // inválida" for a wrong password) when it cannot be read or holds no certificate and key.
    static TCertificate LoadPfx(std::string_view pfxBytes, std::string_view password);
    // LoadPfx of the file `path`; throws EFOpenError when it cannot be read.
    static TCertificate LoadPfxFile(const std::string& path, std::string_view password);
    // Loads a PEM certificate (the first one of `certPem`) and, when `keyPem` is not empty, its PEM
    // private key (encrypted ones with `keyPassword`). Throws ECertificateError, also when the key does
    // not belong to the certificate.
    static TCertificate LoadPem(std::string_view certPem, std::string_view keyPem = {},
                                std::string_view keyPassword = {});

    bool IsEmpty() const noexcept { return m_impl == nullptr; }
    bool HasPrivateKey() const noexcept;

    // The subject and issuer names, one line, most significant part last as OpenSSL writes them with
    // RFC 2253 rules ("CN=EMPRESA LTDA:12345678000195,OU=...,O=ICP-Brasil,C=BR").
    std::string SubjectName() const;
    std::string IssuerName() const;
    // The common name (CN) of the subject.
    std::string CommonName() const;
    // The serial number in upper-case hexadecimal without separators.
    std::string SerialNumber() const;
    // The CNPJ of an ICP-Brasil company certificate: the subject alternative name of OID
    // 2.16.76.1.3.3, or else the 14 digits after the last ":" of the common name; "" when none.
    std::string CNPJ() const;
    // The CPF of an ICP-Brasil person certificate: characters 9 to 19 of the alternative name of OID
    // 2.16.76.1.3.1, or else the 11 digits after the last ":" of the common name; "" when none.
    std::string CPF() const;
    // CNPJ() when there is one, else CPF().
    std::string CNPJCPF() const;
    // Validity in UTC.
    TDateTime NotBefore() const;
    TDateTime NotAfter() const;
    // True when `when` is after NotAfter().
    bool ExpiredAt(std::chrono::system_clock::time_point when) const;

    // The DER certificate in Base64 on one line (the text of an X509Certificate element).
    const std::string& DerBase64() const;
    // The certificate and the extra certificates of the PFX chain in PEM.
    std::string CertificatePem() const;
    std::string ChainPem() const;
    // The private key as unencrypted PKCS#8 PEM (for the transports that take it in memory). Throws
    // ECertificateError when there is no key. The caller keeps it in memory only.
    std::string PrivateKeyPem() const;

    // The RSA signature (PKCS#1 v1.5) of `hash`, a digest of kind `dgst` already made, with the
    // private key, raw bytes. Safe from several threads at once; the signing set-up of the key is
    // made once and kept with it. Throws ECertificateError without a private key, ECryptoError for a
    // key that is not RSA or a failed signature.
    std::string SignHash(TSSLDgst dgst, std::string_view hash) const;

    // The OpenSSL X509* and EVP_PKEY* (for the other platform libraries).
    void* X509Handle() const noexcept;
    void* KeyHandle() const noexcept;

private:
    struct TImpl;
    std::shared_ptr<const TImpl> m_impl;
    explicit TCertificate(std::shared_ptr<const TImpl> impl) : m_impl(std::move(impl)) {}
};

} // namespace crypto
