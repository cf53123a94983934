// The reply of the NFC-e security code administration: its codes read in reply order, and its
// integers read with nothing guessed.
#include "fiscal/nfe/webservices/DEDiVAzAdmCSC.h"

#include <gtest/gtest.h>

#include <string>

namespace divaz_adm_csc_teste {

namespace {

const std::string kResposta =
    "<retAdmCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2</tpAmb><indOp>1</indOp>"
    "<cStat>150</cStat><xMotivo>Consulta realizada</xMotivo><dadosCsc><idCsc>000001</idCsc><codigoCsc>ABC"
    "</codigoCsc></dadosCsc><dadosCsc><idCsc>2</idCsc><codigoCsc>DEF</codigoCsc></dadosCsc></retAdmCscNFCe>";

std::string Trocar(const std::string& de, const std::string& para)
{
    std::string s = kResposta;
    s.replace(s.find(de), de.size(), para);
    return s;
}

} // namespace

TEST(TRetAdmCSCNFCe, ReadsTheCodesInReplyOrder)
{
    TRetAdmCSCNFCe r;
    r.XmlRetorno = kResposta;
    ASSERT_TRUE(r.LerXml()) << r.MsgErro;
    EXPECT_EQ(r.cStat, 150);
    EXPECT_EQ(r.tpAmb, TREVuTipoAmbiente::taHomologacao);
    ASSERT_EQ(r.dadosCsc.Count(), 2);
    EXPECT_EQ(r.dadosCsc.Items(0).idCsc, 1);
    EXPECT_EQ(r.dadosCsc.Items(0).codigoCsc, "ABC");
    EXPECT_EQ(r.dadosCsc.Items(1).idCsc, 2);
}

// A status or code identifier that is not a run of digits fails the reading naming its element: the
// reply is never taken for another status ("15O" is not 15, nor a success).
TEST(TRetAdmCSCNFCe, BadIntegersAreRefusedNamingTheElement)
{
    const struct {
        const char* de;
        const char* elemento;
    } lugares[] = {{"<cStat>150</cStat>", "cStat"}, {"<idCsc>000001</idCsc>", "idCsc"}};
    for (const auto& l : lugares) {
        for (const char* texto : {"15O", "1.50", "tat>150", "-1"}) {
            TRetAdmCSCNFCe r;
            r.cStat = -1;
            r.XmlRetorno = Trocar(l.de, std::string("<") + l.elemento + ">" + texto + "</" + l.elemento + ">");
            EXPECT_FALSE(r.LerXml()) << l.elemento << " = " << texto;
            EXPECT_NE(r.MsgErro.find(std::string("/") + l.elemento + " inválido"), std::string::npos)
                << l.elemento << " = " << texto << ": " << r.MsgErro;
            if (std::string(l.elemento) == "cStat") {
                EXPECT_EQ(r.cStat, -1) << texto;
            }
        }
    }
}

}  // namespace divaz_adm_csc_teste
