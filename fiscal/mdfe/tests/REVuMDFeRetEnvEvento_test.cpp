// The reader of event replies: a closing's processed event with its signature and result, a reply of
// two results, the payment details of an event, and the texts that read as false with what came
// before kept.
#include "fiscal/mdfe/eventos/REVuMDFeRetEnvEvento.h"

#include "fiscal/mdfe/tests/MDFeEventoFixtures.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace mdfe_ret_evento_teste {

using namespace mdfe;
using namespace mdfe_evento_teste;
using T = TREVuTipoEvento;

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

}  // namespace mdfe_ret_evento_teste
