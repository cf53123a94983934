#include "platform/testing/net/TestPki.h"

#include "platform/crypto/CertificateMaker.h"

namespace quelvar::testing {

namespace {

TTestIdentity Identity(const crypto::TIssuedCertificate& c) { return {c.CertPem, c.KeyPem}; }
crypto::TIssuedCertificate Issued(const TTestIdentity& t) { return {t.CertPem, t.KeyPem}; }

} // namespace

std::string TTestIdentity::Pfx(std::string_view password, std::string_view chainPem) const {
    return crypto::MakePfx(Issued(*this), password, chainPem);
}

const TTestPki& TTestPki::Shared() {
    static const TTestPki pki;
    return pki;
}

TTestPki::TTestPki() {
    const crypto::TIssuedCertificate ca = crypto::MakeRootCa("AC QUELVAR TESTE");
    m_ca = Identity(ca);
    m_server = Identity(crypto::MakeLocalServerCertificate(ca));
    crypto::TCompanyA1 empresa;
    empresa.RazaoSocial = "EMPRESA TESTE LTDA";
    empresa.CNPJ = kCompanyCnpj;
    m_company = Identity(crypto::MakeCompanyA1(ca, empresa));
    crypto::TCertificateRequest pessoa;
    pessoa.Subject = {{"C", "BR"}, {"O", "ICP-Brasil"}, {"CN", "JOSÉ DA SILVA"}};
    pessoa.Extensions = {
        {"basicConstraints", "CA:FALSE"},
        {"extendedKeyUsage", "clientAuth,emailProtection"},
        {"subjectAltName", "otherName:2.16.76.1.3.1;OCTETSTRING:010119801234567890900000000000000000000000000SSPSP"},
        {"authorityKeyIdentifier", "keyid"}};
    m_person = Identity(crypto::IssueCertificate(pessoa, &ca));
    crypto::TCompanyA1 vencida = empresa;
    vencida.FromDays = -60;
    vencida.ToDays = -1;
    m_expired = Identity(crypto::MakeCompanyA1(ca, vencida));
    const crypto::TIssuedCertificate outra = crypto::MakeRootCa("AC DESCONHECIDA");
    m_otherCa = Identity(outra);
    m_otherServer = Identity(crypto::MakeLocalServerCertificate(outra));
}

} // namespace quelvar::testing
