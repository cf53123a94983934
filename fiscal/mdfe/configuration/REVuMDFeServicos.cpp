#include "fiscal/mdfe/configuration/REVuMDFeServicos.h"

#include <array>
#include <string_view>
#include <utility>

namespace mdfe {

namespace {

// In the order of their IBGE codes.
constexpr std::array<std::string_view, 27> kUFs = {
    "RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI", "CE", "RN", "PB", "PE", "AL",
    "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "MS", "MT", "GO", "DF"};

// The paths of the services, behind the environment's services host.
constexpr std::pair<std::string_view, std::string_view> kServicos[] = {
    {"RecepcaoEvento_1.00", "/ws/mdferecepcaoevento/MDFeRecepcaoEvento.asmx"},
    {"RecepcaoEvento_3.00", "/ws/mdferecepcaoevento/MDFeRecepcaoEvento.asmx"},
    {"MDFeRecepcao_1.00", "/ws/mdferecepcao/MDFeRecepcao.asmx"},
    {"MDFeRecepcao_3.00", "/ws/mdferecepcao/MDFeRecepcao.asmx"},
    {"MDFeRetRecepcao_1.00", "/ws/mdferetrecepcao/MDFeRetRecepcao.asmx"},
    {"MDFeRetRecepcao_3.00", "/ws/mdferetrecepcao/MDFeRetRecepcao.asmx"},
    {"MDFeConsultaProtocolo_1.00", "/ws/mdfeconsulta/MDFeConsulta.asmx"},
    {"MDFeConsultaProtocolo_3.00", "/ws/mdfeconsulta/MDFeConsulta.asmx"},
    {"MDFeStatusServico_1.00", "/ws/mdfestatusservico/MDFeStatusServico.asmx"},
    {"MDFeStatusServico_3.00", "/ws/mdfestatusservico/MDFeStatusServico.asmx"},
    {"MDFeConsNaoEnc_1.00", "/ws/mdfeconsnaoenc/MDFeConsNaoEnc.asmx"},
    {"MDFeConsNaoEnc_3.00", "/ws/mdfeconsnaoenc/MDFeConsNaoEnc.asmx"},
    {"MDFeDistDFeInt_1.00", "/WS/MDFeDistribuicaoDFe/MDFeDistribuicaoDFe.asmx"},
    {"MDFeDistDFeInt_3.00", "/WS/MDFeDistribuicaoDFe/MDFeDistribuicaoDFe.asmx"},
    {"MDFeRecepcaoSinc_3.00", "/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx"},
};

// The paths behind the environment's portal host.
constexpr std::pair<std::string_view, std::string_view> kPortal[] = {
    {"URL-QRCode", "/mdfe/qrCode"},
    {"URL-ConsultaMDFe", "/MDFe/consulta"},
};

void SecaoSVRS(std::vector<std::string>& linhas, std::string_view ambiente, const std::string& servicos,
               const std::string& portal)
{
    linhas.push_back("[MDFe_SVRS_" + std::string(ambiente) + "]");
    for (const auto& [chave, caminho] : kServicos)
        linhas.push_back(std::string(chave) + "=" + servicos + std::string(caminho));
    for (const auto& [chave, caminho] : kPortal)
        linhas.push_back(std::string(chave) + "=" + portal + std::string(caminho));
}

}  // namespace

THostsServicosMDFe HostsServicosMDFe()
{
    return {"https://mdfe.svrs.rs.gov.br", "https://mdfe-homologacao.svrs.rs.gov.br",
            "https://dfe-portal.svrs.rs.gov.br", "https://dfe-portal.svrs.rs.gov.br"};
}

std::vector<std::string> ParamsServicosMDFe(const THostsServicosMDFe& hosts)
{
    std::vector<std::string> linhas;
    for (std::string_view uf : kUFs)
        for (std::string_view ambiente : {"P", "H"}) {
            linhas.push_back("[MDFe_" + std::string(uf) + "_" + std::string(ambiente) + "]");
            linhas.push_back("Usar=MDFe_SVRS_" + std::string(ambiente));
        }
    SecaoSVRS(linhas, "P", hosts.Producao, hosts.PortalProducao);
    SecaoSVRS(linhas, "H", hosts.Homologacao, hosts.PortalHomologacao);
    return linhas;
}

std::vector<std::string> ParamsServicosMDFePadrao() { return ParamsServicosMDFe(HostsServicosMDFe()); }

}  // namespace mdfe
