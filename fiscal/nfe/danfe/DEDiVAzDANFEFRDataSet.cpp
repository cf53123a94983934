// The typed in-memory tables of the report prints and the text helpers their fields use.

#include "fiscal/nfe/danfe/DEDiVAzDANFEFRDM.h"

#include "platform/rtl/SysUtils.h"

#include <cctype>

namespace {

// Decodes the UTF-8 character at `i` and moves past it (a stray byte counts as itself).
char32_t ProximoCaractere(std::string_view s, size_t& i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + static_cast<size_t>(n) > s.size()) n = 1;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(n);
    return c;
}

}  // namespace

std::string CortarTexto(std::string_view texto, int caracteres)
{
    size_t i = 0;
    for (int n = 0; n < caracteres && i < texto.size(); ++n) ProximoCaractere(texto, i);
    return std::string(texto.substr(0, i));
}

std::string FormatarNomeMunicipio(std::string_view texto)
{
    std::string r;
    for (size_t i = 0; i < texto.size();) {
        const char32_t c = ProximoCaractere(texto, i);
        if (c < 128) {
            const char a = static_cast<char>(c);
            if (a == ' ' || a == '\'' || a == '-' || (a >= '0' && a <= '9')) r += a;
            else if ((a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z')) r += static_cast<char>(std::toupper(a));
            continue;
        }
        char m = ' ';
        if (c == U'Ý' || c == U'ý' || c == U'ÿ') m = 'Y';
        else if ((c >= U'À' && c <= U'Å') || (c >= U'à' && c <= U'å')) m = 'A';
        else if (c == U'Ç' || c == U'ç') m = 'C';
        else if ((c >= U'È' && c <= U'Ë') || (c >= U'è' && c <= U'ë')) m = 'E';
        else if ((c >= U'Ì' && c <= U'Ï') || (c >= U'ì' && c <= U'ï')) m = 'I';
        else if (c == U'Ñ' || c == U'ñ') m = 'N';
        else if ((c >= U'Ò' && c <= U'Ö') || (c >= U'ò' && c <= U'ö')) m = 'O';
        else if ((c >= U'Ù' && c <= U'Ü') || (c >= U'ù' && c <= U'ü')) m = 'U';
        r += m;
    }
    return r;
}

// --- TDataSetDANFE --------------------------------------------------------------------------------

TDataSetDANFE::TDataSetDANFE(std::string userName, std::vector<TCampoDANFE> campos)
    : m_userName(std::move(userName)), m_campos(std::move(campos))
{
}

void TDataSetDANFE::Definir(std::vector<TCampoDANFE> campos)
{
    m_campos = std::move(campos);
    m_linhas.clear();
}

void TDataSetDANFE::Append() { m_linhas.emplace_back(m_campos.size()); }

void TDataSetDANFE::CancelarUltima()
{
    if (!m_linhas.empty()) m_linhas.pop_back();
}

int TDataSetDANFE::Indice(std::string_view nome) const
{
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (SameText(m_campos[i].Nome, nome)) return static_cast<int>(i);
    throw EDEDiVAzDANFEFR("Campo " + std::string(nome) + " não existe em " + m_userName);
}

void TDataSetDANFE::Set(std::string_view nome, Variant valor)
{
    const int i = Indice(nome);
    if (m_linhas.empty()) throw EDEDiVAzDANFEFR("Nenhum registro em " + m_userName);
    const TCampoDANFE& c = m_campos[static_cast<size_t>(i)];
    if (c.Tipo == TTipoCampoDANFE::String && !valor.IsNull()) valor = Variant(CortarTexto(valor.AsString(), c.Tamanho));
    m_linhas.back()[static_cast<size_t>(i)] = std::move(valor);
}

Variant TDataSetDANFE::Get(std::string_view nome, int linha) const
{
    const int i = Indice(nome);
    if (linha < 0 || linha >= RecordCount()) throw EDEDiVAzDANFEFR("Nenhum registro em " + m_userName);
    return m_linhas[static_cast<size_t>(linha)][static_cast<size_t>(i)];
}

report::TReportTable TDataSetDANFE::Tabela() const
{
    report::TReportTable t;
    t.Name = m_userName;
    for (const TCampoDANFE& c : m_campos) t.Fields.push_back(c.Nome);
    t.Rows = m_linhas;
    // The texts break lines at CR (alone or before LF); the engine breaks them at LF.
    for (auto& linha : t.Rows)
        for (Variant& v : linha)
            if (v.Type() == TVarType::String && v.AsString().find('\r') != std::string::npos)
                v = Variant(StringReplace(StringReplace(v.AsString(), "\r\n", "\n", rfReplaceAll), "\r", "\n", rfReplaceAll));
    return t;
}

