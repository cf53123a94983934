#pragma once
// Small manifests for the MDF-e writer's and reader's tests: a road manifest of layout 3.00 (SP to
// RJ, homologation) filled so that the written document passes the published schemas, the same
// manifest turned air, waterway or rail, a protocol, and the look-ups the cases share.

#include "fiscal/mdfe/xml/REVuMDFeXmlWriter.h"

#include <string>

namespace mdfe_teste {

// Documents with right check digits (the issuer's IE is of SP).
inline constexpr const char* kCNPJEmitente = "11222333000181";
inline constexpr const char* kIEEmitente = "110042490114";
inline constexpr const char* kCNPJContratante = "34028316000103";
inline constexpr const char* kCPFMotorista = "12345678909";
inline constexpr const char* kCSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";

// A road manifest (model 58, layout 3.00, code 12345678, number 123, series 1, carrier issuer) from
// Sao Paulo to Rio de Janeiro: infANTT with RNTRC, a CIOT, a toll voucher, a contracting party with
// its contract and two payments on instalments (one to a bank, one to a PIX key); the traction
// vehicle of another owner with one driver, two trailers and two road seals; two CT-e unloaded in
// Rio, one with a transport unit, a cargo unit, seals and dangerous goods; insurance with two
// endorsements, the predominant product with loading and unloading CEP, totals, a seal, two
// authorised readers, additional information and the software responsible.
void PreencherMDFeRodo(mdfe::TMDFe& m);
// PreencherMDFeRodo without its road group, then the air modal (a flight, and a partial delivery of the first CT-e).
void PreencherMDFeAereo(mdfe::TMDFe& m);
// PreencherMDFeRodo without its road group, then the waterway modal (a ship with terminals, a convoy, empty units) and an
// MDF-e carried in Rio.
void PreencherMDFeAquav(mdfe::TMDFe& m);
// PreencherMDFeRodo without its road group, then the rail modal (a train and two wagons with their weights).
void PreencherMDFeFerrov(mdfe::TMDFe& m);
// The authority's protocol of an authorised manifest of key `chave`.
void PreencherProtocolo(mdfe::TMDFe& m, const std::string& chave);
// A valid access key of model `modelo` of the issuer above, number `numero`.
std::string ChaveDFe(int modelo, int numero);

// The text of the element at `caminho` below MDFe (inside the wrapper when there is one), "<none>"
// when it is missing; "path@name" reads an attribute.
std::string Texto(const mdfe::TMDFeXmlWriter& w, const std::string& caminho);
// How many elements named `nome` the document holds anywhere.
int Contar(const mdfe::TMDFeXmlWriter& w, const std::string& nome);
// The alert lines, one per line.
std::string Alertas(const mdfe::TMDFeXmlWriter& w);

}  // namespace mdfe_teste
