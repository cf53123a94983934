#include "fiscal/common/dfe/REVuDFeWebService.h"

#include "fiscal/common/dfe/REVuIntegrador.h"
#include "fiscal/common/tests/DFeTestSupport.h"
#include "fiscal/common/tests/TFakeIntegrador.h"

#include "platform/crypto/Digest.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

namespace {

using quelvar::testing::TFakeIntegrador;
using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestHttpsServer;
using quelvar::testing::TTestPki;

const char* kNs = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4";
const char* kPedido = R"(<consStatServ xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>)";
const char* kRetorno = R"(<retConsStatServ xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo></retConsStatServ>)";

std::string PastaDoTeste() { return quelvar::testing::PastaDoTeste("REVuDFeWebService"); }

std::string Ler(const std::string& path) { return quelvar::testing::LerArquivo(path); }

// A status request as the document components write theirs.
class TTesteStatus : public TDFeWebService {
public:
    using TDFeWebService::TDFeWebService;
    std::string url = "https://127.0.0.1/ws";
    std::string acao = std::string(kNs) + "/nfeStatusServicoNF";
    bool tratou = false;

    using TDFeWebService::DefinirEnvelopeSoap;

protected:
    std::string NomeClasse() const override { return "TTesteStatus"; }
    void DefinirURL() override { URL = url; }
    void DefinirServicoEAction() override
    {
        Servico = kNs;
        SoapAction = acao;
    }
    void DefinirDadosMsg() override { DadosMsg = kPedido; }
    std::string GerarVersaoDadosSoap() override { return "<versaoDados>4.00</versaoDados>"; }
    bool TratarResposta() override
    {
        tratou = true;
        RetWS = ObterDFeXML(RetornoWS, "retConsStatServ", "http://www.portalfiscal.inf.br/nfe");
        return !RetWS.empty();
    }
};

std::string EnvelopeResposta()
{
    return std::string(R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope"><soap:Body><nfeResultMsg xmlns=")") +
           kNs + "\">" + kRetorno + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

TEST(REVuDFeWebService, EnvelopeWithAndWithoutHeader)
{
    TREVuDFe dfe;
    TTesteStatus ws(dfe);
    ws.Servico = kNs;
    ws.DadosMsg = "<x/>";
    const std::string attrs = ws.SoapEnvelopeAtributtes;
    struct { const char* header; std::string esperado; } cases[] = {
        {"nfeCabecMsg",
         "<soap12:Envelope " + attrs + "><soap12:Header><nfeCabecMsg xmlns=\"" + kNs +
             "\"><cUF>35</cUF><versaoDados>4.00</versaoDados></nfeCabecMsg></soap12:Header><soap12:Body><nfeDadosMsg "
             "xmlns=\"" + kNs + "\"><x/></nfeDadosMsg></soap12:Body></soap12:Envelope>"},
        {"", "<soap12:Envelope " + attrs + "><soap12:Body><nfeDadosMsg xmlns=\"" + kNs +
                 "\"><x/></nfeDadosMsg></soap12:Body></soap12:Envelope>"},
    };
    for (const auto& c : cases) {
        ws.HeaderElement = c.header;
        ws.DefinirEnvelopeSoap();
        EXPECT_EQ(ws.EnvelopeSoap, c.esperado) << c.header;
    }
    EXPECT_EQ(attrs, "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/"
                     "XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"");
}

// A component with the test company certificate, trusting the test root, saving under `dir`.
void Configurar(TREVuDFe& dfe, const std::string& dir, const std::string& pfx)
{
    {
        std::ofstream(dir + "/empresa.pfx", std::ios::binary) << pfx;
    }
    dfe.Configuracoes.Certificados.ArquivoPFX = dir + "/empresa.pfx";
    dfe.Configuracoes.Certificados.Senha = TTestPki::kPfxPassword;
    dfe.Configuracoes.Arquivos.SetPathSalvar(dir + "/docs");
    dfe.Configuracoes.Geral.Salvar = true;
    dfe.Configuracoes.WebServices.Salvar = true;
    dfe.CaPem = TTestPki::Shared().Ca().CertPem;
}

TEST(REVuDFeWebService, PostsOverTlsWithClientCertificateAndSavesTheFiles)
{
    const std::string dir = PastaDoTeste();
    TTestHttpsServer::TOptions opts;
    opts.RequireClientCert = true;
    TTestHttpsServer server(opts);
    TScriptedReply reply;
    reply.Body = EnvelopeResposta();
    reply.ContentType = "application/soap+xml; charset=utf-8";
    server.Script(reply);

    TREVuDFe dfe;
    Configurar(dfe, dir, TTestPki::Shared().CompanyPfx());
    std::vector<std::pair<std::string, int>> transmitidos;
    dfe.OnTransmitted = [&](const std::string& xml, int code) { transmitidos.emplace_back(xml, code); };
    TTesteStatus ws(dfe);
    ws.url = server.Url("/ws/NFeStatusServico4.asmx");
    ws.ArqEnv = "ped-sta";
    ws.ArqResp = "sta";
    ASSERT_TRUE(ws.Executar());
    EXPECT_EQ(ws.RetWS, "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + std::string(kRetorno));

    const auto recebidos = server.Received();
    ASSERT_EQ(recebidos.size(), 1u);
    EXPECT_EQ(recebidos[0].Method, "POST");
    EXPECT_EQ(recebidos[0].Path, "/ws/NFeStatusServico4.asmx");
    EXPECT_NE(recebidos[0].ClientCertSubject.find("EMPRESA TESTE LTDA"), std::string::npos);
    EXPECT_EQ(recebidos[0].Header("Content-Type"),
              "application/soap+xml; charset=utf-8; action=\"" + std::string(kNs) + "/nfeStatusServicoNF\"");
    EXPECT_EQ(recebidos[0].Body, ws.EnvelopeSoap);
    EXPECT_EQ(recebidos[0].Body.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope ", 0), 0u);
    ASSERT_EQ(transmitidos.size(), 1u);
    EXPECT_EQ(transmitidos[0].second, 200);

    // Request, envelope, reply and reply envelope, each named by the time stamp.
    std::map<std::string, std::string> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(dir + "/docs"))
        arquivos[std::regex_replace(e.path().filename().string(), std::regex("^[0-9]{14}-"), "")] = Ler(e.path());
    ASSERT_EQ(arquivos.size(), 4u);
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    EXPECT_EQ(arquivos["ped-sta.xml"], decl + kPedido);
    EXPECT_EQ(arquivos["ped-sta-soap.xml"], ws.EnvelopeSoap);
    EXPECT_EQ(arquivos["sta.xml"], ws.RetWS);
    EXPECT_EQ(arquivos["sta-soap.xml"], EnvelopeResposta());
}

TEST(REVuDFeWebService, ExpiredCertificateAndUntrustedServerAreRefused)
{
    const std::string dir = PastaDoTeste();
    TTestHttpsServer server;
    TREVuDFe dfe;
    Configurar(dfe, dir, TTestPki::Shared().Expired().Pfx(TTestPki::kPfxPassword));
    TTesteStatus ws(dfe);
    ws.url = server.Url("/ws");
    try {
        ws.Executar();
        ADD_FAILURE();
    } catch (const EREVuDFeException& e) {
        EXPECT_EQ(e.Message().rfind("Data de Validade do Certificado já expirou: ", 0), 0u) << e.Message();
        EXPECT_TRUE(std::regex_search(e.Message(), std::regex(": [0-9]{2}/[0-9]{2}/[0-9]{4}$"))) << e.Message();
    }
    EXPECT_TRUE(server.Received().empty());

    // A server whose certificate the program does not trust is never talked to.
    TTestHttpsServer::TOptions opts;
    opts.Identity = TTestPki::Shared().OtherServer();
    TTestHttpsServer estranho(opts);
    TREVuDFe outro;
    Configurar(outro, dir, TTestPki::Shared().CompanyPfx());
    outro.Configuracoes.Certificados.VerificarValidade = false;
    TTesteStatus ws2(outro);
    ws2.url = estranho.Url("/ws");
    EXPECT_THROW(ws2.Executar(), EREVuDFeException);
    EXPECT_TRUE(estranho.Received().empty());
}

TEST(REVuDFeWebService, TimeOutRaisesTheTimeOutException)
{
    const std::string dir = PastaDoTeste();
    TTestHttpsServer server;
    TScriptedReply lenta;
    lenta.DelayMs = 1500;
    server.SetDefaultReply(lenta);
    TREVuDFe dfe;
    Configurar(dfe, dir, TTestPki::Shared().CompanyPfx());
    dfe.Configuracoes.WebServices.TimeOut = 300;
    int chamadas = 0;
    dfe.OnTransmitError = [&](int, int, const std::string&, const std::string&, const std::string&, bool& retentar,
                              bool&) {
        ++chamadas;
        retentar = true;  // even a retry request does not hide a time-out
    };
    std::vector<std::string> log;
    dfe.OnGerarLog = [&](const std::string& l, bool&) { log.push_back(l); };
    TTesteStatus ws(dfe);
    ws.url = server.Url("/ws");
    try {
        ws.Executar();
        ADD_FAILURE();
    } catch (const EREVuDFeExceptionTimeOut& e) {
        EXPECT_EQ(e.Message(), "Connection Time Out");
    }
    EXPECT_EQ(chamadas, 1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Inicio TTesteStatus");
    EXPECT_EQ(log.back(), "ERRO: Connection Time Out");
}

TEST(REVuDFeWebService, TransmitEventRetriesAndActions)
{
    TREVuDFe dfe;
    int envios = 0;
    std::vector<std::string> acoes;
    dfe.OnTransmit = [&](const std::string&, const std::string&, const std::string& acao, const std::string&,
                         std::string& resposta, int& http, int& interno) {
        ++envios;
        acoes.push_back(acao);
        http = 200;
        interno = envios == 1 ? 5 : 0;
        resposta = EnvelopeResposta();
    };
    dfe.OnTransmitError = [&](int, int interno, const std::string&, const std::string&, const std::string&,
                              bool& retentar, bool&) { retentar = interno == 5; };
    TTesteStatus ws(dfe);
    EXPECT_TRUE(ws.Executar());
    EXPECT_EQ(envios, 2);

    ws.acao = "*";
    envios = 1;  // no more failures
    EXPECT_TRUE(ws.Executar());
    EXPECT_EQ(acoes.back(), "");

    // Without an error handler the transmit failure is the component's error.
    TREVuDFe semRetentar;
    semRetentar.OnTransmit = [](const std::string&, const std::string&, const std::string&, const std::string&,
                                std::string&, int&, int& interno) { interno = 1; };
    TTesteStatus ws2(semRetentar);
    try {
        ws2.Executar();
        ADD_FAILURE();
    } catch (const EREVuDFeException& e) {
        EXPECT_EQ(e.Message(), "Erro ao Transmitir");
    }
    EXPECT_FALSE(ws2.tratou);

    // Setup gaps stop the execution with the service's name.
    struct { const char* url; const char* acao; const char* msg; } gaps[] = {
        {"", "x", "URL não definida para: TTesteStatus"},
        {"https://h/ws", "", "SoapAction não definido para: TTesteStatus"},
    };
    for (const auto& g : gaps) {
        TTesteStatus w(dfe);
        w.url = g.url;
        w.acao = g.acao;
        try {
            w.Executar();
            ADD_FAILURE() << g.msg;
        } catch (const EREVuDFeException& e) {
            EXPECT_EQ(e.Message(), g.msg);
        }
    }
    // An absorbed error makes Executar return false.
    semRetentar.OnGerarLog = [](const std::string& l, bool& tratado) { tratado = l.rfind("ERRO: ", 0) == 0; };
    EXPECT_FALSE(ws2.Executar());
}

// The Integrador's answer to a DFe request: seven fields, the last the Base64 of the authority's
// envelope.
std::string RespostaDFe(const std::string&, const std::string& sessao)
{
    return TFakeIntegrador::Resposta(sessao, "AP",
                                     "<Resposta><retorno>1|2|3|4|5|6|" + crypto::Base64Encode(EnvelopeResposta()) +
                                         "</retorno></Resposta>");
}

TEST(REVuDFeWebService, SameRequestThroughTheIntegrador)
{
    const std::string dir = PastaDoTeste();
    std::filesystem::create_directories(dir + "/input");
    std::filesystem::create_directories(dir + "/output");
    // An answer of another session stays where it is.
    std::ofstream(dir + "/output/outra.xml") << "<Integrador><Identificador><Valor>0</Valor></Identificador></Integrador>";

    TREVuIntegrador integrador;
    integrador.SetPastaInput(dir + "/input");
    integrador.SetPastaOutput(dir + "/output");
    integrador.PastaBackup = dir + "/backup";
    integrador.IntervaloBuscaMs = 20;
    TFakeIntegrador fake(dir + "/input", dir + "/output", RespostaDFe);

    TREVuDFe dfe;
    dfe.Integrador = &integrador;
    // The service sets its parameters after Clear; the method name is the document component's.
    struct TComMetodo : TTesteStatus {
        using TTesteStatus::TTesteStatus;
        void DefinirParamsIntegrador() override
        {
            TTesteStatus::DefinirParamsIntegrador();
            m_owner.Integrador->NomeComponente = "NFe";
            m_owner.Integrador->SetNomeMetodo("NfeStatusServico", true);
        }
    } comMetodo(dfe);
    comMetodo.VersaoServico = "4.00";
    ASSERT_TRUE(comMetodo.Executar());
    EXPECT_EQ(comMetodo.RetWS, "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + std::string(kRetorno));
    EXPECT_NE(fake.UltimoPedido().find("<Componente Nome=\"NFe\"><Metodo Nome=\"HNfeStatusServico\"><Parametros><Parametro>"
                               "<Nome>numeroSessao</Nome>"),
              std::string::npos)
        << fake.UltimoPedido();
    EXPECT_NE(fake.UltimoPedido().find("<Nome>versaoDados</Nome><Valor>4.00</Valor>"), std::string::npos);
    EXPECT_NE(fake.UltimoPedido().find("<Nome>cUF</Nome><Valor>35</Valor>"), std::string::npos);
    EXPECT_TRUE(FileExists(dir + "/output/outra.xml"));
    EXPECT_EQ(integrador.Respostas.size(), 7u);
    // Copies of the request and of the answer under the day's folder.
    std::size_t copias = 0;
    for (const auto& d : std::filesystem::recursive_directory_iterator(dir + "/backup"))
        copias += d.is_regular_file() ? 1 : 0;
    EXPECT_EQ(copias, 2u);
}

TEST(REVuDFeWebService, IntegradorCommandErrors)
{
    TREVuIntegrador i;
    try {
        i.Enviar();
        ADD_FAILURE();
    } catch (const EIntegradorException& e) {
        EXPECT_EQ(e.Message(), "NomeMetodo não definido");
    }
    i.SetNomeMetodo("EnviarDados", true);
    EXPECT_EQ(i.NomeMetodo, "HEnviarDados");
    i.SetPastaInput("/nao/existe/input");
    EXPECT_THROW(i.Enviar(), EComandoIntegradorException);
}

} // namespace
