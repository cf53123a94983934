// The provider list and the helpers of the NFS-e conversions unit: the element cut from raw XML,
// the long name of a note and the outside service list.

#include "fiscal/nfse/core/REVuNFSeXConversao.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace nfse {

namespace {

#define NFSE_IDENTIFICADOR_PROVEDOR(nome) "pro" #nome,
constexpr std::array<std::string_view, 143> kIdentificadoresProvedores{
    REVU_NFSE_PROVEDORES(NFSE_IDENTIFICADOR_PROVEDOR)};
#undef NFSE_IDENTIFICADOR_PROVEDOR
static_assert(kIdentificadoresProvedores.size() == static_cast<std::size_t>(TnfseProvedor::proXTRTecnologia) + 1);

char MinusculaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IgualSemCaixaAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (MinusculaAscii(a[i]) != MinusculaAscii(b[i])) return false;
    return true;
}

bool Branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first `marca` of `texto` from `de` on that ends a tag's name: the character after it is a
// blank, ">" or (when `barra`) "/". npos when there is none.
std::size_t AchaNome(std::string_view texto, std::string_view marca, std::size_t de, bool barra)
{
    for (std::size_t p = texto.find(marca, de); p != std::string_view::npos; p = texto.find(marca, p + 1)) {
        const std::size_t depois = p + marca.size();
        if (depois >= texto.size()) return std::string_view::npos;
        const char c = texto[depois];
        if (c == '>' || Branco(c) || (barra && c == '/')) return p;
    }
    return std::string_view::npos;
}

// Where element `nome` lies in `texto`: its content, or with `comTags` the element from "<" to the
// ">" of its closing tag, as (start, length). None when the opening, its ">" or the closing tag is
// missing.
std::optional<std::pair<std::size_t, std::size_t>> Elemento(std::string_view texto, std::string_view nome,
                                                            bool comTags)
{
    const std::size_t inicio = AchaNome(texto, "<" + std::string(nome), 0, true);
    if (inicio == std::string_view::npos) return std::nullopt;
    const std::size_t fimAbertura = texto.find('>', inicio);
    if (fimAbertura == std::string_view::npos) return std::nullopt;
    const std::size_t fechamento = AchaNome(texto, "</" + std::string(nome), fimAbertura + 1, false);
    if (fechamento == std::string_view::npos) return std::nullopt;
    if (!comTags) return std::make_pair(fimAbertura + 1, fechamento - fimAbertura - 1);
    return std::make_pair(inicio, texto.find('>', fechamento) - inicio + 1);
}

} // namespace

TnfseProvedor StrToProvedor(std::string_view nome)
{
    const std::string identificador = "pro" + std::string(nome);
    for (std::size_t i = 0; i < kIdentificadoresProvedores.size(); ++i)
        if (IgualSemCaixaAscii(kIdentificadoresProvedores[i], identificador)) return static_cast<TnfseProvedor>(i);
    return TnfseProvedor::proNenhum;
}

std::string ExtrairTagXml(std::string_view xml, std::string_view tag, bool comTags, bool tentarPrefixo)
{
    if (const auto achado = Elemento(xml, tag, comTags)) return std::string(xml.substr(achado->first, achado->second));
    if (!tentarPrefixo) return {};
    // The prefix is what stands between the nearest "<" (or the start) and the first ":" + tag.
    const std::size_t doisPontos = AchaNome(xml, ":" + std::string(tag), 0, true);
    if (doisPontos == std::string_view::npos || doisPontos == 0) return {};
    const std::size_t abre = xml.rfind('<', doisPontos - 1);
    const std::size_t inicioPrefixo = abre == std::string_view::npos ? 0 : abre + 1;
    const std::string nome = std::string(xml.substr(inicioPrefixo, doisPontos - inicioPrefixo + 1)) + std::string(tag);
    // This search ignores letter case: ASCII letters lowered on both sides keep every position.
    const auto achado = Elemento(LowerCase(xml), LowerCase(nome), comTags);
    return achado ? std::string(xml.substr(achado->first, achado->second)) : std::string();
}

std::string GerarNomeLongoNFSe(int uf, TDateTime emissao, std::string_view cnpj, int64_t numero, int modelo)
{
    return PadLeft(Trim(IntToStr(uf)), 2, '0') + FormatDateTime("yymm", emissao) + std::string(cnpj) +
           PadLeft(Trim(IntToStr(modelo)), 2, '0') + PadLeft(Trim(IntToStr(numero)), 15, '0');
}

std::string ObterDescricaoServicoExt(std::string_view codigo)
{
    if (codigo.empty()) return {};
    const std::string arquivo = IncludeTrailingPathDelimiter(ExecutableDir()) + "TabServicos.txt";
    if (!FileExists(arquivo)) return {};
    TStringList linhas;
    try {
        // The list is kept in the Windows code page whatever the machine's own.
        linhas.SetText(Win1252ToUtf8(ReadFileBytes(arquivo)));
    } catch (const Exception&) {
        return {};
    }
    for (const std::string& linha : linhas) {
        const std::size_t p = linha.find(codigo);
        if (p == std::string::npos) continue;
        std::string resto = linha;
        resto.erase(p, codigo.size());
        resto = Trim(resto);
        if (!resto.empty()) return resto;
    }
    return {};
}

} // namespace nfse
