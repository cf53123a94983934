#include "fiscal/common/dfe/dfeConsCad.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Pedido(const std::string& identificador)
{
    return "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ>"
           "<UF>SP</UF>" + identificador + "</infCons></ConsCad>";
}

std::string Data(TDateTime t) { return FormatDateTime("yyyy-mm-dd", t); }

} // namespace

struct TConsCadCaso {
    const char* nome;
    const char* IE;
    const char* CNPJ;
    const char* CPF;
    const char* identificador;
};

class TConsCadTest : public ::testing::TestWithParam<TConsCadCaso> {};

TEST_P(TConsCadTest, SendsExactlyOneIdentifier)
{
    const TConsCadCaso& c = GetParam();
    TConsCad req;
    req.Versao = "2.00";
    req.UF = "SP";
    req.IE = c.IE;
    req.CNPJ = c.CNPJ;
    req.CPF = c.CPF;
    EXPECT_EQ(req.GerarXML(), Pedido(c.identificador)) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TConsCadTest,
    ::testing::Values(TConsCadCaso{"ie_wins_over_cnpj", "110042490114", "12345678000195", "", "<IE>110042490114</IE>"},
                      TConsCadCaso{"cnpj_over_cpf", "", "12345678000195", "12345678909", "<CNPJ>12345678000195</CNPJ>"},
                      TConsCadCaso{"cpf_alone", "", "", "12345678909", "<CPF>12345678909</CPF>"},
                      TConsCadCaso{"all_empty_sends_empty_cpf", "", "", "", "<CPF></CPF>"},
                      // A value cannot add elements to the request: reserved characters are escaped.
                      TConsCadCaso{"markup_is_escaped", "1</IE><IE>2", "", "", "<IE>1&lt;/IE&gt;&lt;IE&gt;2</IE>"}),
    [](const auto& info) { return std::string(info.param.nome); });

namespace {

const char* kResposta =
    "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
    "<verAplic>SP-CCC-01</verAplic><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia</xMotivo>"
    "<UF>SP</UF><CNPJ>2345678000195</CNPJ><dhCons>2026-12-15T10:00:00-03:00</dhCons><cUF>35</cUF>"
    "<infCad><IE>110042490114</IE><CNPJ>2345678000195</CNPJ><UF>SP</UF><cSit>1</cSit><indCredNFe>1</indCredNFe>"
    "<indCredCTe>4</indCredCTe><xNome>EMPRESA TESTE LTDA</xNome><xFant>TESTE</xFant><xRegApur>NORMAL</xRegApur>"
    "<CNAE>4711-3/02</CNAE><dIniAtiv>2010-03-01</dIniAtiv><dUltSit>2020-07-15</dUltSit>"
    "<ender><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xCpl>SALA 2</xCpl><xBairro>CENTRO</xBairro>"
    "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01001000</CEP></ender></infCad>"
    "<infCad><IE>110042490115</IE><CPF>2345678909</CPF><UF>SP</UF><cSit>0</cSit><xNome>FULANO</xNome>"
    "<dBaixa>2024-01-31</dBaixa></infCad>"
    "<infCad><CNPJ>12345678000195</CNPJ><UF>SP</UF></infCad>"
    "</infCons></retConsCad>";

} // namespace

TEST(TRetConsCadTest, ReadsTheRecordsWithTheirAddresses)
{
    TRetConsCad ret;
    ret.XmlRetorno = kResposta;
    ASSERT_TRUE(ret.LerXML());
    EXPECT_EQ(ret.versao, "2.00");
    EXPECT_EQ(ret.verAplic, "SP-CCC-01");
    EXPECT_EQ(ret.cStat, 111);
    EXPECT_EQ(ret.UF, "SP");
    EXPECT_EQ(ret.CNPJ, "02345678000195");
    EXPECT_EQ(ret.CPF, "");
    EXPECT_EQ(ret.cUF, 35);
    EXPECT_EQ(Data(ret.dhCons), "2026-12-15");
    ASSERT_EQ(ret.InfCad.Count(), 3);

    const TInfCadCollectionItem& a = ret.InfCad.Items(0);
    EXPECT_EQ(a.IE, "110042490114");
    EXPECT_EQ(a.CNPJ, "02345678000195");
    EXPECT_EQ(a.cSit, 1);
    EXPECT_EQ(a.indCredNFe, 1);
    EXPECT_EQ(a.indCredCTe, 4);
    EXPECT_EQ(a.xNome, "EMPRESA TESTE LTDA");
    EXPECT_EQ(a.xRegApur, "NORMAL");
    EXPECT_EQ(a.CNAE, 4711302);
    EXPECT_EQ(Data(a.dIniAtiv), "2010-03-01");
    EXPECT_EQ(Data(a.dUltSit), "2020-07-15");
    EXPECT_EQ(a.dBaixa.Value(), 0.0);
    EXPECT_EQ(a.xLgr, "RUA DAS FLORES");
    EXPECT_EQ(a.nro, "100");
    EXPECT_EQ(a.xCpl, "SALA 2");
    EXPECT_EQ(a.xBairro, "CENTRO");
    EXPECT_EQ(a.cMun, 3550308);
    EXPECT_EQ(a.xMun, "SAO PAULO");
    EXPECT_EQ(a.CEP, "01001000");

    const TInfCadCollectionItem& b = ret.InfCad.Items(1);
    EXPECT_EQ(b.CPF, "02345678909");
    EXPECT_EQ(b.CNPJ, "");
    EXPECT_EQ(Data(b.dBaixa), "2024-01-31");
    EXPECT_EQ(b.xLgr, "");
    EXPECT_EQ(b.cMun, 0);
    EXPECT_EQ(b.CEP, "");

    EXPECT_EQ(ret.InfCad.Items(2).CNPJ, "12345678000195");  // 14 digits stay as they are
}

TEST(TRetConsCadTest, SecondReadingReplacesTheRecords)
{
    TRetConsCad ret;
    ret.XmlRetorno = kResposta;
    ASSERT_TRUE(ret.LerXML());
    ret.XmlRetorno = "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><infCad><IE>9</IE></infCad>"
                     "</infCons></retConsCad>";
    ASSERT_TRUE(ret.LerXML());
    ASSERT_EQ(ret.InfCad.Count(), 1);
    EXPECT_EQ(ret.InfCad.Items(0).IE, "9");
}

struct TRetConsCadCaso {
    const char* nome;
    const char* texto;
    bool resultado;
    const char* versao;
};

class TRetConsCadCasosTest : public ::testing::TestWithParam<TRetConsCadCaso> {};

TEST_P(TRetConsCadCasosTest, Result)
{
    const TRetConsCadCaso& c = GetParam();
    TRetConsCad ret;
    ret.XmlRetorno = c.texto;
    EXPECT_EQ(ret.LerXML(), c.resultado) << c.texto;
    EXPECT_EQ(ret.versao, c.versao) << c.texto;
    EXPECT_EQ(ret.InfCad.Count(), 0) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TRetConsCadCasosTest,
    ::testing::Values(TRetConsCadCaso{"empty", "", false, ""},
                      TRetConsCadCaso{"malformed", "<retConsCad versao=\"2.00\"><infCons>", false, ""},
                      TRetConsCadCaso{"no_infCons", "<retConsCad versao=\"2.00\"/>", true, "2.00"},
                      TRetConsCadCaso{"bad_date_kept_version",
                                      "<retConsCad versao=\"2.00\"><infCons><dhCons>amanha</dhCons></infCons>"
                                      "</retConsCad>",
                                      false, "2.00"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The integers of the register reply are read with nothing guessed: a value that is not a run of
// digits fails the reading naming its element, instead of giving the number its digits make.
TEST(TRetConsCadTest, BadIntegersAreRefusedNamingTheElement)
{
    const struct {
        const char* elemento;  // first occurrence in the reply
        const char* caminho;
        const char* bom;  // the reply's own value
    } elementos[] = {{"cStat", "infCons/cStat", "111"}, {"cUF", "infCons/cUF", "35"}, {"cSit", "infCad/cSit", "1"},
                     {"indCredNFe", "infCad/indCredNFe", "1"}, {"cMun", "ender/cMun", "3550308"}};
    for (const auto& e : elementos) {
        const std::string bom = std::string("<") + e.elemento + ">" + e.bom + "</" + e.elemento + ">";
        for (const char* texto : {"10A", "1.03", "tat>225", "-1", "3 5"}) {
            std::string resposta = kResposta;
            resposta.replace(resposta.find(bom), bom.size(), std::string("<") + e.elemento + ">" + texto + "</" + e.elemento + ">");
            TRetConsCad r;
            r.XmlRetorno = resposta;
            EXPECT_FALSE(r.LerXML()) << e.elemento << " = \"" << texto << "\"";
            EXPECT_NE(r.MsgErro.find(std::string("Elemento ") + e.caminho + " inválido"), std::string::npos)
                << e.elemento << " = \"" << texto << "\": " << r.MsgErro;
        }
    }
    TRetConsCad r;
    r.XmlRetorno = kResposta;
    EXPECT_TRUE(r.LerXML()) << r.MsgErro;
    EXPECT_EQ(r.MsgErro, "");
    EXPECT_EQ(r.cStat, 111);
    EXPECT_EQ(r.InfCad.Items(0).cMun, 3550308);
}
