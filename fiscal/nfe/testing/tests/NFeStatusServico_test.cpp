#include "fiscal/nfe/testing/FakeSefaz.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServicesInternal.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "fiscal/nfe/component/DEDiVAz.h"

#include "platform/net/Http.h"
#include "platform/testing/net/TestPki.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlSchema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using quelvar::testing::TFakeSefaz;
using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestHttpsServer;
using quelvar::testing::TTestPki;

// A component of SP in homologation presenting `pfx` (none when empty), trusting the test root,
// saving requests and replies under `pasta`, with its services pointed at `params`.
void Configurar(TDEDiVAz& nfe, const std::string& pasta, const std::string& pfx, std::vector<std::string> params)
{
    TConfiguracoes& c = nfe.Configuracoes;
    if (!pfx.empty()) {
        std::ofstream(pasta + "/cert.pfx", std::ios::binary) << pfx;
        c.Certificados.ArquivoPFX = pasta + "/cert.pfx";
        c.Certificados.Senha = TTestPki::kPfxPassword;
    }
    c.Arquivos.SetPathSalvar(pasta + "/docs");
    c.Arquivos.SetPathSchemas(std::string(QUELVAR_SHARED_DIR) + "/schemas/nfe_v4_0");
    c.Geral.Salvar = true;
    c.WebServices.Salvar = false;
    c.WebServices.SetUF("SP");
    c.WebServices.Ambiente = TREVuTipoAmbiente::taHomologacao;
    c.WebServices.TimeOut = 3000;
    c.WebServices.Params = std::move(params);
    nfe.CaPem = TTestPki::Shared().Ca().CertPem;
}

std::vector<std::string> ArquivosTerminadosEm(const std::string& pasta, const std::string& sufixo)
{
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::recursive_directory_iterator(pasta)) {
        const std::string n = e.path().filename().string();
        if (n.size() == 14 + sufixo.size() && n.compare(14, std::string::npos, sufixo) == 0) r.push_back(e.path().string());
    }
    return r;
}

class NFeStatusServico : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta = quelvar::testing::PastaDoTeste("NFeStatusServico");
        Configurar(nfe, pasta, TTestPki::Shared().CompanyPfx(), sefaz.ParametrosServicos("SP"));
    }
    std::string pasta;
    TFakeSefaz sefaz;
    TDEDiVAz nfe;
    TWebServicesNFe ws{nfe};
};

TEST_F(NFeStatusServico, InOperationGivesTrueWithTheReplyFieldsAndNoSoapHeader)
{
    std::vector<TStatusDEDiVAz> estados;
    nfe.OnStatusChange = [&](TDEDiVAz& d) { estados.push_back(d.Status()); };
    TNFeStatusServico& s = ws.StatusServico;
    ASSERT_TRUE(s.Executar());
    EXPECT_EQ(s.cStat, 107);
    EXPECT_EQ(s.xMotivo, sefaz.Motivo(107));
    EXPECT_EQ(s.xMotivo, "Serviço em Operação");
    EXPECT_EQ(s.cUF, 35);
    EXPECT_EQ(s.tpAmb, TREVuTipoAmbiente::taHomologacao);
    EXPECT_EQ(s.verAplic, "FAKE-SEFAZ-1.0");
    EXPECT_EQ(s.versao, "4.00");
    EXPECT_EQ(s.TMed, 1);
    EXPECT_FALSE(s.dhRecbto == TDateTime());
    EXPECT_EQ(s.Msg, s.xMotivo + "\r\n");

    const auto recebidos = sefaz.Recebidos();
    ASSERT_EQ(recebidos.size(), 1u);
    EXPECT_EQ(recebidos[0].Path, "/ws/NFeStatusServico4.asmx");
    EXPECT_EQ(recebidos[0].Body.find("nfeCabecMsg"), std::string::npos) << recebidos[0].Body;
    EXPECT_NE(recebidos[0].Body.find("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                     "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"),
              std::string::npos);
    EXPECT_NE(recebidos[0].Header("Content-Type")
                  .find("action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF\""),
              std::string::npos);
    EXPECT_NE(recebidos[0].ClientCertSubject.find("EMPRESA TESTE LTDA"), std::string::npos);
    // The header element is put back after the call, the status back to idle.
    EXPECT_EQ(s.HeaderElement, "nfeCabecMsg");
    EXPECT_EQ(estados, (std::vector<TStatusDEDiVAz>{TStatusDEDiVAz::stNFeStatusServico, TStatusDEDiVAz::stIdle}));

    const auto pedidos = ArquivosTerminadosEm(pasta + "/docs", "-ped-sta.xml");
    const auto respostas = ArquivosTerminadosEm(pasta + "/docs", "-sta.xml");
    ASSERT_EQ(pedidos.size(), 1u);
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_NE(quelvar::testing::LerArquivo(pedidos[0]).find("<xServ>STATUS</xServ>"), std::string::npos);
    EXPECT_NE(quelvar::testing::LerArquivo(respostas[0]).find("<cStat>107</cStat>"), std::string::npos);
}

TEST_F(NFeStatusServico, StoppedServiceGivesFalseWithReasonAndObservation)
{
    struct { int cStat; const char* xObs; } casos[] = {{108, "Manutencao programada"}, {109, "Sem previsao"}};
    for (const auto& c : casos) {
        sefaz.ProgramarStatus(c.cStat, c.xObs);
        TNFeStatusServico& s = ws.StatusServico;
        EXPECT_FALSE(s.Executar()) << c.cStat;
        EXPECT_EQ(s.cStat, c.cStat);
        EXPECT_EQ(s.xObs, c.xObs);
        EXPECT_EQ(s.Msg, sefaz.Motivo(c.cStat) + "\r\n" + c.xObs);
        EXPECT_FALSE(sefaz.Motivo(c.cStat).empty());
    }
}

TEST_F(NFeStatusServico, AverageTimeSetsTheReceiptWaitOnlyWhenAsked)
{
    auto& w = nfe.Configuracoes.WebServices;
    w.AguardarConsultaRet = 500;
    sefaz.DefinirTempoMedio(3);
    w.AjustaAguardaConsultaRet = false;
    ASSERT_TRUE(ws.StatusServico.Executar());
    EXPECT_EQ(w.AguardarConsultaRet, 500u);
    w.AjustaAguardaConsultaRet = true;
    ASSERT_TRUE(ws.StatusServico.Executar());
    EXPECT_EQ(ws.StatusServico.TMed, 3);
    EXPECT_EQ(w.AguardarConsultaRet, 3000u);
}

TEST(NFeStatusServicoHorario, SouthernSharedAuthorityAnsweringAnHourAheadIsCorrected)
{
    const std::string svrs = "https://nfe-homologacao.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico4.asmx";
    const std::string outro = "https://homologacao.nfe.fazenda.sp.gov.br/ws/nfestatusservico4.asmx";
    const TDateTime agora2024 = EncodeDateTime(2024, 5, 10, 10, 0, 0, 0);
    const TDateTime verao2018 = EncodeDateTime(2018, 12, 10, 10, 0, 0, 0);
    struct { const char* caso; std::string url; TDateTime agora; int minutos; const char* uf; int ajuste; } casos[] = {
        {"SVRS 61 minutos adiante", svrs, agora2024, 61, "RS", -60},
        {"SVRS 61 minutos atras", svrs, agora2024, -61, "RS", -60},
        {"outro servidor", outro, agora2024, 61, "RS", 0},
        {"SVRS 50 minutos", svrs, agora2024, 50, "RS", 0},
        {"SVRS em horario de verao", svrs, verao2018, 61, "RS", 0},
        {"SVRS, estado sem horario de verao", svrs, verao2018, 61, "BA", -60},
        {"nome parecido", "https://nfe.svrs.rs.gov.br.exemplo.com/ws", agora2024, 61, "RS", 0},
    };
    for (const auto& c : casos) {
        const TDateTime dh = IncMinute(c.agora, c.minutos);
        EXPECT_EQ(nfe_webservices::AjustarDhRecbtoSVRS(c.url, dh, c.agora, c.uf), IncMinute(dh, c.ajuste)) << c.caso;
    }
}

TEST(NFeStatusServicoHorario, SummerTimeFollowsTheCalendarOfTheStatesThatKeptIt)
{
    struct { int a, m, d; const char* uf; bool verao; } casos[] = {
        {2017, 10, 14, "SP", false}, {2017, 10, 15, "SP", true}, {2017, 12, 1, "BA", false},
        {2018, 2, 17, "SP", true},   {2018, 2, 18, "RJ", false},  // third Sunday of February 2018
        {2018, 10, 21, "SP", false}, {2018, 11, 3, "SP", false}, {2018, 11, 4, "SP", true},
        {2019, 2, 16, "DF", true},   {2019, 2, 17, "DF", false}, {2019, 11, 10, "SP", false},
        {2012, 2, 20, "SP", true},   {2012, 2, 26, "SP", false},  // carnival Sunday 19/02/2012 moves the end
    };
    for (const auto& c : casos)
        EXPECT_EQ(nfe_webservices::EhHorarioDeVerao(EncodeDateTime(c.a, c.m, c.d, 12, 0, 0, 0), c.uf), c.verao)
            << c.a << "-" << c.m << "-" << c.d << " " << c.uf;
}

TEST(NFeFakeSefaz, ClientWithoutCertificateOrOfAnotherCaFailsTheHandshake)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("NFeFakeSefaz");
    TFakeSefaz sefaz;
    struct { const char* nome; std::string pfx; } casos[] = {
        {"sem certificado", ""},
        {"outra AC", TTestPki::Shared().OtherServer().Pfx(TTestPki::kPfxPassword)},
    };
    for (const auto& c : casos) {
        TDEDiVAz nfe;
        Configurar(nfe, pasta, c.pfx, sefaz.ParametrosServicos("SP"));
        TWebServicesNFe ws(nfe);
        EXPECT_THROW(ws.StatusServico.Executar(), EREVuDFeException) << c.nome;
        EXPECT_EQ(nfe.Status(), TStatusDEDiVAz::stIdle) << c.nome;
        std::filesystem::remove(pasta + "/cert.pfx");
    }
    EXPECT_TRUE(sefaz.Recebidos().empty());
}

TEST(NFeFakeSefaz, RequestsOutsideTheSchemaOrEnvironmentAreRejectedWithTheirCodes)
{
    TFakeSefaz sefaz;
    TDEDiVAz nfe;
    Configurar(nfe, quelvar::testing::PastaDoTeste("NFeFakeSefaz"), TTestPki::Shared().CompanyPfx(), {});
    const auto envelope = [](const std::string& mensagem) {
        return "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">" + mensagem +
               "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
    };
    const std::string raiz = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">";
    struct { const char* nome; std::string corpo; int cStat; } casos[] = {
        {"malformado", "<soap12:Envelope", 243},
        {"DOCTYPE", "<!DOCTYPE r [<!ENTITY e \"2\">]>" + envelope(raiz + "<tpAmb>&e;</tpAmb></consStatServ>"), 243},
        {"fora do schema", envelope(raiz + "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServ>"), 215},
        {"producao", envelope(raiz + "<tpAmb>1</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"), 252},
        {"correto", envelope(raiz + "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"), 107},
    };
    const xml::TXmlSchema retSchema(std::string(QUELVAR_SHARED_DIR) + "/schemas/nfe_v4_0/retConsStatServ_v4.00.xsd");
    net::THttpClient client(nfe.OpcoesHttp());
    for (const auto& c : casos) {
        net::THttpRequest req;
        req.Method = "POST";
        req.Url = sefaz.Url("NFeStatusServico4");
        req.Headers.emplace_back("Content-Type", "application/soap+xml; charset=utf-8");
        req.Body = c.corpo;
        const net::THttpResponse resp = client.Send(req);
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(resp.Body);
        const xml::TXmlNode ret = doc.Root().FindPath("Body/nfeResultMsg/retConsStatServ");
        ASSERT_TRUE(ret) << c.nome << ": " << resp.Body;
        EXPECT_TRUE(retSchema.Validate(ret.OuterXml()).empty()) << c.nome << ": " << ret.OuterXml();
        EXPECT_EQ(ret.FindChild("cStat", "http://www.portalfiscal.inf.br/nfe").Text(), std::to_string(c.cStat)) << c.nome;
        EXPECT_EQ(ret.FindChild("xMotivo", "http://www.portalfiscal.inf.br/nfe").Text(), sefaz.Motivo(c.cStat)) << c.nome;
    }
}

TEST(NFeWebServices, BadRepliesRaiseTheirOwnErrors)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("NFeWebServices");
    TTestHttpsServer::TOptions o;
    o.RequireClientCert = true;
    TTestHttpsServer server(o);
    TDEDiVAz nfe;
    Configurar(nfe, pasta, TTestPki::Shared().CompanyPfx(),
               {"[NFe_SP_H]", "NfeStatusServico_4.00=" + server.Url("/ws/NFeStatusServico4.asmx")});
    TWebServicesNFe ws(nfe);
    const std::string semResultado =
        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><outro/></soap:Body></soap:Envelope>";
    struct { const char* nome; std::string corpo; std::string inicio; } casos[] = {
        {"sem resultado", semResultado, "Erro ao obter resposta do webservice."},
        {"nao XML", "Service Unavailable", "Erro ao obter resposta do webservice."},
        {"DOCTYPE",
         "<!DOCTYPE r [<!ENTITY e \"107\">]><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
         "<soap:Body><nfeResultMsg>&e;</nfeResultMsg></soap:Body></soap:Envelope>",
         "Resposta do webservice recusada"},
    };
    for (const auto& c : casos) {
        TScriptedReply r;
        r.Body = c.corpo;
        server.Script(r);
        try {
            ws.StatusServico.Executar();
            ADD_FAILURE() << c.nome << ": no exception";
        } catch (const EREVuDFeException& e) {
            const std::string m = e.Message();
            EXPECT_NE(m.find(c.inicio), std::string::npos) << c.nome << ": " << m;
            EXPECT_NE(m.find(c.corpo), std::string::npos) << c.nome << ": the raw reply is shown";
        }
        EXPECT_EQ(ws.StatusServico.HeaderElement, "nfeCabecMsg") << c.nome;
        EXPECT_EQ(nfe.Status(), TStatusDEDiVAz::stIdle) << c.nome;
    }
    // A time-out is its own exception.
    TScriptedReply lenta;
    lenta.DelayMs = 1500;
    server.Script(lenta);
    nfe.Configuracoes.WebServices.TimeOut = 300;
    EXPECT_THROW(ws.StatusServico.Executar(), EREVuDFeExceptionTimeOut);
}

TEST(NFeWebServices, VoidingWithInvalidDocumentFailsBeforeAnyRequest)
{
    TFakeSefaz sefaz;
    TDEDiVAz nfe;
    const std::string pasta = quelvar::testing::PastaDoTeste("NFeWebServices");
    Configurar(nfe, pasta, TTestPki::Shared().CompanyPfx(), sefaz.ParametrosServicos("SP"));
    TWebServicesNFe ws(nfe);
    for (const char* doc : {"12.345.678/0001-00", "123.456.789-00", "123"}) {
        std::string digitos;
        for (const char* p = doc; *p; ++p)
            if (*p >= '0' && *p <= '9') digitos += *p;
        try {
            ws.Inutiliza(doc, "Numeracao pulada por falha no sistema", 26, 55, 1, 10, 12);
            ADD_FAILURE() << doc;
        } catch (const EDEDiVAzException& e) {
            EXPECT_EQ(e.Message(), "CNPJ: " + digitos + ", inválido.");
        }
    }
    EXPECT_TRUE(sefaz.Recebidos().empty());
}

} // namespace
