#include "core/screens/uMensagem.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using quelvar::testing::TFormDriver;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/uMensagem/";

// The dialog on screen: what a click leaves in the answers, a rejected date keeping it open with
// the red hint, and a picture of each kind for a person to look at.
TEST(uMensagem, DialogOnScreenAnswersThroughItsButtons)
{
  quelvar::testing::EnsureApplication();
  startup_test::TTempExeDir exe;
  TRespondeMensagemTela tela;
  TMensagem mensagem(tela);

  const struct {
    eMSG tipo;
    const char* arquivo;
    std::function<void(TFormDriver&)> usuario;
    int resultado;
  } cases[] = {
      {eMSG::ERR_OTHER, "erro.png", [](TFormDriver& d) { d.Click("btOk"); }, MsgFechar},
      {eMSG::CONF_OTHER, "pergunta.png", [](TFormDriver& d) { d.Click("btNao"); }, MsgNao},
      {eMSG::MSG_CONF, "pergunta-esc.png", [](TFormDriver& d) { d.Press(Qt::Key_Escape); }, MsgNao},
      {eMSG::MSG_INPUT_DATE, "data.png",
       [](TFormDriver& d) {
         d.Type("edData", "31022024");
         d.Click("btNao");
         EXPECT_EQ(d.Control<QLabel>("lbMsg").text().toStdString(), "Insira uma Data Válida (Ex: 01/01/2000)");
         EXPECT_TRUE(d.Form().isVisible());
         d.Retype("edData", "01032024");
         d.Click("btNao");
       },
       1},
      {eMSG::MSG_PASSWORD, "senha.png",
       [](TFormDriver& d) {
         // Each box says what goes in it, and its key (Alt+U, Alt+S) reaches it.
         EXPECT_EQ(d.Control<QLabel>("lbUsuario").text().toStdString(), "&Usuário:");
         EXPECT_EQ(d.Control<QLabel>("lbUsuario").buddy(), &d.Control<QLineEdit>("edUsuario"));
         EXPECT_TRUE(d.Control<QLabel>("lbUsuario").isVisible());
         EXPECT_EQ(d.Control<QLabel>("lbEdit").text().toStdString(), "&Senha:");
         EXPECT_EQ(d.Control<QLabel>("lbEdit").buddy(), &d.Control<QLineEdit>("edEdit"));
         EXPECT_TRUE(d.Control<QLabel>("lbEdit").isVisible());
         d.Type("edUsuario", "gerente");
         d.Type("edEdit", "1234");
         d.Click("btNao");
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(eMSGName(c.tipo));
    tela.OnMostrado = [&](TfrmMensagem& dlg) {
      TFormDriver d(dlg, 556, dlg.height());
      d.Grab(kSaida + c.arquivo);
      c.usuario(d);
    };
    TMsgRespostas r = mensagem.Mostra(c.tipo, "Mensagem de teste da caixa", {}, "Detalhes do que aconteceu");
    EXPECT_EQ(r.MsgResultado, c.resultado);
    if (c.tipo == eMSG::MSG_INPUT_DATE) {
      EXPECT_EQ(r.MsgData, EncodeDate(2024, 3, 1));
    }
    if (c.tipo == eMSG::MSG_PASSWORD) {
      EXPECT_EQ(r.MsgUsuario, "GERENTE");
      EXPECT_EQ(r.MsgTexto, "1234");
    }
  }
}

// A proposed text (the stored CNPJ of a new company, or what was typed before a refusal) is replaced
// by what is typed, and kept to be mended after an arrow key.
TEST(uMensagem, AProposedTextIsReplacedByTypingOrMendedAfterAnArrow)
{
  quelvar::testing::EnsureApplication();
  startup_test::TTempExeDir exe;
  TRespondeMensagemTela tela;
  TMensagem mensagem(tela);
  const struct {
    const char* teclas;
    bool seta;
    const char* texto;
  } cases[] = {
      {"11222333000181", false, "11222333000181"},
      {"1", true, "000000000000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texto);
    tela.OnMostrado = [&](TfrmMensagem& dlg) {
      TFormDriver d(dlg, 556, dlg.height());
      if (c.seta) d.Press(Qt::Key_End);
      for (const char* k = c.teclas; *k; ++k) d.Press(static_cast<Qt::Key>(*k));
      d.Press(Qt::Key_Return);
    };
    TMsgRespostas r = mensagem.Mostra(eMSG::MSG_INPUT_TEXT, "Digite o CNPJ/CPF", {}, {}, "00000000000000");
    EXPECT_EQ(r.MsgResultado, 1);
    EXPECT_EQ(r.MsgTexto, c.texto);
  }
}

// The supervisor release as a person meets it: a key of the screen asks for the password, the name
// and the password are typed, and Enter in the password confirms it (it once went nowhere); Esc
// gives up. The security code has one box, confirmed by Enter too.
TEST(uMensagem, TheSupervisorTypesNameAndPasswordAndEnterConfirms)
{
  quelvar::testing::EnsureApplication();
  startup_test::TTempExeDir exe;
  TRespondeMensagemTela tela;
  TMensagem mensagem(tela);
  const struct {
    eMSG tipo;
    const char* teclas;
    int resultado;
    const char* usuario;
    const char* texto;
  } cases[] = {
      {eMSG::MSG_PASSWORD, "gerente<Enter>1234<Enter>", 1, "GERENTE", "1234"},
      {eMSG::MSG_PASSWORD, "gerente<Tab>1234<Enter>", 1, "GERENTE", "1234"},
      {eMSG::MSG_PASSWORD, "gerente<Enter>12<Esc>", 3, "", ""},
      {eMSG::MSG_SECURITY, "4321<Enter>", 1, "", "4321"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(eMSGName(c.tipo)) + " " + c.teclas);
    ui::TForm tela_(nullptr, QStringLiteral("frmGuardada"));
    tela_.SetCaption(QStringLiteral("Tela guardada"));
    auto* campo = new QLineEdit(&tela_);
    campo->setObjectName(QStringLiteral("edCampo"));
    TMsgRespostas r;
    r.MsgResultado = -1;
    tela_.OnKey(Qt::Key_F8, [&] {
      r = mensagem.Mostra(c.tipo, "Digite a senha com permissão:", "PERMISSÃO DE USUÁRIO");
    });
    quelvar::testing::TKeyboardWalk walk(tela_, {}, "uMensagem/liberacao", 400, 200);
    const bool codigo = c.tipo == eMSG::MSG_SECURITY;
    EXPECT_TRUE(walk.Run({
        {.Do = "<F8>", .Focus = codigo ? "edEdit" : "edUsuario"},
        {.Do = c.teclas, .Focus = "edCampo"},
    }));
    EXPECT_EQ(r.MsgResultado, c.resultado);
    if (c.resultado == 1) {
      EXPECT_EQ(r.MsgUsuario, c.usuario);
      EXPECT_EQ(r.MsgTexto, c.texto);
    }
  }
}

// A release that names its reasons on several lines shows them whole above its boxes (they were cut
// by the name's label), and is answered as any other.
TEST(uMensagem, AReleaseWithALongTextShowsItWholeAboveItsBoxes)
{
  quelvar::testing::EnsureApplication();
  startup_test::TTempExeDir exe;
  TRespondeMensagemTela tela;
  TMensagem mensagem(tela);
  ui::TForm tela_(nullptr, QStringLiteral("frmGuardada"));
  tela_.SetCaption(QStringLiteral("Tela guardada"));
  auto* campo = new QLineEdit(&tela_);
  campo->setObjectName(QStringLiteral("edCampo"));
  TMsgRespostas r;
  tela_.OnKey(Qt::Key_F8, [&] {
    r = mensagem.Mostra(eMSG::MSG_PASSWORD,
                        "Desconto maior que o permitido para as operações!\nDesconto maior que o permitido para as "
                        "operações!\nDesconto acima do permitido no cadastro",
                        "SENHA DE LIBERAÇÃO");
  });
  bool inteiro = false, acima = false;
  quelvar::testing::TKeyboardWalk walk(tela_, {}, "uMensagem/liberacao-longa-tela", 400, 200);
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    auto* texto = d->findChild<QLabel*>("lbMsg");
    auto* rotulo = d->findChild<QLabel*>("lbUsuario");
    ASSERT_TRUE(texto && rotulo);
    inteiro = texto->height() >= texto->heightForWidth(texto->width());
    acima = texto->mapTo(d, QPoint(0, texto->height())).y() <= rotulo->mapTo(d, QPoint(0, 0)).y();
    d->grab().save(QString::fromStdString(kSaida + "liberacao-longa.png"));
    quelvar::testing::TKeyboardWalk dialogo(*d, {}, "uMensagem/liberacao-longa", d->width(), d->height());
    dialogo.Run({{.Do = "gerente<Enter>1234<Enter>"}});
  });
  EXPECT_TRUE(walk.Run({{.Do = "<F8>", .Focus = "edCampo"}}));
  EXPECT_TRUE(inteiro) << "the text is cut";
  EXPECT_TRUE(acima) << "the text runs under the name's label";
  EXPECT_EQ(r.MsgUsuario + " " + r.MsgTexto, "GERENTE 1234");
}

TEST(uMensagem, WaitNoticeBlocksOnlyThisProgramsInput)
{
  quelvar::testing::EnsureApplication();
  startup_test::TTempExeDir exe;
  TRespondeMensagemTela tela;
  TMensagem mensagem(tela);
  QWidget janela;
  janela.setObjectName("janela");
  auto* outroEdit = new QLineEdit(&janela);
  outroEdit->setObjectName("outro");
  QLineEdit& outro = *outroEdit;
  TFormDriver d(janela, 200, 40);
  mensagem.Mostra(eMSG::MSG_WAIT, "Sincronizando, aguarde");
  EXPECT_TRUE(TecladoMouseBloqueado());
  d.Type("outro", "abc");
  EXPECT_EQ(outro.text(), "");
  mensagem.FechaMensagem();
  EXPECT_FALSE(TecladoMouseBloqueado());
  d.Type("outro", "abc");
  EXPECT_EQ(outro.text(), "abc");
}

} // namespace
