// The central bank's country and currency tables of the NFS-e conversions unit, read from the
// public data folder the settings name.

#include "fiscal/nfse/core/REVuNFSeXConversao.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <memory>
#include <mutex>
#include <optional>

namespace nfse {

namespace {

// A table file: the column names of its first line and the fields of every other line.
struct TArquivoTabela {
    std::vector<std::string> Colunas;
    std::vector<std::vector<std::string>> Linhas;

    // The index of column `nome`, or -1.
    int Coluna(std::string_view nome) const
    {
        for (std::size_t i = 0; i < Colunas.size(); ++i)
            if (Colunas[i] == nome) return static_cast<int>(i);
        return -1;
    }
};

TArquivoTabela LerArquivo(const std::string& arquivo)
{
    TArquivoTabela t;
    if (!FileExists(arquivo)) return t;
    TStringList linhas;
    try {
        linhas.SetText(ReadTextFile(arquivo));
    } catch (const Exception&) {
        return t;
    }
    for (const std::string& linha : linhas) {
        if (Trim(linha).empty()) continue;
        std::vector<std::string> campos = SplitString(linha, ';');
        for (std::string& c : campos) c = Trim(c);
        if (t.Colunas.empty()) t.Colunas = std::move(campos);
        else t.Linhas.push_back(std::move(campos));
    }
    return t;
}

// The columns of `nomes` in `t`, none when one is missing.
template <std::size_t N>
std::optional<std::array<int, N>> Colunas(const TArquivoTabela& t, const std::array<std::string_view, N>& nomes)
{
    std::array<int, N> indices{};
    for (std::size_t i = 0; i < N; ++i) {
        indices[i] = t.Coluna(nomes[i]);
        if (indices[i] < 0) return std::nullopt;
    }
    return indices;
}

// Field `coluna` of `linha` ("" for a short line).
const std::string& Campo(const std::vector<std::string>& linha, int coluna)
{
    static const std::string vazio;
    return coluna < static_cast<int>(linha.size()) ? linha[static_cast<std::size_t>(coluna)] : vazio;
}

// Field `coluna` as a whole number; none when it is not one.
std::optional<int> Numero(const std::vector<std::string>& linha, int coluna)
{
    int n = 0;
    if (!TryStrToInt(Campo(linha, coluna), n)) return std::nullopt;
    return n;
}

std::vector<TPaisBACEN> LerPaises(const std::string& arquivo)
{
    std::vector<TPaisBACEN> paises;
    const TArquivoTabela t = LerArquivo(arquivo);
    const auto c = Colunas<3>(t, {"codigo_bacen", "iso_alpha2", "nome"});
    if (!c) return paises;
    for (const auto& linha : t.Linhas) {
        const auto codigo = Numero(linha, (*c)[0]);
        if (!codigo) continue;
        // The documents name a country in capitals without accents ("BRASIL", "CURACAO").
        paises.push_back({*codigo, Campo(linha, (*c)[1]), AnsiUpperCase(RemoveAccents(Campo(linha, (*c)[2])))});
    }
    return paises;
}

std::vector<TCodigoPais> LerCodigosPaises(const std::string& arquivo)
{
    std::vector<TCodigoPais> codigos;
    const TArquivoTabela t = LerArquivo(arquivo);
    const auto c = Colunas<3>(t, {"iso_alpha2", "iso_numerico", "codigo_bacen"});
    if (!c) return codigos;
    for (const auto& linha : t.Linhas) {
        const auto iso = Numero(linha, (*c)[1]);
        const auto bacen = Numero(linha, (*c)[2]);
        if (iso && bacen) codigos.push_back({Campo(linha, (*c)[0]), *iso, *bacen});
    }
    return codigos;
}

std::vector<TMoedaBACEN> LerMoedas(const std::string& arquivo)
{
    std::vector<TMoedaBACEN> moedas;
    const TArquivoTabela t = LerArquivo(arquivo);
    const auto c = Colunas<6>(t, {"codigo_bacen", "simbolo", "pais_bacen", "iso_numerico", "iso_alpha", "pais_iso"});
    if (!c) return moedas;
    for (const auto& linha : t.Linhas) {
        const auto codigo = Numero(linha, (*c)[0]);
        const auto iso = Numero(linha, (*c)[3]);
        if (!codigo || !iso) continue;
        moedas.push_back({*codigo, Campo(linha, (*c)[1]), Campo(linha, (*c)[2]), *iso, Campo(linha, (*c)[4]),
                          Campo(linha, (*c)[5])});
    }
    return moedas;
}

// The first row of `linhas` that `igual` accepts, or null.
template <class L, class F>
const L* Primeira(const std::vector<L>& linhas, F igual)
{
    for (const L& l : linhas)
        if (igual(l)) return &l;
    return nullptr;
}

} // namespace

TTabelasReferencia LerTabelasReferencia(const std::string& pasta)
{
    const std::string raiz = IncludeTrailingPathDelimiter(pasta);
    TTabelasReferencia t;
    t.Paises = LerPaises(raiz + kArquivoPaises);
    t.CodigosPaises = LerCodigosPaises(raiz + kArquivoCodigosPaises);
    t.Moedas = LerMoedas(raiz + kArquivoMoedas);
    return t;
}

std::string PastaTabelasReferencia(const TMemIniFile* ini)
{
    if (!ini) return QUELVAR_BACEN_DIR;
    return ini->ReadString("DADOS_PUBLICOS", "BACEN", QUELVAR_BACEN_DIR);
}

std::string CodigoPaisToSiglaPais(const TTabelasReferencia& t, int codigo)
{
    const TPaisBACEN* p = Primeira(t.Paises, [codigo](const TPaisBACEN& l) { return l.Codigo == codigo; });
    return p ? p->Sigla : std::string();
}

std::string CodigoPaisToNomePais(const TTabelasReferencia& t, int codigo)
{
    const TPaisBACEN* p = Primeira(t.Paises, [codigo](const TPaisBACEN& l) { return l.Codigo == codigo; });
    return p ? p->Nome : std::string();
}

int SiglaPaisToCodigoPais(const TTabelasReferencia& t, std::string_view sigla)
{
    const TCodigoPais* p = Primeira(t.CodigosPaises, [sigla](const TCodigoPais& l) { return l.Sigla == sigla; });
    return p ? p->CodigoBACEN : 0;
}

int CodigoPaisToCodigoISO(const TTabelasReferencia& t, int codigo)
{
    const TCodigoPais* p = Primeira(t.CodigosPaises, [codigo](const TCodigoPais& l) { return l.CodigoBACEN == codigo; });
    return p ? p->CodigoISO : 0;
}

int CodigoISOToCodigoPais(const TTabelasReferencia& t, int codigoISO)
{
    const TCodigoPais* p =
        Primeira(t.CodigosPaises, [codigoISO](const TCodigoPais& l) { return l.CodigoISO == codigoISO; });
    return p ? p->CodigoBACEN : 0;
}

int CodigoMoedaToCodigoISO(const TTabelasReferencia& t, int codigo)
{
    const TMoedaBACEN* m = Primeira(t.Moedas, [codigo](const TMoedaBACEN& l) { return l.Codigo == codigo; });
    return m ? m->CodigoISO : 0;
}

std::function<std::string(const std::string& codigo)> NomePaisDaTabela(const std::string& pasta)
{
    // Read at the first foreign code, once for every copy of the function.
    struct TPaises {
        std::string Arquivo;
        std::once_flag Lido;
        TTabelasReferencia Tabelas;
    };
    auto paises = std::make_shared<TPaises>();
    paises->Arquivo = IncludeTrailingPathDelimiter(pasta) + kArquivoPaises;
    return [paises](const std::string& codigo) {
        if (codigo.size() != 4 || OnlyNumber(codigo) != codigo) return std::string();
        std::call_once(paises->Lido, [&p = *paises] { p.Tabelas.Paises = LerPaises(p.Arquivo); });
        return CodigoPaisToNomePais(paises->Tabelas, StrToInt(codigo));
    };
}

} // namespace nfse
