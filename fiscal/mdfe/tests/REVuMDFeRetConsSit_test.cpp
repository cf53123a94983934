// The reader of the manifest consult: the protocol read for its statuses and left alone for the
// others, the events read whatever the status and replaced by a second reading, and the replies that
// read as false with what came before kept.
#include "fiscal/mdfe/eventos/REVuMDFeRetConsSit.h"

#include "fiscal/mdfe/tests/MDFeEventoFixtures.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace mdfe_ret_cons_sit_teste {

using namespace mdfe;
using namespace mdfe_evento_teste;
using T = TREVuTipoEvento;

namespace {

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

}  // namespace mdfe_ret_cons_sit_teste
