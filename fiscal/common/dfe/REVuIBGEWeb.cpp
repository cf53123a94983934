#include "fiscal/common/dfe/REVuIBGEWeb.h"

#include "fiscal/common/dfe/REVuJsonLeitor.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

namespace {

int Inteiro(const TREVuJsonValor& v)
{
    const long long n = v.AsInteiro(0);
    return (n < 0 || n > 2147483647LL) ? 0 : static_cast<int>(n);
}

// The state of a city from the region chain `a` -> `b` -> "UF".
void UFDaRegiao(const TREVuJsonValor& cidade, const char* a, const char* b, TREVuIBGECidade& c)
{
    const TREVuJsonValor& uf = cidade[a][b]["UF"];
    c.CodUF = Inteiro(uf["id"]);
    c.UF = uf["sigla"].AsTexto();
}

std::string TirarBarraFinal(std::string url)
{
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

} // namespace

std::vector<TREVuIBGEUF> IBGELerUFsJSon(std::string_view json)
{
    const TREVuJsonValor raiz = TREVuJsonValor::Ler(json);
    if (!raiz.IsArray())
        throw EREVuIBGEException("Resposta de UFs inválida");
    std::vector<TREVuIBGEUF> ufs;
    for (const TREVuJsonValor& o : raiz.Itens()) {
        TREVuIBGEUF uf;
        uf.CodUF = Inteiro(o["id"]);
        uf.UF = o["sigla"].AsTexto();
        uf.Nome = o["nome"].AsTexto();
        uf.CodRegiao = o["regiao"]["sigla"].AsTexto();
        uf.Regiao = o["regiao"]["nome"].AsTexto();
        ufs.push_back(std::move(uf));
    }
    return ufs;
}

std::vector<TREVuIBGECidade> IBGELerCidadesJSon(std::string_view json)
{
    const TREVuJsonValor raiz = TREVuJsonValor::Ler(json);
    if (!raiz.IsArray())
        throw EREVuIBGEException("Resposta de Cidades inválida");
    std::vector<TREVuIBGECidade> cidades;
    for (const TREVuJsonValor& o : raiz.Itens()) {
        TREVuIBGECidade c;
        c.CodMunicipio = Inteiro(o["id"]);
        c.Municipio = o["nome"].AsTexto();
        UFDaRegiao(o, "microrregiao", "mesorregiao", c);
        if (c.CodUF == 0)
            UFDaRegiao(o, "regiao-imediata", "regiao-intermediaria", c);
        cidades.push_back(std::move(c));
    }
    return cidades;
}

std::vector<TREVuIBGEIndicador> IBGELerEstatisticasJSon(std::string_view json)
{
    const TREVuJsonValor raiz = TREVuJsonValor::Ler(json);
    if (!raiz.IsArray())
        throw EREVuIBGEException("Resposta de Estatísticas inválida");
    std::vector<TREVuIBGEIndicador> figuras;
    for (const TREVuJsonValor& ind : raiz.Itens()) {
        const int id = Inteiro(ind["id"]);
        for (const TREVuJsonValor& r : ind["res"].Itens()) {
            TREVuIBGEIndicador f;
            f.Indicador = id;
            f.Localidade = r["localidade"].AsInteiro(0);
            const auto& membros = r["res"].Membros();
            f.Valor = membros.empty() ? 0 : membros.back().second.AsNumero(0);
            figuras.push_back(f);
        }
    }
    return figuras;
}

std::string IBGETextoDaResposta(const net::THttpResponse& resposta)
{
    const std::string tipo = LowerCase(resposta.Header("Content-Type"));
    const size_t charset = tipo.find("charset=");
    if (charset == std::string::npos)
        return resposta.Body;
    std::string nome = Trim(tipo.substr(charset + 8));
    if (!nome.empty() && nome.front() == '"')
        nome.erase(0, 1);
    if (nome.rfind("utf-8", 0) == 0 || nome.rfind("utf8", 0) == 0)
        return resposta.Body;
    return Win1252ToUtf8(resposta.Body);
}

TREVuIBGEFonte IBGEFonteWeb(net::THttpOptions opcoes, std::string urlBase)
{
    // The authorities' rule holds here too: a reply from a server we cannot identify is refused.
    opcoes.VerifyPeer = true;
    const std::string base = TirarBarraFinal(std::move(urlBase));
    TREVuIBGEFonte fonte;
    fonte.ufs = [opcoes, base] {
        net::THttpClient http(opcoes);
        return IBGELerUFsJSon(IBGETextoDaResposta(http.Get(base + "/api/v1/localidades/estados/")));
    };
    fonte.cidades = [opcoes, base](int codUF) {
        std::string caminho = "/api/v1/localidades/municipios";
        if (codUF > 0) {
            char uf[16];
            std::snprintf(uf, sizeof uf, "%02d", codUF);
            caminho = std::string("/api/v1/localidades/estados/") + uf + "/municipios";
        }
        net::THttpClient http(opcoes);
        return IBGELerCidadesJSon(IBGETextoDaResposta(http.Get(base + caminho)));
    };
    fonte.estatisticas = [opcoes, base](const std::string& indicadores, const std::string& locais) {
        // The reply is asked for uncompressed: the client does not decode gzip or deflate bodies.
        const auto escapar = [](const std::string& s) {
            std::string r;
            for (char c : s)
                r += c == '|' ? std::string("%7C") : std::string(1, c);
            return r;
        };
        net::THttpClient http(opcoes);
        return IBGELerEstatisticasJSon(IBGETextoDaResposta(http.Get(
            base + "/api/v1/pesquisas/indicadores/" + escapar(indicadores) + "/resultados/" + escapar(locais))));
    };
    return fonte;
}
