#pragma once
// The MDF-e's service-parameter table, "REVuMDFeServicos": every state is served by the national
// virtual authority (SVRS), so each of the 54 state sections ("MDFe_SP_P", "MDFe_SP_H" ...) holds only
// "Usar", naming "MDFe_SVRS_P" or "MDFe_SVRS_H", and those two hold the addresses of the services of
// layouts 1.00 and 3.00 (the synchronous reception of 3.00 only) and of the public portal's QR code
// and consultation. The two SVRS sections differ only in their hosts.
//
// The table is built into the program with the authority's published hosts; a parameter INI file
// (Arquivos.IniServicos, by default "REVuMDFeServicos.ini" beside the executable) of the same form
// takes its place, which is how other hosts are set (a test's local authority, a changed address).

#include <string>
#include <vector>

namespace mdfe {

// The name of the table, which the MDF-e settings give as WebServices.ResourceName.
inline constexpr const char* kRecursoServicosMDFe = "REVuMDFeServicos";

// The hosts of the table, each a scheme and host without a trailing "/" ("https://host:port").
struct THostsServicosMDFe {
    std::string Producao;           // services, production
    std::string Homologacao;        // services, homologation
    std::string PortalProducao;     // QR code and consultation, production
    std::string PortalHomologacao;  // QR code and consultation, homologation
};

// The authority's own hosts, as the built-in table carries them.
THostsServicosMDFe HostsServicosMDFe();

// The lines of the table's INI form with `hosts`: the 54 state sections in the order of the states'
// IBGE codes, production before homologation, then "MDFe_SVRS_P" and "MDFe_SVRS_H".
std::vector<std::string> ParamsServicosMDFe(const THostsServicosMDFe& hosts);

// The built-in table: ParamsServicosMDFe with the authority's own hosts.
std::vector<std::string> ParamsServicosMDFePadrao();

}  // namespace mdfe
