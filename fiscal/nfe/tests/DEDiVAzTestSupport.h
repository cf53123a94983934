#pragma once
// A component ready to sign for the component's tests and benchmark: the test company's
// certificate, the published NF-e schemas, a small service table with the NFC-e addresses of SP and
// the writer's NF-e and NFC-e fixtures issued by that company.

#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/tests/NFeWriterFixtures.h"

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"

#include "platform/testing/net/TestPki.h"
#include "platform/rtl/Paths.h"

#include <fstream>
#include <string>

namespace nfe_teste {

inline constexpr const char* kUrlQRCodeSP = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode";
inline constexpr const char* kUrlConsultaSP = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
inline constexpr const char* kCSC = "0123456789ABCDEF0123456789ABCDEF";

// Points `nfe` at `pasta` for saved files and the company's PFX (written there), the schemas, the
// SP service lines and CSC "000001".
inline void ConfigurarComponente(TDEDiVAz& nfe, const std::string& pasta)
{
    const auto& pki = quelvar::testing::TTestPki::Shared();
    const std::string pfx = IncludeTrailingPathDelimiter(pasta) + "empresa.pfx";
    std::ofstream(pfx, std::ios::binary) << pki.CompanyPfx();
    TConfiguracoes& c = nfe.Configuracoes;
    c.Certificados.ArquivoPFX = pfx;
    c.Certificados.Senha = quelvar::testing::TTestPki::kPfxPassword;
    // Signatures check as trusted when they chain to the test root.
    const std::string cas = IncludeTrailingPathDelimiter(pasta) + "autoridades.pem";
    std::ofstream(cas, std::ios::binary) << pki.Ca().CertPem;
    c.Certificados.ArquivoCAs = cas;
    c.Arquivos.SetPathSalvar(pasta);
    c.Arquivos.SetPathSchemas(ExtractFilePath(CaminhoSchemaNFe()));
    c.WebServices.SetUF("SP");
    c.WebServices.Ambiente = TREVuTipoAmbiente::taHomologacao;
    c.WebServices.Params = {"[NFCe_SP_H]", std::string("URL-QRCode=") + kUrlQRCodeSP,
                            std::string("URL-ConsultaNFCe=") + kUrlConsultaSP,
                            std::string("URL-ConsultaNFCe_2.00=") + kUrlConsultaSP + "/v2",
                            "[NFCe_SP_P]", "URL-QRCode=https://www.nfce.fazenda.sp.gov.br/qrcode?p=",
                            "URL-ConsultaNFCe=https://www.nfce.fazenda.sp.gov.br/consulta"};
    nfe.ConfiguracoesNFe().Geral.SetIdCSC("1");
    nfe.ConfiguracoesNFe().Geral.SetCSC(kCSC);
}

// The writer's fixtures issued by the test company (so that the certificate belongs to the issuer),
// without the fake signature and QR values.
inline void PreencherEmitidaPelaEmpresa(TNFe& n, int modelo, int itens = 1)
{
    if (modelo == 65)
        PreencherNFCe65(n, itens);
    else
        PreencherNFe55(n);
    n.Emit.CNPJCPF = quelvar::testing::TTestPki::kCompanyCnpj;
    if (!n.infRespTec.CNPJ.empty())
        n.infRespTec.CNPJ = quelvar::testing::TTestPki::kCompanyCnpj;
    n.signature = TSignature();
    n.infNFeSupl = TinfNFeSupl();
}

// Makes a filled fixture one the business rules accept now: issued a minute ago, a code cNF that is
// no plain sequence, the first instalment due in thirty days.
inline void EmitirAgora(const TDEDiVAz& nfe, TNFe& n)
{
    n.Ide.dEmi = ObterDataHoraFusoDFe(nfe) - 1.0 / 1440;
    n.Ide.dSaiEnt = n.Ide.dEmi;
    n.Ide.cNF = 40298761;
    if (n.Cobr.Dup.Count() > 0)
        n.Cobr.Dup[0].dVenc = n.Ide.dEmi + 30;
}

}  // namespace nfe_teste
