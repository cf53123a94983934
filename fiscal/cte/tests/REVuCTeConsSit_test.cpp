// The consult request, checked against the published schema with the values it must not let through,
// its file name, and the reader of the reply: the protocol of an authorised document, the cancellation
// of the older layouts, the events registered for it and the replies it refuses.
#include "fiscal/cte/mensagens/REVuCTeConsSit.h"
#include "fiscal/cte/mensagens/REVuCTeRetConsSit.h"

#include "fiscal/cte/tests/CTeEventoFixtures.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/OutsideTools.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace cte_cons_sit_teste {

using namespace cte;
using namespace cte_evento_teste;
using quelvar::testing::Quote;

namespace {

const std::string kSchemas = std::string(QUELVAR_SHARED_DIR) + "/schemas/cte_v4_0/";
const std::string kNs = " xmlns=\"http://www.portalfiscal.inf.br/cte\"";

std::string ProtCTe(const std::string& tpAmb, const std::string& fisco)
{
    return "<protCTe versao=\"4.00\"><infProt Id=\"CTe135250000012345\"><tpAmb>" + tpAmb +
           "</tpAmb><verAplic>SP-CTe</verAplic><chCTe>" + ChaveCTe() +
           "</chCTe><dhRecbto>2025-06-10T10:00:01-03:00</dhRecbto><nProt>135250000012345</nProt>"
           "<digVal>ZGlnZXN0bw==</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>" + fisco +
           "</infProt></protCTe>";
}

std::string ProcEvento(const std::string& nProt)
{
    return "<procEventoCTe versao=\"4.00\"><eventoCTe versao=\"4.00\"><infEvento Id=\"ID110111" + ChaveCTe() +
           "001\"><chCTe>" + ChaveCTe() + "</chCTe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
           "</infEvento></eventoCTe><retEventoCTe versao=\"4.00\"><infEvento><cStat>135</cStat><nProt>" + nProt +
           "</nProt></infEvento></retEventoCTe></procEventoCTe>";
}

std::string Resposta(int cStat, const std::string& tpAmb, const std::string& grupos)
{
    return "<retConsSitCTe" + kNs + " versao=\" 4.00 \"><tpAmb>" + tpAmb +
           "</tpAmb><verAplic>SP-CTe-2.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>Motivo</xMotivo><cUF>35</cUF><dhRecbto>2025-06-10T11:00:00-03:00</dhRecbto><chCTe>" +
           ChaveCTe() + "</chCTe>" + grupos + "</retConsSitCTe>";
}

const std::string kInfCanc =
    "<infCanc><tpAmb>2</tpAmb><verAplic>SP-2</verAplic><cStat>101</cStat><xMotivo>Cancelamento homologado"
    "</xMotivo><cUF>35</cUF><chCTe>K</chCTe><dhRecbto>2025-06-11T08:00:00-03:00</dhRecbto><nProt>135250000099999"
    "</nProt></infCanc>";

}  // namespace

// --- Request -------------------------------------------------------------------------------------------------

TEST(CTeConsSitPedido, TheRequestIsOneLineValidAgainstTheSchema)
{
    TConsSitCTe c;
    c.tpAmb = TREVuTipoAmbiente::taHomologacao;
    c.Versao = "4.00";
    c.chCTe = ChaveCTe();
    const std::string xml = c.GerarXML();
    EXPECT_EQ(xml, "<consSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                   "<xServ>CONSULTAR</xServ><chCTe>" + ChaveCTe() + "</chCTe></consSitCTe>");

    const std::string pasta = quelvar::testing::PastaDoTeste("CTeConsSit") + "/";
    const std::string arquivo = pasta + c.ObterNomeArquivo();
    std::ofstream(arquivo, std::ios::binary) << xml;
    int status = -1;
    const std::string saida = quelvar::testing::Run(
        "xmllint --nonet --noout --schema " + Quote(kSchemas + "consSitCTe_v4.00.xsd") + " " + Quote(arquivo) + " 2>&1",
        &status);
    EXPECT_EQ(status, 0) << saida;
}

TEST(CTeConsSitPedido, TheKeyGoesAsItsDigitsAndTheVersionEscaped)
{
    struct TCaso {
        const char* nome;
        std::string chave;
        std::string versao;
    };
    const std::string k = ChaveCTe();
    const TCaso casos[] = {
        {"key typed with spaces", k.substr(0, 4) + " " + k.substr(4, 20) + " " + k.substr(24), "4.00"},
        {"key with the CTe prefix", "CTe" + k, "4.00"},
        {"markup in the key", k + "</chCTe><xServ>X</xServ><chCTe>", "4.00"},
        {"markup in the version", k, "4.00\"><tpAmb>1</tpAmb><a b=\""},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TConsSitCTe c;
        c.chCTe = caso.chave;
        c.Versao = caso.versao;
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(c.GerarXML());
        const xml::TXmlNode raiz = doc.Root();
        EXPECT_EQ(raiz.Attribute("versao"), caso.versao) << "the version is one attribute whatever it holds";
        ASSERT_EQ(raiz.Children().size(), 3u);
        EXPECT_EQ(raiz.FindChild("tpAmb").Text(), "1");
        EXPECT_EQ(raiz.FindChild("xServ").Text(), "CONSULTAR");
        EXPECT_EQ(raiz.FindChild("chCTe").Text().substr(0, 44), k);
        EXPECT_EQ(raiz.FindChild("chCTe").Text().find_first_not_of("0123456789"), std::string::npos);
    }
    TConsSitCTe c;
    c.chCTe = k.substr(0, 4) + " " + k.substr(4);
    EXPECT_EQ(c.ObterNomeArquivo(), k + "-ped-sit.xml");
    c.chCTe = "CTe" + k;
    EXPECT_EQ(c.ObterNomeArquivo(), k + "-ped-sit.xml");
}

// --- Reply ---------------------------------------------------------------------------------------------------

TEST(CTeConsSitResposta, TheStatusDecidesWhichGroupsAreRead)
{
    struct TCaso {
        const char* nome;
        std::string resposta;
        bool protocolo;
        int cStatCanc;
        int eventos;
    };
    const TCaso casos[] = {
        {"100 authorised", Resposta(100, "2", ProtCTe("2", "")), true, 0, 0},
        {"101 cancelled with infCanc", Resposta(101, "2", ProtCTe("2", "") + kInfCanc), true, 101, 0},
        {"100 ignores an infCanc", Resposta(100, "2", ProtCTe("2", "") + kInfCanc), true, 0, 0},
        {"217 not found: no protocol, the events all the same",
         Resposta(217, "2", ProtCTe("2", "") + ProcEvento("1")), false, 0, 1},
        {"three events", Resposta(101, "2", ProtCTe("2", "") + ProcEvento("1") + ProcEvento("2") + ProcEvento("3")),
         true, 0, 3},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TRetConsSitCTe r("4.00");
        ASSERT_TRUE(r.LerXml() == false);
        r.XmlRetorno = caso.resposta;
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.versao, "4.00");
        EXPECT_EQ(r.tpAmb, TREVuTipoAmbiente::taHomologacao);
        EXPECT_EQ(r.verAplic, "SP-CTe-2.0");
        EXPECT_EQ(r.cUF, 35);
        EXPECT_EQ(r.xMotivo, "Motivo");
        EXPECT_EQ(r.chCTe, ChaveCTe());
        EXPECT_EQ(r.dhRecbto, EncodeDateTime(2025, 6, 10, 11, 0, 0, 0));
        EXPECT_EQ(r.protCTe.nProt.empty(), !caso.protocolo);
        EXPECT_EQ(r.XMLprotCTe.empty(), !caso.protocolo);
        if (caso.protocolo) {
            EXPECT_EQ(r.XMLprotCTe.rfind("<protCTe", 0), 0u);
            EXPECT_EQ(r.protCTe.tpAmb, TREVuTipoAmbiente::taHomologacao);
            EXPECT_EQ(r.protCTe.verAplic, "SP-CTe");
            EXPECT_EQ(r.protCTe.chDFe, ChaveCTe());
            EXPECT_EQ(r.protCTe.dhRecbto, EncodeDateTime(2025, 6, 10, 10, 0, 1, 0));
            EXPECT_EQ(r.protCTe.digVal, "ZGlnZXN0bw==");
            EXPECT_EQ(r.protCTe.cStat, 100);
            EXPECT_EQ(r.protCTe.xMotivo, "Autorizado o uso do CT-e");
        }
        EXPECT_EQ(r.retCancCTe.cStat, caso.cStatCanc);
        if (caso.cStatCanc) {
            EXPECT_EQ(r.retCancCTe.nProt, "135250000099999");
            EXPECT_EQ(r.retCancCTe.xMotivo, "Cancelamento homologado");
            EXPECT_EQ(r.retCancCTe.dhRecbto, EncodeDateTime(2025, 6, 11, 8, 0, 0, 0));
            EXPECT_EQ(r.retCancCTe.tpAmb, TREVuTipoAmbiente::taHomologacao);
        }
        ASSERT_EQ(r.procEventoCTe.Count(), caso.eventos);
        for (int i = 0; i < caso.eventos; ++i) {
            const TRetEventoCTe& e = r.procEventoCTe[i].RetEventoCTe;
            EXPECT_EQ(e.InfEvento.tpEvento, TREVuTipoEvento::teCancelamento);
            EXPECT_EQ(e.retEvento[0].RetInfEvento.nProt, std::to_string(caso.eventos == 1 ? 1 : i + 1));
            EXPECT_EQ(e.XmlRetorno.rfind("<procEventoCTe", 0), 0u);
            EXPECT_EQ(e.XML, e.XmlRetorno);
        }
    }
}

TEST(CTeConsSitResposta, ASecondReplyReplacesTheEventsAndClearsTheCancellation)
{
    TRetConsSitCTe r("4.00");
    r.XmlRetorno = Resposta(101, "2", ProtCTe("2", "") + kInfCanc + ProcEvento("1") + ProcEvento("2"));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.retCancCTe.cStat, 101);
    EXPECT_EQ(r.procEventoCTe.Count(), 2);
    r.XmlRetorno = Resposta(100, "2", ProtCTe("2", "") + ProcEvento("9"));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.retCancCTe.cStat, 0);
    ASSERT_EQ(r.procEventoCTe.Count(), 1);
    EXPECT_EQ(r.procEventoCTe[0].RetEventoCTe.retEvento[0].RetInfEvento.nProt, "9");
}

TEST(CTeConsSitResposta, TheAuthorityMessageIsTakenFromInfFiscoOrFromInfProt)
{
    struct TCaso {
        const char* nome;
        std::string grupo;
        int cMsg;
        const char* xMsg;
    };
    const TCaso casos[] = {
        {"in infFisco", "<infFisco><cMsg>205</cMsg><xMsg>Mensagem do fisco</xMsg></infFisco>", 205, "Mensagem do fisco"},
        {"in infProt", "<cMsg>17</cMsg><xMsg>Direta</xMsg>", 17, "Direta"},
        {"none", "", 0, ""},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TRetConsSitCTe r("4.00");
        r.XmlRetorno = Resposta(100, "2", ProtCTe("2", caso.grupo));
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.protCTe.cMsg, caso.cMsg);
        EXPECT_EQ(r.protCTe.xMsg, caso.xMsg);
    }
}

TEST(CTeConsSitResposta, UnreadableRepliesAnswerFalseKeepingWhatCameBefore)
{
    {
        SCOPED_TRACE("a root environment 9 reads production and goes on");
        TRetConsSitCTe r("4.00");
        r.XmlRetorno = Resposta(100, "9", ProtCTe("2", ""));
        EXPECT_TRUE(r.LerXml());
        EXPECT_EQ(r.tpAmb, TREVuTipoAmbiente::taProducao);
        EXPECT_EQ(r.protCTe.nProt, "135250000012345");
    }
    {
        SCOPED_TRACE("a protocol environment 9 stops the reading");
        TRetConsSitCTe r("4.00");
        r.XmlRetorno = Resposta(101, "2", ProtCTe("9", "") + kInfCanc + ProcEvento("1"));
        EXPECT_FALSE(r.LerXml());
        EXPECT_EQ(r.cStat, 101);
        EXPECT_EQ(r.chCTe, ChaveCTe());
        EXPECT_FALSE(r.XMLprotCTe.empty());
        EXPECT_EQ(r.protCTe.nProt, "");
        EXPECT_EQ(r.retCancCTe.cStat, 0);
        EXPECT_EQ(r.procEventoCTe.Count(), 0);
    }
    {
        SCOPED_TRACE("an event that cannot be read keeps the ones before it");
        TRetConsSitCTe r("4.00");
        r.XmlRetorno = Resposta(100, "2", ProtCTe("2", "") + ProcEvento("1") +
                                              "<procEventoCTe><retEventoCTe/></procEventoCTe>" + ProcEvento("3"));
        EXPECT_FALSE(r.LerXml());
        EXPECT_EQ(r.procEventoCTe.Count(), 2);
        EXPECT_EQ(r.procEventoCTe[0].RetEventoCTe.retEvento[0].RetInfEvento.nProt, "1");
    }
    for (const char* texto : {"", "<retConsSitCTe><cStat>100", "texto"}) {
        SCOPED_TRACE(texto);
        TRetConsSitCTe r("4.00");
        r.XmlRetorno = texto;
        EXPECT_FALSE(r.LerXml());
        EXPECT_EQ(r.cStat, 0);
    }
}

}  // namespace cte_cons_sit_teste
