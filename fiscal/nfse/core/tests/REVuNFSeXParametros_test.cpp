#include "fiscal/nfse/core/REVuNFSeXParametros.h"

#include "fiscal/nfse/core/tests/NFSeXTestSupport.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nfse_parametros_teste {

namespace {

using namespace nfse;
using nfse_teste::FabricaTeste;
using nfse_teste::UsarTabela;

TMemIniFile Ini(const std::string& texto)
{
    TMemIniFile ini("");
    ini.SetStrings(texto);
    return ini;
}

constexpr const char* kNacional =
    "APIPropria:|ServicosPadraoNacional:ConsultarNFSeRps,ConsultarNFSePorChave,ConsultarEvento,ConsultarDFe,"
    "ConsultarParam,ObterDANFSE";

// Names are trimmed and compared without case, values taken after the first "=", lists searched in
// lower case; a piece without ":" has no name.
TEST(NFSeXConfigParams, LooksParametersUpByNameWithoutCase)
{
    struct Caso {
        const char* Texto;
        const char* Nome;
        bool Tem;
        const char* Valor;
    };
    const Caso casos[] = {
        {kNacional, "APIPropria", true, ""},
        {kNacional, "  apipropria ", true, ""},
        {kNacional, "ServicosPadraoNacional", true,
         "ConsultarNFSeRps,ConsultarNFSePorChave,ConsultarEvento,ConsultarDFe,ConsultarParam,ObterDANFSE"},
        {kNacional, "servicospadraonacional", true,
         "ConsultarNFSeRps,ConsultarNFSePorChave,ConsultarEvento,ConsultarDFe,ConsultarParam,ObterDANFSE"},
        {kNacional, "ServicosAPIPropria", false, ""},
        {"ParametroExtra:eletron=1", "ParametroExtra", true, "eletron=1"},
        {"  AliasCidade:xyz  ", "AliasCidade", true, "xyz"},
        {"FormatarItemServicoNaoSeAplica", "FormatarItemServicoNaoSeAplica", false, ""},
        {"A:1|FormatarItemServicoNaoSeAplica|B:", "B", true, ""},
        {"", "APIPropria", false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.Texto) + " / " + c.Nome);
        TREVuNFSeXConfigParams p;
        p.SetAsString(c.Texto);
        EXPECT_EQ(p.TemParametro(c.Nome), c.Tem);
        EXPECT_EQ(p.ValorParametro(c.Nome), c.Valor);
    }

    TREVuNFSeXConfigParams p;
    p.SetAsString(kNacional);
    EXPECT_TRUE(p.ParamTemValor("ServicosPadraoNacional", "obterdanfse"));
    EXPECT_TRUE(p.ParamTemValor("ServicosPadraoNacional", "ConsultarNFSeRPS"));  // written ...Rps
    EXPECT_FALSE(p.ParamTemValor("ServicosPadraoNacional", "EnviarEvento"));
    EXPECT_FALSE(p.ParamTemValor("ServicosAPIPropria", "ObterDANFSE"));
}

// Assigning another text adds its pairs after the earlier ones (the first of a name wins), the same
// text again adds nothing.
TEST(NFSeXConfigParams, AssigningMergesPairsAndTheFirstWins)
{
    struct Caso {
        std::vector<const char*> Textos;
        std::size_t Pares;
        const char* ValorA;
    };
    const Caso casos[] = {
        {{"A:1", "A:2"}, 2, "1"},
        {{"A:1", "A:1"}, 1, "1"},
        {{"A:1|B:2", "A:3|C:4"}, 4, "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Textos.back());
        TREVuNFSeXConfigParams p;
        for (const char* t : c.Textos) p.SetAsString(t);
        EXPECT_EQ(p.Pares().size(), c.Pares);
        EXPECT_EQ(p.ValorParametro("A"), c.ValorA);
    }
}

// A set of addresses comes whole from one section: services without a key of their own take
// "Recepcionar", a key present with an empty value stays empty, and every load replaces the set.
TEST(NFSeXConfigWebServices, AddressSetsComeWholeFromOneSection)
{
    const TMemIniFile ini = Ini("[S]\nProRecepcionar=https://r\nHomRecepcionar=https://h\nHomCancelarNFSe=https://c\n"
                                "[V]\nProRecepcionar=https://r\nProGerarNFSe=\n"
                                "[O]\nProConsultarLote=https://l\n");
    TConfigWebServices w;
    w.LoadUrlProducao(ini, "s");
    const TWebserviceInfo& p = w.Producao;
    for (const std::string* u : {&p.Recepcionar, &p.ConsultarSituacao, &p.ConsultarLote, &p.ConsultarNFSeRps,
                                 &p.GerarNFSe, &p.CancelarNFSe, &p.TesteEnvio, &p.ConsultarSeqRps, &p.ObterDANFSE,
                                 &p.ConsultarNFSeServicoTomado})
        EXPECT_EQ(*u, "https://r");
    w.LoadUrlHomologacao(ini, "S");
    EXPECT_EQ(w.Homologacao.CancelarNFSe, "https://c");
    EXPECT_EQ(w.Homologacao.GerarNFSe, "https://h");

    w.LoadUrlProducao(ini, "V");
    EXPECT_EQ(p.GerarNFSe, "");
    EXPECT_EQ(p.ConsultarLote, "https://r");

    w.LoadUrlProducao(ini, "O");
    EXPECT_EQ(p.Recepcionar, "");
    EXPECT_EQ(p.ConsultarLote, "https://l");
    EXPECT_EQ(p.GerarNFSe, "");
}

// The national API's address of one service comes from "PadraoNacional"; another text is refused.
TEST(NFSeXConfigWebServices, NationalApiAddressesOfTheSevenServicesOnly)
{
    const TMemIniFile ini = Ini("[PadraoNacional]\nProConsultarNFSeRps=https://n/dps\nHomObterDANFSE=https://h/danfse\n");
    TConfigWebServices w;
    w.Producao.ConsultarNFSeRps = "https://velho";
    w.Producao.ObterDANFSE = "https://velho";
    w.LoadUrlProducaoAPIPadraoNacional(ini, "ConsultarNFSeRPS");
    w.LoadUrlProducaoAPIPadraoNacional(ini, "ObterDANFSE");
    w.LoadUrlHomologacaoAPIPadraoNacional(ini, "ObterDANFSE");
    EXPECT_EQ(w.Producao.ConsultarNFSeRps, "https://n/dps");
    EXPECT_EQ(w.Producao.ObterDANFSE, "");
    EXPECT_EQ(w.Homologacao.ObterDANFSE, "https://h/danfse");
    for (const char* texto : {"ConsultarNFSeRps", "Recepcionar", ""}) {
        SCOPED_TRACE(texto);
        try {
            w.LoadUrlProducaoAPIPadraoNacional(ini, texto);
            ADD_FAILURE() << "aceitou";
        } catch (const EREVuException& e) {
            EXPECT_EQ(e.Message(), std::string("Valor string inválido para TServicoAPIPadraoNacional: ") + texto);
        }
    }
}

// The provider's addresses and parameters as the provider base loads them for a municipality: its
// own section first, then its provider's, then the national API for what it hands over to it.
TEST(NFSeXProvider, LoadsTheMunicipalityThenItsProviderThenTheNationalApi)
{
    const std::string dir = quelvar::testing::PastaDoTeste("REVuNFSeXParametros");
    struct Caso {
        const char* Nome;
        std::vector<std::string> Municipio;  // keys of section 4106902
        std::vector<std::string> Provedor;   // keys of section "Betha"
        // Expected production Recepcionar, GerarNFSe, ObterDANFSE, ConsultarNFSeRps, LinkURL and
        // homologation Recepcionar.
        const char *Recepcionar, *Gerar, *Danfse, *Rps, *Link, *HomRecepcionar;
    };
    const Caso casos[] = {
        {"só ProRecepcionar no município",
         {"ProRecepcionar=https://m"},
         {"ProRecepcionar=https://p", "HomRecepcionar=https://ph", "ProLinkURL=https://plink"},
         "https://m", "https://m", "https://m", "https://m", "https://plink", "https://ph"},
        {"ProGerarNFSe vazio",
         {"ProRecepcionar=https://m", "ProGerarNFSe="},
         {"ProRecepcionar=https://p"},
         "https://m", "", "https://m", "https://m", "https://nlink", ""},
        {"API própria com ObterDANFSE nacional",
         {"ProRecepcionar=https://m", "Params=ServicosPadraoNacional:ObterDANFSE"},
         {"Params=APIPropria:"},
         "https://m", "https://m", "https://n/danfse", "https://m", "https://nlink", ""},
        {"ObterDANFSE também na API própria",
         {"ProRecepcionar=https://m",
          "Params=ServicosPadraoNacional:ConsultarNFSeRps,ObterDANFSE|ServicosAPIPropria:ObterDANFSE"},
         {"Params=APIPropria:"},
         "https://m", "https://m", "https://m", "https://n/dps", "https://nlink", ""},
        {"lista do provedor",
         {},
         {"ProRecepcionar=https://p", "Params=ServicosPadraoNacional:ObterDANFSE"},
         "https://p", "https://p", "https://n/danfse", "https://p", "https://nlink", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nome);
        std::vector<std::string> linhas{"[PadraoNacional]",
                                        "ProRecepcionar=https://n",
                                        "ProConsultarNFSeRps=https://n/dps",
                                        "ProObterDANFSE=https://n/danfse",
                                        "HomObterDANFSE=https://nh/danfse",
                                        "ProLinkURL=https://nlink",
                                        "[Betha]"};
        linhas.insert(linhas.end(), c.Provedor.begin(), c.Provedor.end());
        linhas.insert(linhas.end(), {"[4106902]", "Nome=Curitiba", "UF=PR", "Provedor=Betha"});
        linhas.insert(linhas.end(), c.Municipio.begin(), c.Municipio.end());
        TREVuNFSeX nfse;
        nfse.FabricaProvedor = FabricaTeste;
        UsarTabela(nfse, dir, linhas);
        nfse.ConfiguracoesNFSe().Geral.SetCodigoMunicipio(4106902);
        ASSERT_NE(nfse.Provider(), nullptr);
        const TConfigWebServices& w = nfse.Provider()->ConfigWebServices();
        EXPECT_EQ(w.Producao.Recepcionar, c.Recepcionar);
        EXPECT_EQ(w.Producao.GerarNFSe, c.Gerar);
        EXPECT_EQ(w.Producao.ObterDANFSE, c.Danfse);
        EXPECT_EQ(w.Producao.ConsultarNFSeRps, c.Rps);
        EXPECT_EQ(w.Producao.LinkURL, c.Link);
        EXPECT_EQ(w.Homologacao.Recepcionar, c.HomRecepcionar);
    }
}

// The national standard's provider takes the addresses of its own section over the municipality's,
// and the municipality's parameters come before its provider's.
TEST(NFSeXProvider, NationalStandardAddressesReplaceTheMunicipalitys)
{
    const std::string dir = quelvar::testing::PastaDoTeste("REVuNFSeXParametros");
    TREVuNFSeX nfse;
    nfse.FabricaProvedor = FabricaTeste;
    UsarTabela(nfse, dir,
               {"[PadraoNacional]", "ProRecepcionar=https://n", "ProLinkURL=https://nlink", "Params=Aliquota2Casas:|X:p",
                "[3550308]", "Nome=Sao Paulo", "UF=SP", "Provedor=PadraoNacional", "ProRecepcionar=https://m",
                "ProLinkURL=https://mlink", "Params=X:m"});
    nfse.ConfiguracoesNFSe().Geral.SetCodigoMunicipio(3550308);
    ASSERT_NE(nfse.Provider(), nullptr);
    const TConfigGeral& g = nfse.Provider()->ConfigGeral();
    EXPECT_EQ(nfse.Provider()->ConfigWebServices().Producao.Recepcionar, "https://n");
    EXPECT_EQ(nfse.Provider()->ConfigWebServices().Producao.LinkURL, "https://nlink");
    EXPECT_EQ(g.Params.ValorParametro("X"), "m");
    EXPECT_TRUE(g.Params.TemParametro("Aliquota2Casas"));
    EXPECT_EQ(g.CodIBGE, "3550308");
    EXPECT_EQ(g.xMunicipio, "Sao Paulo");
    EXPECT_EQ(g.Provedor, TnfseProvedor::proPadraoNacional);
}

// The base defaults of the records before a provider's own.
TEST(NFSeXProvider, BaseDefaultsOfTheFiveRecords)
{
    const std::string dir = quelvar::testing::PastaDoTeste("REVuNFSeXParametros");
    TREVuNFSeX nfse;
    nfse.FabricaProvedor = FabricaTeste;
    nfse.Configuracoes.WebServices.Ambiente = TREVuTipoAmbiente::taProducao;
    nfse.ConfiguracoesNFSe().Geral.Assinaturas = TAssinaturas::taAssinar;
    UsarTabela(nfse, dir, {"[3550308]", "Nome=Sao Paulo", "UF=SP", "Provedor=ISSSaoPaulo"});
    nfse.ConfiguracoesNFSe().Geral.SetCodigoMunicipio(3550308);
    IREVuNFSeXProvider& p = *nfse.Provider();
    const TConfigGeral& g = p.ConfigGeral();
    EXPECT_EQ(g.Identificador, "Id");
    EXPECT_EQ(g.QuebradeLinha, ";");
    EXPECT_EQ(std::vector<int>({g.NumMaxRpsGerar, g.NumMaxRpsEnviar, g.NumMinRpsEnviar}), std::vector<int>({1, 50, 1}));
    EXPECT_TRUE(g.UseCertificateHTTP && g.ConsultaLote && g.ConsultaNFSe && g.ImprimirOptanteSN);
    EXPECT_TRUE(g.Autenticacao.RequerCertificado);
    EXPECT_EQ(g.Ambiente, TREVuTipoAmbiente::taProducao);
    EXPECT_EQ(g.Provedor, TnfseProvedor::proISSSaoPaulo);
    EXPECT_EQ(p.ConfigAssinar().Assinaturas, TAssinaturas::taAssinar);
    EXPECT_TRUE(p.ConfigAssinar().IncluirURI);
    EXPECT_FALSE(p.ConfigAssinar().Rps || p.ConfigAssinar().LoteRps || p.ConfigAssinar().CancelarNFSe);
    for (std::string* nome : p.ConfigSchemas().Nomes()) EXPECT_EQ(*nome, "nfse.xsd");
    EXPECT_TRUE(p.ConfigSchemas().Validar);
    EXPECT_EQ(p.ConfigMsgDados().XmlRps.InfElemento, "InfRps");
    EXPECT_EQ(p.ConfigMsgDados().CancelarNFSe.DocElemento, "Pedido");
    EXPECT_EQ(p.ConfigMsgDados().ObterDANFSE.DocElemento, "");
}

// The base tables of the provider-coded fields: every value that has a code reads back as itself;
// a text that is no code (the empty one included) gives the first value with ok false.
TEST(NFSeXProvider, BaseConversionTablesRoundTrip)
{
    TREVuNFSeX nfse;
    nfse_teste::TProvedorTeste p(nfse);
    struct Caso {
        const char* Campo;
        std::vector<std::string> Codigos;  // by ordinal
        std::function<std::string(int)> ToStr;
        std::function<int(bool&, std::string_view)> StrTo;
    };
    const Caso casos[] = {
        {"SimNao", {"1", "2"}, [&](int v) { return p.SimNaoToStr(TnfseSimNao(v)); },
         [&](bool& ok, std::string_view s) { return int(p.StrToSimNao(ok, s)); }},
        {"SimNaoOpc", {"1", "2", ""}, [&](int v) { return p.SimNaoOpcToStr(TnfseSimNaoOpc(v)); },
         [&](bool& ok, std::string_view s) { return int(p.StrToSimNaoOpc(ok, s)); }},
        {"SituacaoTrib", {"tp", "tt", "is", "im", "nt", "", ""},
         [&](int v) { return p.SituacaoTribToStr(TSituacaoTrib(v)); },
         [&](bool& ok, std::string_view s) { return int(p.StrToSituacaoTrib(ok, s)); }},
        {"StatusRPS", {"1", "2"}, [&](int v) { return p.StatusRPSToStr(TStatusRPS(v)); },
         [&](bool& ok, std::string_view s) { return int(p.StrToStatusRPS(ok, s)); }},
        {"TipoPessoa", {"1", "2", "3", "4", "5"}, [&](int v) { return p.TipoPessoaToStr(TTipoPessoa(v)); },
         [&](bool& ok, std::string_view s) { return int(p.StrToTipoPessoa(ok, s)); }},
        {"TipoRPS", {"1", "2", "3", "0"}, [&](int v) { return p.TipoRPSToStr(TTipoRPS(v)); },
         [&](bool& ok, std::string_view s) { return int(p.StrToTipoRPS(ok, s)); }},
        {"ExigibilidadeISS", {"", "", ""}, [&](int v) { return p.ExigibilidadeISSToStr(TnfseExigibilidadeISS(v)); },
         [&](bool& ok, std::string_view s) { return int(p.StrToExigibilidadeISS(ok, s)); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Campo);
        for (std::size_t v = 0; v < c.Codigos.size(); ++v) {
            EXPECT_EQ(c.ToStr(int(v)), c.Codigos[v]) << v;
            bool ok = false;
            if (!c.Codigos[v].empty() || std::string(c.Campo) == "SimNaoOpc") {
                EXPECT_EQ(c.StrTo(ok, c.Codigos[v]), int(v));
                EXPECT_TRUE(ok);
            }
        }
        for (const char* fora : {"9", "x", " 1"}) {
            bool ok = true;
            EXPECT_EQ(c.StrTo(ok, fora), 0) << fora;
            EXPECT_FALSE(ok) << fora;
        }
    }
    bool ok = true;
    EXPECT_EQ(p.StrToSimNao(ok, ""), TnfseSimNao::snSim);
    EXPECT_FALSE(ok);
    EXPECT_EQ(p.StrToSituacaoTrib(ok, "TP"), TSituacaoTrib::tsTributadaNoPrestador);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.StrToExigibilidadeISS(ok, ""), TnfseExigibilidadeISS::exiExigivel);
    EXPECT_FALSE(ok);
}

}  // namespace

}  // namespace nfse_parametros_teste
