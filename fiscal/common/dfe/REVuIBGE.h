#pragma once
// The official list of Brazilian states and municipalities with their IBGE codes, kept in a local
// cache file and filled on demand from a source of states and cities (the localities service).

#include "platform/rtl/Exception.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Every failure of the city tables; the message names the code, state or file.
class EREVuIBGEException : public Exception {
public:
    using Exception::Exception;
};

// One state.
class TREVuIBGEUF {
public:
    int CodUF = 0;
    std::string UF;
    std::string Nome;
    std::string CodRegiao;
    std::string Regiao;
    double Area = 0;
    int Populacao = 0;
    bool CidadesCarregadas = false;

    // The cache line "35|SP|São Paulo|SE|Sudeste|0|0".
    std::string AsString() const;
    // Reads a cache line; other than 7 fields throws EREVuIBGEException "Linha de UF inválida: <line>".
    void SetAsString(std::string_view linha);
};

// One municipality.
class TREVuIBGECidade {
public:
    int CodMunicipio = 0;
    std::string Municipio;
    std::string MunicipioIdx;  // the name used for searching
    int CodUF = 0;
    std::string UF;
    double Area = 0;
    int Populacao = 0;

    // The cache line "3550308|São Paulo|35|SP|0|0".
    std::string AsString() const;
    // Reads a cache line (MunicipioIdx untouched); other than 6 fields throws EREVuIBGEException
    // "Linha de Cidade inválida: <line>".
    void SetAsString(std::string_view linha);
};

// One figure of a statistics reply: indicator `Indicador` of place `Localidade` (a state's code, or a
// city's code without its check digit).
struct TREVuIBGEIndicador {
    int Indicador = 0;
    long long Localidade = 0;
    double Valor = 0;
};

// The indicators of the statistics: area and population of states and of cities.
inline constexpr int kIBGEAreaUF = 48980;
inline constexpr int kIBGEPopulacaoUF = 48985;
inline constexpr int kIBGEAreaCidade = 29167;
inline constexpr int kIBGEPopulacaoCidade = 29171;

// Where states and cities come from when the cache does not have them: `ufs` returns all states,
// `cidades` the cities of one state (code 0: every city), `estatisticas` the figures of the
// indicators "29167|29171" or "48980|48985" for a list of places ("3550308|3304557|").
struct TREVuIBGEFonte {
    std::function<std::vector<TREVuIBGEUF>()> ufs;
    std::function<std::vector<TREVuIBGECidade>(int codUF)> cidades;
    std::function<std::vector<TREVuIBGEIndicador>(const std::string& indicadores, const std::string& locais)>
        estatisticas;
};

// The name in lower case without accents ("SÃO Paulo" gives "sao paulo"); UTF-8 in and out.
std::string IBGENormalizarNome(std::string_view nome);

// The state and city tables with their cache. Not shared between threads.
class TREVuIBGE {
public:
    // `fonte` is asked only for what the lists and the cache do not hold.
    explicit TREVuIBGE(TREVuIBGEFonte fonte);

    // Cache file (Windows-1252 lines); a bare name lives in the executable's folder; empty = none.
    std::string CacheArquivo = "REVuIBGE.txt";
    // Maximum age of the cache file in whole days; 0 = no limit.
    int CacheDiasValidade = 0;

    // Searches compare names without case and accents; changing it renames the held cities for
    // searching and reloads the cache on next use.
    bool IgnorarCaixaEAcentos() const noexcept { return m_ignorar; }
    void SetIgnorarCaixaEAcentos(bool value);

    std::vector<TREVuIBGEUF> ListaUFs;
    std::vector<TREVuIBGECidade> ListaCidades;
    // Result of the last search: copies of cities of ListaCidades.
    std::vector<TREVuIBGECidade> Cidades;

    // Reads the cache on first use; asks the source for the states when fewer than 27 are held.
    void ObterUFs();
    // Makes sure the cities of state `codUF` are held; throws "Código da UF: <n> inválido" for an
    // unknown state. Writes the cache after a download.
    void ObterCidades(int codUF);
    // The code of the state abbreviation, or -1.
    int UFToCodUF(std::string_view uf);
    // The city with code `codMun` into Cidades; returns the count. Throws for 0 ("Código do
    // Município deve ser informado") and for an unknown state ("Código da UF: <n> inválido").
    int BuscarPorCodigo(int codMun);
    // Every city of the state into Cidades, in code order; returns the count.
    int BuscarPorUF(std::string_view uf);
    // Cities named `cidade` (exactly, or starting with it, in name order) in state `uf` (empty: any
    // state); returns the count. Throws "Nome do Município deve ser informado" and "UF <uf> não
    // encontrada".
    int BuscarPorNome(std::string_view cidade, std::string_view uf = {}, bool exata = false);

    // Area and population of the cities with the codes of `listaMunicipios` ("3550308|3304557|"),
    // asked of the source and applied to ListaCidades; writes the cache. Unmatched places are skipped.
    void ObterEstatisticasCidades(const std::string& listaMunicipios);
    // The same for one city.
    void ObterEstatisticasCidade(int codMunicipio);
    // The same for every city of a state, asked in batches of 25 codes; the cache is written once at
    // the end. Throws "Código da UF: <n> inválido" for an unknown state.
    void ObterEstatisticasCidadesUF(int codUF);
    // The same by abbreviation; nothing for an abbreviation not in ListaUFs.
    void ObterEstatisticasCidadesUF(std::string_view uf);
    // Area and population of every state held, applied to ListaUFs (the cache is not written).
    void ObterEstatisticasUF();

    // Loads the cache file into the lists (a file older than CacheDiasValidade is deleted instead).
    void CarregarCache();
    // Writes the lists to the cache file; throws "Tabelas de UF não está na memória" or "Tabelas de
    // Cidades não está na memória" when a list is empty.
    void SalvarCache();
    // The cache lines: cities in code order, each state's line before its first city.
    std::vector<std::string> LinhasCache();

private:
    void AplicarEstatisticasCidades(const std::string& listaMunicipios);
    std::string CacheResolvido() const;
    void DefinirIdx(TREVuIBGECidade& c) const;
    int IndiceUF(int codUF) const;

    TREVuIBGEFonte m_fonte;
    bool m_ignorar = false;
    bool m_cacheLido = false;
};
