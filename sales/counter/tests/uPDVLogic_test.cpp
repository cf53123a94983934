#include "sales/counter/uPDVLogic.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "platform/testing/net/LocalSocket.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <future>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using A = TAcaoPDV;

TEST(PDVTeclas, KeysOutsideTheCodeBoxGoToItExceptTheDigit8AndKeypad2) {
  struct Caso { int tecla; bool vai; char caractere; } const casos[] = {
      {'8', false, '8'}, {98, false, '2'},            // digit 8, keypad 2
      {'7', true, '7'},  {'9', true, '9'}, {'0', true, '0'}, {'A', true, 'A'}, {'Z', true, 'Z'},
      {96, true, '0'},   {97, true, '1'},  {99, true, '3'},  {105, true, '9'},
      {13, true, '\0'},  {9, true, '\0'},  {8, true, '\0'},  {3, true, '\0'},
      {112, false, '\0'}, {36, false, '\0'}, {32, false, '\0'}, {106, false, '\0'},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(TfrmPDVLogic::TeclaVaiParaCodigo(c.tecla), c.vai) << "tecla " << c.tecla;
    if (c.vai) {
      EXPECT_EQ(TfrmPDVLogic::CaractereDaTecla(c.tecla), c.caractere) << "tecla " << c.tecla;
    }
  }
}

TEST(PDVTeclas, EachKeyRunsItsActionsUnderItsConditions) {
  TEstadoTeclasPDV normal;
  TEstadoTeclasPDV semSangria = normal;
  semSangria.lbSangriaVisivel = false;
  TEstadoTeclasPDV semF11 = normal;
  semF11.btnF11Visivel = false;
  const TShiftPDV nada, ctrl{true, false, false}, ctrlShift{true, true, false}, ctrlAlt{true, false, true};
  struct Caso { const char* nome; int tecla; TShiftPDV shift; TEstadoTeclasPDV estado; std::vector<A> acoes; } const casos[] = {
      {"Ctrl+S", 'S', ctrl, normal, {A::Sangria}},
      {"Ctrl+S hidden label", 'S', ctrl, semSangria, {}},
      {"Ctrl+Shift+S", 'S', ctrlShift, normal, {}},
      {"Ctrl+Alt+S", 'S', ctrlAlt, normal, {}},
      {"S alone", 'S', nada, normal, {}},
      {"Ctrl+E", 'E', ctrl, normal, {A::Suprimento}},
      {"Ctrl+R", 'R', ctrl, normal, {A::Reservas}},
      {"Ctrl+G", 'G', ctrl, normal, {A::Gaveta}},
      {"Ctrl+F", 'F', ctrl, normal, {A::FechaCaixa}},
      {"Ctrl+M", 'M', ctrl, normal, {A::Menu}},
      {"F1", 112, nada, normal, {A::ConsultaDocumentos}},
      {"F7", 118, nada, normal, {A::ProximoModelo}},
      {"F10", 121, nada, normal, {A::LimpaVenda}},
      {"F11", 122, nada, normal, {A::VendaAVista}},
      {"F11 hidden", 122, nada, semF11, {}},
      {"F12", 123, nada, normal, {A::FechaVenda}},
      {"Ctrl+F12 still closes", 123, ctrl, normal, {A::FechaVenda}},
      {"Home", 36, nada, normal, {A::DigitaValor}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TfrmPDVLogic::AcoesDaTecla(c.tecla, c.shift, c.estado), c.acoes) << c.nome;
}

TEST(PDVTeclas, F1AndF8AndTheCashActionsOnlyOnAnEmptySale) {
  struct Caso { bool vazia, cupom, f1Visivel, f1, f8, caixa; } const casos[] = {
      {true, false, true, true, true, true},
      {true, false, false, false, true, true},
      {false, false, true, false, false, false},
      {true, true, true, false, false, false},
  };
  for (const auto& c : casos) {
    const std::string nome = std::to_string(c.vazia) + std::to_string(c.cupom) + std::to_string(c.f1Visivel);
    EXPECT_EQ(TfrmPDVLogic::PodeConsultarDocumentos(c.vazia, c.cupom, c.f1Visivel), c.f1) << nome;
    EXPECT_EQ(TfrmPDVLogic::PodeReimprimirUltima(c.vazia, c.cupom), c.f8) << nome;
    for (A acao : {A::Sangria, A::Suprimento, A::Gaveta, A::FechaCaixa, A::Menu})
      EXPECT_EQ(TfrmPDVLogic::PodeAcaoCaixa(acao, c.vazia, c.cupom), c.caixa) << nome;
    EXPECT_TRUE(TfrmPDVLogic::PodeAcaoCaixa(A::Reservas, c.vazia, c.cupom)) << nome;
  }
}

TEST(PDVFechamento, ASecondCloseWhileClosingDoesNothingAndAnErrorFreesTheGuard) {
  TfrmPDVLogic logic;
  int fechamentos = 0, internos = 0;
  EXPECT_TRUE(logic.ExecutaFechamento(false, [&] {
    ++fechamentos;
    // F12 pressed again while the payment is open
    EXPECT_FALSE(logic.ExecutaFechamento(false, [&] { ++internos; }));
  }));
  EXPECT_EQ(fechamentos, 1);
  EXPECT_EQ(internos, 0);
  EXPECT_FALSE(logic.Fechando());

  EXPECT_FALSE(logic.ExecutaFechamento(true, [&] { ++fechamentos; })) << "while the sale is being finished";
  EXPECT_EQ(fechamentos, 1);

  EXPECT_THROW(logic.ExecutaFechamento(false, [] { throw std::runtime_error("pagamento"); }),
               std::runtime_error);
  EXPECT_FALSE(logic.Fechando()) << "a failed closing must not lock the counter";
  EXPECT_TRUE(logic.ExecutaFechamento(false, [&] { ++fechamentos; }));
  EXPECT_EQ(fechamentos, 2);
}

TEST(PDVLimiteCaixa, TheNoticeRepeatsUntilTheBalanceIsBelowTheLimit) {
  struct Caso { double saldo, limite, sangriaPorVez; int avisos; } const casos[] = {
      {50, 100, 30, 0},     // below: no notice
      {100, 100, 30, 1},    // at the limit: one withdrawal brings it below
      {200, 100, 40, 3},    // 200 -> 160 -> 120 -> 80
      {150, 100, 0, -1},    // refused withdrawals keep asking (checked for a few rounds)
  };
  for (const auto& c : casos) {
    double saldo = c.saldo;
    int vistos = 0;
    const int avisos = TfrmPDVLogic::VerificaLimite(
        [&] { return saldo >= c.limite && vistos < 5; }, [&] { ++vistos; },
        [&] { saldo -= c.sangriaPorVez; });
    EXPECT_EQ(avisos, c.avisos < 0 ? 5 : c.avisos) << "saldo " << c.saldo;
    EXPECT_EQ(vistos, avisos);
  }
}

// A receipt printer on a TCP port of this machine that keeps what it receives.
struct TImpressoraTCP {
  std::atomic<bool> parar{false};
  int porta = 0;
  int fd = quelvar::testing::detail::ListenLocal(porta);
  std::future<std::string> recebido = std::async(std::launch::async, [this] {
    const int c = quelvar::testing::detail::AcceptWithin(fd, 3000, parar);
    if (c < 0) return std::string();
    quelvar::testing::detail::TLineConnection con(c);
    return con.ReadAll(parar);
  });
  ~TImpressoraTCP() {
    parar = true;
    if (recebido.valid()) recebido.wait();
    close(fd);
  }
  std::string Porta() const { return "TCP:127.0.0.1:" + std::to_string(porta); }
};

TEST(PDVGaveta, TheDrawerRequestPrintsItsTextAndPulsesTheDrawer) {
  struct Caso { const char* nome; bool abre, botao; double dinheiro; bool resposta; bool pulsa, texto; int perguntas; } const casos[] = {
      {"GAVETA", true, true, 0, false, true, true, 0},
      {"after a supply", true, false, 0, false, true, false, 0},
      {"cash in the sale", false, false, 10, false, true, false, 0},
      {"asked, yes", false, false, 0, true, true, false, 1},
      {"asked, no", false, false, 0, false, false, false, 1},
  };
  for (const auto& c : casos) {
    TImpressoraTCP sink;
    TREVuPosPrinter pos;
    pos.Aguardar = [](int) {};
    int perguntas = 0;
    std::string erro;
    EXPECT_FALSE(TfrmPDVLogic::AbreGavetaNao(pos, {sink.Porta(), 1}, c.abre, c.botao, c.dinheiro,
                                             [&] { ++perguntas; return c.resposta; },
                                             [&](const std::string& e) { erro = e; }));
    sink.parar = !c.pulsa;
    const std::string bytes = sink.recebido.get();
    EXPECT_EQ(erro, "") << c.nome;
    EXPECT_EQ(perguntas, c.perguntas) << c.nome;
    EXPECT_EQ(bytes.find("\x1Bp") != std::string::npos, c.pulsa) << c.nome;
    EXPECT_EQ(bytes.find("PEDIDO PARA ABRIR GAVETA\n") != std::string::npos, c.texto) << c.nome;
  }
}

TEST(PDVGaveta, AnEmptyPortSendsAndAsksNothingAndAPortErrorIsShown) {
  TREVuPosPrinter pos;
  pos.Aguardar = [](int) {};
  int perguntas = 0;
  std::string erro;
  auto confirma = [&] { ++perguntas; return true; };
  auto mostra = [&](const std::string& e) { erro = e; };
  EXPECT_FALSE(TfrmPDVLogic::AbreGavetaNao(pos, {"", 1}, false, true, 0, confirma, mostra));
  EXPECT_EQ(perguntas, 0);
  EXPECT_EQ(erro, "");

  int porta = 0;
  close(quelvar::testing::detail::ListenLocal(porta));  // nobody listens there any more
  EXPECT_FALSE(TfrmPDVLogic::AbreGavetaNao(pos, {"TCP:127.0.0.1:" + std::to_string(porta), 1}, true, true,
                                           0, confirma, mostra));
  EXPECT_EQ(erro.rfind("#11", 0), 0u) << erro;
  EXPECT_GT(erro.size(), 3u) << "the error text follows the code";
  EXPECT_FALSE(pos.Ativo());
}

}  // namespace
