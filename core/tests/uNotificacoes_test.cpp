#include "core/screens/uNotificacoes.h"

#include "core/tests/uConexaoTestSupport.h"

#include "platform/crypto/Digest.h"
#include "platform/db/Query.h"
#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/ui/FormDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace startup_test;
using quelvar::testing::TFormDriver;
using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestHttpsServer;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/uNotificacoes/";

class NotificacoesFixture : public ::testing::Test {
protected:
  NotificacoesFixture() : f("integridade")
  {
    quelvar::testing::EnsureApplication();
    AddEmpresa(f.base.Params(), 1, "MATRIZ LTDA");
    f.Sql("INSERT INTO NOTIFICACOES (ID, IDUSUARIO_DEST, MSG, MOSTRAR, MOSTRARATE, CRIADOEM) VALUES "
          "(1, 1, '[<h2>Nova versão</h2><p>O caixa agora <b>imprime</b> o troco.</p>]', 0, '2026-12-31', '2026-03-01')");
    f.Sql("INSERT INTO NOTIFICACOES (ID, IDUSUARIO_DEST, MSG, MOSTRAR, MOSTRARATE, CRIADOEM) VALUES "
          "(2, 1, '[<p>Atualize o certificado digital.</p>]', 1, '2026-12-31', '2026-03-01')");
    f.CriaConexao("CAMINHO=" + f.base.Path() + "\n");
  }
  std::string LidoEm(int id)
  {
    db::Connection c(f.base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL("SELECT LIDOEM FROM NOTIFICACOES WHERE ID = " + std::to_string(id));
    q.Open();
    return q.FieldByName("LIDOEM").IsNull() ? std::string() : q.FieldByName("LIDOEM").AsString();
  }

  // The support service: a plain HTTP fake the company's CONFIG_WEB row points at.
  TTestHttpsServer& Suporte()
  {
    TTestHttpsServer::TOptions o;
    o.Tls = false;
    m_suporte = std::make_unique<TTestHttpsServer>(o);
    f.Sql("INSERT INTO CONFIG_WEB (IDEMPRESA, LOGIN, SENHA, URL_BASE) VALUES (1, 'suporte', 'pw', '" +
          m_suporte->Url("/api/") + "')");
    return *m_suporte;
  }

  TConexaoFixture f;
  TContextoTela ctx{1, 1, "11222333000181", "MATRIZ LTDA"};

private:
  std::unique_ptr<TTestHttpsServer> m_suporte;
};

TEST_F(NotificacoesFixture, ANotificationIsMarkedReadOnlyWhenItMayBe)
{
  struct Caso {
    int id;
    bool sempreLer;
    bool marca;  // the user ticks the box (Space on it)
    bool lida;
    const char* png;
  };
  const Caso casos[] = {
      {1, false, false, false, "notificacao-fechada-sem-marcar.png"},
      {1, false, true, true, "notificacao-marcada.png"},
      {2, true, true, false, "notificacao-sempre-ler.png"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.png);
    TfrmGambi form(*f.dm, ctx);
    form.ID = c.id;
    form.SempreLer = c.sempreLer;
    form.MeuTexto = c.id == 1 ? "<h2>Nova versão</h2><p>O caixa agora <b>imprime</b> o troco.</p>"
                              : "<p>Atualize o certificado digital.</p>";
    TFormDriver d(form, 640, 420);
    auto& cb = d.Control<QCheckBox>("cbConfirma");
    EXPECT_EQ(cb.isEnabled(), !c.sempreLer);
    if (c.marca) {
      cb.setFocus();
      d.Press(Qt::Key_Space);
    }
    EXPECT_EQ(cb.isChecked(), c.marca && !c.sempreLer);
    d.Grab(kSaida + c.png);
    d.Press(Qt::Key_Escape);
    TFormDriver::Process();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(!LidoEm(c.id).empty(), c.lida);
  }
}

TEST(uNotificacoes, TicketBody)
{
  struct Caso {
    const char *titulo, *tela, *texto, *corpo;
  };
  const Caso casos[] = {
      {"Erro \"grave\"", "frmPDV", "<p>a</p>", "{\"titulo\":\"Erro 'grave'\",\"texto\":\"<p>a</p>\",\"tela\":\"frmPDV\"}"},
      {"T", "X", "linha 1\r\nlinha 2\n\rfim", "{\"titulo\":\"T\",\"texto\":\"linha 1linha 2fim\",\"tela\":\"X\"}"},
      {" T ", "X", "a\nb", "{\"titulo\":\" T \",\"texto\":\"a\nb\",\"tela\":\"X\"}"},
  };
  for (const Caso& c : casos) EXPECT_EQ(CorpoTicket(c.titulo, c.tela, c.texto), c.corpo) << c.titulo;
}

TEST_F(NotificacoesFixture, ATicketIsWrittenCheckedAndSent)
{
  TTestHttpsServer& servidor = Suporte();
  TScriptedReply resposta;
  resposta.Body = "{\"issue_id\":321,\"status\":true}";
  resposta.ContentType = "application/json";
  servidor.Script(resposta);

  TEnviaTicketWeb envio(*f.dm);
  TfrmTicket form(f.mensagem, envio, ctx);
  form.ParamCaptionTela = "frmPDV";
  TFormDriver d(form, 900, 600);
  EXPECT_EQ(form.Caption().toStdString(), "Ticket referente à : frmPDV");
  EXPECT_EQ(d.FocusedName(), "edTitulo");

  // The title goes on after the screen's name; Enter goes on to the text, which is too short at first.
  TFormDriver::Process();
  auto& titulo = d.Control<QLineEdit>("edTitulo");
  EXPECT_EQ(titulo.cursorPosition(), titulo.text().size());
  QTest::keyClicks(&titulo, " - troco");  // typed where the cursor stands
  EXPECT_EQ(titulo.text().toStdString(), "Ticket referente à : frmPDV - troco");
  d.Press(Qt::Key_Return);
  EXPECT_EQ(d.FocusedName(), "WebBrowser1");
  d.Type("WebBrowser1", "Troco errado");
  f.seam.AnswerYes();
  d.Click("btnEnviarTicket");
  EXPECT_EQ(f.seam.MessageTexts().back(), "Não é possível enviar um Ticket com menos de 20 caracteres.");
  EXPECT_EQ(d.FocusedName(), "WebBrowser1");
  d.Press(Qt::Key_B, Qt::ControlModifier);
  d.Type("WebBrowser1", " no caixa 3 ao pagar");
  d.Grab(kSaida + "ticket-texto.png");

  // Answering Não checks nothing and sends nothing.
  f.seam.AnswerNo();
  d.Click("btnEnviarTicket");
  d.Retype("edTitulo", "Erro cx");
  f.seam.AnswerYes();
  d.Click("btnEnviarTicket");
  EXPECT_EQ(f.seam.MessageTexts().back(), "Não é possível enviar um Ticket com título com menos de 10 caracteres.");
  EXPECT_EQ(d.FocusedName(), "edTitulo");
  EXPECT_TRUE(servidor.Received().empty());

  d.Retype("edTitulo", "Erro no troco do caixa");
  f.seam.AnswerYes();
  d.Click("btnEnviarTicket");
  EXPECT_EQ(f.seam.MessageTexts().back(), "Ticket Enviado com Sucesso.\r\nTicket nº.: 321");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(f.seam.PendingAnswers(), 0u);

  const auto recebidos = servidor.Received();
  ASSERT_EQ(recebidos.size(), 1u);
  EXPECT_EQ(recebidos[0].Method, "POST");
  EXPECT_EQ(recebidos[0].Path, "/api/post_issue.json");
  EXPECT_EQ(recebidos[0].Header("Authorization"), "Basic " + crypto::Base64Encode("suporte:pw"));
  const std::string& corpo = recebidos[0].Body;
  EXPECT_EQ(corpo.rfind("{\"titulo\":\"Erro no troco do caixa\",\"texto\":\"", 0), 0u) << corpo;
  EXPECT_NE(corpo.find("Troco errado"), std::string::npos) << corpo;
  EXPECT_NE(corpo.find("font-weight:700;'> no caixa 3 ao pagar"), std::string::npos) << corpo;  // bold after Ctrl+B
  EXPECT_NE(corpo.find(",\"tela\":\"frmPDV\"}"), std::string::npos) << corpo;
}

TEST_F(NotificacoesFixture, ATicketTheServiceRefusesIsReported)
{
  TTestHttpsServer& servidor = Suporte();
  struct Caso {
    const char* corpo;
    int status;
    TResultadoTicket esperado;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"{\"issue_id\":321,\"status\":\"true\"}", 200, {true, 321}, "Ticket Enviado com Sucesso.\r\nTicket nº.: 321"},
      {"{\"issue_id\":321,\"status\":\"false\"}", 200, {false, 321}, "Não foi possível enviar o Ticket"},
      {"falhou", 500, {false, 0}, "Não foi possível enviar o Ticket"},
  };
  TEnviaTicketWeb envio(*f.dm);
  TfrmTicketLogic logic(f.mensagem, envio);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.corpo);
    TScriptedReply r;
    r.Status = c.status;
    r.Body = c.corpo;
    servidor.Script(r);
    const TResultadoTicket got = envio.EnviaTicketSuporte("Erro no troco do caixa", "frmPDV", "<p>texto</p>");
    EXPECT_EQ(got.Sucesso, c.esperado.Sucesso);
    EXPECT_EQ(got.Numero, c.esperado.Numero);
    servidor.Script(r);
    f.seam.AnswerYes();
    bool enviado = false;
    logic.AbrirTicket("Erro no troco do caixa", "um texto com mais de vinte letras", "<p>x</p>", "frmPDV", enviado);
    EXPECT_EQ(enviado, c.esperado.Sucesso);
    EXPECT_EQ(f.seam.MessageTexts().back(), c.mensagem);
  }
}

TEST(uNotificacoes, TheTestFormTogglesItsMenu)
{
  quelvar::testing::EnsureApplication();
  TfrmTeste form;
  TFormDriver d(form, 400, 320);
  auto& menu = d.Control<QWidget>("pnMenu");
  EXPECT_FALSE(menu.isVisible());
  d.Click("btnMenuPrincipal");
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(menu.height(), 200);
  EXPECT_EQ(d.Control<QWidget>("btnItem5").height(), 40);
  d.Grab(kSaida + "teste-menu-aberto.png");
  d.Click("btnMenuPrincipal");
  EXPECT_FALSE(menu.isVisible());
}

}  // namespace
