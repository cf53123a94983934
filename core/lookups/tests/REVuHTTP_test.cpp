#include "core/lookups/REVuHTTP.h"

#include "platform/rtl/SysUtils.h"
#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

namespace {

using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestHttpsServer;
using quelvar::testing::TTestPki;
using quelvar::testing::UnusedLocalPort;

// A client whose access key travels in its addresses.
class TClienteComChave : public TREVuHTTP {
public:
  std::string Chave = "K3y&S3gr3d0";

protected:
  std::vector<std::string> Segredos() const override { return {Chave, ProxyPass}; }
};

TEST(REVuHTTP, AjustaParamEscreveOsParametrosDaConsulta)
{
  const struct {
    const char* texto;
    const char* esperado;
  } casos[] = {
      {" S\xC3\xA3o Paulo ", "S%E3o%20Paulo"},           // trimmed, inner blank, a-tilde in Windows-1252
      {"   ", ""},
      {"", ""},
      {"Rua 7 #12 & 14/B", "Rua%207%20%2312%20%26%2014%2FB"},
      {"a+b=c?d:e;f@g", "a%2Bb%3Dc%3Fd%3Ae%3Bf%40g"},
      {"<\"%[]\\^`{}|>", "%3C%22%25%5B%5D%5C%5E%60%7B%7D%7C%3E"},
      {"Av.-_~!$'()*,", "Av.-_~!$'()*,"},
      {"tab\there", "tab%09here"},
  };
  for (const auto& c : casos) EXPECT_EQ(AjustaParam(c.texto), c.esperado) << c.texto;

  // A whole address keeps its slashes and colon.
  EXPECT_EQ(CodificarURL("https://h:1/ws/pr/sao jose/rua {a}|b/json"), "https://h:1/ws/pr/sao%20jose/rua%20%7Ba%7D%7Cb/json");
}

TEST(REVuHTTP, ProxySoComHost)
{
  TREVuHTTP http;
  http.ProxyPort = "8080";  // as the program stores it, with no proxy host
  EXPECT_EQ(http.OpcoesHttp().Proxy, "");
  http.ProxyHost = "proxy.loja";
  http.ProxyUser = "u";
  http.ProxyPass = "p";
  http.TimeOut = 5000;
  const net::THttpOptions o = http.OpcoesHttp();
  EXPECT_EQ(o.Proxy, "proxy.loja:8080");
  EXPECT_EQ(o.ProxyUser, "u");
  EXPECT_EQ(o.ProxyPass, "p");
  EXPECT_EQ(o.TimeoutMs, 5000);
  EXPECT_LE(o.ConnectTimeoutMs, 5000);
  EXPECT_TRUE(o.VerifyPeer);
}

TEST(REVuHTTP, RespostaDecodificadaPeloQueDeclara)
{
  const struct {
    const char* tipo;
    std::string corpo;
    bool utf8;
    const char* texto;
  } casos[] = {
      {"application/json; charset=utf-8", "S\xC3\xA3o", true, "S\xC3\xA3o"},
      {"text/xml; charset=ISO-8859-1", "S\xE3o", false, "S\xC3\xA3o"},
      {"text/html", "<html><meta charset=\"utf-8\">S\xC3\xA3o</html>", true, "<html><meta charset=\"utf-8\">S\xC3\xA3o</html>"},
      // Nothing declared: JSON's and XML's own default, UTF-8, when the bytes are UTF-8.
      {"application/json", "S\xC3\xA3o", false, "S\xC3\xA3o"},
      {"text/plain", "S\xE3o", false, "S\xC3\xA3o"},
  };
  for (const auto& c : casos) {
    TTestHttpsServer server;
    server.Script({200, c.corpo, c.tipo, {}, 0});
    TREVuHTTP http;
    http.CaPem = TTestPki::Shared().Ca().CertPem;
    http.HTTPGet(server.Url("/x"));
    EXPECT_EQ(http.RespIsUTF8(), c.utf8) << c.tipo;
    EXPECT_EQ(http.RespostaTexto(), c.texto) << c.tipo;
    EXPECT_EQ(http.HTTPResultCode(), 200);
  }
}

TEST(REVuHTTP, StatusDeErroComEnderecoMascaradoEInicioDaResposta)
{
  TTestHttpsServer server;
  // A long first line is wrapped at 80 characters; with the 30 short lines after it only 20 lines show.
  std::string corpo = std::string(200, 'x') + "\n";
  for (int i = 1; i <= 30; ++i) corpo += "linha " + std::to_string(i) + "\n";
  server.Script({404, corpo, "text/plain", {}, 0});
  TClienteComChave http;
  http.CaPem = TTestPki::Shared().Ca().CertPem;
  const std::string url = server.Url("/cep?chave=") + AjustaParam(http.Chave);
  try {
    http.HTTPGet(url);
    FAIL() << "404 aceito";
  } catch (const EREVuHTTPError& e) {
    const std::string m = e.Message();
    EXPECT_EQ(m.rfind("Erro HTTP: 404 Not Found\n", 0), 0u) << m;
    EXPECT_NE(m.find(server.Url("/cep?chave=****")), std::string::npos) << m;
    EXPECT_EQ(m.find("S3gr3d0"), std::string::npos) << m;
    EXPECT_NE(m.find("\n" + std::string(80, 'x') + "\n" + std::string(80, 'x') + "\n" + std::string(40, 'x') + "\nlinha 1\n"),
              std::string::npos) << m;
    EXPECT_TRUE(EndsStr("\nlinha 17", m)) << m;
    EXPECT_EQ(e.StatusCode(), 404);
    EXPECT_EQ(e.Body(), corpo);
  }
  EXPECT_EQ(http.HTTPResultCode(), 404);
  EXPECT_EQ(http.HTTPReason(), "Not Found");
}

TEST(REVuHTTP, FalhasDeRedeComAsExcecoesDaCamadaEOSegredoMascarado)
{
  TTestHttpsServer server;
  server.Script({200, "{}", "application/json", {}, 1500});
  TClienteComChave http;
  http.CaPem = TTestPki::Shared().Ca().CertPem;
  http.TimeOut = 300;
  const std::string sufixo = "/cep?chave=" + http.Chave;
  try {
    http.HTTPGet(server.Url(sufixo));
    FAIL() << "sem tempo esgotado";
  } catch (const net::ETimeout& e) {
    EXPECT_EQ(std::string(e.what()).find("S3gr3d0"), std::string::npos) << e.what();
  }
  EXPECT_EQ(http.HTTPResultCode(), 0);

  const std::string recusado = "https://127.0.0.1:" + std::to_string(UnusedLocalPort()) + sufixo;
  try {
    http.HTTPGet(recusado);
    FAIL() << "conexão aceita";
  } catch (const net::EConnectionRefused& e) {
    EXPECT_EQ(std::string(e.what()).find("S3gr3d0"), std::string::npos) << e.what();
  }
}

TEST(REVuHTTP, CertificadoDoServidorConferidoPorPadrao)
{
  TTestHttpsServer server;
  TREVuHTTP http;
  EXPECT_THROW(http.HTTPGet(server.Url("/")), net::ETlsError);
  http.CaPem = TTestPki::Shared().OtherCa().CertPem;
  EXPECT_THROW(http.HTTPGet(server.Url("/")), net::ETlsError);
  http.CaPem = TTestPki::Shared().Ca().CertPem;
  EXPECT_NO_THROW(http.HTTPGet(server.Url("/")));
}

} // namespace
