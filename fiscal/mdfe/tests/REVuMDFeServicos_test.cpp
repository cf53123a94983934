#include "fiscal/mdfe/configuration/REVuMDFeServicos.h"

#include "fiscal/mdfe/configuration/REVuMDFeConfiguracoes.h"
#include "fiscal/mdfe/conversions/dmdfeConversaoMDFe.h"

#include "fiscal/common/dfe/REVuDFe.h"
#include "fiscal/common/tests/DFeTestSupport.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace mdfe_servicos_teste {

namespace {

using namespace mdfe;

std::string Pasta() { return quelvar::testing::PastaDoTeste("REVuMDFeServicos"); }

const char* const kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Each layout's service with the path of its address.
const struct {
    TLayOutMDFe Layout;
    const char* Caminho;
} kCaminhos[] = {
    {TLayOutMDFe::LayMDFeRecepcao, "/ws/mdferecepcao/MDFeRecepcao.asmx"},
    {TLayOutMDFe::LayMDFeRetRecepcao, "/ws/mdferetrecepcao/MDFeRetRecepcao.asmx"},
    {TLayOutMDFe::LayMDFeConsulta, "/ws/mdfeconsulta/MDFeConsulta.asmx"},
    {TLayOutMDFe::LayMDFeStatusServico, "/ws/mdfestatusservico/MDFeStatusServico.asmx"},
    {TLayOutMDFe::LayMDFeEvento, "/ws/mdferecepcaoevento/MDFeRecepcaoEvento.asmx"},
    {TLayOutMDFe::LayMDFeConsNaoEnc, "/ws/mdfeconsnaoenc/MDFeConsNaoEnc.asmx"},
    {TLayOutMDFe::LayMDFeDistDFeInt, "/WS/MDFeDistribuicaoDFe/MDFeDistribuicaoDFe.asmx"},
    {TLayOutMDFe::LayMDFeRecepcaoSinc, "/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx"},
};

// A local authority's addresses, one port per host so that a mix-up shows.
THostsServicosMDFe HostsLocais()
{
    return {"https://127.0.0.1:7001", "https://127.0.0.1:7002", "https://127.0.0.1:7003", "https://127.0.0.1:7004"};
}

// The MDF-e component's base and settings, with the services' parameter file at `ini` (which may not
// exist).
struct TComponente {
    explicit TComponente(const std::string& ini) : MDFe(dfe.Configuracoes)
    {
        dfe.Configuracoes.Arquivos.SetIniServicos(ini);
    }
    TREVuDFe dfe{nullptr, kSessaoIniMDFe};
    TConfiguracoesMDFe MDFe;
};

std::string GravarTabela(const std::string& arquivo, const std::vector<std::string>& linhas)
{
    std::ofstream out(arquivo, std::ios::binary);
    for (const auto& l : linhas) out << l << "\r\n";
    return arquivo;
}

TEST(MDFeServicos, EveryStateAndEnvironmentReachesEachServiceOfItsVersionThroughTheVirtualAuthority)
{
    const std::string dir = Pasta();
    TComponente c(GravarTabela(dir + "/REVuMDFeServicos.ini", ParamsServicosMDFe(HostsLocais())));
    ASSERT_EQ(c.MDFe.Geral.VersaoDF, TVersaoMDFe::ve300);
    for (const char* uf : kUFs)
        for (const auto amb : {TREVuTipoAmbiente::taProducao, TREVuTipoAmbiente::taHomologacao}) {
            const bool producao = amb == TREVuTipoAmbiente::taProducao;
            const std::string host = producao ? "https://127.0.0.1:7001" : "https://127.0.0.1:7002";
            const std::string portal = producao ? "https://127.0.0.1:7003" : "https://127.0.0.1:7004";
            for (const auto& s : kCaminhos) {
                const std::string servico = LayOutMDFeToServico(s.Layout);
                SCOPED_TRACE(std::string(uf) + (producao ? " P " : " H ") + servico);
                double versao = VersaoMDFeToDbl(c.MDFe.Geral.VersaoDF);
                std::string url, ns, acao;
                c.dfe.LerServicoDeParams("MDFe", uf, amb, servico, versao, url, ns, acao);
                EXPECT_EQ(url, host + s.Caminho);
                EXPECT_EQ(versao, 3.0);
            }
            EXPECT_EQ(c.dfe.LerURLDeParams("MDFe", uf, amb, "URL-QRCode", 0), portal + "/mdfe/qrCode") << uf;
            EXPECT_EQ(c.dfe.LerURLDeParams("MDFe", uf, amb, "URL-ConsultaMDFe", 0), portal + "/MDFe/consulta") << uf;
        }
}

// Layout 1.00 has every service but the synchronous reception.
TEST(MDFeServicos, VersionOneHasNoSynchronousReception)
{
    const std::string dir = Pasta();
    TComponente c(GravarTabela(dir + "/REVuMDFeServicos.ini", ParamsServicosMDFe(HostsLocais())));
    c.MDFe.Geral.VersaoDF = TVersaoMDFe::ve100;
    for (const auto& s : kCaminhos) {
        const std::string servico = LayOutMDFeToServico(s.Layout);
        SCOPED_TRACE(servico);
        for (const auto amb : {TREVuTipoAmbiente::taProducao, TREVuTipoAmbiente::taHomologacao}) {
            double versao = VersaoMDFeToDbl(c.MDFe.Geral.VersaoDF);
            std::string url, ns, acao;
            const std::string secao = amb == TREVuTipoAmbiente::taProducao ? "MDFe_SVRS_P" : "MDFe_SVRS_H";
            if (s.Layout != TLayOutMDFe::LayMDFeRecepcaoSinc) {
                c.dfe.LerServicoDeParams("MDFe", "PE", amb, servico, versao, url, ns, acao);
                EXPECT_EQ(versao, 1.0);
                EXPECT_NE(url.find(s.Caminho), std::string::npos) << url;
                continue;
            }
            try {
                c.dfe.LerServicoDeParams("MDFe", "PE", amb, servico, versao, url, ns, acao);
                ADD_FAILURE() << "found " << url;
            } catch (const EREVuDFeException& e) {
                EXPECT_EQ(e.Message(), "URL para o serviço \"MDFeRecepcaoSinc\" não encontrada na sessão \"" + secao +
                                           "\" no arquivo \"REVuMDFeServicos\"");
            }
        }
    }
}

// Without a parameter file the component reads the table built into the program, with the authority's
// hosts.
TEST(MDFeServicos, WithoutAParameterFileTheBuiltInTableIsRead)
{
    const std::string dir = Pasta();
    TComponente c(dir + "/nao-existe.ini");
    EXPECT_EQ(c.dfe.LerURLDeParams("MDFe", "SP", TREVuTipoAmbiente::taProducao, "MDFeStatusServico", 3.0),
              "https://mdfe.svrs.rs.gov.br/ws/mdfestatusservico/MDFeStatusServico.asmx");
    EXPECT_EQ(c.dfe.LerURLDeParams("MDFe", "RS", TREVuTipoAmbiente::taHomologacao, "MDFeRecepcaoSinc", 3.0),
              "https://mdfe-homologacao.svrs.rs.gov.br/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx");
    EXPECT_EQ(c.dfe.LerURLDeParams("MDFe", "AM", TREVuTipoAmbiente::taHomologacao, "URL-QRCode", 0),
              "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode");
    // A state that is no state has no section.
    EXPECT_THROW(c.dfe.LerURLDeParams("MDFe", "XX", TREVuTipoAmbiente::taProducao, "MDFeStatusServico", 3.0),
                 EREVuDFeException);
}

// The table's shape: 54 state sections holding only their redirection, then the two sections of the
// virtual authority with the same keys, all of them secured addresses.
TEST(MDFeServicos, TheTableRedirectsEveryStateToTwoSectionsWithTheSameKeys)
{
    const std::string dir = Pasta();
    std::string texto;
    for (const auto& l : ParamsServicosMDFePadrao()) texto += l + "\n";
    TMemIniFile ini(dir + "/tabela.ini");
    ini.SetStrings(texto);
    TStringList secoes;
    ini.ReadSections(secoes);
    ASSERT_EQ(secoes.Count(), 56);
    for (const char* uf : kUFs)
        for (const char* amb : {"P", "H"}) {
            const std::string secao = std::string("MDFe_") + uf + "_" + amb;
            TStringList chaves;
            ini.ReadSection(secao, chaves);
            ASSERT_EQ(chaves.Count(), 1) << secao;
            EXPECT_EQ(ini.ReadString(secao, "Usar", ""), std::string("MDFe_SVRS_") + amb) << secao;
        }
    TStringList producao, homologacao;
    ini.ReadSection("MDFe_SVRS_P", producao);
    ini.ReadSection("MDFe_SVRS_H", homologacao);
    ASSERT_EQ(producao.Count(), 17);
    ASSERT_EQ(homologacao.Count(), 17);
    for (int i = 0; i < producao.Count(); ++i) {
        const std::string chave = producao[i];
        EXPECT_EQ(homologacao[i], chave);
        EXPECT_EQ(ini.ReadString("MDFe_SVRS_P", chave, "").rfind("https://", 0), 0u) << chave;
        EXPECT_EQ(ini.ReadString("MDFe_SVRS_H", chave, "").rfind("https://", 0), 0u) << chave;
        // Each environment has its services' host; the public portal may serve both.
        if (chave.rfind("URL-", 0) != 0) {
            EXPECT_NE(ini.ReadString("MDFe_SVRS_P", chave, ""), ini.ReadString("MDFe_SVRS_H", chave, "")) << chave;
        }
    }
    // 1.00 and 3.00 of the seven services, the synchronous reception of 3.00 and the portal's two.
    EXPECT_EQ(ini.ReadString("MDFe_SVRS_P", "MDFeRecepcaoSinc_1.00", "(ausente)"), "(ausente)");
}

}  // namespace

}  // namespace mdfe_servicos_teste
