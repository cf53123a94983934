#pragma once
// The program's own service-parameter table: the INI text of model, state and environment sections
// that the component falls back on when no parameter INI file is given, built from the authorities'
// address lists of the data folder the settings name.

#include <string>
#include <string_view>
#include <vector>

// The two lists the table is built from, inside the data folder.
inline constexpr const char* kArquivoWebServicesNFe = "webservices_nfe_4.00.csv";
inline constexpr const char* kArquivoAutorizadores = "autorizadores.csv";

// The lines of the parameter INI built from `pasta` (webservices_nfe_4.00.csv: model;state;environment;
// service;operation;method;version;URL, and autorizadores.csv: model;state;authoriser):
//  - one section per model ("NFe" for 55, "NFCe" for 65), state and environment ("NFe_SP_H",
//    "NFCe_SVRS_P") with a key service + "_" + version per address (a service without address is
//    left out), a key "Usar" naming the authoriser's section when a state is served by another
//    one, and keys "WSDL" and "SoapAction" naming the sections "<section>_WSDL" and
//    "<section>_SoapAction";
//  - those two sections hold, under the same keys, the namespace
//    "http://www.portalfiscal.inf.br/nfe/wsdl/" + operation and the action namespace + "/" + method.
// Sections come in the order of their first line in the list. Throws EREVuDFeException "Arquivo de
// Parâmetro não encontrado: <file>" when a list is missing, and "Linha inválida em <file>: <line>"
// for a line with a wrong number of fields or an unknown model or environment.
std::vector<std::string> ParamsServicosInternos(const std::string& pasta);

// The built-in service-parameter table of a document kind whose authorities are not in the data
// folder's lists: a routine that gives the lines of its INI form.
using TRecursoServicos = std::vector<std::string> (*)();
// Keeps `fonte` as the built-in table named `nome` (the settings' WebServices.ResourceName; names
// compare ignoring case). The first registration of a name stays; later ones are ignored. Called by
// the document kind's settings when they are made (the registry takes no lock).
void RegistrarRecursoServicos(std::string_view nome, TRecursoServicos fonte);
// The lines of the built-in table registered under `nome` into `linhas`, and true; false, leaving
// `linhas` alone, when no table has that name.
bool LerRecursoServicos(std::string_view nome, std::vector<std::string>& linhas);
