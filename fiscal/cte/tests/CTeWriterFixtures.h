#pragma once
// Small documents for the CT-e writer's tests: a road CT-e of layout 4.00 (SP to RJ, homologation)
// and, built on it, a document of every other kind and mode, each filled so that the written
// document passes the published schemas; the look-ups the cases share and the runner of their tables.

#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace cte_teste {

// Documents with right check digits (the issuer's IE is of SP).
inline constexpr const char* kCNPJEmitente = "11222333000181";
inline constexpr const char* kIEEmitente = "110042490114";
inline constexpr const char* kCNPJRemetente = "34028316000103";
inline constexpr const char* kCPFDestinatario = "12345678909";
inline constexpr const char* kCSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";

// The kinds of document the fixture's infDoc carries (the schema takes one kind per document).
enum class TDocumentosCarga { NFe, NF };

// A road CT-e (model 57, layout 4.00, code 12345678, number 123, series 1) of the issuer above, from
// a sender with a CNPJ to a recipient with a CPF, with service components, ICMS 00, the cargo with
// one quantity, the carried documents of `documentos` (two NF-e with transport and cargo units and
// seals, or one paper invoice with a cargo unit), RNTRC and one collection order, billing with two
// instalments, two authorised readers and the software responsible.
void PreencherCTeRodo(cte::TCTe& c, TDocumentosCarga documentos = TDocumentosCarga::NFe);
// A valid NF-e access key of the sender, number `numero`.
std::string ChaveNFe(int numero);
// A valid CT-e access key of the issuer, model `modelo` (57, 64, 67), number `numero`.
std::string ChaveCTe(int numero, int modelo = 57);

// The road CT-e moved to a CT-e OS (model 67) of passengers by road: a taker of its own, the
// service's description and the charter's authorisation.
void ComoCTeOS(cte::TCTe& c);
// The road CT-e moved to a simplified CT-e: a taker of its own, its cargo and road mode at the root.
void ComoSimplificado(cte::TCTe& c);

// Every kind and mode the writer writes, each filled so that its document passes the schemas.
enum class TTipoDocumento {
    Rodo,           // the road CT-e of PreencherCTeRodo
    Aereo,          // air, with dangerous goods
    Aquav,          // waterway, with containers
    Ferrov,         // rail, mutual traffic
    Duto,           // pipeline
    Multimodal,     // multimodal with its insurance
    Complemento,    // complement of three CT-e
    Substituto,     // substitute of a CT-e
    OSPassageiros,  // CT-e OS of passengers, rodoOS with an occasional charter, taxed as bought by the Union
    OSValores,      // CT-e OS of value transport with a GTV-e
    GTVe,           // GTV-e
    SimpRodo,       // simplified CT-e by road with three details and every IBS/CBS value group
    SimpAquav,      // simplified CT-e by waterway
};
// `c` filled as a document of kind `tipo` (layout 4.00, homologation).
void PreencherDocumento(cte::TCTe& c, TTipoDocumento tipo);

// The text of the element at `caminho` below the document's own root (CTe, CTeOS ...; inside the
// wrapper when there is one), "<none>" when it is missing; "path@name" reads an attribute, "path/*"
// the names of the element's children joined by commas.
std::string Texto(const cte::TCTeXmlWriter& w, const std::string& caminho);
// How many elements named `nome` the document holds anywhere.
int Contar(const cte::TCTeXmlWriter& w, const std::string& nome);
// The alert lines, one per line.
std::string Alertas(const cte::TCTeXmlWriter& w);

// One row of a table of group cases: a document of kind `base` changed by `montar` is written (with
// the options `opcoes` sets) and each of `campos` is compared. A path gives the text of Texto; a path
// ending in "/*" the names of the element's children joined by commas; "#name" how many elements of
// that name the document holds. Each of `alertas` must be found exactly once in the alert lines; a
// row without alerts expects none at all.
struct TGrupoCaso {
    const char* nome;
    std::function<void(cte::TCTe&)> montar;
    std::vector<std::pair<std::string, std::string>> campos;
    std::vector<std::string> alertas;
    std::function<void(cte::TCTeXmlWriterOptions&)> opcoes = {};
    TTipoDocumento base = TTipoDocumento::Rodo;
};
void PrintTo(const TGrupoCaso& c, std::ostream* os);
// Runs the row with GoogleTest expectations.
void ConferirGrupoCaso(const TGrupoCaso& caso);

}  // namespace cte_teste
