#include "fiscal/common/dfe/dfeLeitor.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <iterator>

namespace {

constexpr auto npos = std::string::npos;

// Character references (decimal and hexadecimal) and the named entities of XML (and &nbsp;)
// become their characters; anything else stays as written.
std::string DecodificarEntidades(std::string_view s, bool somenteXml = false)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const auto fim = s.find(';', i);
        if (fim == std::string_view::npos || fim - i > 10) {
            out += s[i];
            continue;
        }
        const std::string_view nome = s.substr(i + 1, fim - i - 1);
        std::string troca;
        if (nome.size() > 1 && nome[0] == '#') {
            const bool hex = nome[1] == 'x' || nome[1] == 'X';
            if (somenteXml && !hex) {
                out += s[i];
                continue;
            }
            const std::string digitos(nome.substr(hex ? 2 : 1));
            char32_t cp = 0;
            bool valido = !digitos.empty();
            for (char c : digitos) {
                int d = -1;
                if (c >= '0' && c <= '9') d = c - '0';
                else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
                if (d < 0 || cp > 0x10FFFF) {
                    valido = false;
                    break;
                }
                cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(d);
            }
            if (valido && cp > 0 && cp <= 0x10FFFF) troca = CodePointToUtf8(cp);
        } else if (nome == "amp") troca = "&";
        else if (nome == "lt") troca = "<";
        else if (nome == "gt") troca = ">";
        else if (nome == "quot") troca = "\"";
        else if (nome == "apos") troca = "'";
        else if (nome == "nbsp" && !somenteXml) troca = "\xC2\xA0";
        if (troca.empty()) {
            out += s[i];
            continue;
        }
        out += troca;
        i = fim;
    }
    return out;
}

int Inteiro(std::string_view texto, int pos, int n)
{
    return StrToInt(Copy(texto, pos, n));
}

// Seconds that default to 0 when not numeric.
int Segundos(std::string_view texto, int pos)
{
    return StrToIntDef(Copy(texto, pos, 2), 0);
}

TDateTime DataHora(int y, int mo, int d, int h, int mi, int s)
{
    if (y == 0 && mo == 0 && d == 0) return TDateTime(EncodeTime(h, mi, s, 0).Value());
    return EncodeDateTime(y, mo, d, h, mi, s, 0);
}

} // namespace

bool TLeitor::CarregarArquivo(const std::string& caminho)
{
    TStringList linhas;
    linhas.LoadFromFile(caminho);
    std::string texto;
    for (int i = 0; i < linhas.Count(); ++i) {
        if (i > 0) texto += "\r\n";
        texto += linhas[i];
    }
    Arquivo = texto;
    return true;
}

bool TLeitor::CarregarArquivo(std::istream& stream)
{
    Arquivo.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return true;
}

std::string TLeitor::rExtrai(int nivel, std::string_view tagInicioIn, std::string_view tagFimIn, int item)
{
    m_nivel[0] = Arquivo;
    Grupo.clear();
    if (nivel < 1 || nivel > 10) return "";
    const std::string tagInicio = Trim(tagInicioIn);
    const std::string tagFim = Trim(tagFimIn).empty() ? tagInicio : Trim(tagFimIn);
    m_nivel[static_cast<std::size_t>(nivel)].clear();

    std::string texto = m_nivel[static_cast<std::size_t>(nivel - 1)];
    const std::string fecha = "</" + tagFim + ">";
    for (int i = 1; i < item; ++i) {
        const auto p = texto.find(fecha);
        texto = p == npos ? std::string() : texto.substr(p + fecha.size());
    }
    // The text up to the first closing tag (">" form, else ":" form).
    std::size_t fim = texto.find(fecha);
    std::size_t fimLen = fecha.size();
    if (fim == npos) {
        const std::string fecha2 = "</" + tagFim + ":";
        fim = texto.find(fecha2);
        if (fim != npos) {
            const auto gt = texto.find('>', fim);
            fimLen = gt == npos ? fecha2.size() : gt + 1 - fim;
        }
    }
    if (fim == npos) return "";
    const std::string pedaco = texto.substr(0, fim + fimLen);
    std::size_t inicio = pedaco.find("<" + tagInicio + ">");
    if (inicio == npos) inicio = pedaco.find("<" + tagInicio + " ");
    if (inicio == npos) inicio = pedaco.find("<" + tagInicio + ":");
    if (inicio == npos) return "";
    const std::string result = TrimRight(pedaco.substr(inicio));
    m_nivel[static_cast<std::size_t>(nivel)] = result;
    Grupo = result;
    return result;
}

Variant TLeitor::rCampo(TREVuTipoCampo tipo, std::string_view tagIn, std::string_view tagParada)
{
    using enum TREVuTipoCampo;
    const std::string tag = UpperCase(Trim(tagIn));
    const std::string g = UpperCase(Grupo);
    const std::string abre = "<" + tag + ">";
    const std::string fecha = "</" + tag + ">";
    const std::size_t inicio = g.find(abre);
    std::size_t marca;
    if (!Trim(tagParada).empty()) {
        marca = g.find("<" + UpperCase(Trim(tagParada)) + ">");
        if (marca == npos) marca = inicio;
    } else {
        marca = g.find(fecha);
    }

    std::string conteudo;
    if (!(marca != npos && inicio != npos && marca < inicio)) {
        std::size_t comeco = npos;
        if (inicio != npos) {
            comeco = inicio + abre.size();
        } else if (marca != npos) {
            // A tag with attributes: the content starts after the last ">" before the end mark.
            const auto gt = g.rfind('>', marca == 0 ? 0 : marca - 1);
            if (gt != npos && gt < marca) comeco = gt + 1;
        }
        if (comeco != npos) {
            const auto termino = g.find(fecha, comeco);
            if (termino != npos) conteudo = Trim(Grupo.substr(comeco, termino - comeco));
        }
    }

    switch (tipo) {
    case tcStr: return Variant(DecodificarEntidades(conteudo));
    case tcEsp: return Variant(conteudo);
    case tcInt:
    case tcInt64:
    case tcDe1: case tcDe2: case tcDe3: case tcDe4: case tcDe5: case tcDe6: case tcDe7: case tcDe8: case tcDe10:
        return LerCampoXml(conteudo, tipo, FloatIsIntString);
    case tcDat: case tcDatCFe: case tcDatVcto: case tcDatBol: case tcHor: case tcHorCFe: case tcDatHorCFe: case tcDatHor: {
        if (conteudo.empty()) return Variant(TDateTime());
        const std::string& c = conteudo;
        switch (tipo) {
        case tcDat: return Variant(EncodeDate(Inteiro(c, 1, 4), Inteiro(c, 6, 2), Inteiro(c, 9, 2)));
        case tcDatCFe: return Variant(EncodeDate(Inteiro(c, 1, 4), Inteiro(c, 5, 2), Inteiro(c, 7, 2)));
        case tcDatVcto: return Variant(EncodeDate(Inteiro(c, 7, 4), Inteiro(c, 4, 2), Inteiro(c, 1, 2)));
        case tcDatBol: return Variant(EncodeDate(Inteiro(c, 5, 4), Inteiro(c, 3, 2), Inteiro(c, 1, 2)));
        case tcHor: return Variant(EncodeTime(Inteiro(c, 1, 2), Inteiro(c, 4, 2), Inteiro(c, 7, 2), 0));
        case tcHorCFe: return Variant(EncodeTime(Inteiro(c, 1, 2), Inteiro(c, 3, 2), Inteiro(c, 5, 2), 0));
        case tcDatHorCFe:
            return Variant(DataHora(Inteiro(c, 1, 4), Inteiro(c, 5, 2), Inteiro(c, 7, 2), Inteiro(c, 9, 2),
                                    Inteiro(c, 11, 2), Segundos(c, 13)));
        default:
            if (c.find('/') != npos) {
                const std::string sep = Copy(c, 11, 1);
                const int p = (sep == "T" || sep == " ") ? 12 : 11;
                return Variant(DataHora(Inteiro(c, 7, 4), Inteiro(c, 4, 2), Inteiro(c, 1, 2), Inteiro(c, p, 2),
                                        Inteiro(c, p + 3, 2), Segundos(c, p + 6)));
            }
            return Variant(DataHora(Inteiro(c, 1, 4), Inteiro(c, 6, 2), Inteiro(c, 9, 2), Inteiro(c, 12, 2),
                                    Inteiro(c, 15, 2), Segundos(c, 18)));
        }
    }
    default:
        throw EREVuException("Tag <" + tag + "> com conteúdo inválido. " + conteudo);
    }
}

Variant TLeitor::rValor(TREVuTipoCampo tipo, std::string_view tag, std::string_view grupo)
{
    const std::string texto = rCampo(TREVuTipoCampo::tcEsp, tag).AsString();
    try {
        return LerValorEsquema(texto, tipo);
    } catch (const Exception& e) {
        throw EConvertError(MensagemElementoInvalido(grupo.empty() ? std::string(tag) : std::string(grupo) + "/" + std::string(tag),
                                                     e.Message()));
    }
}

TREVuDataHoraXml TLeitor::rCampoDataHora(std::string_view tag, std::string_view tagParada)
{
    return LerDataHoraXml(rCampo(TREVuTipoCampo::tcEsp, tag, tagParada).AsString());
}

std::string TLeitor::rCampoCNPJCPF(std::string_view tagParada)
{
    std::string r = rCampo(TREVuTipoCampo::tcStr, "CNPJ", tagParada).AsString();
    if (Trim(r).empty()) r = rCampo(TREVuTipoCampo::tcStr, "CPF", tagParada).AsString();
    return r;
}

std::string TLeitor::rAtributo(std::string_view atributoIn, std::string_view tagIn)
{
    const std::string nome = Trim(atributoIn);
    if (nome.empty()) return "";
    const std::string tag = Trim(tagIn);
    auto procura = [&](std::size_t de, std::string& achado) {
        if (!nome.empty() && nome.back() == '=') {
            achado = nome;
            return Grupo.find(nome, de);
        }
        achado = nome + "=";
        auto p = Grupo.find(achado, de);
        if (p == npos) {
            achado = nome + " ";
            p = Grupo.find(achado, de);
        }
        return p;
    };
    std::string achado;
    std::size_t p = procura(0, achado);
    const std::size_t posTag = tag.empty() ? npos : Grupo.find(tag);
    if (posTag != npos && (p == npos || posTag > p)) p = procura(posTag, achado);
    if (p == npos) return "";

    const std::string resto = Trim(Grupo.substr(p + achado.size()));
    const auto aspa = resto.find_first_of("\"'");
    if (aspa == npos) return "";
    const auto fim = resto.find(resto[aspa], aspa + 1);
    if (fim == npos) return "";
    const std::string valor = TrimLeft(resto.substr(aspa + 1, fim - aspa - 1));
    if (valor.find("<![CDATA[") != npos) return valor;
    return DecodificarEntidades(valor, true);
}

int TLeitor::PosLast(std::string_view subStr, std::string_view s)
{
    if (subStr.empty()) return 0;
    const auto p = s.rfind(subStr);
    return p == std::string_view::npos ? 0 : Length(s.substr(0, p)) + 1;
}

void TLeitor::GroupStore() { m_grupos.push_back(Grupo); }

void TLeitor::GroupRestore(bool removeLast)
{
    if (m_grupos.empty()) {
        Grupo = Arquivo;
        return;
    }
    Grupo = m_grupos.back();
    if (removeLast) m_grupos.pop_back();
}
