#pragma once
// A component whose services run against the fake authority: the test company's certificate, the
// test CA trusted, its service table pointing at the fake (with the NFC-e QR addresses of SP), and
// one flat schema folder holding links to the published invoice and event schemas, as the program
// expects its schema folder to be.

#include "fiscal/nfe/testing/FakeSefaz.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/tests/DEDiVAzTestSupport.h"

#include "platform/testing/net/TestPki.h"
#include "platform/xml/XmlSchema.h"

#include <filesystem>
#include <string>
#include <vector>

namespace nfe_servicos_teste {

inline std::string Schemas() { return std::string(QUELVAR_SHARED_DIR) + "/schemas/"; }

// A folder of links to every file of the NF-e and the document-event schema folders (the first
// of a name).
inline std::string PastaSchemasUnica(const std::string& pasta)
{
    namespace fs = std::filesystem;
    const fs::path destino = fs::path(pasta) / "schemas";
    fs::create_directories(destino);
    for (const char* origem : {"nfe_v4_0", "nfe_evento_generico_v1_0", "nfe_evento_cancel_v1_0", "nfe_evento_cce_v1_0",
                               "nfe_evento_mde_v1_0", "nfe_epec_v1_0"})
        for (const auto& f : fs::directory_iterator(Schemas() + origem)) {
            const fs::path link = destino / f.path().filename();
            if (!fs::exists(fs::symlink_status(link)))
                fs::create_symlink(f.path(), link);
        }
    return destino.string();
}

// The delivery-failure schemas are published with basic types of their own that clash with those
// of the other events: they get a folder of their own, where their batch schema stands under the
// name of the generic one.
inline std::string PastaSchemasInsucesso(const std::string& pasta)
{
    namespace fs = std::filesystem;
    const fs::path destino = fs::path(pasta) / "schemas-insucesso";
    fs::create_directories(destino);
    const std::string origem = Schemas() + "nfe_insucesso_v1_0/";
    for (const auto& f : fs::directory_iterator(origem))
        if (!fs::exists(fs::symlink_status(destino / f.path().filename())))
            fs::create_symlink(f.path(), destino / f.path().filename());
    if (!fs::exists(fs::symlink_status(destino / "envEvento_v1.00.xsd")))
        fs::create_symlink(origem + "envEventoInsucessoNFe_v1.00.xsd", destino / "envEvento_v1.00.xsd");
    return destino.string();
}

// The fake's service lines for SP, with the consumer pages of the NFC-e in the state's section.
inline std::vector<std::string> ParametrosSP(const quelvar::testing::TFakeSefaz& sefaz)
{
    std::vector<std::string> params;
    for (const std::string& linha : sefaz.ParametrosServicos("SP")) {
        params.push_back(linha);
        if (linha == "[NFCe_SP_H]") {
            params.push_back(std::string("URL-QRCode=") + nfe_teste::kUrlQRCodeSP);
            params.push_back(std::string("URL-ConsultaNFCe=") + nfe_teste::kUrlConsultaSP);
            params.push_back(std::string("URL-ConsultaNFCe_2.00=") + nfe_teste::kUrlConsultaSP + "/v2");
        }
    }
    return params;
}

class TComponenteNaSefaz {
public:
    explicit TComponenteNaSefaz(const std::string& nome)
    {
        pasta = quelvar::testing::PastaDoTeste(nome);
        nfe_teste::ConfigurarComponente(nfe, pasta);
        TConfiguracoes& c = nfe.Configuracoes;
        c.Arquivos.SetPathSchemas(PastaSchemasUnica(pasta));
        c.WebServices.TimeOut = 5000;
        c.WebServices.Params = ParametrosSP(sefaz);
        nfe.CaPem = quelvar::testing::TTestPki::Shared().Ca().CertPem;
        sefaz.DefinirCSC("000001", nfe_teste::kCSC);
        nfe.WebServices = &ws;
    }

    // Adds an invoice of `modelo` issued now by the test company with number `nNF`.
    NotaFiscal& Adicionar(int modelo, int nNF)
    {
        nfe.ConfiguracoesNFe().Geral.SetModeloDF(modelo == 65 ? TdfeModeloDF::moNFCe : TdfeModeloDF::moNFe);
        NotaFiscal& n = nfe.NotasFiscais.Add();
        nfe_teste::PreencherEmitidaPelaEmpresa(n.NFe, modelo);
        nfe_teste::EmitirAgora(nfe, n.NFe);
        n.NFe.Ide.nNF = nNF;
        if (modelo == 65)
            n.NFe.Ide.dSaiEnt = TDateTime();   // an NFC-e has no exit date
        return n;
    }

    // How many requests reached the fake at `caminho` ("NFeRetAutorizacao4").
    int Pedidos(const std::string& caminho) const
    {
        int n = 0;
        for (const auto& x : sefaz.Recebidos())
            if (x.Path == "/ws/" + caminho + ".asmx") ++n;
        return n;
    }

    std::string pasta;
    quelvar::testing::TFakeSefaz sefaz;
    TDEDiVAz nfe;
    TWebServicesNFe ws{nfe};
};

// The problems of `xml` against a published schema ("" when valid).
inline std::string ErrosSchema(const std::string& schema, const std::string& xml)
{
    std::string s;
    for (const auto& e : xml::TXmlSchema(Schemas() + schema).Validate(xml)) s += e.Message + "\n";
    return s;
}

}  // namespace nfe_servicos_teste
