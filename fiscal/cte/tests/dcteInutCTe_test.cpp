// The number-voiding request: its identifier, the fields and checks of the request, the request
// signed with the test company's certificate and checked by xmlsec1 (also after being read back and
// written again with its signature), and the reading of the reply and of a stored request-and-reply
// file.
#include "fiscal/cte/mensagens/dcteInutCTe.h"

#include "fiscal/cte/tests/CTeWriterFixtures.h"

#include "fiscal/common/dfe/REVuDFeAssinatura.h"
#include "fiscal/common/tests/DFeTestSupport.h"
#include "platform/crypto/Certificate.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace cte_inut_teste {

using namespace cte;
using quelvar::testing::Quote;

namespace {

const std::string kNs = " xmlns=\"http://www.portalfiscal.inf.br/cte\"";

void Preencher(TinutCTe& i)
{
    i.tpAmb = TREVuTipoAmbiente::taHomologacao;
    i.cUF = 35;
    i.ano = 2025;
    i.CNPJ = "11.222.333/0001-81";
    i.modelo = 57;
    i.serie = 1;
    i.nCTIni = 10;
    i.nCTFin = 20;
    i.xJust = "Numeracao pulada por falha do sistema";
    i.Versao = "4.00";
}

std::string Alertas(const TinutCTe& i)
{
    std::string s;
    for (int n = 0; n < i.Gerador.ListaDeAlertas.Count(); ++n) s += i.Gerador.ListaDeAlertas[n] + "\n";
    return s;
}

std::string Resposta(int cStat)
{
    return "<retInutCTe" + kNs + " versao=\"4.00\"><infInut Id=\"ID135250000011111\"><tpAmb>2</tpAmb>"
           "<verAplic>SP-CTe-2</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>Motivo</xMotivo><cUF>35</cUF><ano>25</ano><CNPJ>11222333000181</CNPJ><mod>57</mod>"
           "<serie>1</serie><nCTIni>10</nCTIni><nCTFin>20</nCTFin><dhRecbto>2025-06-10T12:00:00-03:00</dhRecbto>"
           "<nProt>135250000011111</nProt></infInut></retInutCTe>";
}

}  // namespace

// --- Request -------------------------------------------------------------------------------------------------

TEST(CTeInutPedido, TheIdentifierHasItsFortyOneCharactersAndTheRequestItsFields)
{
    TinutCTe i;
    Preencher(i);
    EXPECT_TRUE(i.GerarXML()) << Alertas(i);
    EXPECT_EQ(i.ID, std::string("ID") + "35" + "11222333000181" + "57" + "001" + "000000010" + "000000020");
    EXPECT_EQ(i.ID.size(), 41u);
    EXPECT_EQ(i.Gerador.ArquivoFormatoXML,
              "<inutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><infInut Id=\"" + i.ID +
                  "\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>25</ano><CNPJ>11222333000181</CNPJ>"
                  "<mod>57</mod><serie>1</serie><nCTIni>10</nCTIni><nCTFin>20</nCTFin>"
                  "<xJust>Numeracao pulada por falha do sistema</xJust></infInut></inutCTe>");
}

TEST(CTeInutPedido, EachBadValueIsNotedAndTheRequestIsWrittenAllTheSame)
{
    struct TCaso {
        const char* nome;
        std::function<void(TinutCTe&)> mudar;
        const char* trecho;  // expected in the request
        const char* alerta;  // "" for none
    };
    const TCaso casos[] = {
        {"year 2026 writes 26", [](TinutCTe& i) { i.ano = 2026; }, "<ano>26</ano>", ""},
        {"year 26 writes 26", [](TinutCTe& i) { i.ano = 26; }, "<ano>26</ano>", ""},
        {"range upside down", [](TinutCTe& i) { i.nCTIni = 10; i.nCTFin = 5; }, "<nCTIni>10</nCTIni><nCTFin>5</nCTFin>",
         "ID:DP13/nCTFin(Numero final) - O numero final não pode ser menor que o inicial."},
        {"line break in the justification", [](TinutCTe& i) { i.xJust = "Falha no sistema\r\nnumeracao pulada"; },
         "<xJust>Falha no sistema;numeracao pulada</xJust>", ""},
        {"markup and accents in the justification",
         [](TinutCTe& i) { i.xJust = "Falha <grave> & \"sistema\" de emissão"; },
         "<xJust>Falha &lt;grave&gt; &amp; &quot;sistema&quot; de emissao</xJust>", ""},
        {"justification of ten characters", [](TinutCTe& i) { i.xJust = "Falha sist"; }, "<xJust>Falha sist</xJust>",
         "ID:CP14/xJust(Justificativa) - Tamanho menor que o mínimo permitido [Falha sist]."},
        {"state code that is not one", [](TinutCTe& i) { i.cUF = 99; }, "<cUF>99</cUF>",
         "ID:DP07/cUF(Código IBGE da UF) - Conteúdo inválido."},
        {"CNPJ that fails its check", [](TinutCTe& i) { i.CNPJ = "11222333000100"; }, "<CNPJ>11222333000100</CNPJ>",
         "ID:DP09/CNPJ(CNPJ(MF)) - Conteúdo inválido."},
        {"short CNPJ makes a short identifier", [](TinutCTe& i) { i.CNPJ = "112223"; }, "<CNPJ>112223</CNPJ>",
         "ID:DP04/ID() - ID de inutilização inválido."},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TinutCTe i;
        Preencher(i);
        caso.mudar(i);
        const bool ok = i.GerarXML();
        EXPECT_NE(i.Gerador.ArquivoFormatoXML.find(caso.trecho), std::string::npos) << i.Gerador.ArquivoFormatoXML;
        EXPECT_EQ(i.Gerador.ArquivoFormatoXML.substr(i.Gerador.ArquivoFormatoXML.size() - 10), "</inutCTe>");
        if (*caso.alerta) {
            EXPECT_FALSE(ok);
            EXPECT_NE(Alertas(i).find(caso.alerta), std::string::npos) << Alertas(i);
        } else {
            EXPECT_TRUE(ok) << Alertas(i);
        }
    }
    TinutCTe i;
    Preencher(i);
    i.ano = 2026;
    i.GerarXML();
    EXPECT_EQ(i.ano, 26) << "the year itself is changed";
}

TEST(CTeInutPedido, SignedTheRequestPassesXmlsecAndReadBackItIsWrittenAgainWithItsSignature)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("CTeInut") + "/";
    std::ofstream(pasta + "ca.pem", std::ios::binary) << quelvar::testing::TTestPki::Shared().Ca().CertPem;
    const crypto::TCertificate cert = crypto::TCertificate::LoadPem(
        quelvar::testing::TTestPki::Shared().Company().CertPem, quelvar::testing::TTestPki::Shared().Company().KeyPem);

    TinutCTe i;
    Preencher(i);
    ASSERT_TRUE(i.GerarXML());
    TREVuAssinaturaXml assinatura;
    assinatura.docElement = "inutCTe";
    assinatura.infElement = "infInut";
    const std::string assinado = AssinarConteudoXML(cert, i.Gerador.ArquivoFormatoXML, assinatura);
    const auto verificar = [&](const std::string& nome, const std::string& texto) {
        std::ofstream(pasta + nome, std::ios::binary) << texto;
        int status = -1;
        const std::string saida = quelvar::testing::Run("xmlsec1 --verify --trusted-pem " + Quote(pasta + "ca.pem") +
                                                            " --id-attr:Id infInut " + Quote(pasta + nome) + " 2>&1",
                                                        &status);
        EXPECT_EQ(status, 0) << saida << texto;
    };
    verificar("inut-assinado.xml", assinado);

    // Read back, the request and its signature are written again as they were signed.
    TinutCTe lido;
    EXPECT_TRUE(lido.LerXMLFromString(assinado)) << "a request alone is read from its infInut";
    EXPECT_EQ(lido.ID, i.ID);
    EXPECT_EQ(lido.signature.URI, "#" + i.ID);
    EXPECT_FALSE(lido.signature.DigestValue.empty());
    EXPECT_FALSE(lido.signature.X509Certificate.empty());
    EXPECT_TRUE(lido.GerarXML()) << "the signature's own size alert stays out of the request's" << Alertas(lido);
    EXPECT_NE(lido.Gerador.ArquivoFormatoXML.find("</infInut><Signature"), std::string::npos);
    verificar("inut-reescrito.xml", lido.Gerador.ArquivoFormatoXML);
}

// --- Reply and stored file -----------------------------------------------------------------------------------

TEST(CTeInutResposta, TheRangeAndProtocolAreReadOnlyForAVoidingDone)
{
    for (const int cStat : {102, 241}) {
        SCOPED_TRACE(cStat);
        TRetInutCTe r;
        r.Leitor.Arquivo = Resposta(cStat);
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.versao, "4.00");
        EXPECT_EQ(r.tpAmb, TREVuTipoAmbiente::taHomologacao);
        EXPECT_EQ(r.verAplic, "SP-CTe-2");
        EXPECT_EQ(r.cStat, cStat);
        EXPECT_EQ(r.xMotivo, "Motivo");
        EXPECT_EQ(r.cUF, 35);
        const bool feito = cStat == 102;
        EXPECT_EQ(r.ano, feito ? 25 : 0);
        EXPECT_EQ(r.CNPJ, feito ? "11222333000181" : "");
        EXPECT_EQ(r.Modelo, feito ? 57 : 0);
        EXPECT_EQ(r.Serie, feito ? 1 : 0);
        EXPECT_EQ(r.nCTIni, feito ? 10 : 0);
        EXPECT_EQ(r.nCTFin, feito ? 20 : 0);
        EXPECT_EQ(r.dhRecbto, feito ? EncodeDateTime(2025, 6, 10, 12, 0, 0, 0) : TDateTime());
        EXPECT_EQ(r.nProt, feito ? "135250000011111" : "");
        EXPECT_EQ(r.Id, "") << "no request in the text";
    }
    for (const char* texto : {"", "<retConsSitCTe><cStat>102</cStat></retConsSitCTe>"}) {
        SCOPED_TRACE(texto);
        TRetInutCTe r;
        r.Leitor.Arquivo = texto;
        EXPECT_FALSE(r.LerXml());
    }
    TRetInutCTe r;
    r.Leitor.Arquivo = Resposta(102);
    r.Leitor.Arquivo.replace(r.Leitor.Arquivo.find("2025-06-10T12"), 10, "2025-14-10");
    EXPECT_FALSE(r.LerXml()) << "a date that is not one";
    EXPECT_EQ(r.cStat, 102) << "what came before it stays";
}

TEST(CTeInutResposta, AStoredRequestAndReplyReadBackIntoTheRequestAndItsReply)
{
    TinutCTe pedido;
    Preencher(pedido);
    pedido.signature.URI = "#ID-assinado";
    pedido.signature.DigestValue = "ZGln";
    pedido.signature.SignatureValue = "c2ln";
    pedido.signature.X509Certificate = "Y2VydA==";
    pedido.GerarXML();
    const std::string arquivo = "<procInutCTe" + kNs + " versao=\"4.00\">" + pedido.Gerador.ArquivoFormatoXML +
                                Resposta(102) + "</procInutCTe>";

    const std::string pasta = quelvar::testing::PastaDoTeste("CTeInut") + "/";
    std::ofstream(pasta + "inut.xml", std::ios::binary) << arquivo;
    TinutCTe i;
    ASSERT_TRUE(i.LerXML(pasta + "inut.xml"));
    EXPECT_EQ(i.Versao, "4.00");
    EXPECT_EQ(i.ID, pedido.ID) << "from the request's infInut";
    EXPECT_EQ(i.tpAmb, TREVuTipoAmbiente::taHomologacao);
    EXPECT_EQ(i.cUF, 35);
    EXPECT_EQ(i.ano, 25);
    EXPECT_EQ(i.CNPJ, "11222333000181");
    EXPECT_EQ(i.modelo, 57);
    EXPECT_EQ(i.serie, 1);
    EXPECT_EQ(i.nCTIni, 10);
    EXPECT_EQ(i.nCTFin, 20);
    EXPECT_EQ(i.xJust, "Numeracao pulada por falha do sistema");
    EXPECT_EQ(i.signature.URI, "#ID-assinado");
    EXPECT_EQ(i.signature.DigestValue, "ZGln");
    EXPECT_EQ(i.signature.SignatureValue, "c2ln");
    EXPECT_EQ(i.signature.X509Certificate, "Y2VydA==");
    EXPECT_EQ(i.RetInutCTe.cStat, 102);
    EXPECT_EQ(i.RetInutCTe.nProt, "135250000011111");
    EXPECT_EQ(i.RetInutCTe.nCTFin, 20);
    EXPECT_EQ(i.RetInutCTe.Id, pedido.ID) << "the Id of the request in the same file";
    EXPECT_EQ(i.RetInutCTe.xJust, "Numeracao pulada por falha do sistema") << "the request's justification";
    EXPECT_EQ(i.RetInutCTe.versao, "") << "the reply's version is not copied";

    TinutCTe so;
    EXPECT_TRUE(so.LerXMLFromString(Resposta(241)));
    EXPECT_EQ(so.ID, "ID135250000011111") << "a reply alone gives its own Id";
    EXPECT_EQ(so.RetInutCTe.cStat, 241);
    TinutCTe nada;
    EXPECT_FALSE(nada.LerXML(pasta + "nao-existe.xml"));
}

}  // namespace cte_inut_teste
