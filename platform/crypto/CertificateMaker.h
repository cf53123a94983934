#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Making certificates: a private root, TLS server certificates for this machine and ICP-Brasil style
// company A1 certificates issued by it, for the local homologation authority and the tests (RSA
// 2048, SHA-256). Nothing here is for production use: a real A1 certificate comes from an
// ICP-Brasil authority.
namespace crypto {

// A certificate with its private key, both in PEM (the key unencrypted).
struct TIssuedCertificate {
    std::string CertPem;
    std::string KeyPem;
};

// What a new certificate says: subject fields in order ({"C", "BR"}, {"CN", "..."}, UTF-8
// values), X.509v3 extensions in OpenSSL's configuration syntax ({"keyUsage",
// "critical,digitalSignature"}), and its validity in days from now (negative: in the past).
struct TCertificateRequest {
    std::vector<std::pair<std::string, std::string>> Subject;
    std::vector<std::pair<std::string, std::string>> Extensions;
    long FromDays = -1;
    long ToDays = 365;
};

// A new key pair and its certificate, signed by `issuer` (self-signed when null), with a random
// 95-bit serial number. Throws ECryptoError naming the field or extension that was refused.
TIssuedCertificate IssueCertificate(const TCertificateRequest& request, const TIssuedCertificate* issuer = nullptr);

// The certificate, its key and the certificates of `chainPem` as PKCS#12 bytes protected by
// `password` (friendly name "quelvar"). Throws ECryptoError.
std::string MakePfx(const TIssuedCertificate& identity, std::string_view password, std::string_view chainPem = {});

// A self-signed root "C=BR, O=ICP-Brasil, CN=<commonName>" that may issue certificates
// (basicConstraints CA, keyCertSign and cRLSign), valid from yesterday for `days` days.
TIssuedCertificate MakeRootCa(const std::string& commonName, long days = 3650);

// A TLS server certificate for 127.0.0.1 and localhost (serverAuth, digitalSignature and
// keyEncipherment) issued by `ca`, valid from yesterday for `days` days.
TIssuedCertificate MakeLocalServerCertificate(const TIssuedCertificate& ca, long days = 365);

// The company of an A1 certificate: CN "<RazaoSocial>:<CNPJ>", the CNPJ also in the alternative name
// of OID 2.16.76.1.3.3, the responsible person in OIDs 2.16.76.1.3.2 (name) and 2.16.76.1.3.4
// (birth date, CPF and the empty fields, as ICP-Brasil writes them).
struct TCompanyA1 {
    std::string RazaoSocial;
    std::string CNPJ;   // 14 digits
    std::string Responsavel = "RESPONSAVEL TESTE";
    std::string ResponsavelCPF = "12345678909";
    std::string ResponsavelNascimento = "01011980";   // ddmmyyyy
    long FromDays = -1;
    long ToDays = 365;
};

// An A1 certificate of `company` issued by `ca`: usable as TLS client certificate and for the XML
// signatures (digitalSignature, nonRepudiation and keyEncipherment; clientAuth and
// emailProtection), subject "C=BR, O=ICP-Brasil, OU=<ca's CN>, OU=RFB e-CNPJ A1, CN=...".
TIssuedCertificate MakeCompanyA1(const TIssuedCertificate& ca, const TCompanyA1& company);

// The common name of the local homologation authority's root, whichever of the authority and the
// program's first start makes it.
inline constexpr const char* kLocalHomologationCaName = "AC QUELVAR HOMOLOGACAO LOCAL";

// The root kept in `folder` (files ca.crt and ca.key, the key readable by its owner only), made
// there with MakeRootCa(commonName) when the folder has none yet; the folder is created when
// missing. Several programs starting at once get the same root: the first one makes it under a lock
// (ca.lock) and the files appear whole (written aside, then renamed). Throws ECryptoError, and
// EFCreateError / EFOpenError when the folder or its files cannot be made or read.
TIssuedCertificate LoadOrMakeCa(const std::string& folder, const std::string& commonName);

// The TLS server certificate for 127.0.0.1 kept in `folder` (server.crt and server.key, the key
// readable by its owner only), made there with MakeLocalServerCertificate(ca) when it is missing,
// was not signed by `ca` or expires within 30 days. Throws as LoadOrMakeCa.
TIssuedCertificate LoadOrMakeLocalServerCertificate(const std::string& folder, const TIssuedCertificate& ca);

} // namespace crypto
