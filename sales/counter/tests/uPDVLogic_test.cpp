#include "sales/counter/uPDVLogic.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "platform/rtl/IniFile.h"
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

namespace {

// The terminal's keys: each default when missing, a value that is no number takes the default too.
TEST(PDVConfiguracao, TheTerminalKeysTakeTheirDefaultsWhenMissingOrUnreadable) {
  struct Caso { const char* nome; const char* ini; int delay; bool telas, itens, obs, comissao, balanca; std::string porta; int modelo; } const casos[] = {
      {"empty file", "", 600, true, true, true, true, true, "", 1},
      {"normal layout", "[PDV]\nABREEMTELAS=0\nDELAYPESQUISA=250\n", 250, false, true, true, true, true, "", 1},
      {"unreadable values", "[PDV]\nABREEMTELAS=sim\nDELAYPESQUISA=abc\nCOMISSAO=x\n[NAOFISCAL]\nMODELO=?\n", 600, true, true,
       true, true, true, "", 1},
      {"everything off", "[PDV]\nABRECOMITENS=0\nGERAOBSERVACAO=0\nCOMISSAO=2\n[BALANCA]\nAtiva=0\n", 600, true, false,
       false, false, false, "", 1},
      {"drawer", "[NAOFISCAL]\nPORTA=TCP:127.0.0.1:9100\nMODELO=3\n", 600, true, true, true, true, true,
       "TCP:127.0.0.1:9100", 3},
  };
  for (const auto& c : casos) {
    TMemIniFile ini("");
    ini.SetStrings(c.ini);
    const TConfigTerminalPDV t = TfrmPDVLogic::LeConfigTerminal(ini, 600);
    EXPECT_EQ(t.DelayPesquisa, c.delay) << c.nome;
    EXPECT_EQ(t.AbrePdvEmTelas, c.telas) << c.nome;
    EXPECT_EQ(t.AbrePdvComItens, c.itens) << c.nome;
    EXPECT_EQ(t.GeraObsLista, c.obs) << c.nome;
    EXPECT_EQ(t.ComissaoPDV, c.comissao) << c.nome;
    EXPECT_EQ(t.BalancaAtiva, c.balanca) << c.nome;
    EXPECT_EQ(t.Gaveta.Porta, c.porta) << c.nome;
    EXPECT_EQ(t.Gaveta.Modelo, c.modelo) << c.nome;
  }
}

// A company row with some flags set and others null: the null ones keep their defaults.
TEST(PDVConfiguracao, TheCompanyFlagsDecideWhatTheScreenShows) {
  db::ClientDataSet config;
  config.CreateDataSet({{"PDV_OCULTAF11", db::TFieldType::ftInteger}, {"PDV_USACOMANDA", db::TFieldType::ftInteger},
                        {"PDV_MOSTRAABREGAVETA", db::TFieldType::ftInteger}, {"PDV_BTNFATURAMENTO", db::TFieldType::ftInteger},
                        {"NFE_MODELOPADRAO", db::TFieldType::ftString, 3}});
  config.Append();
  config.FieldByName("PDV_OCULTAF11").AsInteger(0);
  config.FieldByName("PDV_USACOMANDA").AsInteger(1);
  config.FieldByName("NFE_MODELOPADRAO").AsString("65");
  config.Post();
  const TConfigPDV c = TfrmPDVLogic::LeConfig(config);
  EXPECT_EQ(c.NFE_MODELOPADRAO, "65");
  EXPECT_EQ(c.PDV_MOSTRAABREGAVETA, 1) << "a null flag keeps its default";
  EXPECT_EQ(c.PDV_CUPOM, 50) << "a missing column keeps its default";
  const TVisibilidadePDV v = TfrmPDVLogic::Visibilidade(c);
  EXPECT_FALSE(v.btnF11);
  EXPECT_TRUE(v.Comandas);
  EXPECT_TRUE(v.lbGaveta);

  struct Caso { int TConfigPDV::*flag; int valor; bool TVisibilidadePDV::*controle; bool visivel; } const casos[] = {
      {&TConfigPDV::PDV_OCULTAF11, 2, &TVisibilidadePDV::btnF11, true},
      {&TConfigPDV::DLV_EMITEDELIVERY, 1, &TVisibilidadePDV::Comandas, true},
      {&TConfigPDV::PDV_BTNCADASTROS, 0, &TVisibilidadePDV::Cadastros, false},
      {&TConfigPDV::PDV_BTNFINANCEIRO, 0, &TVisibilidadePDV::Financeiro, false},
      {&TConfigPDV::PDV_BTNFATURAMENTO, 0, &TVisibilidadePDV::Faturamento, false},
      {&TConfigPDV::PDV_MOSTRARELATORIOS, 0, &TVisibilidadePDV::Relatorios, false},
      {&TConfigPDV::PDV_MOSTRARESERVAPROD, 0, &TVisibilidadePDV::lbReservas, false},
      {&TConfigPDV::PDV_SOLICITAAGRUPADOR, 1, &TVisibilidadePDV::rgAgrupador, true},
      {&TConfigPDV::PDV_BTNMUDAVALORES, 2, &TVisibilidadePDV::btnMudaValor, false},
      {&TConfigPDV::PDV_BTNSELECIONAPRODUTO, 0, &TVisibilidadePDV::btnSelecionaProduto, false},
      {&TConfigPDV::PDV_BTNCANCELAITEM, 0, &TVisibilidadePDV::btnCancelaItem, false},
      {&TConfigPDV::PDV_BTNSELECIONADAV, 0, &TVisibilidadePDV::btnAtualizaPrecos, false},
      {&TConfigPDV::PDV_BTNLIMPAVENDA, 0, &TVisibilidadePDV::btnLimpaVenda, false},
  };
  for (const auto& k : casos) {
    TConfigPDV cfg;
    cfg.*k.flag = k.valor;
    EXPECT_EQ(TfrmPDVLogic::Visibilidade(cfg).*k.controle, k.visivel) << "flag value " << k.valor;
  }
}

// The growth of the controls with the screen, and the formats and colours the settings pick.
TEST(PDVConfiguracao, ControlsGrowWithTheScreenAndTheSettingsPickFormatsAndColours) {
  struct Caso { int largura, altura, w, h; } const telas[] = {
      {1024, 764, 0, 0}, {1920, 1080, 4667, 2926}, {800, 600, 2800, 2733}, {1366, 768, 2504, 52},
  };
  for (const auto& t : telas) {
    EXPECT_EQ(TfrmPDVLogic::Percentual(1024, t.largura), t.w) << t.largura;
    EXPECT_EQ(TfrmPDVLogic::Percentual(764, t.altura), t.h) << t.altura;
  }
  EXPECT_EQ(TfrmPDVLogic::Escala(96, 0), 96);
  EXPECT_EQ(TfrmPDVLogic::Escala(96, 2926), 124) << "96 + 28.08, truncated";
  EXPECT_EQ(TfrmPDVLogic::Escala(52, 2733), 66) << "52 + 14.21, truncated";
  const std::pair<int, const char*> formatos[] = {{0, "#0"}, {1, "#,#0.0"}, {2, "#,##0.00"}, {3, "#,###0.000"},
                                                  {4, "#,####0.0000"}, {7, "#,####0.0000"}};
  for (const auto& [casas, formato] : formatos) EXPECT_EQ(TfrmPDVLogic::FormatoCasas(casas), formato) << casas;
  const std::pair<int, const char*> cores[] = {{0, "#FFFFFF"}, {1, "#D2D2D2"}, {2, "#808080"}, {3, "#00FFFF"},
                                               {4, "highlight"}, {5, "#C0DCC0"}, {6, ""}, {-1, ""}};
  for (const auto& [cor, texto] : cores) EXPECT_EQ(TfrmPDVLogic::CorPaineis(cor), texto) << cor;
}

// The grid's columns: shares of the width, number columns raised to their least width at the cost
// of the description first, the description raised to its text from the room the others leave, a
// hidden column left at 0, and never more than the width when it fits.
TEST(PDVConfiguracao, NumberColumnsTakeTheirLeastWidthFromTheDescription) {
  struct Caso {
    const char* nome;
    int largura;
    std::vector<int> pesos, minimos, esperado;
  } const casos[] = {
      {"the shares alone", 200, {10, 50, 40}, {0, 0, 30}, {20, 100, 80}},
      {"the price takes from the description", 200, {10, 60, 30}, {0, 20, 80}, {20, 100, 80}},
      {"the description gives down to its least", 200, {10, 60, 30}, {30, 90, 80}, {30, 90, 80}},
      {"then the widest of the others gives", 200, {40, 40, 20}, {0, 40, 90}, {70, 40, 90}},
      {"a hidden column stays at 0", 200, {10, 0, 50, 40}, {0, 0, 0, 90}, {20, 0, 90, 90}},
      {"the description grows to its text from the others' room", 200, {20, 40, 40}, {0, 150, 30}, {10, 150, 40}},
      {"a longer text takes only what the others leave", 200, {20, 40, 40}, {50, 300, 60}, {50, 90, 60}},
      {"too narrow for every least width", 100, {50, 50}, {80, 80}, {80, 20}},
      {"narrower than the others' least widths", 100, {50, 50, 50}, {80, 80, 40}, {80, 0, 40}},
  };
  for (const auto& c : casos) {
    const std::vector<int> w = TfrmPDVLogic::RepartirColunas(c.largura, c.pesos, c.minimos, 1);
    EXPECT_EQ(w, c.esperado) << c.nome;
  }
  EXPECT_EQ(TfrmPDVLogic::RepartirColunas(0, {1, 1}, {}, 0), (std::vector<int>{0, 0}));
}

// A new sale's working record takes the document's values above 0 and clears the rest; the header
// shows the last change only when there is one.
TEST(PDVVariavel, ANewSaleResetsTheWorkingRecordAndTheHeader) {
  pdv::TVariavel v;
  v.EDICAO = v.CANCELADA = v.PRAZO = true;
  v.IDPESSOA = 9;
  v.IDNF = 7;
  v.NOMEAGRUPADOR = "GRUPO";
  v.OBSERVACAO = "kept";
  v.QUANTIDADECOUVERT = 3;
  TfrmPDVLogic::ZeraVariavel(v, {Currency(150), Currency(-5), Currency(12), Currency(0), Currency(3)});
  EXPECT_EQ(v.TOTALNF, Currency(150));
  EXPECT_EQ(v.DESCONTO, Currency());
  EXPECT_EQ(v.DESCONTO_NF, Currency());
  EXPECT_EQ(v.VALOROUTROS, Currency(12));
  EXPECT_EQ(v.OUTROS_NF, Currency(12));
  EXPECT_EQ(v.VALORACRESCIMO, Currency(3));
  EXPECT_EQ(v.VALORFRETE, Currency());
  EXPECT_FALSE(v.EDICAO || v.CANCELADA || v.PRAZO);
  EXPECT_TRUE(v.ATUALIZAESTOQUE);
  EXPECT_EQ(v.IDPESSOA + v.IDNF, 0);
  EXPECT_EQ(v.NOMEAGRUPADOR, "");
  EXPECT_EQ(v.OBSERVACAO, "kept") << "fields not named keep their values";
  EXPECT_EQ(v.QUANTIDADECOUVERT, 3);

  TTelaPDV t;
  t.edResumo = "CAIXA LIBERADO";
  t.lbCliente = "Cliente: JOAO";
  t.edValorTotal = "12,00";
  t.edCodProduto = "789";
  TfrmPDVLogic::TelaPadrao(t, "");
  EXPECT_EQ(t.edResumo, "CAIXA LIBERADO");
  EXPECT_EQ(t.lbCliente, "Cliente: ");
  EXPECT_EQ(t.lbCpf, "CPF/CNPJ: ");
  EXPECT_EQ(t.edValorTotal, "0,00");
  EXPECT_EQ(t.edCodProduto, "");
  TfrmPDVLogic::TelaPadrao(t, "Troco: 5,00");
  EXPECT_EQ(t.edResumo, "CAIXA LIVRE Troco: 5,00");
}

}  // namespace
