#include "fiscal/common/dfe/REVuJsonLeitor.h"

#include <cmath>
#include <cstdlib>

class TREVuJsonParser {
public:
    TREVuJsonParser(std::string_view s, int profundidade) : m_s(s), m_profundidadeMaxima(profundidade) {}

    TREVuJsonValor Documento()
    {
        TREVuJsonValor v = Valor(0);
        Espacos();
        if (m_i != m_s.size())
            Erro("conteúdo após o valor");
        return v;
    }

private:
    [[noreturn]] void Erro(const std::string& o_que) const
    {
        throw EREVuJsonException("JSON inválido na posição " + std::to_string(m_i) + ": " + o_que);
    }

    void Espacos()
    {
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\r' || m_s[m_i] == '\n'))
            ++m_i;
    }

    bool Consome(std::string_view palavra)
    {
        if (m_s.substr(m_i, palavra.size()) != palavra)
            return false;
        m_i += palavra.size();
        return true;
    }

    TREVuJsonValor Valor(int nivel)
    {
        if (nivel >= m_profundidadeMaxima)
            Erro("aninhamento acima do limite");
        Espacos();
        if (m_i >= m_s.size())
            Erro("fim inesperado");
        TREVuJsonValor v;
        const char c = m_s[m_i];
        if (c == '{') {
            v.m_tipo = TREVuJsonValor::TTipo::jtObjeto;
            ++m_i;
            Espacos();
            if (m_i < m_s.size() && m_s[m_i] == '}') {
                ++m_i;
                return v;
            }
            for (;;) {
                Espacos();
                if (m_i >= m_s.size() || m_s[m_i] != '"')
                    Erro("nome de membro esperado");
                std::string nome = Texto();
                Espacos();
                if (m_i >= m_s.size() || m_s[m_i] != ':')
                    Erro("':' esperado");
                ++m_i;
                v.m_membros.emplace_back(std::move(nome), Valor(nivel + 1));
                Espacos();
                if (m_i < m_s.size() && m_s[m_i] == ',') {
                    ++m_i;
                    continue;
                }
                if (m_i < m_s.size() && m_s[m_i] == '}') {
                    ++m_i;
                    return v;
                }
                Erro("',' ou '}' esperado");
            }
        }
        if (c == '[') {
            v.m_tipo = TREVuJsonValor::TTipo::jtArray;
            ++m_i;
            Espacos();
            if (m_i < m_s.size() && m_s[m_i] == ']') {
                ++m_i;
                return v;
            }
            for (;;) {
                v.m_itens.push_back(Valor(nivel + 1));
                Espacos();
                if (m_i < m_s.size() && m_s[m_i] == ',') {
                    ++m_i;
                    continue;
                }
                if (m_i < m_s.size() && m_s[m_i] == ']') {
                    ++m_i;
                    return v;
                }
                Erro("',' ou ']' esperado");
            }
        }
        if (c == '"') {
            v.m_tipo = TREVuJsonValor::TTipo::jtTexto;
            v.m_texto = Texto();
            return v;
        }
        if (Consome("true")) {
            v.m_tipo = TREVuJsonValor::TTipo::jtBoolean;
            v.m_texto = "true";
            return v;
        }
        if (Consome("false")) {
            v.m_tipo = TREVuJsonValor::TTipo::jtBoolean;
            v.m_texto = "false";
            return v;
        }
        if (Consome("null"))
            return v;
        if (c == '-' || (c >= '0' && c <= '9')) {
            v.m_tipo = TREVuJsonValor::TTipo::jtNumero;
            v.m_texto = Numero();
            return v;
        }
        Erro(std::string("caractere inesperado '") + c + "'");
    }

    std::string Numero()
    {
        const size_t inicio = m_i;
        auto digitos = [&] {
            const size_t antes = m_i;
            while (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9')
                ++m_i;
            if (m_i == antes)
                Erro("dígito esperado");
        };
        if (m_s[m_i] == '-')
            ++m_i;
        digitos();
        if (m_i < m_s.size() && m_s[m_i] == '.') {
            ++m_i;
            digitos();
        }
        if (m_i < m_s.size() && (m_s[m_i] == 'e' || m_s[m_i] == 'E')) {
            ++m_i;
            if (m_i < m_s.size() && (m_s[m_i] == '+' || m_s[m_i] == '-'))
                ++m_i;
            digitos();
        }
        return std::string(m_s.substr(inicio, m_i - inicio));
    }

    unsigned Hex4()
    {
        if (m_i + 4 > m_s.size())
            Erro("escape \\u incompleto");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = m_s[m_i++];
            v <<= 4;
            if (h >= '0' && h <= '9')
                v |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                v |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                v |= static_cast<unsigned>(h - 'A' + 10);
            else
                Erro("escape \\u inválido");
        }
        return v;
    }

    static void Utf8(std::string& out, unsigned cp)
    {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::string Texto()
    {
        ++m_i; // the opening quote
        std::string out;
        for (;;) {
            if (m_i >= m_s.size())
                Erro("texto sem fim");
            const char c = m_s[m_i++];
            if (c == '"')
                return out;
            if (static_cast<unsigned char>(c) < 0x20)
                Erro("caractere de controle em texto");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_i >= m_s.size())
                Erro("escape incompleto");
            const char e = m_s[m_i++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp = Hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (!Consome("\\u"))
                        Erro("par substituto incompleto");
                    const unsigned baixo = Hex4();
                    if (baixo < 0xDC00 || baixo > 0xDFFF)
                        Erro("par substituto inválido");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (baixo - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    Erro("par substituto inválido");
                }
                Utf8(out, cp);
                break;
            }
            default: Erro(std::string("escape inválido \\") + e);
            }
        }
    }

    std::string_view m_s;
    size_t m_i = 0;
    int m_profundidadeMaxima;
};

TREVuJsonValor TREVuJsonValor::Ler(std::string_view texto, int profundidadeMaxima, std::size_t tamanhoMaximo)
{
    if (texto.size() > tamanhoMaximo)
        throw EREVuJsonException("JSON maior que o limite de " + std::to_string(tamanhoMaximo) + " bytes");
    if (texto.substr(0, 3) == "\xEF\xBB\xBF")
        texto.remove_prefix(3);
    return TREVuJsonParser(texto, profundidadeMaxima).Documento();
}

std::string TREVuJsonValor::AsTexto() const
{
    return m_texto;
}

double TREVuJsonValor::AsNumero(double padrao) const
{
    if ((m_tipo != TTipo::jtNumero && m_tipo != TTipo::jtTexto) || m_texto.empty())
        return padrao;
    char* fim = nullptr;
    // strtod reads the point whatever the locale is only in the "C" locale; the program never
    // changes LC_NUMERIC, and a text that stops early falls back to the default.
    const double v = std::strtod(m_texto.c_str(), &fim);
    if (fim == m_texto.c_str() || *fim != '\0' || !std::isfinite(v))
        return padrao;
    return v;
}

long long TREVuJsonValor::AsInteiro(long long padrao) const
{
    const double v = AsNumero(std::nan(""));
    if (std::isnan(v) || v >= 9.2e18 || v <= -9.2e18)
        return padrao;
    return static_cast<long long>(v);
}

const TREVuJsonValor& TREVuJsonValor::operator[](std::string_view nome) const noexcept
{
    static const TREVuJsonValor nulo;
    for (const auto& [n, v] : m_membros)
        if (n == nome)
            return v;
    return nulo;
}
