#include "sales/counter/uPDV.h"

#include "sales/counter/uPDVMenus.h"
#include "sales/counter/uProdutoNaoEncontrado.h"
#include "sales/counter/tests/uPDVTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pdv_test::TImpressoraTCP;
using pdv_test::TPDVFixture;
using quelvar::testing::TKeyboardWalk;
using quelvar::testing::TWalkStep;

namespace {

std::string NomeTeste() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// True when column `coluna` of the grid `nome` lies whole inside what the grid shows.
bool ColunaVisivel(const QWidget& form, const char* nome, int coluna) {
  const auto* g = form.findChild<QTableView*>(nome);
  const int x = g->columnViewportPosition(coluna);
  return !g->isColumnHidden(coluna) && x >= 0 && x + g->columnWidth(coluna) <= g->viewport()->width();
}

// True when every cell of column `coluna` of the grid `nome` shows its text whole (not elided).
bool TextosInteiros(const QWidget& form, const char* nome, int coluna) {
  const auto* g = form.findChild<QTableView*>(nome);
  const int margem = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
  for (int r = 0; r < g->model()->rowCount(); ++r) {
    const QString texto = g->model()->index(r, coluna).data(Qt::DisplayRole).toString();
    if (g->fontMetrics().horizontalAdvance(texto) + margem > g->columnWidth(coluna)) return false;
  }
  return true;
}

// The counter of the fixture's cashier on screen, with the probes of a walk: the code box, the status
// box and the document number.
struct TTelaPDVTeste {
  explicit TTelaPDVTeste(TPDVFixture& f, TContextoPDV ctx)
      : form(nullptr, std::move(ctx), TContextoTela{5, 1, "11222333000181", "MERCADO BOM PRECO LTDA"}) {
    form.SetTamanhoTela(1024, 764);
    probes = quelvar::testing::ScriptedProbes(f.seam);
    probes.Row = [this] {
      return Texto("edCodProduto") + "|" + Texto("edResumo") + "|" +
             form.findChild<QLabel*>("lbDocumento")->text().toStdString();
    };
  }
  std::string Texto(const char* nome) const { return form.findChild<QLineEdit*>(nome)->text().toStdString(); }
  TfrmPDV form;
  quelvar::testing::TWalkProbes probes;
};

// The keys of the counter as a cashier presses them: digits outside the code box go into it except
// the 8 (and the keypad 2), the function keys that open windows of areas not built yet say so, F1
// and F8 act only on an empty sale, F10 and the close ask first.
TEST(TfrmPDV, TheCounterAnswersItsKeysAsACashierPressesThem) {
  quelvar::testing::EnsureApplication();
  TPDVFixture f("pdv_teclas");
  f.Sql("INSERT INTO NF (CODIGO, TIPO, MODELO, CANCELADA, IDCAIXA) VALUES (900, 'SP', '65', 0, 0)");
  f.Sql("UPDATE CONFIG SET PDV_MOSTRARESERVAPROD = 0");
  TTelaPDVTeste t(f, f.Contexto());
  TKeyboardWalk walk(t.form, t.probes, "sales/counter/PDV/" + NomeTeste(), 1024, 764);
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "edCodProduto", .Page = "pnLogo", .Row = "|CAIXA LIBERADO|121", .Png = "01-aberto.png"},
      {.Do = "7891", .Focus = "edCodProduto", .Row = "7891|CAIXA LIBERADO|121"},
      {.Do = "<F1>", .Focus = "edCodProduto", .Message = "INF Em construção"},
      {.Do = "<F8>", .Focus = "edCodProduto", .Message = "INF Em construção"},
      {.Do = "<F2>", .Message = "INF Em construção"},
      {.Do = "<F7>", .Focus = "edCodProduto", .Row = "7891|CAIXA LIBERADO|8"},
      {.Do = "<F7>", .Row = "7891|CAIXA LIBERADO|41"},
      {.Do = "<F7>", .Row = "7891|CAIXA LIBERADO|121"},
      {.Do = "<Ctrl+R>", .Message = ""},
      {.Do = "<Ctrl+S>", .Message = ""},
      {.Do = "<Ctrl+Shift+S>", .Message = ""},
      {.Do = "<F10>", .Answer = "Não", .Focus = "edCodProduto",
       .Message = "CONF Deseja realmente limpar a venda?", .Row = "7891|CAIXA LIBERADO|121"},
  }));
  EXPECT_EQ(f.pedidos, std::vector<std::string>{"54 Digite senha para efetuar sangria!"});

  // Outside the code box (the cashier clicked the quantity: no key leads there) the digit 8 and the
  // keypad 2 stay where they are; the 7 goes to the code box.
  auto* quantidade = t.form.findChild<QLineEdit*>("edQuantidadeProduto");
  QTest::mouseClick(quantidade, Qt::LeftButton);
  QTest::keyClick(quantidade, Qt::Key_2, Qt::KeypadModifier);
  EXPECT_EQ(QApplication::focusWidget(), quantidade) << "keypad 2";
  ASSERT_TRUE(walk.Run({
      {.Do = "8", .Focus = "edQuantidadeProduto", .Row = "7891|CAIXA LIBERADO|121"},
      {.Do = "7", .Focus = "edCodProduto", .Row = "7|CAIXA LIBERADO|121", .Png = "03-sete.png"},
  }));

  // With an item in the sale: Ctrl+S, F1 and F8 do nothing; F10 with the right clears it.
  f.pedidos.clear();
  t.form.Logic().cdsProdutosNF.Append();
  t.form.Logic().cdsProdutosNF.Post();
  f.direitos = {29, 54};
  ASSERT_TRUE(walk.Run({
      {.Do = "<Ctrl+S>", .Message = ""},
      {.Do = "<F1>", .Message = ""},
      {.Do = "<F8>", .Message = ""},
      {.Do = "<F10>", .Answer = "Sim", .Focus = "edCodProduto", .Message = "CONF Deseja realmente limpar a venda?",
       .Row = "|CAIXA LIBERADO|121", .Png = "02-limpa.png"},
      {.Do = "<Esc>", .Answer = "Não", .Focus = "edCodProduto", .Message = "CONF Deseja realmente fechar o PDV?"},
  }));
  EXPECT_EQ(f.pedidos, std::vector<std::string>{"29"});
  EXPECT_TRUE(t.form.Logic().VendaVazia());
  EXPECT_TRUE(t.form.isVisible());
}

// F12 opens the payment in the touch layout and in the normal one; a second F12 while the closing
// runs is ignored; F11 answers only while its button is shown.
TEST(TfrmPDV, F12ClosesTheSaleInBothLayoutsAndF11OnlyWhenShown) {
  quelvar::testing::EnsureApplication();
  struct Caso { const char* nome; const char* ini; int f11; std::vector<bool> vistas; } const casos[] = {
      {"touch layout", "[PDV]\nABREEMTELAS=1\n", 1, {false, true}},
      {"normal layout, F11 hidden", "[PDV]\nABREEMTELAS=0\n", 0, {false}},
  };
  for (const auto& c : casos) {
    TPDVFixture f("pdv_f12", c.ini);
    f.Sql("UPDATE CONFIG SET PDV_OCULTAF11 = " + std::to_string(c.f11));
    TTelaPDVTeste t(f, f.Contexto());
    std::vector<bool> vistas;
    t.form.Logic().FechaPagamento = [&](bool vista) {
      vistas.push_back(vista);
      // The cashier presses F12 again while the payment is open.
      QTest::keyClick(&t.form, Qt::Key_F12);
    };
    TKeyboardWalk walk(t.form, t.probes, "sales/counter/PDV/" + NomeTeste() + "/" + std::to_string(c.f11), 1024, 764);
    ASSERT_TRUE(walk.Run({
        {.Do = "<F12>", .Focus = "edCodProduto", .Message = "", .Png = "f12.png"},
        {.Do = "<F11>", .Focus = "edCodProduto", .Message = ""},
    })) << c.nome;
    EXPECT_EQ(vistas, c.vistas) << c.nome;
    EXPECT_EQ(t.form.findChild<QPushButton*>("btnF11")->isVisible(), c.f11 == 1) << c.nome;
    EXPECT_FALSE(t.form.Logic().Fechando()) << c.nome;
  }
}

// The cash actions of the top strip from the keyboard: GAVETA with the right 56 prints the request
// and pulses the drawer; a supply pulses it too.
TEST(TfrmPDV, TheDrawerAndTheSupplyPulseTheDrawerFromTheKeyboard) {
  quelvar::testing::EnsureApplication();
  TImpressoraTCP impressora;
  TPDVFixture f("pdv_tela_gaveta", "[NAOFISCAL]\nPORTA=" + impressora.Porta() + "\n");
  f.direitos = {55, 56};
  f.janelas = {"TfrmOPCaixa"};
  TTelaPDVTeste t(f, f.Contexto());
  TKeyboardWalk walk(t.form, t.probes, "sales/counter/PDV/" + NomeTeste(), 1024, 764);
  ASSERT_TRUE(walk.Run({
      {.Do = "<Ctrl+G>", .Focus = "edCodProduto", .Message = ""},
      {.Do = "<Ctrl+E>", .Focus = "edCodProduto", .Message = ""},
  }));
  EXPECT_EQ(f.pedidos, (std::vector<std::string>{"56", "55 Digite senha para efetuar suprimento!"}));
  EXPECT_EQ(f.abertas, std::vector<std::string>{"TfrmOPCaixa Tipo=SU"});
  const std::string bytes = impressora.Bytes(2);
  EXPECT_NE(bytes.find("PEDIDO PARA ABRIR GAVETA\n"), std::string::npos);
  size_t pulsos = 0;
  for (size_t p = bytes.find("\x1Bp"); p != std::string::npos; p = bytes.find("\x1Bp", p + 1)) ++pulsos;
  EXPECT_EQ(pulsos, 2u) << "one for GAVETA, one after the supply";
}

// The screen grown to a 1920 x 1080 display, for a person to look at.
TEST(TfrmPDV, TheScreenGrowsToAFullHdDisplay) {
  quelvar::testing::EnsureApplication();
  TPDVFixture f("pdv_fullhd");
  TTelaPDVTeste t(f, f.Contexto());
  t.form.SetTamanhoTela(1920, 1080);
  // The test's screen is smaller than the display: the window is given the display's size.
  t.form.SetDesignedWindowState(ui::TWindowState::wsNormal);
  t.form.setFixedSize(1920, 1080);
  quelvar::testing::TFormDriver tela(t.form, 1920, 1080);
  quelvar::testing::TFormDriver::Process();
  EXPECT_EQ(t.form.findChild<QWidget*>("pnInferior")->height(), 124) << "96 grown by 0.2926";
  EXPECT_EQ(t.form.findChild<QWidget*>("btnF11")->width(), 960);
  EXPECT_EQ(t.Texto("edResumo"), "CAIXA LIBERADO");
  tela.Grab(std::string(QUELVAR_TEST_OUTPUT) + "/sales/counter/PDV/" + NomeTeste() + "/1920x1080.png");
}

// Items as a new cashier enters them, keyboard alone: "3*789" shows 3,0000 while typed and Enter adds
// three units (the panel shows the item until the next code), a barcode adds one, a part of a
// description lists its matches (Down, Enter), "5*" asks for the product, a code that names nothing
// asks to go on, F2 names the customer and F7 changes the model and its number.
TEST(TfrmPDV, ACashierEntersItemsByKeyboard) {
  quelvar::testing::EnsureApplication();
  // The normal layout: a code that names nothing asks through the message dialog.
  TPDVFixture f("pdv_tela_itens", "[PDV]\nABREEMTELAS=0\n");
  f.Produto(789, "SABAO EM BARRA", "2.50", "7891234567895");
  f.Produto(790, "SABONETE NEUTRO", "3.10");
  f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, CPFCNPJ) VALUES (600, 'JOANA PEREIRA', '12345678909')");
  f.janelas = {"TfrmPessoas"};
  TTelaPDVTeste t(f, f.Contexto());
  f.acoes["TfrmPessoas"] = [&t] {
    t.form.Logic().RecebeCliente({{"CODIGO", Variant(600)}, {"NOME", Variant("JOANA PEREIRA")},
                                  {"CPFCNPJ", Variant("12345678909")}});
  };
  t.probes.Row = [&t] {
    return t.Texto("edCodProduto") + "|" + t.Texto("edQuantidadeProduto") + "|" + t.Texto("edResumo") + "|" +
           t.Texto("edValorTotal") + "|" + std::to_string(t.form.Logic().cdsProdutosNF.RecordCount());
  };
  TKeyboardWalk walk(t.form, t.probes, "sales/counter/PDV/" + NomeTeste(), 1024, 768);
  ASSERT_TRUE(walk.Run({
      {.Do = "3*", .Focus = "edCodProduto", .Row = "3*|3,0000|CAIXA LIBERADO|0,00|0"},
      {.Do = "789", .Row = "3*789|3,0000|CAIXA LIBERADO|0,00|0"},
      {.Do = "<Enter>", .Focus = "edCodProduto", .Page = "dbgEspelhoCupom",
       .Row = "|3,0000|3,0000 X SABAO EM BARRA|7,50|1", .Png = "01-tres-unidades.png"},
      {.Do = "7891234567895<Enter>", .Focus = "edCodProduto", .Row = "|1,0000|1,0000 X SABAO EM BARRA|10,00|2"},
      {.Do = "5*<Enter>", .Focus = "edCodProduto", .Row = "5*|5,0000|PASSE O PRODUTO|10,00|2"},
      {.Do = "<Backspace><Backspace>77777<Enter>", .Answer = "Sim", .Focus = "edCodProduto",
       .Message = "CONF Produto: 77777 não foi encontrado, deseja continuar a venda?",
       .Row = "|1,00|**** PRODUTO NÃO ENCONTRADO ****|10,00|2"},
      {.Do = "SAB", .Focus = "edCodProduto"},
  }));
  // The list comes up once the typing pauses.
  QTest::qWait(900);
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Page = "gridProdutos", .Png = "02-lista.png"},
  }));
  EXPECT_TRUE(ColunaVisivel(t.form, "gridProdutos", 3)) << "the price column of the list";
  EXPECT_TRUE(ColunaVisivel(t.form, "gridProdutos", 4)) << "the stock column of the list";
  ASSERT_TRUE(walk.Run({
      {.Do = "<Down>", .Focus = "gridProdutos"},
      {.Do = "<Down>", .Focus = "gridProdutos", .Row = "SAB|1,0000|SABONETE NEUTRO|10,00|2"},
      {.Do = "<Enter>", .Focus = "edCodProduto", .Page = "dbgEspelhoCupom",
       .Row = "|1,0000|1,0000 X SABONETE NEUTRO|13,10|3"},
      {.Do = "<F2>", .Focus = "edCodProduto", .Row = "|1,0000|1,0000 X SABONETE NEUTRO|13,10|3"},
      {.Do = "<F7>", .Focus = "edCodProduto", .Png = "03-cliente-modelo.png"},
  }));
  EXPECT_EQ(t.form.findChild<QLabel*>("lbCliente")->text().toStdString(), "Cliente: JOANA PEREIRA");
  EXPECT_EQ(t.form.findChild<QLabel*>("lbCpf")->text().toStdString(), "CPF/CNPJ: 12345678909");
  EXPECT_EQ(t.form.findChild<QLabel*>("lbDocumento")->text().toStdString(), "8");
  EXPECT_EQ(t.form.Logic().Tela().Modelo, "65");
  EXPECT_TRUE(ColunaVisivel(t.form, "dbgEspelhoCupom", 7)) << "the line total of the mirror";
  for (int coluna = 4; coluna <= 7; ++coluna)
    EXPECT_TRUE(TextosInteiros(t.form, "dbgEspelhoCupom", coluna)) << "column " << coluna << " of the mirror";
  // The screen asks no more than the display holds.
  EXPECT_LE(t.form.minimumSizeHint().width(), 1024);
  EXPECT_LE(t.form.minimumSizeHint().height(), 768);
}


// F6 and a line number, as a cashier cancels: line 2 of three becomes "XX ITEM CANCELADO -" with its
// old values and the total drops; the next item takes line 4; F6 twice leaves the mode; a cancelled
// line cannot be cancelled again.
TEST(TfrmPDV, ACashierCancelsAnItemByItsLineNumber) {
  quelvar::testing::EnsureApplication();
  TPDVFixture f("pdv_tela_cancela", "[PDV]\nABREEMTELAS=0\n");
  f.Sql("UPDATE CONFIG SET PDV_CANCELAPELAORDEM = 1");
  f.Produto(801, "PAO FRANCES", "10");
  f.Produto(802, "LEITE INTEGRAL", "4.50");
  f.Produto(803, "MANTEIGA", "12");
  f.direitos = {44};
  TTelaPDVTeste t(f, f.Contexto());
  t.probes.Row = [&t] {
    return t.Texto("edResumo") + "|" + t.Texto("edValorTotal") + "|" + std::to_string(t.form.Logic().cdsProdutosNF.RecordCount());
  };
  auto linha = [&t](int i) {
    db::ClientDataSet& c = t.form.Logic().cdsProdutosNF;
    return c.ValueAt(i, "IDORDEM").AsString() + " " + c.ValueAt(i, "DESCRICAO").AsString() + " " +
           CurrToStr(c.ValueAt(i, "VALORLIQUIDO").AsCurrency());
  };
  TKeyboardWalk walk(t.form, t.probes, "sales/counter/PDV/" + NomeTeste(), 1024, 768);
  ASSERT_TRUE(walk.Run({
      {.Do = "801<Enter>802<Enter>803<Enter>", .Focus = "edCodProduto", .Row = "1,0000 X MANTEIGA|26,50|3"},
      {.Do = "<F6>", .Focus = "edCodProduto", .Row = "PASSE O NÚMERO DO ITEM QUE DESEJA CANCELAR|26,50|3"},
      {.Do = "2<Enter>", .Focus = "edCodProduto", .Page = "dbgEspelhoCupom",
       .Row = "REMOVIDO: 1,0000 X LEITE INTEGRAL|22,00|3", .Png = "01-cancelado.png"},
  }));
  EXPECT_EQ(linha(2), "2 XX ITEM CANCELADO -LEITE INTEGRAL 4,5");
  ASSERT_TRUE(walk.Run({
      {.Do = "802<Enter>", .Focus = "edCodProduto", .Row = "1,0000 X LEITE INTEGRAL|26,50|4"},
      {.Do = "<F6>2<Enter>", .Focus = "edCodProduto", .Message = "ERR Produto não localizado",
       .Row = "PASSE O NÚMERO DO ITEM QUE DESEJA CANCELAR|26,50|4"},
      {.Do = "<F6>", .Focus = "edCodProduto", .Message = "INF Função de cancelamento desativada", .Png = "02-desativado.png"},
      {.Do = "<F6>abc<Enter>", .Focus = "edCodProduto", .Message = "ERR Produto não localizado"},
  }));
  EXPECT_EQ(linha(4), "4 LEITE INTEGRAL 4,5");
  EXPECT_TRUE(ColunaVisivel(t.form, "dbgEspelhoCupom", 7)) << "the line total of the mirror";
}

// Every button of the four sub-menus opens its window, or says the window is not built yet; the
// finance window shows its posting and movement buttons only with their flags; Esc closes each.
TEST(TfrmMenuPDV, EveryButtonOpensItsWindowOrTheNoticeAndEscCloses) {
  quelvar::testing::EnsureApplication();
  TPDVFixture f("pdv_menus");
  f.janelas = {"TfrmPessoas", "TfrmUnidades", "TfrmConsultaDoc", "TfrmOPCaixa"};
  f.direitos = {54};
  TfrmPDVLogic logic(f.Contexto());
  logic.AbreTela();
  auto probes = quelvar::testing::ScriptedProbes(f.seam);
  const std::string emConstrucao = "INF Em construção";
  auto passos = [&](const std::vector<std::string>& mensagens) {
    std::vector<TWalkStep> s;
    for (size_t i = 0; i < mensagens.size(); ++i)
      s.push_back({.Do = i == 0 ? "<Enter>" : "<Tab><Enter>", .Message = mensagens[i]});
    return s;
  };
  {
    TfrmMenuFaturamento menu(nullptr, logic);
    TKeyboardWalk walk(menu, probes, "sales/counter/Menus/Faturamento", 800, 600);
    ASSERT_TRUE(walk.Run(passos({emConstrucao, emConstrucao, "", emConstrucao, emConstrucao, emConstrucao, emConstrucao})));
    walk.Picture("faturamento.png");
    ASSERT_TRUE(walk.Run({{.Do = "<Esc>"}}));
    EXPECT_FALSE(menu.isVisible());
  }
  {
    TfrmMenuCadastros menu(nullptr, logic);
    TKeyboardWalk walk(menu, probes, "sales/counter/Menus/Cadastros", 800, 600);
    ASSERT_TRUE(walk.Run(passos({"", emConstrucao, "", emConstrucao, emConstrucao, emConstrucao, emConstrucao})));
    ASSERT_TRUE(walk.Run({{.Do = "<Esc>"}}));
    EXPECT_FALSE(menu.isVisible());
  }
  {
    TfrmMenuFinanceiro menu(nullptr, logic);
    EXPECT_FALSE(menu.findChild<QPushButton*>("btnLancamentoAvulso")->isVisibleTo(&menu));
    EXPECT_FALSE(menu.findChild<QPushButton*>("btnMovimentoCaixa")->isVisibleTo(&menu));
    TKeyboardWalk walk(menu, probes, "sales/counter/Menus/Financeiro", 800, 600);
    // Receipts need the right 107 (refused), the withdrawal opens its window, the supply is refused.
    ASSERT_TRUE(walk.Run(passos({"", "", ""})));
    walk.Picture("financeiro.png");
    ASSERT_TRUE(walk.Run({{.Do = "<Esc>"}}));
    EXPECT_FALSE(menu.isVisible());
  }
  {
    TfrmMenuCupom menu(nullptr, logic);
    TKeyboardWalk walk(menu, probes, "sales/counter/Menus/Cupom", 800, 600);
    ASSERT_TRUE(walk.Run({
        {.Do = "<Enter>", .Answer = "Sim", .Message = "CONF Deseja cancelar cupom?"},
        {.Do = "<Tab><Enter>", .Message = ""},
        {.Do = "<Tab><Enter>", .Message = emConstrucao},
        {.Do = "<Tab><Enter>", .Message = emConstrucao},
        {.Do = "<Esc>"},
    }));
    EXPECT_FALSE(menu.isVisible());
  }
  EXPECT_EQ(f.abertas, (std::vector<std::string>{"TfrmConsultaDoc", "TfrmPessoas", "TfrmUnidades", "TfrmOPCaixa Tipo=SA"}));
  EXPECT_EQ(f.pedidos, (std::vector<std::string>{"107 Digite senha para abrir movimento!",
                                                 "54 Digite senha para efetuar sangria!",
                                                 "55 Digite senha para efetuar suprimento!"}));

  // With both flags the finance window shows all five buttons.
  f.Sql("UPDATE CONFIG SET PDV_ABRELANCAMENTOCAIXA = 1, PDV_ABREMOVIMENTOCAIXA = 1");
  TfrmPDVLogic todos(f.Contexto());
  todos.AbreTela();
  TfrmMenuFinanceiro menu(nullptr, todos);
  EXPECT_TRUE(menu.findChild<QPushButton*>("btnLancamentoAvulso")->isVisibleTo(&menu));
  EXPECT_TRUE(menu.findChild<QPushButton*>("btnMovimentoCaixa")->isVisibleTo(&menu));
}

// The product-not-found window: sized to its question, it sounds the alert as it opens with the focus
// on "Não"; every answer closes it ("Não", also Esc and Enter on it, with the alert once more), the
// arrows move between the buttons.
TEST(TfrmProdutoNaoEncontrado, ItIsReadAndEveryAnswerClosesIt) {
  quelvar::testing::EnsureApplication();
  struct {
    const char* teclas;
    int alertas;
  } const casos[] = {
      {"<Enter>", 2}, {"<Esc>", 2}, {"<Alt+N>", 2}, {"<Left><Enter>", 1}, {"<Right><Enter>", 1}, {"<Alt+S>", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.teclas);
    auto* janela = new TfrmProdutoNaoEncontrado;
    int alertas = 0, liberacoes = 0;
    janela->Alerta = [&alertas] { ++alertas; };
    janela->LiberaTecladoMouse = [&liberacoes] { ++liberacoes; };
    quelvar::testing::TScriptedMessages seam;
    auto* texto = janela->findChild<QLabel*>("lbMensagem");
    ASSERT_NE(texto, nullptr);
    const QSize tamanho = janela->size();
    TKeyboardWalk walk(*janela, quelvar::testing::ScriptedProbes(seam), "sales/counter/ProdutoNaoEncontrado",
                       tamanho.width(), tamanho.height());
    ASSERT_TRUE(walk.Run({{.Do = "", .Focus = "btnNao", .Png = "01-aberta.png"}}));
    // The whole question shows, on lines as wide as the text has.
    EXPECT_GE(janela->width(), 300);
    EXPECT_GE(texto->height(), texto->heightForWidth(texto->width())) << texto->width() << "x" << texto->height();
    EXPECT_EQ(alertas, 1) << "the alert as it opens";
    ASSERT_TRUE(walk.Run({{.Do = c.teclas}}));
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(alertas, c.alertas);
    EXPECT_EQ(liberacoes, 1);
    delete janela;
    EXPECT_EQ(frmProdutoNaoEncontrado, nullptr);
  }
}

}  // namespace
