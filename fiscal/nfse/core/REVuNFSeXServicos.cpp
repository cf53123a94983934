#include "fiscal/nfse/core/REVuNFSeXServicos.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"

#include <utility>

// The IBGE municipality list, compiled into the fiscal base from the shared reference data
// (codigo_ibge,nome,latitude,longitude,capital,codigo_uf,...).
extern const std::pair<std::string_view, std::string_view> kMunicipiosIBGE[];
extern const int kMunicipiosIBGECount;

namespace nfse {

namespace {

// The addresses of section "PadraoNacional": key, host and path behind it.
enum class THost { Sefin, Adn, Portal };
struct TEndereco {
    const char* Servico;
    THost Host;
    const char* Caminho;
};
constexpr TEndereco kEnderecos[] = {
    {"Recepcionar", THost::Sefin, "/nfse"},
    {"ConsultarNFSeRps", THost::Sefin, "/dps"},
    {"ConsultarNFSePorChave", THost::Sefin, "/nfse"},
    {"EnviarEvento", THost::Sefin, "/nfse"},
    {"ConsultarEvento", THost::Sefin, "/nfse"},
    {"ConsultarParam", THost::Sefin, "/parametros_municipais"},
    {"ConsultarDFe", THost::Adn, "/contribuintes/DFe"},
    {"ObterDANFSE", THost::Adn, "/danfse"},
    {"LinkURL", THost::Portal, "/ConsultaPublica/?tpc=1&chave=%ChaveAcesso%"},
};

// The next field of a comma-separated line (the list quotes nothing).
std::string_view Campo(std::string_view& linha)
{
    const std::size_t virgula = linha.find(',');
    const std::string_view campo = linha.substr(0, virgula);
    linha = virgula == std::string_view::npos ? std::string_view() : linha.substr(virgula + 1);
    return campo;
}

void SecaoMunicipio(std::vector<std::string>& linhas, std::string_view linha)
{
    if (!linha.empty() && linha.back() == '\r')
        linha.remove_suffix(1);
    const std::string_view codigo = Campo(linha);
    if (codigo.size() != 7 || codigo.find_first_not_of("0123456789") != std::string_view::npos)
        return;  // the header line
    const std::string_view nome = Campo(linha);
    for (int i = 0; i < 3; ++i)
        Campo(linha);  // latitude, longitude, capital
    int uf = 0;
    for (char c : Campo(linha))
        uf = c >= '0' && c <= '9' ? uf * 10 + (c - '0') : uf;
    linhas.push_back("[" + std::string(codigo) + "]");
    linhas.push_back("Nome=" + std::string(nome));
    linhas.push_back("UF=" + CUFtoUF(uf));
    linhas.push_back("Provedor=");
}

}  // namespace

THostsPadraoNacional HostsPadraoNacional()
{
    return {"https://sefin.nfse.gov.br/SefinNacional",
            "https://sefin.producaorestrita.nfse.gov.br/SefinNacional",
            "https://adn.nfse.gov.br",
            "https://adn.producaorestrita.nfse.gov.br",
            "https://www.nfse.gov.br",
            "https://www.producaorestrita.nfse.gov.br"};
}

std::vector<std::string> SecaoPadraoNacional(const THostsPadraoNacional& hosts)
{
    std::vector<std::string> linhas{"[PadraoNacional]", "Versao=1.00"};
    for (const char* prefixo : {"Pro", "Hom"}) {
        const bool producao = prefixo[0] == 'P';
        for (const TEndereco& e : kEnderecos) {
            const std::string& host = e.Host == THost::Sefin ? (producao ? hosts.SefinProducao : hosts.SefinHomologacao)
                                      : e.Host == THost::Adn ? (producao ? hosts.AdnProducao : hosts.AdnHomologacao)
                                                             : (producao ? hosts.PortalProducao : hosts.PortalHomologacao);
            linhas.push_back(std::string(prefixo) + e.Servico + "=" + host + e.Caminho);
        }
    }
    return linhas;
}

std::vector<std::string> ParamsServicosNFSe(const THostsPadraoNacional& hosts)
{
    std::vector<std::string> linhas = SecaoPadraoNacional(hosts);
    linhas.reserve(linhas.size() + 4 * 5600);
    for (int f = 0; f < kMunicipiosIBGECount; ++f) {
        std::string_view texto = kMunicipiosIBGE[f].second;
        while (!texto.empty()) {
            const std::size_t fim = texto.find('\n');
            SecaoMunicipio(linhas, texto.substr(0, fim));
            texto = fim == std::string_view::npos ? std::string_view() : texto.substr(fim + 1);
        }
    }
    return linhas;
}

std::vector<std::string> ParamsServicosNFSePadrao() { return ParamsServicosNFSe(HostsPadraoNacional()); }

bool CarregarTabServicos(const std::string& arquivo, TMemIniFile& tabela)
{
    tabela.SetStrings("");
    if (arquivo.empty() || !FileExists(arquivo))
        return false;
    try {
        // The table is ANSI text: decoded as Windows-1252 whatever its bytes look like.
        tabela.SetStrings(Win1252ToUtf8(ReadFileBytes(arquivo)));
    } catch (const Exception&) {
        tabela.SetStrings("");
        return false;
    }
    return true;
}

std::string DescricaoTabServicos(const TMemIniFile& tabela, std::string_view codigo)
{
    return tabela.ReadString(codigo, "Descricao", "");
}

}  // namespace nfse
