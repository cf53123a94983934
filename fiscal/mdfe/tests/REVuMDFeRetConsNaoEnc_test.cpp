// The reader of the not-closed consult: three manifests with prefixed elements, a second reply
// replacing the list, and the replies that read as false.
#include "fiscal/mdfe/eventos/REVuMDFeRetConsNaoEnc.h"

#include "fiscal/mdfe/tests/MDFeEventoFixtures.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace mdfe_ret_cons_nao_enc_teste {

using namespace mdfe;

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

}  // namespace mdfe_ret_cons_nao_enc_teste
