#include "fiscal/cte/model/dcteProcCTe.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dcte_proc_teste {

namespace {

using namespace cte;

const std::string kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const std::string kNs = "http://www.portalfiscal.inf.br/cte";

// A key of São Paulo with the model digits `modelo`.
std::string Chave(const std::string& modelo) { return "35240112345678000195" + modelo + "0010000001231000001234"; }
const std::string kChave = Chave("57");

// A signed document of element `elemento` with key `chave`.
std::string Documento(const std::string& elemento, const std::string& chave)
{
    return "<" + elemento + " xmlns=\"" + kNs + "\"><infCte Id=\"CTe" + chave + "\" versao=\"4.00\"><ide/></infCte>" +
           "<Signature/></" + elemento + ">";
}

const std::string kProt = "<protCTe versao=\"4.00\"><infProt Id=\"CTe135\"><nProt>135</nProt></infProt></protCTe>";

std::string Pasta()
{
    const std::string p = std::string(QUELVAR_TEST_OUTPUT) + "/dcteProcCTe/" +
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

// The IDs of the alerts in order ("XR04" of "TAG: ID:XR04/CTe(CTe) - ...").
std::vector<std::string> Ids(const TProcCTe& proc)
{
    std::vector<std::string> r;
    const auto& lista = proc.Gerador().ListaDeAlertas;
    for (int i = 0; i < lista.Count(); ++i) {
        const std::string linha = lista[i];
        const auto a = linha.find("ID:") + 3;
        r.push_back(linha.substr(a, linha.find('/', a) - a));
    }
    return r;
}

using Ids_t = std::vector<std::string>;

TEST(TProcCTe, TheWrapperFollowsTheKeysModelAndTheDocumentElement)
{
    struct Caso {
        const char* Wrapper;
        std::string Chave;
        const char* Elemento;
    };
    const Caso casos[] = {
        {"cteProc", Chave("57"), "CTe"},
        {"GTVeProc", Chave("64"), "GTVe"},
        {"cteOSProc", Chave("67"), "CTeOS"},
        {"cteSimpProc", Chave("57"), "CTeSimp"},
        // Model digits that are no number count as 57.
        {"cteProc", "3524011234567800019", "CTe"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.Wrapper) + " " + c.Elemento);
        const std::string documento = Documento(c.Elemento, c.Chave);
        TProcCTe proc;
        proc.Versao = "4.00";
        proc.XML_CTe = kDeclaracao + "\n" + documento + "\n";
        proc.XML_prot = kProt;
        EXPECT_TRUE(proc.GerarXML());
        EXPECT_EQ(proc.Gerador().ArquivoFormatoXML, kDeclaracao + "<" + c.Wrapper + " xmlns=\"" + kNs +
                                                        "\" versao=\"4.00\">" + documento + kProt + "</" +
                                                        c.Wrapper + ">");
        EXPECT_EQ(proc.chCTe, c.Chave);
    }
}

TEST(TProcCTe, AWrapperWithoutItsDocumentIsRefused)
{
    // A 57 key whose text holds no CTe element with namespace is taken for a simplified CT-e, and no
    // CTeSimp element is there either.
    TProcCTe proc;
    proc.Versao = "4.00";
    proc.Gerador().ArquivoFormatoXML = "anterior";
    proc.XML_CTe = "<CTe><infCte Id=\"CTe" + kChave + "\"/></CTe>";
    proc.XML_prot = kProt;
    EXPECT_FALSE(proc.GerarXML());
    EXPECT_EQ(Ids(proc), (Ids_t{"XR01"}));
    EXPECT_EQ(proc.Gerador().ArquivoFormatoXML, "anterior");
}

TEST(TProcCTe, FileModeWithoutTheDocumentListsWhatIsMissingAndWritesNothing)
{
    TProcCTe proc;
    proc.PathCTe = Pasta() + "nao-existe-cte.xml";
    EXPECT_FALSE(proc.GerarXML());
    EXPECT_EQ(Ids(proc), (Ids_t{"XR04", "XR01", "XR06"}));
    EXPECT_EQ(proc.Gerador().ListaDeAlertas[0], "TAG: ID:XR04/CTe(CTe) - Arquivo não encontrado.");
    EXPECT_EQ(proc.Gerador().ListaDeAlertas[1],
              "TAG: ID:XR01/ID/CTe(Numero da chave do CTe) - Nenhum valor informado.");
    EXPECT_EQ(proc.Gerador().ArquivoFormatoXML, "");

    struct Resposta {
        const char* Nome;
        std::function<void(TProcCTe&)> Preparar;
        const char* Alerta;
    };
    const Resposta respostas[] = {
        {"recibo", [](TProcCTe& p) { p.PathRetConsReciCTe = Pasta() + "nao-existe-recibo.xml"; },
         "TAG: ID:XR06/PROTOCOLO(PROTOCOLO) - Arquivo não encontrado."},
        {"situação", [](TProcCTe& p) { p.PathRetConsSitCTe = Pasta() + "nao-existe-sit.xml"; },
         "TAG: ID:XR06/SITUAÇÃO(SITUAÇÃO) - Arquivo não encontrado."},
    };
    for (const auto& r : respostas) {
        SCOPED_TRACE(r.Nome);
        TProcCTe p;
        p.PathCTe = Gravar("cte.xml", Documento("CTe", kChave));
        r.Preparar(p);
        EXPECT_FALSE(p.GerarXML());
        ASSERT_EQ(p.Gerador().ListaDeAlertas.Count(), 1);
        EXPECT_EQ(p.Gerador().ListaDeAlertas[0], r.Alerta);
    }
}

TEST(TProcCTe, ProtocolBuiltFromTheValues)
{
    const auto base = [](TProcCTe& p) {
        p.Versao = "4.00";
        p.tpAmb = TREVuTipoAmbiente::taHomologacao;
        p.verAplic = "SP-CTe-2024";
        p.dhRecbto = EncodeDateTime(2024, 1, 15, 10, 20, 30, 0);
        p.nProt = "135240000000001";
        p.digVal = "abc=";
        p.cStat = 100;
        p.xMotivo = "Autorizado o uso do CT-e";
    };
    const std::string infProt = "<tpAmb>2</tpAmb><verAplic>SP-CTe-2024</verAplic><chCTe>" + kChave +
                                "</chCTe><dhRecbto>2024-01-15T10:20:30-03:00</dhRecbto><nProt>135240000000001</nProt>"
                                "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>";
    struct Caso {
        const char* Nome;
        std::function<void(TProcCTe&)> Preparar;
        std::string Protocolo;
    };
    const Caso casos[] = {
        {"sem mensagem do fisco", [](TProcCTe&) {},
         "<protCTe versao=\"4.00\"><infProt>" + infProt + "</infProt></protCTe>"},
        {"cMsg 205 sem texto", [](TProcCTe& p) { p.cMsg = 205; },
         "<protCTe versao=\"4.00\"><infProt>" + infProt +
             "</infProt><infFisco><cMsg>205</cMsg><xMsg></xMsg></infFisco></protCTe>"},
        {"texto sem código", [](TProcCTe& p) { p.xMsg = "A & B"; },
         "<protCTe versao=\"4.00\"><infProt>" + infProt +
             "</infProt><infFisco><cMsg>0</cMsg><xMsg>A &amp; B</xMsg></infFisco></protCTe>"},
        {"com Id", [](TProcCTe& p) { p.Id = "CTe135240000000001"; },
         "<protCTe versao=\"4.00\"><infProt Id=\"CTe135240000000001\">" + infProt + "</infProt></protCTe>"},
        // Layout 2.00 wrote its date-times without offset.
        {"layout 2.00",
         [](TProcCTe& p) { p.Versao = "2.00"; },
         "<protCTe versao=\"2.00\"><infProt>" +
             std::string(infProt).replace(infProt.find("-03:00"), 6, "") + "</infProt></protCTe>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nome);
        TProcCTe proc;
        proc.PathCTe = Gravar("cte.xml", Documento("CTe", kChave));
        base(proc);
        c.Preparar(proc);
        EXPECT_TRUE(proc.GerarXML());
        EXPECT_EQ(proc.XML_prot, c.Protocolo);
        EXPECT_EQ(proc.chCTe, kChave);
        EXPECT_EQ(proc.Gerador().ArquivoFormatoXML, kDeclaracao + "<cteProc xmlns=\"" + kNs + "\" versao=\"" +
                                                        proc.Versao + "\">" + Documento("CTe", kChave) +
                                                        c.Protocolo + "</cteProc>");
    }
}

TEST(TProcCTe, ProtocolOfASituationReply)
{
    const std::string infProt = "<infProt Id=\"CTe135\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><chCTe>" + kChave +
                                "</chCTe><dhRecbto>2024-01-15T10:20:30-03:00</dhRecbto><nProt>135</nProt>"
                                "<digVal>d=</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt>";
    const std::string infCanc = "<infCanc Id=\"ID999\"><tpAmb>2</tpAmb><chCTe>" + kChave +
                                "</chCTe><dhRecbto>2024-01-16T08:00:00-03:00</dhRecbto><nProt>999</nProt>"
                                "<cStat>101</cStat><xMotivo>Cancelado</xMotivo></infCanc>";
    const auto resposta = [](const std::string& cStat, const std::string& blocos) {
        return "<retConsSitCTe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>" + cStat +
               "</cStat><xMotivo>x</xMotivo><protCTe versao=\"4.00\">" + blocos + "</protCTe></retConsSitCTe>";
    };
    const std::string doInfProt = "<protCTe versao=\"4.00\"><infProt Id=\"CTe135\"><tpAmb>2</tpAmb><verAplic>SP"
                                  "</verAplic><chCTe>" + kChave + "</chCTe><dhRecbto>2024-01-15T10:20:30-03:00"
                                  "</dhRecbto><nProt>135</nProt><digVal>d=</digVal><cStat>100</cStat><xMotivo>"
                                  "Autorizado</xMotivo></infProt></protCTe>";
    struct Caso {
        const char* Nome;
        std::string Resposta;
        std::string Protocolo;
    };
    const Caso casos[] = {
        {"autorizado", resposta("100", infProt), doInfProt},
        {"101 sem infCanc toma o infProt", resposta("101", infProt), doInfProt},
        // A block without verAplic or digVal still gives both, empty.
        {"101 com infCanc", resposta("101", infProt + infCanc),
         "<protCTe versao=\"4.00\"><infProt Id=\"ID999\"><tpAmb>2</tpAmb><verAplic></verAplic><chCTe>" + kChave +
             "</chCTe><dhRecbto>2024-01-16T08:00:00-03:00</dhRecbto><nProt>999</nProt><digVal></digVal>"
             "<cStat>101</cStat><xMotivo>Cancelado</xMotivo></infProt></protCTe>"},
        {"100 não toma o infCanc", resposta("100", infCanc + infProt), doInfProt},
        {"mensagem do fisco",
         resposta("100", std::string(infProt).insert(infProt.find("</infProt>"), "<cMsg>7</cMsg><xMsg>Aviso</xMsg>")),
         std::string(doInfProt).insert(doInfProt.find("</protCTe>"),
                                       "<infFisco><cMsg>7</cMsg><xMsg>Aviso</xMsg></infFisco>")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nome);
        TProcCTe proc;
        proc.Versao = "4.00";
        proc.nProt = "antigo";
        proc.PathCTe = Gravar("cte.xml", Documento("CTe", kChave));
        proc.PathRetConsSitCTe = Gravar("sit.xml", c.Resposta);
        EXPECT_TRUE(proc.GerarXML());
        EXPECT_EQ(proc.XML_prot, c.Protocolo);
        EXPECT_NE(proc.Gerador().ArquivoFormatoXML.find(c.Protocolo + "</cteProc>"), std::string::npos);
    }
}

TEST(TProcCTe, ProtocolOfAReceiptReplyIsTheOneOfTheKey)
{
    const std::string outra = Chave("57").replace(30, 4, "9999");
    const auto prot = [](const std::string& chave, const std::string& nProt) {
        return "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chCTe>" + chave + "</chCTe><nProt>" + nProt +
               "</nProt><cStat>100</cStat></infProt></protCTe>";
    };
    struct Caso {
        const char* Nome;
        bool ComDocumento;
        std::string Protocolos;
        std::string Esperado;  // "" when none is taken
        Ids_t Alertas;
    };
    const Caso casos[] = {
        {"o segundo é o da chave", true, prot(outra, "111") + prot(kChave, "222"), prot(kChave, "222"), {}},
        {"a chave sem número", true, prot(kChave, "") + prot(outra, "111"), "", {"XR01", "XR01"}},
        // A protocol passed over is forgiven, a missing CT-e is not.
        {"sem o CT-e", false, prot("", "333"), prot("", "333"), {"XR04", "XR01"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nome);
        TProcCTe proc;
        proc.Versao = "4.00";
        proc.nProt = "antigo";
        proc.PathCTe = c.ComDocumento ? Gravar("cte.xml", Documento("CTe", kChave)) : Pasta() + "nao-existe.xml";
        proc.PathRetConsReciCTe = Gravar("recibo.xml", "<retConsReciCTe versao=\"4.00\" xmlns=\"" + kNs +
                                                           "\"><cStat>104</cStat>" + c.Protocolos +
                                                           "</retConsReciCTe>");
        const bool ok = proc.GerarXML();
        EXPECT_EQ(Ids(proc), c.Alertas);
        EXPECT_EQ(proc.XML_prot, c.Esperado);
        const bool escrito = !proc.Gerador().ArquivoFormatoXML.empty();
        EXPECT_EQ(escrito, c.Alertas.empty() && !c.Esperado.empty());
        EXPECT_EQ(ok, c.Alertas.empty());
        if (escrito) {
            EXPECT_NE(proc.Gerador().ArquivoFormatoXML.find(c.Esperado), std::string::npos);
        }
    }
}

}  // namespace

}  // namespace dcte_proc_teste
