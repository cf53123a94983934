#include "fiscal/common/dfe/REVuDFeAssinatura.h"

#include "fiscal/common/dfe/REVuDFe.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuDFeWebService.h"

#include "platform/crypto/XmlSignature.h"
#include "platform/testing/net/TestPki.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using quelvar::testing::TTestPki;

const crypto::TCertificate& Empresa()
{
    static const crypto::TCertificate cert =
        crypto::TCertificate::LoadPfx(TTestPki::Shared().CompanyPfx(), TTestPki::kPfxPassword);
    return cert;
}

const char* const kChave = "NFe35190612345678000195550010000000011000000010";

const std::string kNFe = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                     "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"") +
                         kChave + "\" versao=\"4.00\"><ide><cUF>35</cUF></ide></infNFe></NFe>";

const std::string kLote = std::string("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                      "<idLote>1</idLote><NFe><infNFe Id=\"") +
                          kChave + "\"><ide/></infNFe></NFe></enviNFe>";

const std::string kEvento = "<envEvento versao=\"1.00\"><idLote>1</idLote><evento versao=\"1.00\">"
                            "<infEvento Id=\"ID1101113519061234567800019555001000000001100000001001\">"
                            "<tpEvento>110111</tpEvento></infEvento></evento></envEvento>";

struct CasoAssinatura {
    const char* nome;
    const std::string* xml;
    TREVuAssinaturaXml assinatura;
    const char* referencia;      // the reference URI checked
    const char* paiDaAssinatura; // the element the Signature ends in
    bool comDeclaracao;
    const char* trecho;          // a text the signed result must hold ("" none)
};

TREVuAssinaturaXml Assinatura(const char* doc, const char* inf)
{
    TREVuAssinaturaXml a;
    a.docElement = doc;
    a.infElement = inf;
    return a;
}

TREVuAssinaturaXml ComIds()
{
    TREVuAssinaturaXml a = Assinatura("NFe", "infNFe");
    a.IdSignature = "Ass1";
    a.IdSignatureValue = "Valor1";
    return a;
}

TREVuAssinaturaXml Sha256()
{
    TREVuAssinaturaXml a = Assinatura("evento", "infEvento");
    a.Digest = crypto::TSSLDgst::dgstSHA256;
    return a;
}

const CasoAssinatura kAssinaturas[] = {
    {"nota_com_declaracao", &kNFe, Assinatura("NFe", "infNFe"), "#NFe35190612345678000195550010000000011000000010",
     "NFe", true, "rsa-sha1"},
    {"nota_dentro_do_lote", &kLote, Assinatura("NFe", "infNFe"), "#NFe35190612345678000195550010000000011000000010",
     "NFe", false, ""},
    {"evento", &kEvento, Assinatura("evento", "infEvento"), "#ID1101113519061234567800019555001000000001100000001001",
     "evento", false, ""},
    {"documento_inteiro", &kEvento, Assinatura("", ""), "", "envEvento", false, ""},
    {"ids_da_assinatura", &kNFe, ComIds(), "#NFe35190612345678000195550010000000011000000010", "NFe", true,
     "<SignatureValue Id=\"Valor1\">"},
    {"sha256", &kEvento, Sha256(), "#ID1101113519061234567800019555001000000001100000001001", "evento", false,
     "rsa-sha256"},
};

class AssinaturaDeDocumentos : public ::testing::TestWithParam<CasoAssinatura> {};

TEST_P(AssinaturaDeDocumentos, AssinaEConfere)
{
    const CasoAssinatura& c = GetParam();
    const std::string assinado = AssinarConteudoXML(Empresa(), *c.xml, c.assinatura);

    const crypto::TXmlSignatureCheck check = crypto::VerifyXmlSignature(assinado, TTestPki::Shared().Ca().CertPem);
    EXPECT_TRUE(check.Valid) << check.Problem << "\n" << assinado;
    EXPECT_EQ(check.ReferenceURI, c.referencia);
    EXPECT_EQ(assinado.rfind("<?xml", 0) == 0, c.comDeclaracao) << assinado;
    EXPECT_TRUE(XmlEstaAssinado(assinado));
    if (*c.trecho) {
        EXPECT_NE(assinado.find(c.trecho), std::string::npos) << assinado;
    }
    if (!c.assinatura.IdSignature.empty()) {
        EXPECT_NE(assinado.find("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"" +
                                c.assinatura.IdSignature + "\""),
                  std::string::npos)
            << assinado;
    }

    const xml::TXmlDocument doc = xml::TXmlDocument::Parse(assinado);
    xml::TXmlNode sig;
    std::vector<xml::TXmlNode> pilha{doc.Root()};
    while (!pilha.empty() && !sig) {
        const xml::TXmlNode n = pilha.back();
        pilha.pop_back();
        if (n.Name() == "Signature")
            sig = n;
        for (const xml::TXmlNode& f : n.Children())
            pilha.push_back(f);
    }
    ASSERT_TRUE(sig) << assinado;
    EXPECT_EQ(sig.Parent().Name(), c.paiDaAssinatura);
}

INSTANTIATE_TEST_SUITE_P(Casos, AssinaturaDeDocumentos, ::testing::ValuesIn(kAssinaturas),
                         [](const auto& info) { return std::string(info.param.nome); });

// The signature also passes the check of a tool nobody here wrote.
TEST(REVuDFeAssinatura, XmlsecConfereANota)
{
    if (std::system("command -v xmlsec1 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmlsec1 not installed";
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/REVuDFeAssinatura/";
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir + "nota-assinada.xml", std::ios::binary)
            << AssinarConteudoXML(Empresa(), kNFe, Assinatura("NFe", "infNFe"));
        std::ofstream(dir + "ca.pem", std::ios::binary) << TTestPki::Shared().Ca().CertPem;
    }
    const std::string cmd = "xmlsec1 --verify --trusted-pem '" + dir + "ca.pem' --id-attr:Id infNFe '" + dir +
                            "nota-assinada.xml' >'" + dir + "xmlsec.log' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "see " << dir << "xmlsec.log";
}

struct CasoRecusa {
    const char* nome;
    std::string xml;
    TREVuAssinaturaXml assinatura;
    bool semChave;
    const char* mensagem; // prefix of the message; nullptr: only the type is checked
};

TREVuAssinaturaXml IdAttr(const char* attr)
{
    TREVuAssinaturaXml a = Assinatura("NFe", "infNFe");
    a.IdAttr = attr;
    return a;
}

const CasoRecusa kRecusas[] = {
    {"sem_docElement", kEvento, Assinatura("NFe", "infNFe"), false, "Elemento NFe não encontrado para assinar"},
    {"sem_infElement", kNFe, Assinatura("NFe", "infCTe"), false, "Elemento infCTe não encontrado para assinar"},
    {"sem_id", "<NFe><infNFe versao=\"4.00\"/></NFe>", Assinatura("NFe", "infNFe"), false,
     "Atributo Id de infNFe não encontrado para assinar"},
    {"id_repetido", "<lote><a Id=\"X1\"/><NFe><infNFe Id=\"X1\"/></NFe></lote>", Assinatura("NFe", "infNFe"), false,
     "Id X1 repetido no documento a assinar"},
    {"outro_atributo_de_id", kNFe, IdAttr("id"), false, "Atributo de identificação não suportado na assinatura: id"},
    {"sem_chave_privada", kNFe, Assinatura("NFe", "infNFe"), true, "Certificado sem chave privada para assinar"},
    {"nao_e_xml", "<NFe><infNFe Id=\"1\">", Assinatura("NFe", "infNFe"), false, nullptr},
};

class RecusaDaAssinatura : public ::testing::TestWithParam<CasoRecusa> {};

TEST_P(RecusaDaAssinatura, LancaComMensagem)
{
    const CasoRecusa& c = GetParam();
    const crypto::TCertificate semChave = crypto::TCertificate::LoadPem(TTestPki::Shared().Company().CertPem);
    try {
        AssinarConteudoXML(c.semChave ? semChave : Empresa(), c.xml, c.assinatura);
        FAIL() << "signed " << c.xml;
    } catch (const EREVuDFeExceptionNoPrivateKey& e) {
        EXPECT_TRUE(c.semChave) << e.Message();
        EXPECT_EQ(e.Message(), c.mensagem);
    } catch (const EREVuDFeException& e) {
        ASSERT_NE(c.mensagem, nullptr) << e.Message();
        EXPECT_EQ(e.Message(), c.mensagem);
    } catch (const xml::EXmlError& e) {
        EXPECT_EQ(c.mensagem, nullptr) << e.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, RecusaDaAssinatura, ::testing::ValuesIn(kRecusas),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(REVuDFeAssinatura, AntesDeAssinarPodeTrocarOResultado)
{
    struct {
        const char* nome;
        bool troca;
    } const casos[] = {{"troca", true}, {"mantem", false}};
    for (const auto& c : casos) {
        std::string visto;
        const TAntesDeAssinar antes = [&](std::string& xml, const TREVuAssinaturaXml& a) {
            visto = a.docElement + "/" + a.infElement;
            if (c.troca)
                xml = "<assinado-fora/>";
        };
        const std::string r = AssinarConteudoXML(Empresa(), kNFe, Assinatura("NFe", "infNFe"), antes);
        EXPECT_EQ(visto, "NFe/infNFe") << c.nome;
        if (c.troca)
            EXPECT_EQ(r, "<assinado-fora/>");
        else
            EXPECT_TRUE(crypto::VerifyXmlSignature(r).Valid) << r;
    }
}

// A service that signs its message the way the document services do.
class TServicoAssinado : public TDFeWebService {
public:
    using TDFeWebService::TDFeWebService;
    using TDFeWebService::AssinarXML;
};

TEST(REVuDFeAssinatura, AssinarXMLDoServico)
{
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/REVuDFeAssinatura/servico";
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir + "/empresa.pfx", std::ios::binary) << TTestPki::Shared().CompanyPfx();
    }
    TREVuDFe dfe;
    dfe.Configuracoes.Certificados.ArquivoPFX = dir + "/empresa.pfx";
    dfe.Configuracoes.Certificados.Senha = TTestPki::kPfxPassword;
    TServicoAssinado ws(dfe);
    ws.AssinarXML(kNFe, "NFe", "infNFe", "Falha ao assinar a nota");
    EXPECT_TRUE(crypto::VerifyXmlSignature(ws.DadosMsg).Valid) << ws.DadosMsg;

    // Failures come out as the service's error, the caller's text first.
    struct {
        const char* msgErro;
        const char* esperada;
    } const erros[] = {
        {"Falha ao assinar a nota", "Falha ao assinar a nota\r\nElemento infCTe não encontrado para assinar"},
        {"", "Elemento infCTe não encontrado para assinar"},
    };
    for (const auto& e : erros) {
        try {
            ws.AssinarXML(kNFe, "NFe", "infCTe", e.msgErro);
            FAIL() << e.msgErro;
        } catch (const EREVuDFeException& x) {
            EXPECT_EQ(x.Message(), e.esperada);
        }
    }

    // A log handler that absorbs the error leaves the message as it was.
    std::string log;
    dfe.OnGerarLog = [&](const std::string& linha, bool& tratado) {
        log = linha;
        tratado = true;
    };
    ws.DadosMsg = "antes";
    EXPECT_NO_THROW(ws.AssinarXML("<NFe>", "NFe", "infNFe", "Falha"));
    EXPECT_EQ(ws.DadosMsg, "antes");
    EXPECT_EQ(log.rfind("ERRO: Falha\r\n", 0), 0u) << log;

    // Without a certificate nothing is signed.
    TREVuDFe semCertificado;
    TServicoAssinado ws2(semCertificado);
    EXPECT_THROW(ws2.AssinarXML(kNFe, "NFe", "infNFe", ""), EREVuDFeException);
}

// The component's hook sees every signature its services make, before the certificate is used.
TEST(REVuDFeAssinatura, AntesDeAssinarDoComponente)
{
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/REVuDFeAssinatura/antes";
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir + "/empresa.pfx", std::ios::binary) << TTestPki::Shared().CompanyPfx();
    }
    enum class Acao { manter, trocar, falhar };
    struct {
        const char* nome;
        Acao acao;
    } const casos[] = {{"manter", Acao::manter}, {"trocar", Acao::trocar}, {"falhar", Acao::falhar}};
    for (const auto& c : casos) {
        TREVuDFe dfe;
        dfe.Configuracoes.Certificados.ArquivoPFX = dir + "/empresa.pfx";
        dfe.Configuracoes.Certificados.Senha = TTestPki::kPfxPassword;
        std::string visto, conteudoVisto;
        int chamadas = 0;
        dfe.OnAntesDeAssinar = [&](std::string& xml, const TREVuAssinaturaXml& a) {
            ++chamadas;
            conteudoVisto = xml;
            visto = a.docElement + "|" + a.infElement + "|" + a.SignatureNode + "|" + a.SelectionNamespaces + "|" +
                    a.IdSignature;
            if (c.acao == Acao::trocar)
                xml = "<NFe><assinada-no-token/></NFe>";
            if (c.acao == Acao::falhar)
                throw EREVuDFeException("token ausente");
        };
        TServicoAssinado ws(dfe);
        ws.DadosMsg.clear();
        try {
            ws.AssinarXML(kNFe, "NFe", "infNFe", "Falha ao assinar", "Signature", "xmlns:ds", "sig1");
            EXPECT_NE(c.acao, Acao::falhar) << c.nome;
        } catch (const EREVuDFeException& e) {
            EXPECT_EQ(c.acao, Acao::falhar) << c.nome;
            EXPECT_EQ(e.Message(), "Falha ao assinar\r\ntoken ausente");
        }
        EXPECT_EQ(chamadas, 1) << c.nome;
        EXPECT_EQ(visto, "NFe|infNFe|Signature|xmlns:ds|sig1") << c.nome;
        EXPECT_EQ(conteudoVisto, kNFe) << c.nome;
        switch (c.acao) {
        case Acao::manter:
            EXPECT_TRUE(crypto::VerifyXmlSignature(ws.DadosMsg).Valid) << ws.DadosMsg;
            EXPECT_NE(ws.DadosMsg.find("Id=\"sig1\""), std::string::npos) << ws.DadosMsg;
            break;
        case Acao::trocar:
            EXPECT_EQ(ws.DadosMsg, "<NFe><assinada-no-token/></NFe>");
            break;
        case Acao::falhar:
            EXPECT_EQ(ws.DadosMsg, "");
            break;
        }
    }
    // The component signs for its document classes the same way.
    TREVuDFe dfe;
    int chamadas = 0;
    dfe.OnAntesDeAssinar = [&](std::string& xml, const TREVuAssinaturaXml&) {
        ++chamadas;
        xml = "<pronto/>";
    };
    EXPECT_EQ(dfe.Assinar(kNFe, Assinatura("NFe", "infNFe")), "<pronto/>");
    EXPECT_EQ(chamadas, 1);
}

} // namespace
