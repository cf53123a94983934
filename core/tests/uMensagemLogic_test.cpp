#include "core/screens/uMensagemLogic.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using quelvar::testing::TScriptedMessages;
using B = TBotaoMensagem;

namespace {

std::string LogDeHoje()
{
  std::ifstream in(IncludeTrailingPathDelimiter(ExecutableDir()) + "log/" + FormatDateTime("ddmmyyyy", Now()) +
                   ".morvanex", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(uMensagemLogic, LayoutByKind)
{
  const struct {
    eMSG tipo;
    const char* cabecalho;
    const char* cor;
    const char* imagem;
    bool sim, nao, ok, edit, data, usuario;
    const char* captionNao;
    const char* captionOk;
    bool detalhesAbertos;
    bool espera;
  } cases[] = {
      {eMSG::MSG_ERR, "OCORREU UM ERRO", "#FF0000", "im1", false, false, true, false, false, false, "&Não", "&Fechar", true, false},
      {eMSG::MSG_WAR, "CUIDADO", "#EA7500", "im0", false, false, true, false, false, false, "&Não", "&Fechar", false, false},
      {eMSG::INF_OTHER, "INFORMAÇÃO AO USUÁRIO", "#0071E1", "im3", false, false, true, false, false, false, "&Não", "&Fechar", false, false},
      {eMSG::MSG_WAIT, "AGUARDE, ISTO PODE DEMORAR", "#0071E1", "im5", false, false, true, false, false, false, "&Não", "Aguarde...", false, true},
      {eMSG::MSG_WAIT_WAR, "AGUARDE, ISTO PODE DEMORAR", "#EA7500", "im0", false, false, true, false, false, false, "&Não", "Aguarde...", false, true},
      {eMSG::CONF_OTHER, "ISTO REQUER SUA ATENÇÃO", "#EA7500", "im2", true, true, false, false, false, false, "&Não", "&Fechar", false, false},
      {eMSG::INF_OK, "PROCEDIMENTO CONCLUÍDO", "#008000", "im4", false, false, true, false, false, false, "&Não", "&OK", true, false},
      {eMSG::MSG_PASSWORD, "SENHA DE LIBERAÇÃO", "#808080", "im8", false, true, true, true, false, true, "&OK", "&Fechar", false, false},
      {eMSG::MSG_INPUT_TEXT, "INSIRA UM VALOR", "#259DF5", "im7", false, true, true, true, false, false, "&OK", "&Fechar", false, false},
      {eMSG::MSG_INPUT_DATE, "INSIRA UM VALOR", "#259DF5", "im7", false, true, true, false, true, false, "&OK", "&Fechar", false, false},
      {eMSG::MSG_INPUT_PASSWORD, "INSIRA UM VALOR", "#259DF5", "im8", false, true, true, true, false, false, "&OK", "&Fechar", false, false},
      {eMSG::MSG_NOTACUPOM, "ESCOLHA CUPOM OU NOTA FISCAL", "", "im2", true, true, false, false, false, false, "&Cupom", "&Fechar", false, false},
      {eMSG::MSG_CLICKYES, "ISTO REQUER SUA ATENÇÃO", "#EA7500", "im2", true, true, false, false, false, false, "&Não", "&Fechar", false, false},
      {eMSG::MSG_SECURITY, "CÓDIGO DE SEGURANÇA", "#808080", "im8", false, true, true, true, false, false, "&OK", "&Fechar", false, false},
      {eMSG::CONF_IMPRESSAO_CUPOM, "ISTO REQUER SUA ATENÇÃO", "#EA7500", "im2", true, true, false, false, false, false, "Secundário", "&Fechar", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(eMSGName(c.tipo));
    TMensagemLayout l = LayoutMensagem(c.tipo, {}, "detalhe", "padrão");
    EXPECT_EQ(l.Cabecalho, c.cabecalho);
    EXPECT_EQ(l.Cor, c.cor);
    EXPECT_EQ(l.Imagem, c.imagem);
    EXPECT_EQ(l.VerSim, c.sim);
    EXPECT_EQ(l.VerNao, c.nao);
    EXPECT_EQ(l.VerOk, c.ok);
    EXPECT_EQ(l.VerEdit, c.edit);
    EXPECT_EQ(l.VerData, c.data);
    EXPECT_EQ(l.VerUsuario, c.usuario);
    EXPECT_EQ(l.CaptionNao, c.captionNao);
    EXPECT_EQ(l.CaptionOk, c.captionOk);
    EXPECT_EQ(l.DetalhesAbertos, c.detalhesAbertos);
    EXPECT_EQ(l.AlturaCliente, c.detalhesAbertos ? 360 : 200);
    EXPECT_EQ(l.Espera, c.espera);
  }
}

TEST(uMensagemLogic, CaptionDetailsLinkAndPromptText)
{
  // The caller's title replaces the caption only; the password prompt has a caption of its own.
  EXPECT_EQ(LayoutMensagem(eMSG::MSG_WAR, "Meu título", {}, {}).Caption, "Meu título");
  EXPECT_EQ(LayoutMensagem(eMSG::MSG_WAR, "Meu título", {}, {}).Cabecalho, "CUIDADO");
  EXPECT_EQ(LayoutMensagem(eMSG::MSG_PASSWORD, {}, {}, {}).Caption, "DIGITE O USUÁRIO E A SENHA");
  // An empty details text hides the link and the details box for every kind: an error or a
  // completed procedure opens its box only when there is something in it.
  for (int k = 0; k <= static_cast<int>(eMSG::CONF_IMPRESSAO_CUPOM); ++k) {
    const TMensagemLayout l = LayoutMensagem(static_cast<eMSG>(k), {}, {}, {});
    EXPECT_FALSE(l.LinkDetalhes) << eMSGName(static_cast<eMSG>(k));
    EXPECT_FALSE(l.DetalhesAbertos) << eMSGName(static_cast<eMSG>(k));
    EXPECT_EQ(l.AlturaCliente, 200) << eMSGName(static_cast<eMSG>(k));
  }
  EXPECT_TRUE(LayoutMensagem(eMSG::ERR_OTHER, {}, "x", {}).DetalhesAbertos);
  EXPECT_TRUE(LayoutMensagem(eMSG::MSG_OK, {}, "x", {}).DetalhesAbertos);
  EXPECT_FALSE(LayoutMensagem(eMSG::MSG_OK, {}, "x", {}).LinkDetalhes);
  EXPECT_TRUE(LayoutMensagem(eMSG::INF_OK, {}, "x", {}).LinkDetalhes);
  // Only the text, integer and money prompts start with the default text, shown plain.
  EXPECT_EQ(LayoutMensagem(eMSG::MSG_INPUT_INT, {}, {}, "12").TextoEdit, "12");
  EXPECT_FALSE(LayoutMensagem(eMSG::MSG_INPUT_INT, {}, {}, "12").EditSenha);
  EXPECT_EQ(LayoutMensagem(eMSG::MSG_INPUT_PASSWORD, {}, {}, "12").TextoEdit, "");
  EXPECT_TRUE(LayoutMensagem(eMSG::MSG_INPUT_PASSWORD, {}, {}, {}).EditSenha);
  // Esc: Não on questions, nothing on the receipt/invoice choice and the wait notice.
  EXPECT_EQ(LayoutMensagem(eMSG::MSG_CONF, {}, {}, {}).Cancel, B::btNao);
  EXPECT_FALSE(LayoutMensagem(eMSG::MSG_NOTACUPOM, {}, {}, {}).Cancel.has_value());
  EXPECT_FALSE(LayoutMensagem(eMSG::WAIT_TEXT, {}, {}, {}).Cancel.has_value());
}

TEST(uMensagemLogic, ButtonsLeaveTheirAnswers)
{
  const struct {
    eMSG tipo;
    B botao;
    TTextosMensagem textos;
    int resultado;
    int resultado2;  // 0: left as it was (the fixture starts at 0)
    bool fecha;
    const char* dica;
  } cases[] = {
      {eMSG::MSG_CONF, B::btSim, {}, 6, 6, true, ""},
      {eMSG::MSG_CONF, B::btNao, {}, 7, 7, true, ""},
      {eMSG::CONF_OTHER, B::btNao, {}, 7, 9999, true, ""},
      {eMSG::ERR_OTHER, B::btOk, {}, 3, 0, true, ""},
      {eMSG::MSG_CLICKYES, B::btNao, {}, 2, 0, false, ""},
      {eMSG::MSG_CLICKYES, B::btSim, {}, 6, 6, true, ""},
      {eMSG::MSG_NOTACUPOM, B::btNao, {}, 7, 7, true, ""},
      {eMSG::MSG_IMPRESSAO_CUPOM, B::btSim, {}, 6, 6, true, ""},
      {eMSG::MSG_PASSWORD, B::btNao, {"segredo", "JOAO", ""}, 1, 2, true, ""},
      {eMSG::MSG_INPUT_TEXT, B::btNao, {"abc", "", ""}, 1, 0, true, ""},
      {eMSG::MSG_INPUT_INT, B::btNao, {"12a", "", ""}, 1, 0, true, ""},
      {eMSG::MSG_INPUT_DATE, B::btNao, {"", "", "31/02/2024"}, 0, 0, false, "Insira uma Data Válida (Ex: 01/01/2000)"},
      {eMSG::MSG_INPUT_DATE, B::btNao, {"", "", "29/02/2024"}, 1, 0, true, ""},
      {eMSG::MSG_INPUT_CURR, B::btNao, {"doze", "", ""}, 0, 0, false, "Insira um valor numérico real válido!"},
      {eMSG::MSG_INPUT_CURR, B::btNao, {"1.234,56", "", ""}, 1, 0, true, ""},
      {eMSG::MSG_WAIT, B::btOk, {}, 2, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(eMSGName(c.tipo)) + " button " + std::to_string(static_cast<int>(c.botao)) + " '" +
                 c.textos.edEdit + c.textos.edData + "'");
    TMsgRespostas r;
    r.MsgTexto = "antigo";
    TEfeitoBotao e = RespondeBotao(c.tipo, c.botao, c.textos, r);
    EXPECT_EQ(r.MsgResultado, c.resultado);
    EXPECT_EQ(r.MsgResultado2, c.resultado2);
    EXPECT_EQ(e.Fecha, c.fecha);
    EXPECT_EQ(e.Dica, c.dica);
  }
  TMsgRespostas r;
  RespondeBotao(eMSG::MSG_INPUT_INT, B::btNao, {"42", "", ""}, r);
  EXPECT_EQ(r.MsgInteiro, 42);
  RespondeBotao(eMSG::MSG_INPUT_INT, B::btOk, {"42", "", ""}, r);
  EXPECT_EQ(r.MsgInteiro, -1);
  EXPECT_EQ(r.MsgResultado, 3);
  RespondeBotao(eMSG::MSG_INPUT_CURR, B::btNao, {"1.234,56", "", ""}, r);
  EXPECT_EQ(r.MsgValor, Currency::Parse("1234.56"));
  RespondeBotao(eMSG::MSG_INPUT_DATE, B::btNao, {"", "", "29/02/2024"}, r);
  EXPECT_EQ(r.MsgData, EncodeDate(2024, 2, 29));
  RespondeBotao(eMSG::MSG_PASSWORD, B::btNao, {"segredo", "JOAO", ""}, r);
  EXPECT_EQ(r.MsgTexto, "segredo");
  EXPECT_EQ(r.MsgUsuario, "JOAO");
  RespondeBotao(eMSG::MSG_PASSWORD, B::btOk, {}, r);
  EXPECT_EQ(r.MsgTexto, "");
  EXPECT_EQ(r.MsgUsuario, "");
}

TEST(uMensagemLogic, AjustaTexto)
{
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"  salvo   com    sucesso  ", "Salvo com sucesso"},
      {"\r\n\tolá\t", "Olá"},
      {"ótimo", "ótimo"},  // accented first letters stay
      {"", ""},
      {"   ", ""},
      {"Já  está", "Já está"},
  };
  for (const auto& c : cases) EXPECT_EQ(AjustaTexto(c.in), c.out) << "'" << c.in << "'";
}

// The routine over the scripted answerer: the answer reaches the caller and the globals, and each
// call leaves its line in the day's log.
TEST(uMensagemLogic, RoutineAnswersAndLogs)
{
  struct TCase {
    eMSG tipo;
    std::function<void(TScriptedMessages&)> script;
    int resultado;
    int resultado2;
    std::function<void(const TMsgRespostas&)> extra;
  };
  const TCase cases[] = {
      {eMSG::ERR_OTHER, [](TScriptedMessages&) {}, 3, -5, nullptr},
      {eMSG::MSG_WAR, [](TScriptedMessages&) {}, 3, -5, nullptr},
      {eMSG::MSG_CONF, [](TScriptedMessages& s) { s.AnswerYes(); }, 6, 6, nullptr},
      {eMSG::CONF_OTHER, [](TScriptedMessages& s) { s.AnswerNo(); }, 7, 9999, nullptr},
      {eMSG::MSG_CLICKYES, [](TScriptedMessages& s) { s.AnswerNo().AnswerNo().AnswerYes(); }, 6, 6, nullptr},
      {eMSG::MSG_NOTACUPOM, [](TScriptedMessages& s) { s.AnswerNo(); }, 7, 7, nullptr},
      {eMSG::MSG_INPUT_TEXT, [](TScriptedMessages& s) { s.AnswerText("12.345.678/0001-95"); }, 1, -5,
       [](const TMsgRespostas& r) { EXPECT_EQ(r.MsgTexto, "12.345.678/0001-95"); }},
      {eMSG::MSG_INPUT_INT, [](TScriptedMessages& s) { s.AnswerText("abc"); }, 1, -5,
       [](const TMsgRespostas& r) { EXPECT_EQ(r.MsgInteiro, -1); }},
      {eMSG::MSG_INPUT_INT, [](TScriptedMessages& s) { s.AnswerClose(); }, 3, -5,
       [](const TMsgRespostas& r) { EXPECT_EQ(r.MsgInteiro, -1); }},
      {eMSG::MSG_INPUT_DATE, [](TScriptedMessages& s) { s.AnswerText("31/02/2024").AnswerText("01/03/2024"); }, 1, -5,
       [](const TMsgRespostas& r) { EXPECT_EQ(r.MsgData, EncodeDate(2024, 3, 1)); }},
      {eMSG::MSG_INPUT_CURR, [](TScriptedMessages& s) { s.AnswerText("10,50"); }, 1, -5,
       [](const TMsgRespostas& r) { EXPECT_EQ(r.MsgValor, Currency::Parse("10.5")); }},
      {eMSG::MSG_PASSWORD, [](TScriptedMessages& s) { s.AnswerText("gerente").AnswerText("1234"); }, 1, 2,
       [](const TMsgRespostas& r) {
         EXPECT_EQ(r.MsgUsuario, "GERENTE");
         EXPECT_EQ(r.MsgTexto, "1234");
       }},
      {eMSG::MSG_SECURITY, [](TScriptedMessages& s) { s.AnswerClose(); }, 3, -5, nullptr},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(eMSGName(c.tipo));
    TScriptedMessages seam;
    c.script(seam);
    TRespondeMensagemSeam respondente(seam);
    TMensagem mensagem(respondente);
    MsgResultado2 = -5;
    const std::string texto = "  pergunta   de teste " + std::to_string(++n) + " " + std::to_string(Now().Value());
    TMsgRespostas r = mensagem.Mostra(c.tipo, texto, "Título " + std::to_string(n));
    EXPECT_EQ(r.MsgResultado, c.resultado);
    EXPECT_EQ(MsgResultado, c.resultado);
    if (c.resultado2 != -5) {
      EXPECT_EQ(r.MsgResultado2, c.resultado2);
    }
    if (c.extra) c.extra(r);
    EXPECT_EQ(seam.PendingAnswers(), 0u);
    const std::string ajustado = AjustaTexto(texto);
    EXPECT_NE(LogDeHoje().find("tipo: Título " + std::to_string(n) + " descricao: " + ajustado + " erro:  |"),
              std::string::npos);
  }
}

TEST(uMensagemLogic, WaitBlocksInputUntilTheNextMessage)
{
  TScriptedMessages seam;
  TRespondeMensagemSeam respondente(seam);
  TMensagem mensagem(respondente);
  std::vector<bool> bloqueios;
  DefineBloqueioEntrada([&](bool b) { bloqueios.push_back(b); });
  mensagem.Mostra(eMSG::MSG_WAIT, "Sincronizando");
  EXPECT_TRUE(seam.WaitShown());
  EXPECT_TRUE(TecladoMouseBloqueado());
  mensagem.Mostra(eMSG::ERR_OTHER, "Falhou");
  EXPECT_FALSE(seam.WaitShown());
  EXPECT_FALSE(TecladoMouseBloqueado());
  // The error was shown after the wait notice was removed and input released.
  ASSERT_GE(seam.Shown().size(), 3u);
  EXPECT_EQ(seam.Shown()[1].Call, quelvar::testing::TShownMessage::TCall::CloseWait);
  EXPECT_EQ(seam.MessageTexts().back(), "Falhou");
  mensagem.Mostra(eMSG::WAIT_TEXT, "De novo");
  mensagem.FechaMensagem();
  EXPECT_FALSE(TecladoMouseBloqueado());
  EXPECT_FALSE(seam.WaitShown());
  DefineBloqueioEntrada(nullptr);
  EXPECT_EQ(bloqueios.back(), false);
}

TEST(uMensagemLogic, AnswererFailureLeavesNoOpenDialog)
{
  TScriptedMessages seam;  // no answer for the question
  TRespondeMensagemSeam respondente(seam);
  TMensagem mensagem(respondente);
  EXPECT_THROW(mensagem.Mostra(eMSG::MSG_CONF, "Sem resposta"), quelvar::testing::EScriptError);
  EXPECT_EQ(MsgResultado, MsgSemResposta);
  // Through IMensagem the failure is swallowed: nothing answered.
  EXPECT_EQ(mensagem.MostraMensagem(eMSG::MSG_CONF, "Sem resposta"), MsgSemResposta);
}

} // namespace
