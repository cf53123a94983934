#pragma once

#include <string>
#include <string_view>

namespace quelvar::testing {

// A certificate with its private key, both in PEM.
struct TTestIdentity {
    std::string CertPem;
    std::string KeyPem;
    // The certificate, its key and `chainPem` as a PKCS#12 file protected by `password`.
    std::string Pfx(std::string_view password, std::string_view chainPem = {}) const;
};

// Certificates made with OpenSSL when a test first asks for them (RSA 2048, SHA-256), valid from
// yesterday for a year unless said otherwise:
//  - Ca(): the test root ("AC QUELVAR TESTE");
//  - Server(): for 127.0.0.1 and localhost, issued by Ca();
//  - Company(): an ICP-Brasil style company certificate issued by Ca(): CN
//    "EMPRESA TESTE LTDA:12345678000195", O "ICP-Brasil", C "BR", with the CNPJ in the alternative
//    name of OID 2.16.76.1.3.3; usable as TLS client certificate and for signatures;
//  - Person(): a person certificate with CPF 12345678909 in OID 2.16.76.1.3.1 (birth date first);
//  - Expired(): a company certificate that expired yesterday;
//  - OtherCa() and OtherServer(): a second root nobody trusts and a 127.0.0.1 server certificate
//    issued by it.
class TTestPki {
public:
    // The one set of this test process (made on first use, thread-safe).
    static const TTestPki& Shared();

    static constexpr const char* kCompanyCnpj = "12345678000195";
    static constexpr const char* kPersonCpf = "12345678909";
    static constexpr const char* kPfxPassword = "senha@123";

    TTestIdentity Ca() const { return m_ca; }
    TTestIdentity Server() const { return m_server; }
    TTestIdentity Company() const { return m_company; }
    TTestIdentity Person() const { return m_person; }
    TTestIdentity Expired() const { return m_expired; }
    TTestIdentity OtherCa() const { return m_otherCa; }
    TTestIdentity OtherServer() const { return m_otherServer; }
    // Company() as a PFX with kPfxPassword and the CA in its chain.
    std::string CompanyPfx() const { return m_company.Pfx(kPfxPassword, m_ca.CertPem); }

private:
    TTestPki();
    TTestIdentity m_ca, m_server, m_company, m_person, m_expired, m_otherCa, m_otherServer;
};

} // namespace quelvar::testing
