#include "fiscal/common/dfe/ProcDFe.h"
#include "fiscal/nfe/model/ProcNFe.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace proc_nfe_teste {

namespace {

const std::string kChave = "35240112345678000195550010000001231000001234";
const std::string kNFe = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + kChave +
                         "\" versao=\"4.00\"><ide/></infNFe></NFe>";
const std::string kProt = "<protNFe versao=\"4.00\"><infProt Id=\"ID135\"><nProt>135</nProt></infProt></protNFe>";

std::string Pasta()
{
    const std::string p = std::string(QUELVAR_TEST_OUTPUT) + "/ProcNFe/" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    ForceDirectories(p);
    return p;
}

std::string Gravar(const std::string& nome, const std::string& texto)
{
    const std::string caminho = Pasta() + nome;
    WriteFileBytes(caminho, texto);
    return caminho;
}

std::string ProtRecibo(const std::string& chave, const std::string& nProt)
{
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>" + chave + "</chNFe><nProt>" + nProt +
           "</nProt><cStat>100</cStat></infProt></protNFe>";
}

TEST(TProcNFeTest, TextsGivenBuildTheProcessedDocument)
{
    TProcNFe proc;
    proc.Versao = "4.00";
    proc.XML_NFe = "<?xml version=\"1.0\"?>" + kNFe + "<!-- resto -->";
    proc.XML_prot = kProt;
    ASSERT_TRUE(proc.GerarXML());
    EXPECT_EQ(proc.Gerador().ArquivoFormatoXML,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
              "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
                  kNFe + kProt + "</nfeProc>");
}

TEST(TProcNFeTest, OnlyOneTextBuildsNothingAndRaisesNoAlert)
{
    struct Caso {
        const char* nome;
        std::string nfe, prot;
    };
    const Caso casos[] = {{"só documento", kNFe, ""}, {"só protocolo", "", kProt}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcNFe proc;
        proc.XML_NFe = c.nfe;
        proc.XML_prot = c.prot;
        EXPECT_TRUE(proc.GerarXML());
        EXPECT_EQ(proc.Gerador().ArquivoFormatoXML, "");
        EXPECT_EQ(proc.Gerador().ListaDeAlertas.Count(), 0);
    }
}

TEST(TProcNFeTest, ReceiptReplyPicksTheProtocolOfTheKey)
{
    const std::string outra = "35240112345678000195550010000009991000009990";
    struct Caso {
        const char* nome;
        std::string resposta;
        std::string nProtAntes;
        bool ok;
        int alertas;
        std::string nProt;
    };
    const Caso casos[] = {
        {"segundo grupo casa", "<retConsReciNFe>" + ProtRecibo(outra, "111") + ProtRecibo(kChave, "222") +
                                   "</retConsReciNFe>", "", true, 0, "222"},
        {"nenhum casa", "<retConsReciNFe>" + ProtRecibo(outra, "111") + ProtRecibo(outra, "333") +
                            "</retConsReciNFe>", "", false, 2, ""},
        {"nProt já informado", "<retConsReciNFe>" + ProtRecibo(outra, "111") + ProtRecibo(kChave, "222") +
                                   "</retConsReciNFe>", "999", true, 0, "111"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcNFe proc;
        proc.Versao = "4.00";
        proc.PathNFe = Gravar("nfe.xml", kNFe);
        proc.PathRetConsReciNFe = Gravar("recibo.xml", c.resposta);
        proc.nProt = c.nProtAntes;
        EXPECT_EQ(proc.GerarXML(), c.ok);
        EXPECT_EQ(proc.chNFe, kChave);
        EXPECT_EQ(proc.Gerador().ListaDeAlertas.Count(), c.alertas);
        if (c.alertas > 0) { EXPECT_NE(proc.Gerador().ListaDeAlertas[0].find("XR01"), std::string::npos); }
        if (c.ok) {
            EXPECT_NE(proc.XML_prot.find("<infProt Id=\"ID" + c.nProt + "\">"), std::string::npos) << proc.XML_prot;
            EXPECT_NE(proc.Gerador().ArquivoFormatoXML.find("<nfeProc versao=\"4.00\""), std::string::npos);
        } else {
            EXPECT_EQ(proc.Gerador().ArquivoFormatoXML, "");
        }
    }
}

TEST(TProcNFeTest, StatusReplyReadsTheProtocolPartByStatus)
{
    struct Caso {
        const char* cStat;
        const char* nProt;
    };
    const Caso casos[] = {{"100", "P100"}, {"101", "C101"}, {"155", "C101"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cStat);
        const std::string resposta = std::string("<retConsSitNFe><tpAmb>2</tpAmb><verAplic>SP_4</verAplic><cStat>") +
                                     c.cStat + "</cStat><xMotivo>ok</xMotivo><chNFe>" + kChave +
                                     "</chNFe><protNFe><infProt><dhRecbto>P-DH</dhRecbto><nProt>P100</nProt>"
                                     "<digVal>dv</digVal></infProt></protNFe><retCancNFe><infCanc><dhRecbto>C-DH"
                                     "</dhRecbto><nProt>C101</nProt></infCanc></retCancNFe></retConsSitNFe>";
        TProcNFe proc;
        proc.Versao = "4.00";
        proc.PathNFe = Gravar("nfe.xml", kNFe);
        proc.PathRetConsSitNFe = Gravar("sit.xml", resposta);
        ASSERT_TRUE(proc.GerarXML());
        const std::string dh = std::string(c.nProt)[0] == 'P' ? "P-DH" : "C-DH";
        EXPECT_EQ(proc.XML_prot, "<protNFe versao=\"4.00\"><infProt Id=\"ID" + std::string(c.nProt) +
                                     "\"><tpAmb>2</tpAmb><verAplic>SP_4</verAplic><chNFe>" + kChave +
                                     "</chNFe><dhRecbto>" + dh + "</dhRecbto><nProt>" + c.nProt +
                                     "</nProt><digVal>dv</digVal><cStat>" + c.cStat +
                                     "</cStat><xMotivo>ok</xMotivo></infProt></protNFe>");
    }
}

TEST(TProcNFeTest, ProtocolFromValuesCarriesTheOffsetFromLayout310)
{
    struct Caso {
        const char* versao;
        const char* verAplic;
        std::string chave;
        const char* dh;
    };
    const Caso casos[] = {
        {"3.00", "SP_1", kChave, "2024-01-15T10:20:30"},
        {"3.10", "SP_1", kChave, "2024-01-15T10:20:30-03:00"},
        {"4.00", "SP_1", kChave, "2024-01-15T10:20:30-03:00"},
        {"4.00", "AM_1", "13" + kChave.substr(2), "2024-01-15T10:20:30-04:00"},
        {"4.00", "SVRS", "12" + kChave.substr(2), "2024-01-15T10:20:30-03:00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.versao) + " " + c.verAplic);
        TProcNFe proc;
        proc.Versao = c.versao;
        proc.verAplic = c.verAplic;
        proc.PathNFe = Gravar("nfe.xml", StringReplace(kNFe, kChave, c.chave, rfReplaceAll));
        proc.tpAmb = TREVuTipoAmbiente::taHomologacao;
        proc.dhRecbto = EncodeDateTime(2024, 1, 15, 10, 20, 30, 0);
        proc.nProt = "135";
        proc.cStat = 100;
        proc.xMotivo = "Autorizado o uso & cia";
        ASSERT_TRUE(proc.GerarXML()) << proc.Gerador().ListaDeAlertas.Text();
        EXPECT_EQ(proc.XML_prot, std::string("<protNFe versao=\"") + c.versao +
                                     "\"><infProt Id=\"ID135\"><tpAmb>2</tpAmb><verAplic>" + c.verAplic +
                                     "</verAplic><chNFe>" + c.chave + "</chNFe><dhRecbto>" + c.dh +
                                     "</dhRecbto><nProt>135</nProt><cStat>100</cStat>"
                                     "<xMotivo>Autorizado o uso &amp; cia</xMotivo>"
                                     "</infProt></protNFe>");
    }
}

TEST(TProcNFeTest, MissingFilesAndKeysBecomeAlerts)
{
    struct Caso {
        const char* nome;
        bool comNFe;
        std::string nfe, recibo, sit;
        const char* id;
    };
    const Caso casos[] = {
        {"NF-e ausente", false, "", "", "", "XR04"},
        {"sem chave", true, "<NFe xmlns=\"x\"></NFe>", "", "", "XR01"},
        {"sem resposta nem valores", true, "<NFe xmlns=\"x\"></NFe>", "", "", "XR06"},
        {"recibo ausente", true, kNFe, "/nao/existe.xml", "", "XR06"},
        {"situação ausente", true, kNFe, "", "/nao/existe.xml", "XR06"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcNFe proc;
        proc.Gerador().ArquivoFormatoXML = "anterior";
        proc.PathNFe = c.comNFe ? Gravar("nfe.xml", c.nfe) : "/nao/existe-nfe.xml";
        proc.PathRetConsReciNFe = c.recibo;
        proc.PathRetConsSitNFe = c.sit;
        EXPECT_FALSE(proc.GerarXML());
        EXPECT_NE(proc.Gerador().ListaDeAlertas.Text().find(c.id), std::string::npos)
            << proc.Gerador().ListaDeAlertas.Text();
        EXPECT_EQ(proc.Gerador().ArquivoFormatoXML, "anterior");
    }
}

TEST(TProcNFeTest, AssignCopiesEverythingButTheGenerator)
{
    TProcNFe a;
    a.nProt = "1";
    a.Versao = "4.00";
    a.XML_prot = "p";
    a.dhRecbto = TDateTime(45000.25);
    a.Gerador().ArquivoFormatoXML = "saida";
    TProcNFe b;
    b.Assign(a);
    EXPECT_EQ(b.nProt, "1");
    EXPECT_EQ(b.Versao, "4.00");
    EXPECT_EQ(b.XML_prot, "p");
    EXPECT_EQ(b.dhRecbto, TDateTime(45000.25));
    EXPECT_EQ(b.Gerador().ArquivoFormatoXML, "");
}

// --- Any document kind ------------------------------------------------------------------------------

const std::string kChaveCTe = "35240112345678000195570010000001231000001234";
const std::string kCTe = "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe" + kChaveCTe +
                         "\"/></CTe>";

std::string ProtCTe(const std::string& chave, const std::string& nProt)
{
    return "<protCTe versao=\"4.00\"><infProt><chCTe>" + chave + "</chCTe><nProt>" + nProt +
           "</nProt></infProt></protCTe>";
}

TEST(TProcDFeTest, TextsGivenAreWrapped)
{
    TProcDFe proc("4.00", "xmlns=\"http://www.portalfiscal.inf.br/cte\"", "cteProc", "CTe");
    proc.XML_DFe = "<?xml version=\"1.0\"?>" + kCTe;
    proc.XML_prot = "<protCTe/>";
    EXPECT_EQ(proc.GerarXML(),
              "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">" + kCTe + "<protCTe/></cteProc>");

    TProcDFe so("4.00", "xmlns=\"x\"", "cteProc", "CTe");
    so.XML_DFe = kCTe;
    EXPECT_EQ(so.GerarXML(), "");
}

TEST(TProcDFeTest, ReceiptReplyAndPresetProtocolNumber)
{
    const std::string outra = "35240112345678000195570010000009991000009990";
    struct Caso {
        const char* nome;
        std::string nProtAntes;
        std::string esperado;
    };
    const Caso casos[] = {{"segundo casa", "", "222"}, {"nProt com separadores", "9.9-9", "999"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcDFe proc("4.00", "xmlns=\"http://www.portalfiscal.inf.br/cte\"", "cteProc", "CTe");
        proc.PathDFe = Gravar("cte.xml", kCTe);
        proc.PathRetConsReciDFe = Gravar("recibo.xml", "<retConsReciCTe xmlns=\"http://www.portalfiscal.inf.br/cte\">" +
                                                           ProtCTe(outra, "111") + ProtCTe(kChaveCTe, "222") +
                                                           "</retConsReciCTe>");
        proc.nProt = c.nProtAntes;
        const std::string r = proc.GerarXML();
        EXPECT_EQ(proc.nProt, c.esperado);
        EXPECT_NE(r.find("<infProt Id=\"ID" + c.esperado + "\">"), std::string::npos) << r;
        EXPECT_EQ(r.rfind("<cteProc xmlns=", 0), 0u) << r;
    }

    TProcDFe ruim("4.00", "xmlns=\"x\"", "cteProc", "CTe");
    ruim.PathDFe = Gravar("cte.xml", kCTe);
    ruim.PathRetConsReciDFe = Gravar("ruim.xml", "<não é xml");
    EXPECT_EQ(ruim.GerarXML(), "");
}

TEST(TProcDFeTest, ProtocolFromValuesAlwaysCarriesTheOffset)
{
    TProcDFe proc("3.00", "xmlns=\"x\"", "cteProc", "CTe");
    proc.PathDFe = Gravar("cte.xml", kCTe);
    proc.nProt = "135";
    proc.dhRecbto = EncodeDateTime(2024, 1, 15, 10, 20, 30, 0);
    proc.GerarXML();
    EXPECT_NE(proc.XML_prot.find("<dhRecbto>2024-01-15T10:20:30-03:00</dhRecbto>"), std::string::npos)
        << proc.XML_prot;
    EXPECT_NE(proc.XML_prot.find("<chCTe>" + kChaveCTe + "</chCTe>"), std::string::npos);
}

TEST(TProcDFeTest, MissingFileOrKeyRaises)
{
    struct Caso {
        const char* nome;
        std::string dfe, recibo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"documento ausente", "", "", "Arquivo não encontrado"},
        {"sem chave", "<CTe xmlns=\"x\"/>", "", "Numero da chave da DFe:Nenhum valor informado"},
        {"recibo ausente", kCTe, "/nao/existe.xml", "Arquivo não encontrado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcDFe proc("4.00", "xmlns=\"x\"", "cteProc", "CTe");
        proc.PathDFe = c.dfe.empty() ? "/nao/existe-cte.xml" : Gravar("cte.xml", c.dfe);
        proc.PathRetConsReciDFe = c.recibo;
        try {
            proc.GerarXML();
            ADD_FAILURE() << "nada foi lançado";
        } catch (const EREVuDFeException& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
}

}  // namespace

}  // namespace proc_nfe_teste
