#pragma once
// Small events for the tests of the MDF-e event units: the key of the writer fixture's manifest and
// an event of each type filled so that its document passes the published schemas.

#include "fiscal/mdfe/eventos/REVuMDFeEnvEvento.h"
#include "fiscal/mdfe/tests/MDFeXmlFixtures.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace mdfe_evento_teste {

// A valid MDF-e key of the fixture issuer (SP, number 123, series 1).
inline std::string ChaveMDFe() { return mdfe_teste::ChaveDFe(58, 123); }

inline constexpr const char* kProtocolo = "958250000012345";

// The common part of an event of type `tipo` on ChaveMDFe(): homologation, the issuer as author,
// sequence 1, 10/06/2025 10:30.
inline void PreencherEvento(mdfe::TInfEvento& ev, TREVuTipoEvento tipo)
{
    ev.tpAmb = TREVuTipoAmbiente::taHomologacao;
    ev.CNPJCPF = mdfe_teste::kCNPJEmitente;
    ev.chMDFe = ChaveMDFe();
    ev.dhEvento = EncodeDateTime(2025, 6, 10, 10, 30, 0, 0);
    ev.tpEvento = tipo;
    ev.nSeqEvento = 1;
}

// A payment to the contracting party on two instalments, paid to a bank.
inline void PreencherPagamento(mdfe::TinfPagCollectionItem& p)
{
    p.xNome = "CONTRATANTE LTDA";
    p.CNPJCPF = mdfe_teste::kCNPJContratante;
    mdfe::TCompCollectionItem& c = p.Comp.New();
    c.tpComp = mdfe::TComp::tcImpostos;
    c.vComp = Currency(1500);
    p.vContrato = Currency(1500);
    p.indPag = mdfe::TIndPag::ipPrazo;
    p.vAdiant = Currency(500);
    for (int i = 1; i <= 2; ++i) {
        mdfe::TInfPrazoCollectionItem& pr = p.infPrazo.New();
        pr.nParcela = i;
        pr.dVenc = EncodeDate(2025, 6 + i, 10);
        pr.vParcela = Currency(500);
    }
    p.tpAntecip = mdfe::TtpAntecip::taPermiteAntecipar;
    p.infBanc.codBanco = "001";
    p.infBanc.codAgencia = "1234";
}

// The detail of each type, filled as the authority's schema wants it.
inline void PreencherDetalhe(mdfe::TDetEvento& d, TREVuTipoEvento tipo)
{
    using T = TREVuTipoEvento;
    if (tipo != T::teInclusaoCondutor) d.nProt = kProtocolo;
    switch (tipo) {
    case T::teCancelamento: d.xJust = "Viagem cancelada pelo contratante"; break;
    case T::teEncerramento:
        d.dtEnc = EncodeDate(2025, 6, 11);
        d.cUF = 33;
        d.cMun = 3304557;
        break;
    case T::teInclusaoCondutor:
        d.xNome = "JOSE DA SILVA";
        d.CPF = mdfe_teste::kCPFMotorista;
        break;
    case T::teInclusaoDFe: {
        d.cMunCarrega = 3550308;
        d.xMunCarrega = "SAO PAULO";
        mdfe::TInfDocCollectionItem& doc = d.infDoc.New();
        doc.cMunDescarga = 3304557;
        doc.xMunDescarga = "RIO DE JANEIRO";
        doc.chNFe = mdfe_teste::ChaveDFe(55, 1001);
        break;
    }
    case T::tePagamentoOperacao:
        d.infViagens.qtdViagens = 1;
        d.infViagens.nroViagem = 1;
        PreencherPagamento(d.infPag.New());
        break;
    case T::teAlteracaoPagtoServMDFe: PreencherPagamento(d.infPag.New()); break;
    default: break;
    }
}

// The MDF-e namespace attribute.
inline const std::string kNs = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";

// One authority result of the closing with status `cStat` and protocol `nProt`.
inline std::string Resultado(int cStat, const std::string& xMotivo, const std::string& nProt = "958250000054321")
{
    return "<infEvento Id=\"ID" + nProt + "\"><tpAmb>2</tpAmb><verAplic>RS20250610</verAplic><cOrgao>35</cOrgao>"
           "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><chMDFe>" + ChaveMDFe() +
           "</chMDFe><tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento><nSeqEvento>1</nSeqEvento>"
           "<dhRegEvento>2025-06-11T08:15:30-03:00</dhRegEvento><nProt>" + nProt + "</nProt></infEvento>";
}

// The closing as the authority keeps it (its detail written by hand, prefix-free): the signed event and one result.
inline std::string ProcEncerramento()
{
    return "<procEventoMDFe " + kNs + " versao=\"3.00\"><eventoMDFe versao=\"3.00\"><infEvento Id=\"ID110112" +
           ChaveMDFe() + "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>" + mdfe_teste::kCNPJEmitente +
           "</CNPJ><chMDFe>" + ChaveMDFe() + "</chMDFe><dhEvento>2025-06-10T10:30:00-03:00</dhEvento>"
           "<tpEvento>110112</tpEvento><nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"3.00\"><evEncMDFe>"
           "<descEvento>Encerramento</descEvento><nProt>958250000012345</nProt><dtEnc>2025-06-11</dtEnc>"
           "<cUF>33</cUF><cMun>3304557</cMun><indEncPorTerceiro>0</indEncPorTerceiro></evEncMDFe></detEvento>"
           "</infEvento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#ID110112" +
           ChaveMDFe() + "01\"><DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue>c2ln"
           "</SignatureValue><KeyInfo><X509Data><X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo>"
           "</Signature></eventoMDFe><retEventoMDFe versao=\"3.00\">" +
           Resultado(135, "Evento registrado e vinculado a MDF-e") + "</retEventoMDFe></procEventoMDFe>";
}

// The alert lines, one per line.
inline std::string Alertas(const TREVuXmlWriter& w)
{
    std::string s;
    for (int i = 0; i < w.ListaDeAlertas.Count(); ++i) s += w.ListaDeAlertas[i] + "\n";
    return s;
}

}  // namespace mdfe_evento_teste
