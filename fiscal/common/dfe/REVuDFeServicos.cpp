#include "fiscal/common/dfe/REVuDFeServicos.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <fstream>
#include <map>

namespace {

constexpr const char* kNsNFe = "http://www.portalfiscal.inf.br/nfe/wsdl/";

struct TSecaoServicos {
    std::vector<std::pair<std::string, std::string>> Urls, Wsdl, Acoes;
    std::string Usar;
};

std::vector<std::string> Campos(const std::string& linha)
{
    std::vector<std::string> r;
    std::size_t ini = 0;
    for (;;) {
        const std::size_t p = linha.find(';', ini);
        r.push_back(Trim(linha.substr(ini, p == std::string::npos ? std::string::npos : p - ini)));
        if (p == std::string::npos)
            return r;
        ini = p + 1;
    }
}

// The data lines of a list (header left out; blank lines skipped; CR LF or LF).
std::vector<std::vector<std::string>> LerLista(const std::string& arquivo, std::size_t campos)
{
    std::ifstream in(arquivo, std::ios::binary);
    if (!in)
        throw EREVuDFeException("Arquivo de Parâmetro não encontrado: " + arquivo);
    std::vector<std::vector<std::string>> linhas;
    bool cabecalho = true;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        // Field texts become INI values: no line breaks or control characters may pass.
        for (char& c : l)
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
        if (Trim(l).empty())
            continue;
        if (cabecalho) {
            cabecalho = false;
            continue;
        }
        std::vector<std::string> c = Campos(l);
        if (c.size() != campos)
            throw EREVuDFeException("Linha inválida em " + arquivo + ": " + l);
        linhas.push_back(std::move(c));
    }
    return linhas;
}

std::string NomeModelo(const std::string& modelo, const std::string& arquivo, const std::string& linha)
{
    if (modelo == "55")
        return "NFe";
    if (modelo == "65")
        return "NFCe";
    throw EREVuDFeException("Linha inválida em " + arquivo + ": " + linha);
}

std::string LetraAmbiente(const std::string& ambiente, const std::string& arquivo, const std::string& linha)
{
    if (ambiente == "producao")
        return "P";
    if (ambiente == "homologacao")
        return "H";
    throw EREVuDFeException("Linha inválida em " + arquivo + ": " + linha);
}

std::string Juntar(const std::vector<std::string>& c)
{
    std::string r;
    for (const std::string& s : c)
        r += (r.empty() ? "" : ";") + s;
    return r;
}

}  // namespace

std::vector<std::string> ParamsServicosInternos(const std::string& pasta)
{
    const std::string base = IncludeTrailingPathDelimiter(ResolvePath(pasta));
    const std::string arqWs = base + kArquivoWebServicesNFe;
    const std::string arqAut = base + kArquivoAutorizadores;
    const auto servicos = LerLista(arqWs, 8);
    const auto autorizadores = LerLista(arqAut, 3);

    std::vector<std::string> ordem;
    std::map<std::string, TSecaoServicos> secoes;
    const auto secao = [&](const std::string& nome) -> TSecaoServicos& {
        auto it = secoes.find(nome);
        if (it == secoes.end()) {
            ordem.push_back(nome);
            it = secoes.emplace(nome, TSecaoServicos{}).first;
        }
        return it->second;
    };

    for (const auto& c : servicos) {
        const std::string nome = NomeModelo(c[0], arqWs, Juntar(c)) + "_" + c[1] + "_" + LetraAmbiente(c[2], arqWs, Juntar(c));
        TSecaoServicos& s = secao(nome);
        if (c[7].empty())
            continue;
        const std::string chave = c[3] + "_" + c[6];
        s.Urls.emplace_back(chave, c[7]);
        s.Wsdl.emplace_back(chave, kNsNFe + c[4]);
        s.Acoes.emplace_back(chave, std::string(kNsNFe) + c[4] + "/" + c[5]);
    }
    // A state served by another authoriser is sent there, in both environments.
    for (const auto& c : autorizadores) {
        if (c[1] == c[2])
            continue;
        const std::string modelo = NomeModelo(c[0], arqAut, Juntar(c));
        for (const char* amb : {"P", "H"})
            secao(modelo + "_" + c[1] + "_" + amb).Usar = modelo + "_" + c[2] + "_" + amb;
    }

    std::vector<std::string> linhas;
    for (const std::string& nome : ordem) {
        const TSecaoServicos& s = secoes[nome];
        linhas.push_back("[" + nome + "]");
        if (!s.Usar.empty())
            linhas.push_back("Usar=" + s.Usar);
        if (!s.Urls.empty()) {
            linhas.push_back("WSDL=" + nome + "_WSDL");
            linhas.push_back("SoapAction=" + nome + "_SoapAction");
        }
        for (const auto& [k, v] : s.Urls)
            linhas.push_back(k + "=" + v);
        linhas.push_back("");
        if (s.Urls.empty())
            continue;
        linhas.push_back("[" + nome + "_WSDL]");
        for (const auto& [k, v] : s.Wsdl)
            linhas.push_back(k + "=" + v);
        linhas.push_back("");
        linhas.push_back("[" + nome + "_SoapAction]");
        for (const auto& [k, v] : s.Acoes)
            linhas.push_back(k + "=" + v);
        linhas.push_back("");
    }
    return linhas;
}

// --- Built-in tables of other document kinds -------------------------------------------------------

namespace {
std::vector<std::pair<std::string, TRecursoServicos>>& Recursos()
{
    static std::vector<std::pair<std::string, TRecursoServicos>> recursos;
    return recursos;
}
}  // namespace

void RegistrarRecursoServicos(std::string_view nome, TRecursoServicos fonte)
{
    const std::string chave = UpperCase(nome);
    for (const auto& [n, f] : Recursos())
        if (n == chave)
            return;
    Recursos().emplace_back(chave, fonte);
}

bool LerRecursoServicos(std::string_view nome, std::vector<std::string>& linhas)
{
    const std::string chave = UpperCase(nome);
    for (const auto& [n, f] : Recursos())
        if (n == chave && f != nullptr) {
            linhas = f();
            return true;
        }
    return false;
}
