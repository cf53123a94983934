// The documents addressed to the company fetched from the fake's national environment, and the
// generic sender.
#include "fiscal/nfe/testing/tests/NFeServicosTeste.h"

#include "fiscal/nfe/tests/EventoNFeFixtures.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using nfe_servicos_teste::TComponenteNaSefaz;

const std::string kEmpresa = quelvar::testing::TTestPki::kCompanyCnpj;
constexpr const char* kEmitente = "11222333000181";

std::string ResNFe(const std::string& chave)
{
    return "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" + chave + "</chNFe><CNPJ>" +
           kEmitente + "</CNPJ><xNome>EMITENTE DE TESTE LTDA</xNome><IE>110042490114</IE>"
           "<dhEmi>2026-12-15T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.50</vNF><digVal>ZGlnZXN0ZGlnZXN0ZGlnZXN0ZGk=</digVal>"
           "<dhRecbto>2026-12-15T10:00:05-03:00</dhRecbto><nProt>135260000000001</nProt><cSitNFe>1</cSitNFe></resNFe>";
}

std::string ResEventoCCe(const std::string& chave)
{
    return "<resEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>" +
           std::string(kEmitente) + "</CNPJ><chNFe>" + chave +
           "</chNFe><dhEvento>2026-12-15T11:00:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
           "<xEvento>Carta de Correcao</xEvento><dhRecbto>2026-12-15T11:00:02-03:00</dhRecbto>"
           "<nProt>135260000000002</nProt></resEvento>";
}

std::vector<std::string> Salvos(const std::string& pasta)
{
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::recursive_directory_iterator(pasta)) {
        const std::string n = e.path().filename().string();
        if (n.find("-resNFe.xml") != std::string::npos || n.find("-resEventoNFe.xml") != std::string::npos ||
            n.find("-cte.xml") != std::string::npos)
            r.push_back(e.path().string());
    }
    std::sort(r.begin(), r.end());
    return r;
}

class Distribuicao : public ::testing::TestWithParam<bool> {};

TEST_P(Distribuicao, SummariesAndEventSummariesAreNamedAndSavedBySetting)
{
    const bool salvarEvento = GetParam();
    TComponenteNaSefaz c(salvarEvento ? "NFeDistribuicao_eventos" : "NFeDistribuicao_sem_eventos");
    c.nfe.Configuracoes.Arquivos.Salvar = true;
    c.nfe.ConfiguracoesNFe().Arquivos.SalvarEvento = salvarEvento;
    const std::string chave = evento_teste::Chave(55, 1, kEmitente);
    c.sefaz.Distribuir(kEmpresa, chave, "resNFe_v1.01.xsd", ResNFe(chave));
    c.sefaz.Distribuir(kEmpresa, chave, "resEvento_v1.01.xsd", ResEventoCCe(chave));
    // A document of another kind stays in the reply but gets no name and no file.
    c.sefaz.Distribuir(kEmpresa, chave, "procCTe_v4.00.xsd", ResNFe(chave));

    ASSERT_TRUE(c.nfe.DistribuicaoDFePorUltNSU(35, kEmpresa, "0"));
    TDistribuicaoDFe& s = c.ws.DistribuicaoDFeServico;
    EXPECT_EQ(s.retDistDFeInt().cStat, 138);
    ASSERT_EQ(s.retDistDFeInt().docZip.size(), 3u);
    ASSERT_EQ(s.ListaArqs().size(), 2u);
    EXPECT_EQ(ExtractFileName(s.ListaArqs()[0]), chave + "-resNFe.xml");
    EXPECT_EQ(ExtractFileName(s.ListaArqs()[1]), "110110" + chave + "01-resEventoNFe.xml");
    EXPECT_EQ(s.NomeArq(), "") << "the last entry got no name";

    std::vector<std::string> esperados = {s.ListaArqs()[0]};
    if (salvarEvento) esperados.push_back(s.ListaArqs()[1]);
    std::vector<std::string> salvos = Salvos(c.pasta);
    std::vector<std::string> nomes, nomesEsperados;
    for (const auto& f : salvos) nomes.push_back(ExtractFileName(f));
    for (const auto& f : esperados) nomesEsperados.push_back(ExtractFileName(f));
    std::sort(nomesEsperados.begin(), nomesEsperados.end());
    EXPECT_EQ(nomes, nomesEsperados);
    EXPECT_TRUE(FileExists(s.ListaArqs()[0])) << s.ListaArqs()[0];

    // Nothing after the last NSU: 137, an empty list.
    ASSERT_TRUE(c.nfe.DistribuicaoDFePorUltNSU(35, kEmpresa, s.retDistDFeInt().ultNSU));
    EXPECT_EQ(c.ws.DistribuicaoDFeServico.retDistDFeInt().cStat, 137);
    EXPECT_TRUE(c.ws.DistribuicaoDFeServico.ListaArqs().empty());

    // One NSU and one key reach the fake as their own queries.
    ASSERT_TRUE(c.nfe.DistribuicaoDFePorNSU(35, kEmpresa, "2"));
    ASSERT_EQ(c.ws.DistribuicaoDFeServico.ListaArqs().size(), 1u);
    EXPECT_NE(c.sefaz.Recebidos().back().Body.find("<consNSU><NSU>000000000000002</NSU></consNSU>"), std::string::npos);
    EXPECT_EQ(c.sefaz.Recebidos().back().Path, "/ws/AN/NFeDistribuicaoDFe.asmx");
}

INSTANTIATE_TEST_SUITE_P(SalvarEvento, Distribuicao, ::testing::Bool());

TEST(NFeDistribuicao, ARemoteKeyThatIsNoKeyNamesNoFile)
{
    TComponenteNaSefaz c("NFeDistribuicao_chave_remota");
    c.nfe.Configuracoes.Arquivos.Salvar = true;
    const std::string chave = evento_teste::Chave(55, 1, kEmitente);
    c.sefaz.Distribuir(kEmpresa, chave, "resNFe_v1.01.xsd", ResNFe(chave));
    c.sefaz.Distribuir(kEmpresa, chave, "resNFe_v1.01.xsd", ResNFe("../../../../tmp/fora"));
    EXPECT_ANY_THROW(c.nfe.DistribuicaoDFePorUltNSU(35, kEmpresa, "0"));
    EXPECT_TRUE(c.ws.DistribuicaoDFeServico.ListaArqs().empty());
    EXPECT_TRUE(Salvos(c.pasta).empty()) << "nothing of the reply is saved";
}

TEST(NFeEnvioWebService, WithoutAnActionItFailsBeforeTransmission)
{
    TComponenteNaSefaz c("NFeEnvioWebService");
    TNFeEnvioWebService& s = c.ws.EnvioWebService;
    s.XMLEnvio = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                 "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
    s.URLEnvio = c.sefaz.Url("NFeStatusServico4");
    try {
        s.Executar();
        FAIL() << "sent without an action";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("SoapAction não definido para: TNFeEnvioWebService"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(c.sefaz.Recebidos().empty());

    s.SoapActionEnvio = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";
    ASSERT_TRUE(s.Executar());
    EXPECT_EQ(s.Versao(), "4.00");
    EXPECT_NE(s.RetWS.find("<cStat>107</cStat>"), std::string::npos) << s.RetWS;
}

} // namespace
