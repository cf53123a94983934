#pragma once
// A provider for the NFS-e tests, built as every provider is: a writer on the writer base, a reader
// on the reader base and the provider base's conversions. Its writer writes the mandatory groups of
// a national DPS 1.00 (identification, issuer, service, values, the ISSQN taxation and the total
// taxes indicator); its reader reads those back. It serves the tests of the bases and of what later
// builds on the provider contract.

#include "fiscal/nfse/core/REVuNFSeX.h"
#include "fiscal/nfse/core/REVuNFSeXGravarXml.h"
#include "fiscal/nfse/core/REVuNFSeXLerXml.h"
#include "fiscal/nfse/core/REVuNFSeXProvider.h"

#include <memory>
#include <string>

namespace nfse_teste {

// The namespace of the national DPS.
inline constexpr const char* kNameSpaceDPS = "http://www.sped.fazenda.gov.br/nfse";

// Writes a DPS 1.00 of the national layout: root "DPS" versao "1.00", "infDPS" with the Id of the
// municipality, the issuer's CNPJ, the series and the number. The service description is
// Servico.Discriminacao after the items are folded (FormatoDiscriminacao not fdNenhum).
class TNFSeWTeste : public nfse::TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    // The provider's defaults and the national layout's: item codes as they stand, rates with two
    // places.
    void Configuracao() override;
    // Builds the DPS into Document(); true. Missing values become alerts, never exceptions.
    bool GerarXml() override;
    // "DPS" + the municipality (7 digits), "2" (a CNPJ), the CNPJ (14), the series (5) and the
    // number (15), zero-filled.
    std::string IdDPS() const;
};

// Reads a DPS written by TNFSeWTeste: the series, the number, the issuer, the municipality, the
// service code, its description (read back into items when tabulated or JSON) and the value.
class TNFSeRTeste : public nfse::TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    // True when read. Throws "Arquivo xml não carregado." for no text, "Arquivo xml vazio." for a
    // text without a root, what the XML parser throws for one that is not XML.
    bool LerXml() override;
};

// The test provider: the provider base's defaults and conversions, documents through the writer
// and reader above.
class TProvedorNFSeTeste : public nfse::TREVuNFSeXProvider {
public:
    using TREVuNFSeXProvider::TREVuNFSeXProvider;
    bool GerarXml(nfse::TNFSe& nfse, std::string& xmlRps, std::string& alertas) override;
    bool LerXML(const std::string& xml, nfse::TNFSe& nfse, nfse::TtpXML& tipo, std::string& xmlTratado) override;
    // The INI text through the writer base's hand-over to the INI writer.
    std::string GerarIni(nfse::TNFSe& nfse) override;
    bool LerIni(const std::string& ini, nfse::TNFSe& nfse) override;

    // A writer and a reader of this provider configured as GerarXml and LerXML configure them.
    std::unique_ptr<TNFSeWTeste> CriarEscritor(nfse::TNFSe& nfse);
    std::unique_ptr<TNFSeRTeste> CriarLeitor(nfse::TNFSe& nfse);
};

// A provider of the test class for `dono`, with the base defaults and services loaded.
std::unique_ptr<nfse::IREVuNFSeXProvider> FabricaProvedorNFSeTeste(nfse::TREVuNFSeX& dono);

}  // namespace nfse_teste
