#include "fiscal/common/dfe/dfeGerador.h"

#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/validators/REVuValidador.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

constexpr std::string_view kVazio = "Nenhum valor informado";
constexpr std::string_view kInvalido = "Conteúdo inválido";

// True when `tag` starts with one of the "|item|" entries of `lista`.
bool ComecaComItem(std::string_view tag, std::string_view lista)
{
    std::size_t i = lista.find('|');
    while (i != std::string_view::npos) {
        const std::size_t fim = lista.find('|', i + 1);
        if (fim == std::string_view::npos) break;
        const std::string_view item = lista.substr(i + 1, fim - i - 1);
        if (!item.empty() && tag.substr(0, item.size()) == item) return true;
        i = fim;
    }
    return false;
}

std::string Digitos(std::string_view s) { return OnlyNumber(Trim(s)); }

std::string LetrasEDigitos(std::string_view s)
{
    std::string out;
    for (char c : Trim(s))
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += c;
    return out;
}

std::string TextoDoValor(const Variant& v)
{
    try {
        return v.AsString(TFormatSettings::Invariant());
    } catch (const Exception&) {
        return "";
    }
}

// The name of a group tag: the text before its attributes.
std::string NomeDoGrupo(std::string_view tag)
{
    std::string nome(tag.substr(0, tag.find_first_of(" \t/")));
    return nome;
}

std::vector<std::string> Linhas(const std::string& texto)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < texto.size()) {
        std::size_t fim = texto.find('\r', i);
        if (fim == std::string::npos) fim = texto.size();
        out.push_back(texto.substr(i, fim - i));
        i = fim + 1;
    }
    return out;
}

std::string JuntarLinhas(const std::vector<std::string>& linhas)
{
    std::string out;
    for (const auto& l : linhas) out += l + "\r";
    return out;
}

} // namespace

std::string TGerador::Indentacao(int nivel) const
{
    return std::string(static_cast<std::size_t>(std::max(0, nivel) * std::max(0, Opcoes.TamanhoIdentacao)), ' ');
}

void TGerador::Escrever(std::string_view texto, int nivel)
{
    if (Opcoes.IdentarXML) ArquivoFormatoXML += Indentacao(nivel) + std::string(texto) + "\r\n";
    else ArquivoFormatoXML += texto;
}

void TGerador::Clear()
{
    ArquivoFormatoXML.clear();
    ArquivoFormatoTXT.clear();
    ListaDeAlertas.Clear();
    FTagNivel.clear();
    IDNivel.clear();
    Opcoes.FNivelIdentacao = 0;
}

void TGerador::wGrupo(std::string_view tagIn, std::string_view id, bool identar)
{
    const bool fechando = !tagIn.empty() && tagIn[0] == '/';
    const std::string tag = fechando ? "/" + Prefixo + std::string(tagIn.substr(1)) : Prefixo + std::string(tagIn);
    const bool autoFechado = !fechando && !tag.empty() && tag.back() == '/';

    gtNivel(id);
    // An attribute of the group goes to its TXT placeholder.
    const auto igual = tag.find('=');
    if (igual != std::string::npos && (Copy(tag, static_cast<int>(igual) + 2, 1) == "\"" || Copy(tag, static_cast<int>(igual) + 2, 2) == " \"")) {
        const auto q1 = tag.find('"');
        const auto q2 = tag.find('"', q1 + 1);
        const auto blank = tag.find(' ');
        if (q2 != std::string::npos && blank != std::string::npos && blank < igual)
            gtCampo(Trim(tag.substr(blank + 1, igual - blank - 1)), tag.substr(q1 + 1, q2 - q1 - 1));
    }

    // The group path holds the names of the open groups; a self-closed tag opens none.
    if (!ComecaComItem(tag, FIgnorarTagNivel) && !autoFechado) {
        const std::string nome = NomeDoGrupo(fechando ? std::string_view(tag).substr(1) : std::string_view(tag));
        if (!fechando) {
            FTagNivel += "<" + nome + ">";
        } else if (nome.compare(0, 3, "det") == 0) {
            const auto det = FTagNivel.find("<det");
            FTagNivel = det == std::string::npos ? std::string() : FTagNivel.substr(0, det);
        } else {
            const std::string marca = "<" + nome + ">";
            const auto p = FTagNivel.rfind(marca);
            if (p != std::string::npos) FTagNivel.erase(p, marca.size());
        }
    }

    int& nivel = Opcoes.FNivelIdentacao;
    if (fechando && identar && nivel > 0) --nivel;
    const int escrita = ComecaComItem(tag, FIgnorarTagIdentacao) ? nivel - 1 : nivel;
    Escrever("<" + tag + ">", escrita);
    if (!fechando && !autoFechado && identar) ++nivel;
}

void TGerador::wAlerta(std::string_view id, std::string_view tag, std::string_view descricao, std::string_view alerta)
{
    if (Trim(alerta).empty()) return;
    std::string linha = Opcoes.FormatoAlerta;
    linha = StringReplace(linha, "%TAGNIVEL%", FTagNivel, rfReplaceAll);
    linha = StringReplace(linha, "%TAG%", tag, rfReplaceAll);
    linha = StringReplace(linha, "%ID%", id, rfReplaceAll);
    linha = StringReplace(linha, "%MSG%", alerta, rfReplaceAll);
    linha = StringReplace(linha, "%DESCRICAO%", Trim(descricao), rfReplaceAll);
    ListaDeAlertas.Add(linha);
}

void TGerador::wCampo(TREVuTipoCampo tipo, std::string_view idIn, std::string_view tagIn, int min, int max,
                      int ocorrencias, const Variant& valor, std::string_view descricao, bool parseTextoXML,
                      std::string_view atributoIn)
{
    if (ocorrencias < 0) return;
    const std::string id = Trim(idIn);
    const std::string atributo = Trim(atributoIn);
    const std::string tag = Prefixo + Trim(tagIn);

    const int casas = CasasDecimais(tipo);
    if (casas > 0 && !Opcoes.SuprimirDecimais) {
        ++min;
        ++max;
    }
    const TREVuCampoXml campo =
        FormatarCampoXml(tipo, valor, min, ocorrencias, Opcoes.DecimalChar, Opcoes.SuprimirDecimais);
    if (tipo == TREVuTipoCampo::tcEsp && campo.ConteudoInvalido) wAlerta(id, tag, descricao, kInvalido);
    if (casas > 0) {
        // Places of the value beyond those the field allows.
        const std::string texto = TextoDoValor(valor);
        const auto ponto = texto.find_first_of(".,");
        if (ponto != std::string::npos && texto.size() > ponto + 1 + static_cast<std::size_t>(casas)) {
            int64_t resto = 0;
            if (TryStrToInt64(texto.substr(ponto + 1 + static_cast<std::size_t>(casas), 10), resto) && resto > 0)
                wAlerta(id, tag, descricao, "Numero máximo de casas decimais permitidas " + std::to_string(casas));
        }
    }

    const int tamanho = Length(campo.Texto);
    std::string alerta;
    if (ocorrencias == 1 && campo.Vazio && min > 0) alerta = kVazio;
    if (tamanho < min && alerta.empty() && tamanho > 0) alerta = "Tamanho menor que o mínimo permitido";
    if (tamanho > max) alerta = "Tamanho maior que o máximo permitido";
    if (!alerta.empty() && alerta.find(kVazio) == std::string::npos && !campo.Vazio)
        alerta += " [" + TextoDoValor(valor) + "]";
    wAlerta(id, tag, descricao, alerta);

    if (Opcoes.SomenteValidar) return;
    gtCampo(tag, campo.Vazio ? std::string() : campo.Texto);
    const std::string attr = atributo.empty() ? std::string() : " " + atributo;
    const int nivel = Opcoes.FNivelIdentacao;
    if (ocorrencias == 1 && campo.Vazio) {
        const std::string a = Opcoes.IdentarXML ? std::string() : attr;
        Escrever(Opcoes.TagVaziaNoFormatoResumido ? "<" + tag + a + "/>" : "<" + tag + a + "></" + tag + ">", nivel);
    } else if (ocorrencias == 1 || !campo.Vazio) {
        const std::string texto = parseTextoXML ? FiltrarValorXmlGerador(Opcoes.RetirarEspacos, campo.Texto,
                                                                         Opcoes.RetirarAcentos, true, Opcoes.QuebraLinha)
                                                : campo.Texto;
        Escrever("<" + tag + attr + ">" + texto + "</" + tag + ">", nivel);
    }
}

void TGerador::wCampoCNPJCPF(std::string_view id1, std::string_view id2, std::string_view cnpjCpf, bool obrigatorio,
                             bool preencheZeros)
{
    std::string doc = LetrasEDigitos(cnpjCpf);
    const int ocorrencias = obrigatorio ? 1 : 0;
    if (!doc.empty() && doc.size() <= 11) {
        if (preencheZeros && doc.size() != 11) doc = PadLeft(doc, 11, '0');
        wCampo(TREVuTipoCampo::tcStr, id2, "CPF", 0, 11, ocorrencias, doc);
        if (!ValidarCPF(doc).empty()) wAlerta(id2, "CPF", "CPF", kInvalido);
    } else {
        if (preencheZeros && (obrigatorio || !doc.empty()) && doc.size() != 14) doc = PadLeft(doc, 14, '0');
        wCampo(TREVuTipoCampo::tcStr, id1, "CNPJ", 0, 14, ocorrencias, doc);
        if (!doc.empty() && !ValidarCNPJ(doc).empty()) wAlerta(id1, "CNPJ", "CNPJ", kInvalido);
    }
    if (!doc.empty() && doc.size() != 11 && doc.size() != 14)
        wAlerta(std::string(id1) + "-" + std::string(id2), "CNPJ-CPF", "CNPJ/CPF", kInvalido);
}

void TGerador::wCampoCNPJ(std::string_view id, std::string_view cnpj, int cPais, bool obrigatorio)
{
    if (cPais != 1058) {
        wCampo(TREVuTipoCampo::tcStr, id, "CNPJ", 0, 0, 1, "");
        return;
    }
    const std::string doc = Digitos(cnpj);
    wCampo(TREVuTipoCampo::tcEsp, id, "CNPJ", 14, 14, obrigatorio ? 1 : 0, doc, "CNPJ(MF)");
    if (!ValidarCNPJ(doc).empty()) wAlerta(id, "CNPJ", "CNPJ(MF)", kInvalido);
}

void TGerador::wCampoCPF(std::string_view id, std::string_view cpf, int cPais, bool obrigatorio)
{
    if (cPais != 1058) {
        wCampo(TREVuTipoCampo::tcStr, id, "CPF", 0, 0, 1, "");
        return;
    }
    const std::string doc = Digitos(cpf);
    wCampo(TREVuTipoCampo::tcEsp, id, "CPF", 11, 11, obrigatorio ? 1 : 0, doc, "CPF");
    if (!ValidarCPF(doc).empty()) wAlerta(id, "CPF", "CPF", kInvalido);
}

void TGerador::wTexto(std::string_view texto) { ArquivoFormatoXML += texto; }

void TGerador::gtNivel(std::string_view id)
{
    IDNivel = UpperCase(id);
    if (IDNivel.empty()) return;
    const std::string marca = "<" + IDNivel + ">";
    for (const auto& linha : LayoutArquivoTXT)
        if (UpperCase(linha).find(marca) != std::string::npos) ArquivoFormatoTXT += linha + "\r";
}

void TGerador::gtCampo(std::string_view tag, std::string_view conteudo)
{
    if (ArquivoFormatoTXT.empty()) return;
    const std::string marca = "<" + IDNivel + ">";
    const std::string lugar = "|" + UpperCase(Trim(tag)) + "¨";
    std::vector<std::string> linhas = Linhas(ArquivoFormatoTXT);
    for (auto& linha : linhas) {
        const std::string up = UpperCase(linha);
        if (up.find(marca) == std::string::npos) continue;
        const auto p = up.find(lugar);
        if (p != std::string::npos) linha.replace(p, lugar.size(), "|" + std::string(conteudo));
    }
    ArquivoFormatoTXT = JuntarLinhas(linhas);
}

void TGerador::gtAjustarRegistros(std::string_view id)
{
    if (ArquivoFormatoTXT.empty()) return;
    // The placeholders of the layout: a bar, a name and "¨".
    std::vector<std::string> lugares;
    for (const auto& linha : LayoutArquivoTXT) {
        std::size_t i = 0;
        while ((i = linha.find('|', i)) != std::string::npos) {
            const auto fim = linha.find("¨", i + 1);
            const auto prox = linha.find('|', i + 1);
            if (fim != std::string::npos && (prox == std::string::npos || fim < prox))
                lugares.push_back(linha.substr(i, fim + std::string_view("¨").size() - i));
            i = i + 1;
        }
    }
    std::vector<std::string> saida;
    for (std::string linha : Linhas(ArquivoFormatoTXT)) {
        if (linha.find("¨") != std::string::npos && LayoutArquivoTXT.IndexOf(linha) >= 0) continue;
        const auto idPos = linha.find("^ID^");
        if (idPos != std::string::npos && idPos > 0) linha.replace(idPos, 4, id);
        for (const auto& l : lugares) linha = StringReplace(linha, l, "|", rfReplaceAll);
        const auto gt = linha.find('>');
        if (gt != std::string::npos) linha = Trim(linha.substr(gt + 1));
        const std::string nome = linha.substr(0, linha.find('|'));
        if (nome.size() > 2 && nome != "NOTA FISCAL" && !(nome.back() >= '0' && nome.back() <= '9')) {
            const auto pos = nome.size() - 1;
            if (linha[pos] >= 'A' && linha[pos] <= 'Z') linha[pos] = static_cast<char>(linha[pos] - 'A' + 'a');
        }
        saida.push_back(linha);
    }
    ArquivoFormatoTXT = JuntarLinhas(saida);
}

bool TGerador::SalvarArquivo(const std::string& caminho, TdfeFormatoGravacao formato) const
{
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    if (!f) throw EFCreateError("Não foi possível criar o arquivo " + caminho);
    f << (formato == TdfeFormatoGravacao::fgXML ? ArquivoFormatoXML : ArquivoFormatoTXT) << "\r\n";
    if (!f) throw EFCreateError("Não foi possível gravar o arquivo " + caminho);
    return true;
}

bool GerarSignatureGerador(const TSignature& signature, TGerador& g)
{
    constexpr std::string_view w3 = "http://www.w3.org/";
    const std::string c14n = "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"";
    g.Clear();
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    g.FIgnorarTagIdentacao = "|Reference URI|SignatureMethod|Transform Algorithm=\"" + std::string(w3) +
                             "|/Transforms|/Reference|";
    g.wGrupo("Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"", "XS01");
    g.wGrupo("SignedInfo", "XS02");
    g.wGrupo("CanonicalizationMethod " + c14n + "/", "XS03");
    g.wGrupo("SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/", "XS05");
    g.wGrupo("Reference URI=\"" + signature.URI + "\"", "XS07");
    g.wGrupo("Transforms", "XS10");
    g.wGrupo("Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/", "SX12");
    g.wGrupo("Transform " + c14n + "/", "SX12");
    g.wGrupo("/Transforms");
    g.wGrupo("DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/", "XS15");
    g.wCampo(TREVuTipoCampo::tcStr, "XS17", "DigestValue", 0, 999, 1, signature.DigestValue, "Digest Value", false);
    g.wGrupo("/Reference");
    g.wGrupo("/SignedInfo");
    g.wCampo(TREVuTipoCampo::tcStr, "XS18", "SignatureValue", 0, 999, 1, signature.SignatureValue, "Signature Value",
             false);
    g.wGrupo("KeyInfo", "XS19");
    g.wGrupo("X509Data", "XS20");
    g.wCampo(TREVuTipoCampo::tcStr, "XS21", "X509Certificate", 0, 999, 1, signature.X509Certificate,
             "X509 Certificate", false);
    g.wGrupo("/X509Data");
    g.wGrupo("/KeyInfo");
    g.wGrupo("/Signature");
    return g.ListaDeAlertas.Count() == 0;
}
