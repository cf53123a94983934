#pragma once
// Small documents for the NF-e writer's tests and benchmark: a model-55 NF-e and a model-65 NFC-e of
// layout 4.00 filled so that the writer's output passes the published schema, plus the item lines
// and the schema check they share. The item writer's own cases add their lines through
// AdicionarItem and then set the groups they test.

#include "fiscal/nfe/model/NFe.h"

#include <string>
#include <vector>

namespace nfe_teste {

// The CNPJ, CPF and state registration the fixtures use (all with right check digits; SP).
inline constexpr const char* kCNPJEmitente = "11222333000181";
inline constexpr const char* kCNPJDestinatario = "34028316000103";
inline constexpr const char* kCPFConsumidor = "12345678909";
inline constexpr const char* kIEEmitente = "110042490114";

// An NF-e (model 55, layout 4.00, SP, homologation) with issuer, recipient, a reference, pick-up
// and delivery places, autXML, one product line, totals, transport (carrier, vehicle, trailer,
// volume with seal), billing, a card payment, intermediary, additional information, export,
// purchase, the responsible software provider, agricultural data and fake signature values.
void PreencherNFe55(TNFe& nfe);
// An NFC-e (model 65, layout 4.00, SP, homologation) for a consumer with CPF and no address,
// `itens` product lines, a cash payment with change, the QR code and its URL and fake signature values.
void PreencherNFCe65(TNFe& nfe, int itens = 1);

// An authorisation protocol for the document of access key `chave` (homologation, cStat 100,
// received 2025-05-31 14:06, a fixed digest), answered by application `verAplic`.
void ComProtocolo(TNFe& nfe, const std::string& chave, const std::string& verAplic);

// Appends a product line (ICMS CST 00 at 18%, PIS and COFINS 01) of `quantidade` x `unitario`
// and adds its values to the ICMS totals of the document; returns the line for further setting.
TDetCollectionItem& AdicionarItem(TNFe& nfe, const std::string& codigo, int quantidade, const Currency& unitario);

// The ST fields of an ICMS line: margin 40% (modBCST MVA), vBCST 140, pICMSST 18 and vICMSST 7.20.
void ComSubstituicao(TICMS& i);

// Appends one line per ICMS CST of layout 4.00 for a normal-regime issuer: 00, 10, 20, 30, 40, 41,
// 50, 51, 60, 70, 90, the two shared forms (10 and 90 with pBCOp and UFST), the two retained-ST
// forms (41 and 60) and the single-phase 02, 15, 53 and 61, each filled as its element needs.
void AdicionarItensICMSRegimeNormal(TNFe& nfe);
// Sets the issuer in the Simples Nacional (lines already there without a CSOSN get 102) and appends
// one line per CSOSN (101 to 900).
void AdicionarItensICMSSimples(TNFe& nfe);
// Appends the lines of the other groups of an NF-e: a vehicle, a medicine with its batch, a weapon,
// a fuel (CIDE, pump readings, origin), an import (DI with an addition, II and IPI by rate), an
// export, a service (ISSQN), a sale to another state's consumer (ICMSUFDest), PIS and COFINS ST and
// the IBS/CBS groups with their totals.
void AdicionarItensEspeciais(TNFe& nfe);

// The published NF-e schema (nfe_v4.00.xsd) under the shared folder.
std::string CaminhoSchemaNFe();
// One line per schema error of `xml` against that schema ("linha N: message"); empty when valid.
std::vector<std::string> ErrosDeSchema(const std::string& xml);

}  // namespace nfe_teste
