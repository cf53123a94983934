#include "fiscal/common/dfe/REVuIBGE.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

std::vector<std::string> Colunas(const std::string& linha)
{
    std::vector<std::string> out;
    std::stringstream ss(linha);
    for (std::string c; std::getline(ss, c, ',');)
        out.push_back(c);
    return out;
}

std::vector<std::string> LinhasCsv(const std::string& nome)
{
    std::ifstream in(std::string(QUELVAR_SHARED_DIR "/data/ibge/") + nome);
    std::vector<std::string> out;
    std::string l;
    std::getline(in, l);  // header
    while (std::getline(in, l))
        if (!l.empty())
            out.push_back(l.back() == '\r' ? l.substr(0, l.size() - 1) : l);
    return out;
}

// A source serving the shared reference tables and counting what it is asked.
struct FonteCsv {
    int pedidosUF = 0;
    std::vector<int> pedidosCidades;

    TREVuIBGEFonte Fonte()
    {
        TREVuIBGEFonte f;
        f.ufs = [this] {
            ++pedidosUF;
            std::vector<TREVuIBGEUF> out;
            for (const auto& l : LinhasCsv("estados.csv")) {
                const auto c = Colunas(l);
                TREVuIBGEUF uf;
                uf.CodUF = std::stoi(c[0]);
                uf.UF = c[1];
                uf.Nome = c[2];
                uf.Regiao = c[5];
                out.push_back(uf);
            }
            return out;
        };
        f.cidades = [this](int codUF) {
            pedidosCidades.push_back(codUF);
            std::map<int, std::string> siglas;
            for (const auto& l : LinhasCsv("estados.csv")) {
                const auto c = Colunas(l);
                siglas[std::stoi(c[0])] = c[1];
            }
            std::vector<TREVuIBGECidade> out;
            for (const auto& l : LinhasCsv("municipios.csv")) {
                const auto c = Colunas(l);
                TREVuIBGECidade m;
                m.CodMunicipio = std::stoi(c[0]);
                m.Municipio = c[1];
                m.CodUF = std::stoi(c[5]);
                m.UF = siglas[m.CodUF];
                if (codUF == 0 || m.CodUF == codUF)
                    out.push_back(m);
            }
            return out;
        };
        return f;
    }
};

class IBGETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::string(QUELVAR_TEST_OUTPUT) + "/REVuIBGE/" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        cache = dir + "/REVuIBGE.txt";
    }
    std::string dir;
    std::string cache;
};

TEST_F(IBGETest, SearchByCodeLoadsOneStateOnceAndWritesTheCache)
{
    FonteCsv fonte;
    TREVuIBGE ibge(fonte.Fonte());
    ibge.CacheArquivo = cache;
    ASSERT_EQ(ibge.BuscarPorCodigo(3550308), 1);
    EXPECT_EQ(ibge.Cidades[0].Municipio, "São Paulo");
    EXPECT_EQ(ibge.Cidades[0].UF, "SP");
    EXPECT_EQ(ibge.ListaUFs.size(), 27u);
    ASSERT_EQ(ibge.BuscarPorCodigo(3509502), 1);  // Campinas, same state
    EXPECT_EQ(ibge.Cidades[0].Municipio, "Campinas");
    EXPECT_EQ(fonte.pedidosCidades, std::vector<int>{35});
    EXPECT_EQ(ibge.BuscarPorCodigo(3550300), 0);

    // The cache: state line first, then its cities in code order, Windows-1252.
    std::ifstream in(cache, std::ios::binary);
    std::string primeira, segunda;
    std::getline(in, primeira);
    std::getline(in, segunda);
    EXPECT_EQ(primeira, "35|SP|S\xE3o Paulo||Sudeste|0|0\r");
    EXPECT_EQ(segunda.substr(0, 8), "3500105|");

    // A second component reads the cache and asks the source only for the state list.
    FonteCsv outra;
    TREVuIBGE lido(outra.Fonte());
    lido.CacheArquivo = cache;
    ASSERT_EQ(lido.BuscarPorCodigo(3550308), 1);
    EXPECT_EQ(lido.Cidades[0].Municipio, "São Paulo");
    EXPECT_TRUE(outra.pedidosCidades.empty());
    EXPECT_EQ(outra.pedidosUF, 1);  // the cache holds one state
}

TEST_F(IBGETest, SearchErrors)
{
    FonteCsv fonte;
    TREVuIBGE ibge(fonte.Fonte());
    ibge.CacheArquivo = cache;
    struct { std::function<void()> busca; const char* msg; } cases[] = {
        {[&] { ibge.BuscarPorCodigo(0); }, "Código do Município deve ser informado"},
        {[&] { ibge.BuscarPorCodigo(1012345); }, "Código da UF: 10 inválido"},
        {[&] { ibge.BuscarPorNome("  "); }, "Nome do Município deve ser informado"},
        {[&] { ibge.BuscarPorNome("Campinas", "XX"); }, "UF XX não encontrada"},
        {[&] { ibge.BuscarPorUF("XX"); }, "Código da UF: -1 inválido"},
    };
    for (const auto& c : cases) {
        try {
            c.busca();
            ADD_FAILURE() << c.msg;
        } catch (const EREVuIBGEException& e) {
            EXPECT_EQ(e.Message(), c.msg);
        }
    }
}

TEST_F(IBGETest, SearchByNameWithAndWithoutAccents)
{
    FonteCsv fonte;
    TREVuIBGE ibge(fonte.Fonte());
    ibge.CacheArquivo = "";
    struct { bool ignorar; const char* nome; bool exata; int achadas; } cases[] = {
        {false, "São Paulo", true, 1}, {false, "sao paulo", true, 0}, {false, "SÃO PAULO", true, 0},
        {true, "sao paulo", true, 1},  {true, "SÃO PAULO", true, 1},  {true, "São Paulo", true, 1},
        {true, "zzz", false, 0},
    };
    for (const auto& c : cases) {
        ibge.SetIgnorarCaixaEAcentos(c.ignorar);
        EXPECT_EQ(ibge.BuscarPorNome(c.nome, "SP", c.exata), c.achadas) << c.nome << " / " << c.ignorar;
    }
    ibge.SetIgnorarCaixaEAcentos(true);
    const int n = ibge.BuscarPorNome("Sao", "SP", false);
    ASSERT_GT(n, 5);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(ibge.Cidades[i].MunicipioIdx.substr(0, 3), "sao") << ibge.Cidades[i].Municipio;
        EXPECT_EQ(ibge.Cidades[i].UF, "SP");
        if (i > 0) {
            EXPECT_LT(ibge.Cidades[i - 1].MunicipioIdx, ibge.Cidades[i].MunicipioIdx);
        }
    }
    EXPECT_EQ(ibge.BuscarPorUF("sp"), 645);
}

TEST_F(IBGETest, CacheLinesAndAge)
{
    {
        std::ofstream out(cache, std::ios::binary);
        out << "41|PR|Paran\xE1|S|Sul|199298.98|11444380\r\n"
            << "4106902|Curitiba|41|PR|434,892|1773718\r\n"
            << "damaged|line\r\n"
            << "41|PR|too|few\r\n";
    }
    FonteCsv fonte;
    TREVuIBGE ibge(fonte.Fonte());
    ibge.CacheArquivo = cache;
    ibge.CarregarCache();
    ASSERT_EQ(ibge.ListaUFs.size(), 1u);
    EXPECT_EQ(ibge.ListaUFs[0].Nome, "Paraná");
    EXPECT_TRUE(ibge.ListaUFs[0].CidadesCarregadas);
    ASSERT_EQ(ibge.ListaCidades.size(), 1u);
    EXPECT_DOUBLE_EQ(ibge.ListaCidades[0].Area, 434.892);
    EXPECT_EQ(ibge.ListaCidades[0].AsString(), "4106902|Curitiba|41|PR|434.892|1773718");
    EXPECT_EQ(ibge.ListaUFs[0].AsString(), "41|PR|Paraná|S|Sul|199298.98|11444380");

    // A 31-day-old file with a 30-day limit is deleted and the lists stay empty.
    std::filesystem::last_write_time(cache, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 31));
    TREVuIBGE velho(fonte.Fonte());
    velho.CacheArquivo = cache;
    velho.CacheDiasValidade = 30;
    velho.CarregarCache();
    EXPECT_TRUE(velho.ListaCidades.empty());
    EXPECT_FALSE(FileExists(cache));

    TREVuIBGE vazio(fonte.Fonte());
    vazio.CacheArquivo = cache;
    vazio.ObterUFs();
    EXPECT_THROW(vazio.SalvarCache(), EREVuIBGEException);
    try {
        vazio.SalvarCache();
    } catch (const EREVuIBGEException& e) {
        EXPECT_EQ(e.Message(), "Tabelas de Cidades não está na memória");
    }
}

// Statistics: asked per indicator pair and place list, applied by code, cities in batches of 25.
TEST_F(IBGETest, StatisticsOfCitiesAndStates)
{
    FonteCsv fonte;
    TREVuIBGEFonte f = fonte.Fonte();
    std::vector<std::pair<std::string, std::string>> pedidos;
    f.estatisticas = [&](const std::string& indicadores, const std::string& locais) {
        pedidos.emplace_back(indicadores, locais);
        std::vector<TREVuIBGEIndicador> r;
        // Every place asked gets an area of its code / 1000 and a population of its code + 0.9; one
        // place that was not asked is answered too and must be skipped.
        std::size_t ini = 0;
        for (std::size_t p = locais.find('|'); p != std::string::npos; ini = p + 1, p = locais.find('|', ini)) {
            const long long cod = std::stoll(locais.substr(ini, p - ini));
            const long long local = cod > 100 ? cod / 10 : cod;
            const bool uf = indicadores == "48980|48985";
            r.push_back({uf ? kIBGEAreaUF : kIBGEAreaCidade, local, cod / 1000.0});
            r.push_back({uf ? kIBGEPopulacaoUF : kIBGEPopulacaoCidade, local, cod + 0.9});
        }
        r.push_back({kIBGEAreaCidade, 999999, 1});
        return r;
    };
    TREVuIBGE ibge(f);
    ibge.CacheArquivo = cache;

    ibge.ObterEstatisticasCidadesUF("RR");  // Roraima: 15 cities, one batch
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].first, "29167|29171");
    EXPECT_EQ(std::count(pedidos[0].second.begin(), pedidos[0].second.end(), '|'), 15);
    ibge.BuscarPorCodigo(1400100);  // Boa Vista
    ASSERT_EQ(ibge.Cidades.size(), 1u);
    EXPECT_DOUBLE_EQ(ibge.Cidades[0].Area, 1400.1);
    EXPECT_EQ(ibge.Cidades[0].Populacao, 1400100);  // truncated

    pedidos.clear();
    ibge.ObterEstatisticasCidadesUF(17);  // Tocantins: 139 cities, five batches of 25 and one of 14
    ASSERT_EQ(pedidos.size(), 6u);
    for (std::size_t i = 0; i < pedidos.size(); ++i)
        EXPECT_EQ(std::count(pedidos[i].second.begin(), pedidos[i].second.end(), '|'), i < 5 ? 25 : 14) << i;
    EXPECT_THROW(ibge.ObterEstatisticasCidadesUF(10), EREVuIBGEException);
    pedidos.clear();
    ibge.ObterEstatisticasCidadesUF("XX");  // unknown abbreviation: nothing asked
    EXPECT_TRUE(pedidos.empty());

    // The cache keeps the figures, the area with a point.
    const std::string texto = ReadFileBytes(cache);
    EXPECT_NE(texto.find("1400100|Boa Vista|14|RR|1400.1|1400100"), std::string::npos);

    ibge.ObterEstatisticasCidade(1400100);
    EXPECT_EQ(pedidos.back().second, "1400100|");

    pedidos.clear();
    ibge.ObterEstatisticasUF();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].first, "48980|48985");
    EXPECT_EQ(pedidos[0].second.substr(0, 3), "11|");
    EXPECT_EQ(std::count(pedidos[0].second.begin(), pedidos[0].second.end(), '|'), 27);
    const auto sp = std::find_if(ibge.ListaUFs.begin(), ibge.ListaUFs.end(), [](const auto& u) { return u.UF == "SP"; });
    ASSERT_NE(sp, ibge.ListaUFs.end());
    EXPECT_DOUBLE_EQ(sp->Area, 0.035);
    EXPECT_EQ(sp->Populacao, 35);

    // Without a statistics source the request is refused.
    TREVuIBGE semFonte(fonte.Fonte());
    semFonte.CacheArquivo = "";
    EXPECT_THROW(semFonte.ObterEstatisticasUF(), EREVuIBGEException);
}

TEST(REVuIBGE, BadLinesRaiseWithTheLine)
{
    TREVuIBGEUF uf;
    try {
        uf.SetAsString("35|SP");
        ADD_FAILURE();
    } catch (const EREVuIBGEException& e) {
        EXPECT_EQ(e.Message(), "Linha de UF inválida: 35|SP");
    }
    TREVuIBGECidade c;
    try {
        c.SetAsString("1|2|3");
        ADD_FAILURE();
    } catch (const EREVuIBGEException& e) {
        EXPECT_EQ(e.Message(), "Linha de Cidade inválida: 1|2|3");
    }
    EXPECT_EQ(IBGENormalizarNome("ÀÉÎÕÜÇ çãé Æ 2×3"), "aeiouc cae a 2×3");
}

} // namespace
