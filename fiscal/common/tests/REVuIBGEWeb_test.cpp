#include "fiscal/common/dfe/REVuIBGEWeb.h"

#include "fiscal/common/dfe/REVuJsonLeitor.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/net/TestHttpsServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestHttpsServer;
using quelvar::testing::TTestPki;

// The 27 states of the shared reference table as the service lists them.
std::string EstadosJson()
{
    std::ifstream in(QUELVAR_SHARED_DIR "/data/ibge/estados.csv");
    std::string linha;
    std::getline(in, linha);
    std::string json = "[";
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        if (linha.empty())
            continue;
        std::vector<std::string> c;
        std::stringstream ss(linha);
        for (std::string s; std::getline(ss, s, ',');)
            c.push_back(s);
        if (json.size() > 1)
            json += ",";
        json += "{\"id\":" + c[0] + ",\"sigla\":\"" + c[1] + "\",\"nome\":\"" + c[2] +
                "\",\"regiao\":{\"id\":1,\"sigla\":\"XX\",\"nome\":\"" + c[5] + "\"}}";
    }
    return json + "]";
}

// Two cities of SP as the service writes them: one with the older region chain, one whose older
// chain is null so that the state comes from the newer one.
const char* const kCidadesSP =
    "[{\"id\":3550308,\"nome\":\"S\\u00e3o Paulo\",\"microrregiao\":{\"id\":35061,\"nome\":\"S\\u00e3o Paulo\","
    "\"mesorregiao\":{\"id\":3515,\"UF\":{\"id\":35,\"sigla\":\"SP\",\"nome\":\"S\\u00e3o Paulo\"}}}},"
    "{\"id\":3509502,\"nome\":\"Campinas\",\"microrregiao\":null,\"regiao-imediata\":{\"id\":350002,"
    "\"regiao-intermediaria\":{\"id\":3501,\"UF\":{\"id\":35,\"sigla\":\"SP\"}}}}]";

TEST(REVuIBGEWeb, LeUFsECidadesDasRespostas)
{
    const auto ufs = IBGELerUFsJSon(
        "[{\"id\":35,\"sigla\":\"SP\",\"nome\":\"S\\u00e3o Paulo\",\"regiao\":{\"id\":3,\"sigla\":\"SE\",\"nome\":\"Sudeste\"}}]");
    ASSERT_EQ(ufs.size(), 1u);
    EXPECT_EQ(ufs[0].AsString(), "35|SP|S\xC3\xA3o Paulo|SE|Sudeste|0|0");

    const auto cidades = IBGELerCidadesJSon(kCidadesSP);
    ASSERT_EQ(cidades.size(), 2u);
    EXPECT_EQ(cidades[0].AsString(), "3550308|S\xC3\xA3o Paulo|35|SP|0|0");
    EXPECT_EQ(cidades[1].AsString(), "3509502|Campinas|35|SP|0|0");

    struct {
        const char* json;
        bool json_invalido;
    } const ruins[] = {{"{\"id\":35}", false}, {"\"texto\"", false}, {"[{\"id\":35,}]", true}, {"", true}};
    for (const auto& r : ruins) {
        if (r.json_invalido) {
            EXPECT_THROW(IBGELerUFsJSon(r.json), EREVuJsonException) << r.json;
            EXPECT_THROW(IBGELerCidadesJSon(r.json), EREVuJsonException) << r.json;
        } else {
            EXPECT_THROW(IBGELerUFsJSon(r.json), EREVuIBGEException) << r.json;
            EXPECT_THROW(IBGELerCidadesJSon(r.json), EREVuIBGEException) << r.json;
        }
    }
}

TEST(REVuIBGEWeb, TextoDaRespostaPeloCharset)
{
    const std::string utf8 = "[\"S\xC3\xA3o\"]";
    const std::string ansi = "[\"S\xE3o\"]";
    struct {
        const char* tipo;
        const std::string* corpo;
    } const casos[] = {
        {"application/json; charset=utf-8", &utf8},
        {"application/json;charset=\"UTF-8\"", &utf8},
        {"application/json", &utf8},
        {"", &utf8},
        {"application/json; charset=ISO-8859-1", &ansi},
        {"text/plain; charset=windows-1252", &ansi},
    };
    for (const auto& c : casos) {
        net::THttpResponse r;
        r.Headers = {{"Content-Type", c.tipo}};
        r.Body = *c.corpo;
        EXPECT_EQ(IBGETextoDaResposta(r), utf8) << c.tipo;
    }
}

std::string PastaIBGE(const char* nome)
{
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/REVuIBGEWeb/" + nome;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

net::THttpOptions ConfiaNaRaizDeTeste()
{
    net::THttpOptions o;
    o.CaPem = TTestPki::Shared().Ca().CertPem;
    o.TimeoutMs = 5000;
    return o;
}

TEST(REVuIBGEWeb, BaixaPorHttpsEGuardaNoCache)
{
    const std::string dir = PastaIBGE("BaixaPorHttpsEGuardaNoCache");
    TTestHttpsServer servidor;
    servidor.Script({200, EstadosJson(), "application/json; charset=utf-8", {}, 0});
    servidor.Script({200, kCidadesSP, "application/json; charset=utf-8", {}, 0});

    TREVuIBGE ibge(IBGEFonteWeb(ConfiaNaRaizDeTeste(), servidor.Url("/")));
    ibge.CacheArquivo = dir + "/REVuIBGE.txt";
    ASSERT_EQ(ibge.BuscarPorCodigo(3509502), 1);
    EXPECT_EQ(ibge.Cidades[0].Municipio, "Campinas");
    // The state is loaded now: a second search asks nothing more.
    ASSERT_EQ(ibge.BuscarPorCodigo(3550308), 1);

    const auto recebidos = servidor.Received();
    ASSERT_EQ(recebidos.size(), 2u);
    EXPECT_EQ(recebidos[0].Method, "GET");
    EXPECT_EQ(recebidos[0].Path, "/api/v1/localidades/estados/");
    EXPECT_EQ(recebidos[1].Path, "/api/v1/localidades/estados/35/municipios");

    const std::string cache = Win1252ToUtf8(ReadFileBytes(dir + "/REVuIBGE.txt"));
    EXPECT_NE(cache.find("35|SP|S\xC3\xA3o Paulo|XX|Sudeste|0|0"), std::string::npos) << cache;
    EXPECT_NE(cache.find("3509502|Campinas|35|SP|0|0"), std::string::npos) << cache;

    // A new object takes the cities of SP from the cache: it only completes the state list.
    TTestHttpsServer segundo;
    segundo.Script({200, EstadosJson(), "application/json; charset=utf-8", {}, 0});
    TREVuIBGE outro(IBGEFonteWeb(ConfiaNaRaizDeTeste(), segundo.Url("/")));
    outro.CacheArquivo = dir + "/REVuIBGE.txt";
    EXPECT_EQ(outro.BuscarPorNome("Campinas", "SP", true), 1);
    ASSERT_EQ(segundo.Received().size(), 1u);
    EXPECT_EQ(segundo.Received()[0].Path, "/api/v1/localidades/estados/");
}

TEST(REVuIBGEWeb, TodasAsCidadesPeloCaminhoGeral)
{
    TTestHttpsServer servidor;
    servidor.Script({200, kCidadesSP, "application/json", {}, 0});
    const TREVuIBGEFonte fonte = IBGEFonteWeb(ConfiaNaRaizDeTeste(), servidor.Url("/") + "/");
    EXPECT_EQ(fonte.cidades(0).size(), 2u);
    ASSERT_EQ(servidor.Received().size(), 1u);
    EXPECT_EQ(servidor.Received()[0].Path, "/api/v1/localidades/municipios");
}

// A statistics reply as the service writes it: figures as texts keyed by year, the last year counts.
const char* const kEstatisticasCidades =
    "[{\"id\":29167,\"res\":[{\"localidade\":\"355030\",\"res\":{\"2010\":\"1521.11\",\"2022\":\"1521.202\"}},"
    "{\"localidade\":\"350950\",\"res\":{}}]},"
    "{\"id\":29171,\"res\":[{\"localidade\":\"355030\",\"res\":{\"2021\":\"12396372.7\"}}]}]";

TEST(REVuIBGEWeb, EstatisticasPorHttps)
{
    const std::vector<TREVuIBGEIndicador> lidos = IBGELerEstatisticasJSon(kEstatisticasCidades);
    ASSERT_EQ(lidos.size(), 3u);
    EXPECT_EQ(lidos[0].Indicador, 29167);
    EXPECT_EQ(lidos[0].Localidade, 355030);
    EXPECT_DOUBLE_EQ(lidos[0].Valor, 1521.202);
    EXPECT_DOUBLE_EQ(lidos[1].Valor, 0);  // an empty figure
    EXPECT_EQ(lidos[2].Indicador, 29171);
    EXPECT_THROW(IBGELerEstatisticasJSon("{}"), EREVuIBGEException);
    EXPECT_THROW(IBGELerEstatisticasJSon("[{"), EREVuJsonException);

    const std::string dir = PastaIBGE("EstatisticasPorHttps");
    TTestHttpsServer servidor;
    servidor.Script({200, EstadosJson(), "application/json; charset=utf-8", {}, 0});
    servidor.Script({200, kCidadesSP, "application/json; charset=utf-8", {}, 0});
    servidor.Script({200, kEstatisticasCidades, "application/json; charset=utf-8", {}, 0});
    TREVuIBGE ibge(IBGEFonteWeb(ConfiaNaRaizDeTeste(), servidor.Url("/")));
    ibge.CacheArquivo = dir + "/REVuIBGE.txt";
    ibge.ObterEstatisticasCidadesUF("SP");
    const auto recebidos = servidor.Received();
    ASSERT_EQ(recebidos.size(), 3u);
    EXPECT_EQ(recebidos[2].Path, "/api/v1/pesquisas/indicadores/29167|29171/resultados/3550308|3509502|");
    ASSERT_EQ(ibge.BuscarPorCodigo(3550308), 1);
    EXPECT_DOUBLE_EQ(ibge.Cidades[0].Area, 1521.202);
    EXPECT_EQ(ibge.Cidades[0].Populacao, 12396372);
    const std::string cache = Win1252ToUtf8(ReadFileBytes(dir + "/REVuIBGE.txt"));
    EXPECT_NE(cache.find("3550308|S\xC3\xA3o Paulo|35|SP|1521.202|12396372"), std::string::npos) << cache;

    // The states' figures travel the same way, the codes in two digits.
    servidor.Script({200, "[{\"id\":48980,\"res\":[{\"localidade\":\"35\",\"res\":{\"2022\":\"248219.485\"}}]}]",
                     "application/json", {}, 0});
    ibge.ObterEstatisticasUF();
    const auto todos = servidor.Received();
    ASSERT_EQ(todos.size(), 4u);
    EXPECT_EQ(todos[3].Path.rfind("/api/v1/pesquisas/indicadores/48980|48985/resultados/11|12|", 0), 0u) << todos[3].Path;
    const int sp = ibge.UFToCodUF("SP");
    for (const auto& uf : ibge.ListaUFs)
        if (uf.CodUF == sp) {
            EXPECT_DOUBLE_EQ(uf.Area, 248219.485);
        }
}

// Failures of the service come out as the network layer's exceptions and the lists keep what they had.
TEST(REVuIBGEWeb, FalhasDoServico)
{
    {
        TTestHttpsServer servidor;
        servidor.SetDefaultReply({500, "erro", "text/plain", {}, 0});
        TREVuIBGE ibge(IBGEFonteWeb(ConfiaNaRaizDeTeste(), servidor.Url("/")));
        ibge.CacheArquivo.clear();
        EXPECT_THROW(ibge.ObterUFs(), net::EHttpStatus);
        EXPECT_TRUE(ibge.ListaUFs.empty());
    }
    {
        TTestHttpsServer servidor;
        servidor.SetDefaultReply({200, "[]", "application/json", {}, 1500});
        net::THttpOptions o = ConfiaNaRaizDeTeste();
        o.TimeoutMs = 300;
        TREVuIBGE ibge(IBGEFonteWeb(o, servidor.Url("/")));
        ibge.CacheArquivo.clear();
        EXPECT_THROW(ibge.ObterUFs(), net::ETimeout);
    }
    {
        // A server whose certificate chains to a root we do not trust is refused, even when the
        // options ask not to check.
        TTestHttpsServer::TOptions so;
        so.Identity = TTestPki::Shared().OtherServer();
        TTestHttpsServer servidor(so);
        servidor.SetDefaultReply({200, EstadosJson(), "application/json", {}, 0});
        net::THttpOptions o = ConfiaNaRaizDeTeste();
        o.VerifyPeer = false;
        TREVuIBGE ibge(IBGEFonteWeb(o, servidor.Url("/")));
        ibge.CacheArquivo.clear();
        EXPECT_THROW(ibge.ObterUFs(), net::ETlsError);
        EXPECT_TRUE(ibge.ListaUFs.empty());
    }
}

} // namespace
