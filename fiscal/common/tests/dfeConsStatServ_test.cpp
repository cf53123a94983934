#include "fiscal/common/dfe/dfeConsStatServ.h"

#include "platform/rtl/DateTime.h"
#include "platform/xml/XmlSchema.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

namespace {

const std::string kNsNFe = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
const std::string kSchemas = std::string(QUELVAR_SHARED_DIR) + "/schemas/nfe_v4_0/";

std::string Problemas(const std::vector<xml::TXmlSchemaError>& erros)
{
    std::string s;
    for (const auto& e : erros)
        s += e.Path + ": " + e.Message + "\n";
    return s;
}

std::string Dh(TDateTime t) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", t); }

} // namespace

// --- Status request -------------------------------------------------------------------------------

struct TStatusCaso {
    const char* nome;
    const char* sufixo;
    bool gerarcUF;
    TREVuTipoAmbiente amb;
    int cUF;
    const char* esperado;
};

class TConsStatServTest : public ::testing::TestWithParam<TStatusCaso> {};

TEST_P(TConsStatServTest, WritesTheRequestText)
{
    const TStatusCaso& c = GetParam();
    TConsStatServ req("4.00", kNsNFe, c.sufixo, c.gerarcUF);
    req.tpAmb = c.amb;
    req.cUF = c.cUF;
    EXPECT_EQ(req.GerarXML(), c.esperado) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TConsStatServTest,
    ::testing::Values(
        TStatusCaso{"nfe_sp_homolog", "", true, TREVuTipoAmbiente::taHomologacao, 35,
                    "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                    "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"},
        TStatusCaso{"no_cUF_whatever_its_value", "", false, TREVuTipoAmbiente::taProducao, 35,
                    "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>1</tpAmb>"
                    "<xServ>STATUS</xServ></consStatServ>"},
        TStatusCaso{"suffix_after_the_name", "MDFe", false, TREVuTipoAmbiente::taHomologacao, 0,
                    "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                    "<xServ>STATUS</xServ></consStatServMDFe>"},
        TStatusCaso{"state_without_leading_zero", "", true, TREVuTipoAmbiente::taProducao, 5,
                    "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>1</tpAmb>"
                    "<cUF>5</cUF><xServ>STATUS</xServ></consStatServ>"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(TConsStatServSchemaTest, NFeRequestIsSchemaValidAndNamedByTheClock)
{
    const xml::TXmlSchema xsd(kSchemas + "consStatServ_v4.00.xsd");
    for (const TREVuTipoAmbiente amb : {TREVuTipoAmbiente::taProducao, TREVuTipoAmbiente::taHomologacao}) {
        TConsStatServ req("4.00", kNsNFe, "", true);
        req.tpAmb = amb;
        req.cUF = 43;
        const std::string texto = req.GerarXML();
        EXPECT_EQ(Problemas(xsd.Validate(texto)), "") << texto;
    }
    // Without cUF the NF-e schema refuses the request: the NF-e services must set the flag.
    EXPECT_NE(Problemas(xsd.Validate(TConsStatServ("4.00", kNsNFe, "", false).GerarXML())), "");
    EXPECT_TRUE(std::regex_match(TConsStatServ("4.00", kNsNFe, "", true).ObterNomeArquivo(),
                                 std::regex(R"(\d{14}-ped-sta\.xml)")));
}

// --- Status reply ---------------------------------------------------------------------------------

TEST(TRetConsStatServTest, ReadsASchemaValidReplyInAnyNamespace)
{
    const std::string resposta =
        "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo>"
        "<cUF>35</cUF><dhRecbto>2026-12-15T10:30:00-03:00</dhRecbto><tMed>1</tMed>"
        "<dhRetorno>2026-12-15T11:00:00-03:00</dhRetorno><xObs>Janela de manutencao</xObs></retConsStatServ>";
    EXPECT_EQ(Problemas(xml::ValidateXml(resposta, kSchemas + "retConsStatServ_v4.00.xsd")), "");

    TRetConsStatServ ret("");
    ret.XmlRetorno = resposta;
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.versao, "4.00");
    EXPECT_EQ(ret.tpAmb, TREVuTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.verAplic, "SP_NFE_PL009_V4");
    EXPECT_EQ(ret.cStat, 107);
    EXPECT_EQ(ret.xMotivo, "Servico em Operacao");
    EXPECT_EQ(ret.cUF, 35);
    EXPECT_EQ(Dh(ret.dhRecbto), "2026-12-15 10:30:00");
    EXPECT_EQ(ret.tMed, 1);
    EXPECT_EQ(Dh(ret.dhRetorno), "2026-12-15 11:00:00");
    EXPECT_EQ(ret.xObs, "Janela de manutencao");
}

struct TRetStatusCaso {
    const char* nome;
    const char* texto;
    bool resultado;
    int cStat;  // what is kept after reading
};

class TRetConsStatServCasosTest : public ::testing::TestWithParam<TRetStatusCaso> {};

TEST_P(TRetConsStatServCasosTest, ResultAndValuesKept)
{
    const TRetStatusCaso& c = GetParam();
    TRetConsStatServ ret("");
    ret.cStat = -1;
    ret.XmlRetorno = c.texto;
    EXPECT_EQ(ret.LerXml(), c.resultado) << c.texto;
    EXPECT_EQ(ret.cStat, c.cStat) << c.texto;
    EXPECT_EQ(ret.dhRetorno.Value(), 0.0) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TRetConsStatServCasosTest,
    ::testing::Values(
        TRetStatusCaso{"empty_text", "", false, -1},
        TRetStatusCaso{"malformed", "<retConsStatServ><tpAmb>2</tpAmb>", false, -1},
        TRetStatusCaso{"no_tpAmb", "<retConsStatServ versao=\"4.00\"><cStat>107</cStat></retConsStatServ>", false, -1},
        TRetStatusCaso{"unknown_tpAmb", "<retConsStatServ><tpAmb>3</tpAmb><cStat>107</cStat></retConsStatServ>",
                       false, -1},
        TRetStatusCaso{"no_dhRetorno_zero_date",
                       "<r:retConsStatServ xmlns:r=\"urn:x\"><r:tpAmb>2</r:tpAmb><r:cStat>108</r:cStat>"
                       "</r:retConsStatServ>",
                       true, 108},
        TRetStatusCaso{"a_doctype_is_refused",
                       "<!DOCTYPE r [<!ENTITY e \"107\">]><r><tpAmb>2</tpAmb><cStat>&e;</cStat></r>", false, -1}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Batch-send reply -----------------------------------------------------------------------------

TEST(TretEnvDFeTest, ReadsTheReceiptWhenPresent)
{
    const std::string comRecibo =
        "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>1</tpAmb>"
        "<verAplic>SVRS202612</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>"
        "<cUF>43</cUF><dhRecbto>2026-12-15T09:15:20-03:00</dhRecbto>"
        "<infRec><nRec>431000012345678</nRec><tMed>2</tMed></infRec></retEnviNFe>";
    EXPECT_EQ(Problemas(xml::ValidateXml(comRecibo, kSchemas + "retEnviNFe_v4.00.xsd")), "");

    TretEnvDFe ret;
    ret.XmlRetorno = comRecibo;
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.versao, "4.00");
    EXPECT_EQ(ret.tpAmb, TREVuTipoAmbiente::taProducao);
    EXPECT_EQ(ret.verAplic, "SVRS202612");
    EXPECT_EQ(ret.cStat, 103);
    EXPECT_EQ(ret.cUF, 43);
    EXPECT_EQ(ret.infRec.nRec, "431000012345678");
    EXPECT_EQ(ret.infRec.tMed, 2);
    EXPECT_EQ(ret.infRec.dhRecbto.Value(), 0.0);  // the receipt's own dhRecbto is absent

    TretEnvDFe semRecibo;
    semRecibo.XmlRetorno = "<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>225</cStat></retEnviNFe>";
    EXPECT_TRUE(semRecibo.LerXml());
    EXPECT_EQ(semRecibo.cStat, 225);
    EXPECT_EQ(semRecibo.infRec.nRec, "");

    TretEnvDFe semAmbiente;
    semAmbiente.XmlRetorno = "<retEnviNFe versao=\"4.00\"><cStat>103</cStat></retEnviNFe>";
    EXPECT_FALSE(semAmbiente.LerXml());
}

// --- Receipt request ------------------------------------------------------------------------------

struct TReciboCaso {
    const char* nome;
    const char* nRec;
    bool ok;
};

class TConsReciDFeTest : public ::testing::TestWithParam<TReciboCaso> {};

TEST_P(TConsReciDFeTest, FifteenDigitsOnly)
{
    const TReciboCaso& c = GetParam();
    TConsReciDFe req("4.00", kNsNFe, "NFe");
    req.tpAmb = TREVuTipoAmbiente::taHomologacao;
    req.nRec = c.nRec;
    EXPECT_EQ(req.GerarXML(), c.ok) << c.nRec;
    const std::string texto = req.Gerador().ArquivoFormatoXML;
    if (c.ok) {
        EXPECT_EQ(texto, "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                         "<nRec>" + std::string(c.nRec) + "</nRec></consReciNFe>");
        EXPECT_EQ(Problemas(xml::ValidateXml(texto, kSchemas + "consReciNFe_v4.00.xsd")), "") << texto;
    } else {
        EXPECT_GT(req.Gerador().ListaDeAlertas.Count(), 0) << c.nRec;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TConsReciDFeTest,
                         ::testing::Values(TReciboCaso{"fifteen_digits", "351000098765432", true},
                                           TReciboCaso{"fourteen_digits", "35100009876543", false},
                                           TReciboCaso{"sixteen_digits", "3510000987654321", false},
                                           TReciboCaso{"letters", "35100009876543A", false},
                                           TReciboCaso{"empty", "", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(TConsReciDFeFileTest, OutputClearedEachCallAlertsKeptAndFileNameFromDigits)
{
    TConsReciDFe req("4.00", kNsNFe, "NFe");
    req.nRec = "3510";
    EXPECT_FALSE(req.GerarXML());
    req.nRec = "351000098765432";
    EXPECT_FALSE(req.GerarXML());  // the first call's alert is still there
    const std::string texto = req.Gerador().ArquivoFormatoXML;
    EXPECT_EQ(texto.find("<consReciNFe"), texto.rfind("<consReciNFe"));  // one request, not two
    EXPECT_EQ(texto.find("3510<"), std::string::npos);

    req.nRec = "351-0000-9876-5432";
    EXPECT_EQ(req.ObterNomeArquivo(), "351000098765432-ped-rec.xml");
}

// --- Receipt reply --------------------------------------------------------------------------------

namespace {

std::string ProtNFe(const std::string& chave, const std::string& nProt, int cStat)
{
    return "<protNFe versao=\"4.00\"><infProt Id=\"ID" + nProt + "\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4"
           "</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>2026-12-15T10:31:0" + std::to_string(cStat % 10) +
           "-03:00</dhRecbto><nProt>" + nProt + "</nProt><digVal>q1w2e3r4t5y6u7i8o9p0a1s2d3c=</digVal><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>Motivo " + std::to_string(cStat) + "</xMotivo></infProt>"
           "</protNFe>";
}

std::string RetConsReci(int cStat, const std::string& protocolos)
{
    return "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_NFE_PL009_V4</verAplic><nRec>351000098765432</nRec><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>Lote</xMotivo><cUF>35</cUF><dhRecbto>2026-12-15T10:31:00-03:00</dhRecbto>" +
           protocolos + "</retConsReciNFe>";
}

const std::string kChave1 = "35261212345678000195550010000000011000000010";
const std::string kChave2 = "35261212345678000195550010000000021000000029";
const std::string kChave3 = "35261212345678000195550010000000031000000038";

} // namespace

TEST(TRetConsReciDFeTest, ProcessedBatchGivesOneItemPerProtocolInOrder)
{
    const std::string resposta = RetConsReci(104, ProtNFe(kChave1, "135260000000001", 100) +
                                                      ProtNFe(kChave2, "135260000000002", 302) +
                                                      ProtNFe(kChave3, "135260000000003", 100));
    EXPECT_EQ(Problemas(xml::ValidateXml(resposta, kSchemas + "retConsReciNFe_v4.00.xsd")), "");

    TRetConsReciDFe ret("NFe");
    ret.Leitor().Arquivo = resposta;
    ASSERT_TRUE(ret.LerXML());
    EXPECT_EQ(ret.versao, "4.00");
    EXPECT_EQ(ret.tpAmb, TREVuTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.nRec, "351000098765432");
    EXPECT_EQ(ret.cStat, 104);
    EXPECT_EQ(ret.cUF, 35);
    ASSERT_EQ(ret.ProtDFe.Count(), 3);
    const std::string chaves[] = {kChave1, kChave2, kChave3};
    const int status[] = {100, 302, 100};
    for (int i = 0; i < 3; ++i) {
        const TProtDFeCollectionItem& p = ret.ProtDFe.Items(i);
        const std::string nProt = "13526000000000" + std::to_string(i + 1);
        EXPECT_EQ(p.chDFe, chaves[i]) << i;
        EXPECT_EQ(p.nProt, nProt) << i;
        EXPECT_EQ(p.Id, "ID" + nProt) << i;
        EXPECT_EQ(p.cStat, status[i]) << i;
        EXPECT_EQ(p.xMotivo, "Motivo " + std::to_string(status[i])) << i;
        EXPECT_EQ(p.tpAmb, TREVuTipoAmbiente::taHomologacao) << i;
        EXPECT_EQ(p.digVal, "q1w2e3r4t5y6u7i8o9p0a1s2d3c=") << i;
        EXPECT_EQ(p.XMLprotDFe, ProtNFe(chaves[i], nProt, status[i])) << i;
    }
    EXPECT_EQ(Dh(ret.ProtDFe.Items(1).dhRecbto), "2026-12-15 10:31:02");
}

struct TRetReciCaso {
    const char* nome;
    std::string texto;
    bool resultado;
    int cStat;
    int protocolos;
};

class TRetConsReciDFeCasosTest : public ::testing::TestWithParam<TRetReciCaso> {};

TEST_P(TRetConsReciDFeCasosTest, ResultAndProtocols)
{
    const TRetReciCaso& c = GetParam();
    TRetConsReciDFe ret("NFe");
    ret.Leitor().Arquivo = c.texto;
    EXPECT_EQ(ret.LerXML(), c.resultado) << c.texto;
    EXPECT_EQ(ret.cStat, c.cStat) << c.texto;
    EXPECT_EQ(ret.ProtDFe.Count(), c.protocolos) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TRetConsReciDFeCasosTest,
    ::testing::Values(
        TRetReciCaso{"still_in_process", RetConsReci(105, ""), true, 105, 0},
        TRetReciCaso{"protocols_ignored_unless_104", RetConsReci(106, ProtNFe(kChave1, "135260000000001", 100)),
                     true, 106, 0},
        TRetReciCaso{"no_reply_group", "<retConsSitNFe><cStat>104</cStat></retConsSitNFe>", false, 0, 0},
        TRetReciCaso{"other_kind_suffix", "<retConsReciCTe><cStat>104</cStat></retConsReciCTe>", false, 0, 0},
        TRetReciCaso{"unknown_tpAmb_reads_as_production",
                     "<retConsReciNFe versao=\"4.00\"><tpAmb>9</tpAmb><cStat>104</cStat>" +
                         ProtNFe(kChave1, "135260000000001", 100) + "</retConsReciNFe>",
                     true, 104, 1},
        TRetReciCaso{"bad_protocol_date_gives_false",
                     "<retConsReciNFe><tpAmb>2</tpAmb><cStat>104</cStat><protNFe><infProt><dhRecbto>ontem"
                     "</dhRecbto></infProt></protNFe></retConsReciNFe>",
                     false, 104, 1}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Integers of the replies, read with nothing guessed -------------------------------------------

namespace {

// `xml` with the text of the first element `elemento` replaced by `texto`.
std::string Trocar(std::string xml, const std::string& elemento, const std::string& texto)
{
    const std::string abre = "<" + elemento + ">";
    const auto a = xml.find(abre);
    const auto b = xml.find("</" + elemento + ">", a);
    if (a == std::string::npos || b == std::string::npos) ADD_FAILURE() << elemento << " not in the reply";
    else xml.replace(a + abre.size(), b - a - abre.size(), texto);
    return xml;
}

// What a reader made of one value: its verdict, its reason and the field the value was for.
struct TLeitura {
    bool lido;
    std::string erro;
    int valor;
};

// One integer element of one reader: where it stands (as the reason names it) and how it is read.
struct TElementoInteiro {
    const char* leitor;
    const char* elemento;  // the element, as replaced in the reply
    const char* caminho;   // the element as the reason names it
    std::function<TLeitura(const std::string& texto)> ler;
};

const std::string kStatus =
    "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP"
    "</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF>"
    "<dhRecbto>2026-12-15T10:30:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>";
const std::string kEnvio =
    "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SVRS"
    "</verAplic><cStat>103</cStat><xMotivo>Lote recebido</xMotivo><cUF>43</cUF><infRec><nRec>431000012345678"
    "</nRec><tMed>2</tMed></infRec></retEnviNFe>";

TLeitura LerStatus(const std::string& elemento, const std::string& texto, int TRetConsStatServ::*campo)
{
    TRetConsStatServ r("");
    r.*campo = -1;
    r.XmlRetorno = Trocar(kStatus, elemento, texto);
    const bool lido = r.LerXml();
    return {lido, r.MsgErro, r.*campo};
}

TLeitura LerEnvio(const std::string& elemento, const std::string& texto, std::function<int&(TretEnvDFe&)> campo)
{
    TretEnvDFe r;
    campo(r) = -1;
    r.XmlRetorno = Trocar(kEnvio, elemento, texto);
    const bool lido = r.LerXml();
    return {lido, r.MsgErro, campo(r)};
}

TLeitura LerRecibo(const std::string& elemento, const std::string& texto, bool doProtocolo,
                   std::function<int(const TRetConsReciDFe&)> campo)
{
    const std::string prot = ProtNFe(kChave1, "135260000000001", 100);
    const std::string resposta = RetConsReci(104, doProtocolo ? Trocar(prot, elemento, texto) : prot);
    TRetConsReciDFe r("NFe");
    r.Leitor().Arquivo = doProtocolo ? resposta : Trocar(resposta, elemento, texto);
    const bool lido = r.LerXML();
    return {lido, r.MsgErro, campo(r)};
}

const TElementoInteiro kInteiros[] = {
    {"status", "cStat", "retConsStatServ/cStat", [](const std::string& t) { return LerStatus("cStat", t, &TRetConsStatServ::cStat); }},
    {"status", "cUF", "retConsStatServ/cUF", [](const std::string& t) { return LerStatus("cUF", t, &TRetConsStatServ::cUF); }},
    {"status", "tMed", "retConsStatServ/tMed", [](const std::string& t) { return LerStatus("tMed", t, &TRetConsStatServ::tMed); }},
    {"batch send", "cStat", "retEnviNFe/cStat",
     [](const std::string& t) { return LerEnvio("cStat", t, [](TretEnvDFe& r) -> int& { return r.cStat; }); }},
    {"batch send", "tMed", "infRec/tMed",
     [](const std::string& t) { return LerEnvio("tMed", t, [](TretEnvDFe& r) -> int& { return r.infRec.tMed; }); }},
    {"batch receipt", "cStat", "retConsReciNFe/cStat",
     [](const std::string& t) { return LerRecibo("cStat", t, false, [](const TRetConsReciDFe& r) { return r.cStat; }); }},
    {"batch receipt", "cUF", "retConsReciNFe/cUF",
     [](const std::string& t) { return LerRecibo("cUF", t, false, [](const TRetConsReciDFe& r) { return r.cUF; }); }},
    {"batch receipt protocol", "cStat", "infProt/cStat", [](const std::string& t) {
         return LerRecibo("cStat", t, true, [](const TRetConsReciDFe& r) { return r.ProtDFe.Count() ? r.ProtDFe.Items(0).cStat : -1; });
     }},
};

} // namespace

// An integer that is not a run of digits was once read by keeping its digits ("10A" gave 10, "1.03"
// gave 103) as a successful reading. Now every reader refuses it, naming the element, and the field
// does not take it for another value; a plain number, leading zeros and blanks around included, is
// still read.
TEST(RespostasInteiros, BadIntegersAreRefusedNamingTheElement)
{
    const char* const recusados[] = {"10A", "1.03", "tat>225", "-5", "+5", "1 0", "2147483648"};
    for (const TElementoInteiro& e : kInteiros) {
        for (const char* texto : recusados) {
            const TLeitura r = e.ler(texto);
            EXPECT_FALSE(r.lido) << e.leitor << " " << e.elemento << " = \"" << texto << "\"";
            EXPECT_NE(r.erro.find(std::string("Elemento ") + e.caminho + " inválido"), std::string::npos)
                << e.leitor << " " << e.elemento << " = \"" << texto << "\": " << r.erro;
            EXPECT_NE(r.valor, 10) << e.leitor << " " << e.elemento << " = \"" << texto << "\"";
            EXPECT_NE(r.valor, 103) << e.leitor << " " << e.elemento << " = \"" << texto << "\"";
            EXPECT_NE(r.valor, 225) << e.leitor << " " << e.elemento << " = \"" << texto << "\"";
        }
        for (const auto& [texto, valor] : {std::pair{"104", 104}, std::pair{" 0042 ", 42}, std::pair{"0", 0}}) {
            const TLeitura r = e.ler(texto);
            EXPECT_TRUE(r.lido) << e.leitor << " " << e.elemento << " = \"" << texto << "\": " << r.erro;
            EXPECT_EQ(r.erro, "") << e.leitor << " " << e.elemento;
            EXPECT_EQ(r.valor, valor) << e.leitor << " " << e.elemento << " = \"" << texto << "\"";
        }
    }
}
