// The voiding request: its Id and document element by state and document, the two-digit year,
// and the reading of a saved ProcInutNFe into request and reply.
#include "fiscal/nfe/webservices/DEDiVAzInutNFe.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace divaz_inut_nfe_teste {

namespace {

struct TIdCaso {
    const char* nome;
    int cUF;
    std::string documento;
    std::string id;
    std::string elemento;  // the document element as written
};

void PrintTo(const TIdCaso& c, std::ostream* os)
{
    *os << c.nome;
}

const TIdCaso kIds[] = {
    {"cnpj_of_sp", 35, "12.345.678/0001-95", "ID35241234567800019555001000000010000000020", "<CNPJ>12345678000195</CNPJ>"},
    {"cpf_of_mt_padded_in_the_id_only", 51, "123.456.789-09", "ID51240001234567890955001000000010000000020",
     "<CPF>12345678909</CPF>"},
    {"cpf_of_another_state_stays_a_cnpj_element", 35, "12345678909", "ID35241234567890955001000000010000000020",
     "<CNPJ>12345678909</CNPJ>"},
};

class TinutNFeId : public ::testing::TestWithParam<TIdCaso> {};

TEST_P(TinutNFeId, IdAndDocumentElement)
{
    const TIdCaso& c = GetParam();
    TinutNFe inut;
    inut.tpAmb = TREVuTipoAmbiente::taHomologacao;
    inut.cUF = c.cUF;
    inut.ano = 2024;
    inut.CNPJ = c.documento;
    inut.modelo = 55;
    inut.serie = 1;
    inut.nNFIni = 10;
    inut.nNFFin = 20;
    inut.xJust = "Numeracao pulada por falha do sistema";
    inut.Versao = "4.00";
    const std::string xml = inut.GerarXML();
    EXPECT_EQ(inut.ID, c.id);
    EXPECT_EQ(inut.ano, 24);
    EXPECT_NE(xml.find("<infInut Id=\"" + c.id + "\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<ano>24</ano>" + c.elemento + "<mod>55</mod><serie>1</serie><nNFIni>10</nNFIni>"
                       "<nNFFin>20</nNFFin>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(inut.ObterNomeArquivo(), c.id.substr(2) + "-ped-inu.xml");
}

INSTANTIATE_TEST_SUITE_P(Documentos, TinutNFeId, ::testing::ValuesIn(kIds),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(TinutNFe, TheIdOfACnpjHas43Characters)
{
    TinutNFe inut;
    inut.cUF = 35;
    inut.ano = 26;
    inut.CNPJ = "12345678000195";
    inut.serie = 999;
    inut.nNFIni = 999999999;
    inut.nNFFin = 999999999;
    inut.GerarXML();
    EXPECT_EQ(inut.ID.size(), 43u);
}

const char* const kProcInutNFe =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\" "
    "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe versao=\"4.00\"><infInut "
    "Id=\"ID35261234567800019555001000000010000000020\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF>"
    "<ano>26</ano><CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>20</nNFFin>"
    "<xJust>Numeracao pulada &amp; nunca usada</xJust></infInut><Signature "
    "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference "
    "URI=\"#ID35261234567800019555001000000010000000020\"><DigestValue>ZGlnZXN0</DigestValue></Reference>"
    "</SignedInfo><SignatureValue>c2lnbmF0dXJl</SignatureValue><KeyInfo><X509Data><X509Certificate>Y2VydA=="
    "</X509Certificate></X509Data></KeyInfo></Signature></inutNFe><retInutNFe versao=\"4.00\"><infInut>"
    "<tpAmb>2</tpAmb><verAplic>SP-1.0</verAplic><cStat>102</cStat><xMotivo>Inutilizacao de numero homologado"
    "</xMotivo><cUF>35</cUF><ano>26</ano><CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie>"
    "<nNFIni>10</nNFIni><nNFFin>20</nNFFin><dhRecbto>2026-12-15T10:31:02-03:00</dhRecbto>"
    "<nProt>135260000000123</nProt></infInut></retInutNFe></ProcInutNFe>";

TEST(TinutNFe, ASavedProcInutNFeFillsRequestAndReply)
{
    TinutNFe inut;
    ASSERT_TRUE(inut.LerXMLFromString(kProcInutNFe));
    EXPECT_EQ(inut.Versao, "4.00");
    EXPECT_EQ(inut.ID, "ID35261234567800019555001000000010000000020");
    EXPECT_EQ(inut.CNPJ, "12345678000195");
    EXPECT_EQ(inut.nNFFin, 20);
    EXPECT_EQ(inut.xJust, "Numeracao pulada & nunca usada");
    EXPECT_EQ(inut.signature.DigestValue, "ZGlnZXN0");
    EXPECT_EQ(inut.signature.X509Certificate, "Y2VydA==");
    const TRetInutNFe& r = inut.RetInutNFe;
    EXPECT_EQ(r.cStat, 102);
    EXPECT_EQ(r.nProt, "135260000000123");
    EXPECT_EQ(r.dhRecbto, EncodeDateTime(2026, 12, 15, 10, 31, 2, 0));
    EXPECT_EQ(r.xJust, inut.xJust) << "the reply had none: the request's";
    EXPECT_EQ(r.Serie, 1);

    // Written again, the request carries the signature it was read with.
    const std::string again = inut.GerarXML();
    EXPECT_NE(again.find("<DigestValue>ZGlnZXN0</DigestValue>"), std::string::npos);
    EXPECT_NE(again.find("<xJust>Numeracao pulada &amp; nunca usada</xJust>"), std::string::npos);
}

TEST(TinutNFe, UnreadableTextsAreRefusedWithoutThrowing)
{
    TinutNFe inut;
    EXPECT_FALSE(inut.LerXMLFromString("<inutNFe><infInut>"));
    EXPECT_FALSE(inut.LerXML("/nonexistent/voiding.xml"));
    TRetInutNFe ret;
    EXPECT_FALSE(ret.LerXml());
    ret.XmlRetorno = "not xml";
    EXPECT_FALSE(ret.LerXml());
}

// The integers of the voiding reply are read with nothing guessed: "10A" fails the reading naming
// the element, and the field keeps what it held, where the digits were once kept as a number.
TEST(TRetInutNFe, BadIntegersAreRefusedNamingTheElement)
{
    const std::string resposta =
        "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"ID135260000000123\">"
        "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>102</cStat><xMotivo>Inutilizacao homologada</xMotivo>"
        "<cUF>35</cUF><ano>26</ano><CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni>"
        "<nNFFin>20</nNFFin><dhRecbto>2026-12-15T10:31:02-03:00</dhRecbto><nProt>135260000000123</nProt></infInut>"
        "</retInutNFe>";
    TRetInutNFe bom;
    bom.XmlRetorno = resposta;
    ASSERT_TRUE(bom.LerXml()) << bom.MsgErro;
    EXPECT_EQ(bom.cStat, 102);
    EXPECT_EQ(bom.nNFFin, 20);
    for (const char* elemento : {"cStat", "cUF", "ano", "mod", "serie", "nNFIni", "nNFFin"}) {
        for (const char* texto : {"10A", "1.03", "tat>225", "-1"}) {
            const std::string abre = std::string("<") + elemento + ">";
            std::string s = resposta;
            const auto a = s.find(abre) + abre.size();
            s.replace(a, s.find('<', a) - a, texto);
            TRetInutNFe r;
            r.XmlRetorno = s;
            EXPECT_FALSE(r.LerXml()) << elemento << " = " << texto;
            EXPECT_NE(r.MsgErro.find(std::string("Elemento infInut/") + elemento + " inválido"), std::string::npos)
                << elemento << " = " << texto << ": " << r.MsgErro;
        }
    }
}

} // namespace

}  // namespace divaz_inut_nfe_teste
