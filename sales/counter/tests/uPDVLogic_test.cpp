#include "sales/counter/uPDVLogic.h"

#include <gtest/gtest.h>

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

}  // namespace
