#include "fiscal/common/dfe/REVuIBGE.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> Campos(std::string_view linha)
{
    std::vector<std::string> out;
    std::size_t ini = 0;
    for (;;) {
        const std::size_t p = linha.find('|', ini);
        out.emplace_back(linha.substr(ini, p == std::string_view::npos ? std::string_view::npos : p - ini));
        if (p == std::string_view::npos)
            return out;
        ini = p + 1;
    }
}

std::string AreaTexto(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

double AreaValor(std::string s)
{
    std::replace(s.begin(), s.end(), ',', '.');
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

int Inteiro(const std::string& s) { return StrToIntDef(Trim(s), 0); }

std::string Fmt(const char* pattern, std::string_view value)
{
    std::string s(pattern);
    s.replace(s.find("%s"), 2, value);
    return s;
}

} // namespace

std::string TREVuIBGEUF::AsString() const
{
    return std::to_string(CodUF) + "|" + UF + "|" + Nome + "|" + CodRegiao + "|" + Regiao + "|" + AreaTexto(Area) +
           "|" + std::to_string(Populacao);
}

void TREVuIBGEUF::SetAsString(std::string_view linha)
{
    const auto f = Campos(linha);
    if (f.size() != 7)
        throw EREVuIBGEException(Fmt("Linha de UF inválida: %s", linha));
    CodUF = Inteiro(f[0]);
    UF = f[1];
    Nome = f[2];
    CodRegiao = f[3];
    Regiao = f[4];
    Area = AreaValor(f[5]);
    Populacao = Inteiro(f[6]);
}

std::string TREVuIBGECidade::AsString() const
{
    return std::to_string(CodMunicipio) + "|" + Municipio + "|" + std::to_string(CodUF) + "|" + UF + "|" +
           AreaTexto(Area) + "|" + std::to_string(Populacao);
}

void TREVuIBGECidade::SetAsString(std::string_view linha)
{
    const auto f = Campos(linha);
    if (f.size() != 6)
        throw EREVuIBGEException(Fmt("Linha de Cidade inválida: %s", linha));
    CodMunicipio = Inteiro(f[0]);
    Municipio = f[1];
    CodUF = Inteiro(f[2]);
    UF = f[3];
    Area = AreaValor(f[4]);
    Populacao = Inteiro(f[5]);
}

std::string IBGENormalizarNome(std::string_view nome)
{
    // Latin-1 letters U+00C0..U+00FF without their accents; anything else passes unchanged.
    static const char kPlain[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";
    std::string out;
    for (std::size_t i = 0; i < nome.size(); ++i) {
        const auto c = static_cast<unsigned char>(nome[i]);
        if (c == 0xC3 && i + 1 < nome.size()) {
            const auto n = static_cast<unsigned char>(nome[i + 1]);
            if (n >= 0x80 && n <= 0xBF && n != 0x97 && n != 0xB7) {  // the times and division signs stay
                out += static_cast<char>(std::tolower(static_cast<unsigned char>(kPlain[n - 0x80])));
                ++i;
                continue;
            }
        }
        out += (c < 0x80) ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
    }
    return out;
}

TREVuIBGE::TREVuIBGE(TREVuIBGEFonte fonte) : m_fonte(std::move(fonte)) {}

void TREVuIBGE::SetIgnorarCaixaEAcentos(bool value)
{
    if (value == m_ignorar)
        return;
    m_ignorar = value;
    m_cacheLido = false;
    // Cities already held get the new search name too, cache file or not.
    for (auto& c : ListaCidades)
        DefinirIdx(c);
}

void TREVuIBGE::DefinirIdx(TREVuIBGECidade& c) const
{
    c.MunicipioIdx = m_ignorar ? IBGENormalizarNome(c.Municipio) : c.Municipio;
}

int TREVuIBGE::IndiceUF(int codUF) const
{
    for (std::size_t i = 0; i < ListaUFs.size(); ++i)
        if (ListaUFs[i].CodUF == codUF)
            return static_cast<int>(i);
    return -1;
}

std::string TREVuIBGE::CacheResolvido() const
{
    if (CacheArquivo.empty())
        return {};
    if (CacheArquivo.find('/') == std::string::npos && CacheArquivo.find('\\') == std::string::npos)
        return IncludeTrailingPathDelimiter(ExecutableDir()) + CacheArquivo;
    return ResolvePath(CacheArquivo);
}

void TREVuIBGE::ObterUFs()
{
    if (!m_cacheLido)
        CarregarCache();
    if (ListaUFs.size() >= 27)
        return;
    std::set<std::string> tinham;
    for (const auto& uf : ListaUFs)
        tinham.insert(uf.UF);
    ListaUFs = m_fonte.ufs ? m_fonte.ufs() : std::vector<TREVuIBGEUF>{};
    for (auto& uf : ListaUFs)
        uf.CidadesCarregadas = tinham.count(uf.UF) > 0;
}

void TREVuIBGE::ObterCidades(int codUF)
{
    ObterUFs();
    const int i = IndiceUF(codUF);
    if (i < 0)
        throw EREVuIBGEException("Código da UF: " + std::to_string(codUF) + " inválido");
    if (ListaUFs[i].CidadesCarregadas)
        return;
    if (m_fonte.cidades)
        for (auto c : m_fonte.cidades(codUF)) {
            DefinirIdx(c);
            ListaCidades.push_back(std::move(c));
        }
    ListaUFs[i].CidadesCarregadas = true;
    SalvarCache();
}

void TREVuIBGE::ObterEstatisticasCidades(const std::string& listaMunicipios)
{
    AplicarEstatisticasCidades(listaMunicipios);
    SalvarCache();
}

void TREVuIBGE::AplicarEstatisticasCidades(const std::string& listaMunicipios)
{
    if (!m_fonte.estatisticas)
        throw EREVuIBGEException("Fonte de estatísticas não definida");
    const std::string indicadores =
        std::to_string(kIBGEAreaCidade) + "|" + std::to_string(kIBGEPopulacaoCidade);
    const auto figuras = m_fonte.estatisticas(indicadores, listaMunicipios);
    for (const TREVuIBGEIndicador& f : figuras)
        for (auto& c : ListaCidades) {
            if (c.CodMunicipio / 10 != f.Localidade)
                continue;
            if (f.Indicador == kIBGEAreaCidade)
                c.Area = f.Valor;
            else if (f.Indicador == kIBGEPopulacaoCidade)
                c.Populacao = static_cast<int>(f.Valor);
        }
}

void TREVuIBGE::ObterEstatisticasCidade(int codMunicipio)
{
    ObterEstatisticasCidades(std::to_string(codMunicipio) + "|");
}

void TREVuIBGE::ObterEstatisticasCidadesUF(int codUF)
{
    ObterCidades(codUF);
    std::string lote;
    int noLote = 0;
    for (const auto& c : ListaCidades) {
        if (c.CodUF != codUF)
            continue;
        lote += std::to_string(c.CodMunicipio) + "|";
        if (++noLote == 25) {
            AplicarEstatisticasCidades(lote);
            lote.clear();
            noLote = 0;
        }
    }
    if (noLote > 0)
        AplicarEstatisticasCidades(lote);
    SalvarCache();
}

void TREVuIBGE::ObterEstatisticasCidadesUF(std::string_view uf)
{
    const int cod = UFToCodUF(Trim(uf));
    if (cod > 0)
        ObterEstatisticasCidadesUF(cod);
}

void TREVuIBGE::ObterEstatisticasUF()
{
    ObterUFs();
    if (!m_fonte.estatisticas)
        throw EREVuIBGEException("Fonte de estatísticas não definida");
    std::string locais;
    for (const auto& uf : ListaUFs) {
        char cod[16];
        std::snprintf(cod, sizeof cod, "%02d|", uf.CodUF);
        locais += cod;
    }
    const std::string indicadores = std::to_string(kIBGEAreaUF) + "|" + std::to_string(kIBGEPopulacaoUF);
    for (const TREVuIBGEIndicador& f : m_fonte.estatisticas(indicadores, locais))
        for (auto& uf : ListaUFs) {
            if (uf.CodUF != f.Localidade)
                continue;
            if (f.Indicador == kIBGEAreaUF)
                uf.Area = f.Valor;
            else if (f.Indicador == kIBGEPopulacaoUF)
                uf.Populacao = static_cast<int>(f.Valor);
        }
}

int TREVuIBGE::UFToCodUF(std::string_view uf)
{
    if (ListaUFs.empty())
        ObterUFs();
    const std::string u = UpperCase(uf);
    for (const auto& e : ListaUFs)
        if (e.UF == u)
            return e.CodUF;
    return -1;
}

int TREVuIBGE::BuscarPorCodigo(int codMun)
{
    Cidades.clear();
    if (codMun == 0)
        throw EREVuIBGEException("Código do Município deve ser informado");
    ObterCidades(std::stoi(std::to_string(codMun).substr(0, 2)));
    for (const auto& c : ListaCidades)
        if (c.CodMunicipio == codMun) {
            Cidades.push_back(c);
            break;
        }
    return static_cast<int>(Cidades.size());
}

int TREVuIBGE::BuscarPorUF(std::string_view uf)
{
    Cidades.clear();
    const int cod = UFToCodUF(Trim(uf));
    ObterCidades(cod);
    for (const auto& c : ListaCidades)
        if (c.CodUF == cod)
            Cidades.push_back(c);
    std::sort(Cidades.begin(), Cidades.end(),
              [](const auto& a, const auto& b) { return a.CodMunicipio < b.CodMunicipio; });
    return static_cast<int>(Cidades.size());
}

int TREVuIBGE::BuscarPorNome(std::string_view cidade, std::string_view uf, bool exata)
{
    Cidades.clear();
    if (Trim(cidade).empty())
        throw EREVuIBGEException("Nome do Município deve ser informado");
    int codUF = 0;
    if (!Trim(uf).empty()) {
        codUF = UFToCodUF(Trim(uf));
        if (codUF <= 0)
            throw EREVuIBGEException(Fmt("UF %s não encontrada", uf));
        ObterCidades(codUF);
    } else {
        ObterUFs();
        for (const auto& e : std::vector<TREVuIBGEUF>(ListaUFs))
            ObterCidades(e.CodUF);
    }
    const std::string chave = m_ignorar ? IBGENormalizarNome(cidade) : std::string(cidade);
    std::vector<const TREVuIBGECidade*> achadas;
    for (const auto& c : ListaCidades) {
        if (codUF > 0 && c.CodUF != codUF)
            continue;
        const bool ok = exata ? c.MunicipioIdx == chave : c.MunicipioIdx.compare(0, chave.size(), chave) == 0;
        if (ok)
            achadas.push_back(&c);
    }
    std::stable_sort(achadas.begin(), achadas.end(),
                     [](const auto* a, const auto* b) { return a->MunicipioIdx < b->MunicipioIdx; });
    if (exata && achadas.size() > 1)
        achadas.resize(1);
    for (const auto* c : achadas)
        Cidades.push_back(*c);
    return static_cast<int>(Cidades.size());
}

void TREVuIBGE::CarregarCache()
{
    m_cacheLido = true;
    const std::string arquivo = CacheResolvido();
    if (arquivo.empty() || !FileExists(arquivo))
        return;
    if (CacheDiasValidade > 0) {
        namespace fs = std::filesystem;
        const auto idade = fs::file_time_type::clock::now() - fs::last_write_time(arquivo);
        if (std::chrono::duration_cast<std::chrono::hours>(idade).count() / 24 > CacheDiasValidade) {
            DeleteFile(arquivo);
            return;
        }
    }
    std::ifstream in(arquivo, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        if (!l.empty())
            linhas.push_back(Win1252ToUtf8(l));
    }
    if (linhas.empty())
        return;
    ListaUFs.clear();
    ListaCidades.clear();
    for (const auto& l : linhas) {
        try {
            if (l.find('|') == 2) {
                TREVuIBGEUF uf;
                uf.SetAsString(l);
                uf.CidadesCarregadas = true;
                ListaUFs.push_back(std::move(uf));
            } else {
                TREVuIBGECidade c;
                c.SetAsString(l);
                DefinirIdx(c);
                ListaCidades.push_back(std::move(c));
            }
        } catch (const EREVuIBGEException&) {
            // a damaged line is dropped; the rest of the cache still serves
        }
    }
}

std::vector<std::string> TREVuIBGE::LinhasCache()
{
    std::vector<const TREVuIBGECidade*> ordem;
    for (const auto& c : ListaCidades)
        ordem.push_back(&c);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const auto* a, const auto* b) { return a->CodMunicipio < b->CodMunicipio; });
    std::vector<std::string> out;
    int ultimo = -1;
    for (const auto* c : ordem) {
        if (c->CodUF != ultimo && c->CodUF > 0) {
            const int i = IndiceUF(c->CodUF);
            if (i >= 0)
                out.push_back(ListaUFs[i].AsString());
        }
        ultimo = c->CodUF;
        out.push_back(c->AsString());
    }
    return out;
}

void TREVuIBGE::SalvarCache()
{
    const std::string arquivo = CacheResolvido();
    if (arquivo.empty())
        return;
    if (ListaUFs.empty())
        throw EREVuIBGEException("Tabelas de UF não está na memória");
    if (ListaCidades.empty())
        throw EREVuIBGEException("Tabelas de Cidades não está na memória");
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    if (!out)
        throw EREVuIBGEException("Não foi possível gravar " + arquivo);
    for (const auto& l : LinhasCache())
        out << Utf8ToWin1252(l) << "\r\n";
}
