#pragma once
// The NFS-e services table "REVuNFSeXServicos" built into the program, and the service-list table
// "TabServicos".
//
// The services table is INI text: provider sections named by the provider without "pro" (keys
// "Versao", "Params" and the web-service keys "Pro..."/"Hom...") before one section per
// municipality, named by its IBGE code, with "Nome", "UF", "Provedor" (empty: no provider serves
// it) and optionally "Versao", "Params" and web-service keys. The built-in table carries the
// provider section "PadraoNacional" with the national API's addresses and one section per
// municipality of the IBGE list compiled into the program, without a provider until a provider
// brings its municipalities. A parameter file of the same form (Arquivos.IniServicos, by default
// "REVuNFSeXServicos.ini" beside the executable, Windows-1252 text) takes its place.
//
// The service-list table is INI text of the same encoding: one section per service-list item,
// named by the item's digits, with the key "Descricao".

#include <string>
#include <string_view>
#include <vector>

class TMemIniFile;

namespace nfse {

// The national API's hosts, each a scheme and host (and base path) without a trailing "/".
struct THostsPadraoNacional {
    std::string SefinProducao;       // DPS reception, notes, events, municipal parameters
    std::string SefinHomologacao;
    std::string AdnProducao;         // distribution (DFe) and DANFSe
    std::string AdnHomologacao;
    std::string PortalProducao;      // the public page of a note
    std::string PortalHomologacao;
};

// The national API's own hosts, as the built-in table carries them.
THostsPadraoNacional HostsPadraoNacional();

// The lines of section "PadraoNacional" with `hosts`.
std::vector<std::string> SecaoPadraoNacional(const THostsPadraoNacional& hosts);

// The lines of the table: section "PadraoNacional" with `hosts`, then one section per municipality
// of the compiled-in IBGE list, in its order ("Nome" as the list writes it, "UF" from the state
// code, "Provedor" empty).
std::vector<std::string> ParamsServicosNFSe(const THostsPadraoNacional& hosts);

// The built-in table: ParamsServicosNFSe with the national API's own hosts.
std::vector<std::string> ParamsServicosNFSePadrao();

// The service-list table of file `arquivo` read as Windows-1252 into `tabela` (replacing what it
// held); false, leaving it empty, when the file is missing or unreadable. Never throws.
bool CarregarTabServicos(const std::string& arquivo, TMemIniFile& tabela);
// The description of item `codigo` in `tabela`: its section's "Descricao"; "" when absent.
std::string DescricaoTabServicos(const TMemIniFile& tabela, std::string_view codigo);

}  // namespace nfse
