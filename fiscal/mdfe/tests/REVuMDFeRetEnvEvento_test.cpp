// The readers of the authority's replies: a closing's processed event with its signature and result,
// a reply of two results, the payment details of an event, the texts that read as false with what
// came before kept; the manifest consult with and without its protocol and with its events, read
// twice; and the not-closed consult with prefixed elements.
#include "fiscal/mdfe/eventos/REVuMDFeRetConsSit.h"
#include "fiscal/mdfe/eventos/REVuMDFeRetEnvEvento.h"

#include "fiscal/mdfe/tests/MDFeEventoFixtures.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace mdfe_ret_evento_teste {

using namespace mdfe;
using namespace mdfe_evento_teste;
using T = TREVuTipoEvento;

namespace {

const std::string kNs = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";

// One authority result of the closing with status `cStat` and protocol `nProt`.
std::string Resultado(int cStat, const std::string& xMotivo, const std::string& nProt = "958250000054321")
{
    return "<infEvento Id=\"ID" + nProt + "\"><tpAmb>2</tpAmb><verAplic>RS20250610</verAplic><cOrgao>35</cOrgao>"
           "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><chMDFe>" + ChaveMDFe() +
           "</chMDFe><tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento><nSeqEvento>1</nSeqEvento>"
           "<dhRegEvento>2025-06-11T08:15:30-03:00</dhRegEvento><nProt>" + nProt + "</nProt></infEvento>";
}

// The closing as the authority keeps it: the signed event and one result.
std::string ProcEncerramento()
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

// A consult reply with status `cStat`, the protocol when `comProtocolo`, and `eventos` processed events.
std::string ConsSit(int cStat, bool comProtocolo, int eventos, const std::string& nProtEvento = "958250000054321")
{
    std::string s = "<retConsSitMDFe " + kNs + " versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>RS20250610</verAplic>"
                    "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>Situacao</xMotivo><cUF>35</cUF>"
                    "<chMDFe>" + ChaveMDFe() + "</chMDFe>";
    if (comProtocolo)
        s += "<protMDFe versao=\"3.00\"><infProt Id=\"MDFe958250000012345\"><tpAmb>2</tpAmb><verAplic>RS1</verAplic>"
             "<chMDFe>" + ChaveMDFe() + "</chMDFe><dhRecbto>2025-06-02T09:00:00-03:00</dhRecbto>"
             "<nProt>958250000012345</nProt><digVal>ZGlnVmFs</digVal><cStat>100</cStat>"
             "<xMotivo>Autorizado o uso do MDF-e</xMotivo><infFisco><cMsg>7</cMsg><xMsg>Mensagem do fisco</xMsg>"
             "</infFisco></infProt><procInfraSA><nProtDTe>DTE123</nProtDTe>"
             "<dhProt>2025-06-02T09:00:05-03:00</dhProt></procInfraSA></protMDFe>";
    std::string proc = ProcEncerramento();
    proc.replace(proc.find(" " + kNs), kNs.size() + 1, "");
    const std::string nProt = "958250000054321";
    for (std::size_t p = proc.find(nProt); p != std::string::npos; p = proc.find(nProt, p + 1))
        proc.replace(p, nProt.size(), nProtEvento);
    for (int i = 0; i < eventos; ++i) s += proc;
    return s + "</retConsSitMDFe>";
}

}  // namespace

// --- Event replies ----------------------------------------------------------------------------------------------

TEST(MDFeRetEvento, AClosingsProcessedEventGivesTheEventItsSignatureAndOneResult)
{
    TRetEventoMDFe r;
    r.XmlRetorno = ProcEncerramento();
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.versao, "3.00");
    EXPECT_EQ(r.InfEvento.tpEvento, T::teEncerramento);
    EXPECT_EQ(r.InfEvento.Id, "ID110112" + ChaveMDFe() + "01");
    EXPECT_EQ(r.InfEvento.tpAmb, TREVuTipoAmbiente::taHomologacao);
    EXPECT_EQ(r.InfEvento.CNPJCPF, mdfe_teste::kCNPJEmitente);
    EXPECT_EQ(r.InfEvento.dhEvento, EncodeDateTime(2025, 6, 10, 10, 30, 0, 0));
    EXPECT_EQ(r.InfEvento.versaoEvento, "3.00");
    EXPECT_EQ(r.InfEvento.detEvento.dtEnc, EncodeDate(2025, 6, 11));
    EXPECT_EQ(r.InfEvento.detEvento.cUF, 33);
    EXPECT_EQ(r.InfEvento.detEvento.cMun, 3304557);
    EXPECT_EQ(r.InfEvento.detEvento.indEncPorTerceiro, TIndicador::tiNao);
    EXPECT_EQ(r.signature.URI, "#ID110112" + ChaveMDFe() + "01");
    EXPECT_EQ(r.signature.DigestValue, "ZGln");
    EXPECT_EQ(r.signature.SignatureValue, "c2ln");
    EXPECT_EQ(r.signature.X509Certificate, "Y2VydA==");
    ASSERT_EQ(r.retEvento.Count(), 1);
    const TRetInfEvento& ret = r.retEvento[0].RetInfEvento;
    EXPECT_EQ(ret.XML, Resultado(135, "Evento registrado e vinculado a MDF-e"));
    EXPECT_EQ(ret.cStat, 135);
    EXPECT_EQ(ret.tpEvento, T::teEncerramento);
    EXPECT_EQ(ret.dhRegEvento, EncodeDateTime(2025, 6, 11, 8, 15, 30, 0));
    EXPECT_EQ(r.cStat, 135);
    EXPECT_EQ(r.tpAmb, TREVuTipoAmbiente::taHomologacao);
}

TEST(MDFeRetEvento, AReplyOfTwoResultsGivesTwoItemsAndTheSecondsStatus)
{
    TRetEventoMDFe r;
    r.XmlRetorno = "<retEventoMDFe " + kNs + " versao=\"3.00\">" + Resultado(135, "Registrado") +
                   Resultado(631, "Duplicidade de evento", "958250000099999") + "</retEventoMDFe>";
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.retEvento.Count(), 2);
    EXPECT_EQ(r.retEvento[0].RetInfEvento.cStat, 135);
    EXPECT_EQ(r.retEvento[1].RetInfEvento.nProt, "958250000099999");
    EXPECT_EQ(r.cStat, 631);
    EXPECT_EQ(r.xMotivo, "Duplicidade de evento");
    EXPECT_EQ(r.versao, "") << "only a processed event carries the version read";
}

TEST(MDFeRetEvento, APaymentDetailReadsItsGroupsWithPrefixesAndIgnoresTheInstalmentsOfACashPayment)
{
    const std::string pag =
        "<m:infPag><m:xNome>CONTRATANTE</m:xNome><m:CPF>12345678909</m:CPF><m:Comp><m:tpComp>02</m:tpComp>"
        "<m:vComp>10.50</m:vComp></m:Comp><m:Comp><m:tpComp>99</m:tpComp><m:vComp>1.00</m:vComp>"
        "<m:xComp>OUTRO</m:xComp></m:Comp><m:vContrato>11.50</m:vContrato><m:indPag>IND</m:indPag>"
        "<m:indAntecipaAdiant>1</m:indAntecipaAdiant><m:infPrazo><m:nParcela>001</m:nParcela>"
        "<m:dVenc>2025-07-10</m:dVenc><m:vParcela>11.50</m:vParcela></m:infPrazo><m:tpAntecip>2</m:tpAntecip>"
        "<m:infBanc><m:PIX>chave</m:PIX></m:infBanc></m:infPag>";
    const auto evento = [&](const std::string& indPag) {
        std::string p = pag;
        p.replace(p.find("IND"), 3, indPag);
        return "<m:eventoMDFe xmlns:m=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><m:infEvento Id=\"X\">"
               "<m:cOrgao>35</m:cOrgao><m:tpAmb>1</m:tpAmb><m:CPF>12345678909</m:CPF><m:chMDFe>" + ChaveMDFe() +
               "</m:chMDFe><m:tpEvento>110116</m:tpEvento><m:nSeqEvento>2</m:nSeqEvento>"
               "<m:detEvento versaoEvento=\"3.00\"><m:evPagtoOperMDFe><m:descEvento>Pagamento Operacao MDF-e"
               "</m:descEvento><m:nProt>958250000012345</m:nProt><m:infViagens><m:qtdViagens>00003</m:qtdViagens>"
               "<m:nroViagem>00002</m:nroViagem></m:infViagens>" + p + p +
               "</m:evPagtoOperMDFe></m:detEvento></m:infEvento></m:eventoMDFe>";
    };
    struct TCaso {
        const char* indPag;
        TIndPag esperado;
        int parcelas;
    };
    for (const TCaso& caso : {TCaso{"0", TIndPag::ipVista, 0}, TCaso{"1", TIndPag::ipPrazo, 1}}) {
        SCOPED_TRACE(caso.indPag);
        TRetEventoMDFe r;
        r.XmlRetorno = evento(caso.indPag);
        ASSERT_TRUE(r.LerXml());
        const TDetEvento& d = r.InfEvento.detEvento;
        EXPECT_EQ(r.InfEvento.CNPJCPF, "12345678909");
        EXPECT_EQ(r.InfEvento.tpAmb, TREVuTipoAmbiente::taProducao);
        EXPECT_EQ(d.infViagens.qtdViagens, 3);
        EXPECT_EQ(d.infViagens.nroViagem, 2);
        ASSERT_EQ(d.infPag.Count(), 2);
        const TinfPagCollectionItem& p = d.infPag[0];
        EXPECT_EQ(p.CNPJCPF, "12345678909");
        EXPECT_EQ(p.indPag, caso.esperado);
        EXPECT_EQ(p.infPrazo.Count(), caso.parcelas);
        ASSERT_EQ(p.Comp.Count(), 2);
        EXPECT_EQ(p.Comp[0].tpComp, TComp::tcImpostos);
        EXPECT_EQ(p.Comp[0].vComp, Currency::FromDouble(10.5));
        EXPECT_EQ(p.Comp[1].xComp, "OUTRO");
        EXPECT_EQ(p.vContrato, Currency::FromDouble(11.5));
        EXPECT_EQ(p.indAntecipaAdiant, TIndicador::tiSim);
        EXPECT_EQ(p.tpAntecip, TtpAntecip::taPermiteAnteciparComConfirmacao);
        EXPECT_EQ(p.infBanc.PIX, "chave");
        EXPECT_TRUE(r.signature.URI.empty()) << "a bare event's signature is not read";
    }
}

TEST(MDFeRetEvento, WhatCannotBeReadGivesFalseAndKeepsWhatCameBefore)
{
    std::string semAmbienteNoResultado = ProcEncerramento();
    const std::size_t ret = semAmbienteNoResultado.find("<retEventoMDFe");
    semAmbienteNoResultado.erase(semAmbienteNoResultado.find("<tpAmb>2</tpAmb>", ret), 16);
    std::string semAmbienteNoEvento = ProcEncerramento();
    semAmbienteNoEvento.erase(semAmbienteNoEvento.find("<tpAmb>2</tpAmb>"), 16);
    std::string dataErrada = ProcEncerramento();
    dataErrada.replace(dataErrada.find("2025-06-11</dtEnc>"), 10, "2025-13-45");
    std::string semEvento = ProcEncerramento();
    semEvento.erase(semEvento.find("<eventoMDFe"), semEvento.find("<retEventoMDFe") - semEvento.find("<eventoMDFe"));

    struct TCaso {
        const char* nome;
        std::string texto;
        int cOrgao;           // of the event, read before the failure
        bool assinatura;      // the signature was read
        int resultados;
    };
    const TCaso casos[] = {
        {"empty", "", 0, false, 0},
        {"malformed", "<procEventoMDFe><eventoMDFe>", 0, false, 0},
        {"no event in the processed event", semEvento, 0, false, 0},
        {"the event without tpAmb", semAmbienteNoEvento, 35, false, 0},
        {"a closing date that is not one", dataErrada, 35, false, 0},
        {"the result without tpAmb", semAmbienteNoResultado, 35, true, 1},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TRetEventoMDFe r;
        r.XmlRetorno = caso.texto;
        EXPECT_FALSE(r.LerXml());
        EXPECT_EQ(r.InfEvento.cOrgao(), caso.cOrgao);
        EXPECT_EQ(r.signature.URI.empty(), !caso.assinatura);
        EXPECT_EQ(r.retEvento.Count(), caso.resultados);
        EXPECT_EQ(r.cStat, 0) << "a result that failed sets nothing of the reply";
    }

    TRetEventoMDFe outra;
    outra.XmlRetorno = "<retConsStatServMDFe/>";
    EXPECT_TRUE(outra.LerXml()) << "another root reads nothing";
}

// --- Manifest consult -----------------------------------------------------------------------------------------

TEST(MDFeRetConsSit, TheProtocolIsReadForItsStatusesAndTheEventsWhateverTheStatus)
{
    struct TCaso {
        int cStat;
        bool protocolo;  // read
    };
    for (const TCaso& caso : {TCaso{132, true}, TCaso{100, true}, TCaso{101, true}, TCaso{217, false}}) {
        SCOPED_TRACE(caso.cStat);
        TRetConsSitMDFe r("3.00");
        EXPECT_EQ(r.procEventoMDFe(), nullptr);
        r.XmlRetorno = ConsSit(caso.cStat, true, 2);
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.versao, "3.00");
        EXPECT_EQ(r.cStat, caso.cStat);
        EXPECT_EQ(r.cUF, 35);
        EXPECT_EQ(r.chMDFe, ChaveMDFe());
        if (caso.protocolo) {
            EXPECT_EQ(r.protMDFe.nProt, "958250000012345");
            EXPECT_EQ(r.protMDFe.chDFe, ChaveMDFe());
            EXPECT_EQ(r.protMDFe.cStat, 100);
            EXPECT_EQ(r.protMDFe.dhRecbto, EncodeDateTime(2025, 6, 2, 9, 0, 0, 0));
            EXPECT_EQ(r.protMDFe.cMsg, 7);
            EXPECT_EQ(r.protMDFe.xMsg, "Mensagem do fisco");
            EXPECT_EQ(r.XMLprotMDFe.rfind("<protMDFe", 0), 0u);
            EXPECT_EQ(r.procInfraSA.nProtDTe, "DTE123");
            EXPECT_EQ(r.procInfraSA.dhProt, EncodeDateTime(2025, 6, 2, 9, 0, 5, 0));
        } else {
            EXPECT_EQ(r.protMDFe.nProt, "");
            EXPECT_EQ(r.XMLprotMDFe, "");
            EXPECT_EQ(r.procInfraSA.nProtDTe, "");
        }
        ASSERT_NE(r.procEventoMDFe(), nullptr);
        ASSERT_EQ(r.procEventoMDFe()->Count(), 2);
        const TRetEventoMDFe& ev = (*r.procEventoMDFe())[1].RetEventoMDFe;
        EXPECT_EQ(ev.InfEvento.tpEvento, T::teEncerramento);
        EXPECT_EQ(ev.cStat, 135);
        EXPECT_EQ(ev.XML.rfind("<procEventoMDFe", 0), 0u);
    }
}

TEST(MDFeRetConsSit, ASecondReadingReplacesTheEventsAndAFailureKeepsWhatCameBefore)
{
    TRetConsSitMDFe r("3.00");
    r.XmlRetorno = ConsSit(132, true, 2);
    ASSERT_TRUE(r.LerXml());
    r.XmlRetorno = ConsSit(217, false, 1, "958250000077777");
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.procEventoMDFe()->Count(), 1);
    EXPECT_EQ((*r.procEventoMDFe())[0].RetEventoMDFe.retEvento[0].RetInfEvento.nProt, "958250000077777");
    EXPECT_EQ(r.protMDFe.nProt, "958250000012345") << "a status without protocol leaves the last one";
    EXPECT_EQ(r.cStat, 217);

    std::string semAmbiente = ConsSit(100, true, 1);
    semAmbiente.erase(semAmbiente.find("<tpAmb>2</tpAmb>"), 16);
    r.XmlRetorno = semAmbiente;
    EXPECT_FALSE(r.LerXml());
    EXPECT_EQ(r.cStat, 217) << "the reading stopped at tpAmb";
    EXPECT_EQ(r.verAplic, "RS20250610");
    EXPECT_EQ(r.procEventoMDFe()->Count(), 1);

    for (const char* ruim : {"", "<retConsSitMDFe>"}) {
        r.XmlRetorno = ruim;
        EXPECT_FALSE(r.LerXml()) << ruim;
    }
}

// --- Not-closed consult ----------------------------------------------------------------------------------------

TEST(MDFeRetConsNaoEnc, ThreeNotClosedManifestsWithPrefixedElementsGiveThreeItems)
{
    std::string s = "<m:retConsMDFeNaoEnc xmlns:m=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                    "<m:tpAmb>2</m:tpAmb><m:verAplic>RS1</m:verAplic><m:cStat>111</m:cStat>"
                    "<m:xMotivo>Consulta nao encerrados localizou MDF-e nessa situacao</m:xMotivo><m:cUF>35</m:cUF>";
    for (int i = 1; i <= 3; ++i)
        s += "<m:infMDFe><m:chMDFe>" + mdfe_teste::ChaveDFe(58, i) + "</m:chMDFe><m:nProt>95825000000000" +
             std::to_string(i) + "</m:nProt></m:infMDFe>";
    s += "</m:retConsMDFeNaoEnc>";

    TRetConsMDFeNaoEnc r;
    EXPECT_EQ(r.InfMDFe(), nullptr);
    r.XmlRetorno = s;
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.versao, "3.00");
    EXPECT_EQ(r.cStat, 111);
    EXPECT_EQ(r.cUF, 35);
    EXPECT_EQ(r.tpAmb, TREVuTipoAmbiente::taHomologacao);
    ASSERT_EQ(r.InfMDFe()->Count(), 3);
    EXPECT_EQ((*r.InfMDFe())[2].chMDFe, mdfe_teste::ChaveDFe(58, 3));
    EXPECT_EQ((*r.InfMDFe())[2].nProt, "958250000000003");

    // A second reply replaces the list; one without tpAmb reads as false after its version.
    r.XmlRetorno = "<retConsMDFeNaoEnc versao=\"3.10\"><tpAmb>1</tpAmb><cStat>112</cStat></retConsMDFeNaoEnc>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.InfMDFe()->Count(), 0);
    r.XmlRetorno = "<retConsMDFeNaoEnc versao=\"3.20\"><cStat>113</cStat></retConsMDFeNaoEnc>";
    EXPECT_FALSE(r.LerXml());
    EXPECT_EQ(r.versao, "3.20");
    EXPECT_EQ(r.cStat, 112);
    r.XmlRetorno = "";
    EXPECT_FALSE(r.LerXml());
}

}  // namespace mdfe_ret_evento_teste
