#include "sales/counter/uFechaPDV.h"

#include "sales/counter/uPDV.h"

#include "core/screens/uFormSetup.h"

#include "platform/ui/GridLayout.h"

#include "sales/counter/tests/uFechaPDVTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QTableView>

#include <filesystem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pagamento_test::TPagamento;
using quelvar::testing::TKeyboardWalk;

namespace {

std::string NomeTeste() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// The counter's sale of 100,00 and the payment dialog over it, with the probes of a walk: the
// payment rows, the value field, the change and the sale's total.
struct TTelaPagamento {
  explicit TTelaPagamento(const std::string& nome, const std::string& config)
      : t(nome, "100.00", config) {
    t.l = std::make_unique<TfrmPDVLogic>(t.f.Contexto());
    t.l->AbreTela();
    t.l->NovaVenda();
    t.l->edCodProdutoChange("10");
    t.l->EntraCodigo();
    t.Mensagens();
    form = std::make_unique<TfrmFechaPDV>(nullptr, *t.l);
    probes = quelvar::testing::ScriptedProbes(t.f.seam);
    probes.Row = [this] {
      std::string linhas;
      for (const std::string& l : t.Linhas()) linhas += (linhas.empty() ? "" : " ") + l;
      return linhas + "|" + Texto("edValorOP") + "|" + Texto("edTroco") + "|" + Texto("edLiquidoTotal");
    };
  }
  std::string Texto(const char* nome) const { return form->findChild<QLineEdit*>(nome)->text().toStdString(); }
  TPagamento t;
  std::unique_ptr<TfrmFechaPDV> form;
  quelvar::testing::TWalkProbes probes;
};

}  // namespace

// A cashier pays a sale of 100,00 by keyboard alone: 40,00 in cash, a value above the rest refused,
// a discount refused at the base and then given, the delivery and service fees, the rest on store
// credit with its plan, a confirmation the validation refuses, Alt+F4 that does nothing, and the
// confirmation that closes.
TEST(TfrmFechaPDV, ACashierPaysASaleByKeyboard) {
  quelvar::testing::EnsureApplication();
  TTelaPagamento s("fecha_tela", "PDV_PERMITEDESCONTO = 1, G_UTILIZATAXA = 1");
  bool valida = false;
  s.form->Logic().ValidaVenda = [&] {
    if (!valida) s.t.f.mensagem.MostraMensagem(eMSG::MSG_WAR, "Venda não validada");
    return valida;
  };
  TKeyboardWalk walk(*s.form, s.probes, "sales/counter/FechaPDV/" + NomeTeste());
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "edValorOP", .Page = "GroupBox1",
       .Row = "|100,00|0,00|100,00", .Png = "01-aberto.png"},
      {.Do = "<Ctrl+A>40,00<Alt+A>", .Focus = "dblbOperacoes", .Row = "90:40|60,00|0,00|100,00"},
      {.Do = "<Tab><Ctrl+A>70<Alt+A>", .Focus = "edValorOP",
       .Message = "WAR Você já lançou operações, não é permitido lançar valor maior que o saldo restante!",
       .Row = "90:40|60,00|0,00|100,00"},
      {.Do = "<F3>", .Row = "90:40|60,00|0,00|100,00"},
      {.Do = "<F4>", .Focus = "edDesconto"},
      {.Do = "<Ctrl+A>100<Enter>", .Focus = "edDesconto",
       .Message = "INF Desconto não pode ser maior que a base de cálculo de desconto!",
       .Row = "90:40|60,00|0,00|100,00"},
      {.Do = "<Ctrl+A>10<Enter>", .Focus = "edValorOP", .Row = "90:40|50,00|0,00|90,00", .Png = "02-desconto.png"},
      {.Do = "<F5>", .Focus = "edEntrega"},
      {.Do = "<Ctrl+A>5<Enter>", .Focus = "edValorOP", .Row = "90:40|55,00|0,00|95,00"},
      {.Do = "<F6>", .Focus = "edServico"},
      {.Do = "<Ctrl+A>2<Enter>", .Focus = "edValorOP", .Row = "90:40|57,00|0,00|97,00"},
      {.Do = "<F1><Down><Down><Tab><Alt+A>", .Focus = "cbParcelas", .Row = "90:40 92:57|0,00|0,00|97,00",
       .Png = "03-parcelas.png"},
      {.Do = "<F1><Alt+P>", .Focus = "cbParcelas", .Page = "dbgParcelas"},
      {.Do = "<F12>", .Message = "WAR Venda não validada", .Row = "90:40 92:57|0,00|0,00|97,00"},
      {.Do = "<Alt+F4>", .Page = "btnGravar", .Row = "90:40 92:57|0,00|0,00|97,00"},
  }));
  EXPECT_EQ(s.form->ModalResult(), ui::mrNone);
  EXPECT_EQ(s.t.Parcelas(), (std::vector<std::string>{"19,00", "19,00", "19,00"}));
  valida = true;
  ASSERT_TRUE(walk.Run({{.Do = "<F12>", .Png = "04-confirmado.png"}}));
  EXPECT_EQ(s.form->ModalResult(), ui::mrOk);
  EXPECT_TRUE(s.form->Logic().FGravando);
}

// The cashier types the cash tendered straight away: the value proposed gives way to it, the
// change follows the typing (none while it is below the rest), Enter moves on without adding, and
// F12 takes the amount: the cash row holds the sale's total and the change goes with the sale.
TEST(TfrmFechaPDV, TheCashTypedAtOnceShowsItsChangeAndF12TakesIt) {
  quelvar::testing::EnsureApplication();
  TTelaPagamento s("fecha_dinheiro", "");
  TKeyboardWalk walk(*s.form, s.probes, "sales/counter/FechaPDV/" + NomeTeste());
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "edValorOP", .Row = "|100,00|0,00|100,00", .Png = "01-aberto.png"},
      {.Do = "15", .Focus = "edValorOP", .Row = "|15|0,00|100,00"},
      {.Do = "0", .Focus = "edValorOP", .Row = "|150|50,00|100,00", .Png = "02-digitado.png"},
      {.Do = "<Backspace><Backspace>", .Row = "|1|0,00|100,00"},
      {.Do = "50,5<Enter>", .Focus = "btnAddMulti", .Row = "|150,5|50,50|100,00"},
      {.Do = "<F12>", .Row = "90:100|0,00|50,50|100,00", .Png = "03-confirmado.png"},
  }));
  EXPECT_EQ(s.form->ModalResult(), ui::mrOk);
  EXPECT_EQ(s.t.Doc("VALOROUTROS_SOMADO"), "50,5");
}

// Esc cancels the payment and the sale's totals are recalculated without it.
TEST(TfrmFechaPDV, EscCancelsThePayment) {
  quelvar::testing::EnsureApplication();
  TTelaPagamento s("fecha_esc", "");
  TKeyboardWalk walk(*s.form, s.probes, "sales/counter/FechaPDV/" + NomeTeste());
  ASSERT_TRUE(walk.Run({
      {.Do = "<Ctrl+A>30<Alt+A>", .Focus = "dblbOperacoes", .Row = "90:30|70,00|0,00|100,00"},
      {.Do = "<Esc>", .Row = "90:30|70,00|0,00|100,00"},
  }));
  EXPECT_EQ(s.form->ModalResult(), ui::mrCancel);
}

// Opened with GravaDireto the dialog runs the credit validation and confirms by itself: the rest
// goes to the operation in the box and the result is OK.
TEST(TfrmFechaPDV, GravaDiretoConfirmsByItself) {
  quelvar::testing::EnsureApplication();
  TPagamento t("fecha_direto");
  t.Abre();
  int validacoes = 0;
  EXPECT_EQ(MostraFechaPDV(nullptr, *t.l, true, [&] { return ++validacoes > 0; }), ui::mrOk);
  EXPECT_EQ(validacoes, 1);
  EXPECT_EQ(t.Linhas(), std::vector<std::string>{"90:100"});
}

// From the counter's screen: an item typed, F12 opens the payment over the sale with the counter's
// model and the focus in the value field; the cash typed shows its change and a delivery fee is
// given; Esc there undoes the fee and leaves the counter ready for the next key.
TEST(TfrmFechaPDV, F12AtTheCounterOpensThePayment) {
  quelvar::testing::EnsureApplication();
  TPagamento t("fecha_do_pdv", "100.00", "PDV_PERMITEDESCONTO = 1");
  TfrmPDV pdv(nullptr, t.f.Contexto(), TContextoTela{5, 1, "11222333000181", "MERCADO BOM PRECO LTDA"});
  pdv.SetTamanhoTela(1024, 764);
  auto probes = quelvar::testing::ScriptedProbes(t.f.seam);
  std::vector<std::string> visto;
  TKeyboardWalk walk(pdv, probes, "sales/counter/FechaPDV/" + NomeTeste(), 1024, 764);
  ASSERT_TRUE(walk.Run({{.Do = "10<Enter>", .Focus = "edCodProduto"}}));
  QTimer::singleShot(0, [&] {
    ASSERT_NE(frmFechaPDV, nullptr);
    quelvar::testing::TFormDriver::Process();
    for (const char* c : {"edValorOP", "edTotal"})
      visto.push_back(frmFechaPDV->findChild<QLineEdit*>(c)->text().toStdString());
    visto.push_back(frmFechaPDV->findChild<QComboBox*>("cbModelo2")->currentData().toString().toStdString());
    walk.Picture("pagamento.png", true);
    auto campo = [](const char* c) { return frmFechaPDV->findChild<QLineEdit*>(c)->text().toStdString(); };
    TKeyboardWalk dialogo(*frmFechaPDV, probes, "sales/counter/FechaPDV/" + NomeTeste() + "-dialogo", 1000, 700);
    dialogo.Run({
        {.Do = "", .Focus = "edValorOP"},
        {.Do = "120", .Focus = "edValorOP"},
    });
    visto.push_back(campo("edTroco"));
    dialogo.Run({{.Do = "<F5>", .Focus = "edEntrega"}, {.Do = "<Ctrl+A>5<Enter>", .Focus = "edValorOP"}});
    visto.push_back(campo("edLiquidoTotal"));
    visto.push_back(CurrToStr(pdv.Logic().cdsNF.FieldByName("VALORTOTAL").AsCurrency()));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frmFechaPDV, Qt::Key_Escape);
  });
  ASSERT_TRUE(walk.Run({{.Do = "<F12>", .Focus = "edCodProduto"}}));
  EXPECT_EQ(visto, (std::vector<std::string>{"100,00", "100,00", pdv.Logic().Tela().Modelo, "20,00", "105,00", "105"}));
  EXPECT_EQ(frmFechaPDV, nullptr);
  db::ClientDataSet& nf = pdv.Logic().cdsNF;
  EXPECT_EQ(CurrToStr(nf.FieldByName("VALORFRETE").AsCurrency()), "0");
  EXPECT_EQ(CurrToStr(nf.FieldByName("VALORTOTAL").AsCurrency()), "100");
  EXPECT_TRUE(pdv.Logic().cdsOperacaoNF.IsEmpty());
}

// A value typed over an instalment: the later ones share the rest of the sale on account. A text
// that is not a value, or one that would leave a later instalment at nothing, changes nothing; Esc
// in the cell takes the typing back and leaves the payment open; F12 while typing confirms with it.
TEST(TfrmFechaPDV, AnInstalmentValueTypedOverSharesTheRest) {
  quelvar::testing::EnsureApplication();
  TTelaPagamento s("fecha_parcela", "");
  s.probes.Row = [&s] {
    std::string r;
    for (const std::string& p : s.t.Parcelas()) r += (r.empty() ? "" : " ") + p;
    return r;
  };
  const std::string invalidas = "WAR Você possui 1 ou mais parcelas com valores inválidos!";
  TKeyboardWalk walk(*s.form, s.probes, "sales/counter/FechaPDV/" + NomeTeste());
  ASSERT_TRUE(walk.Run({
      {.Do = "<F1><Down><Down><Tab><Alt+A>", .Focus = "cbParcelas", .Row = "33,33 33,33 33,34"},
      {.Do = "<Tab>", .Focus = "dbgParcelas"},
      {.Do = "40<Enter>", .Focus = "dbgParcelas", .Row = "40,00 30,00 30,00", .Png = "01-primeira.png"},
      {.Do = "<Down>,,<Enter>", .Focus = "dbgParcelas", .Message = invalidas, .Row = "40,00 30,00 30,00"},
      {.Do = "70<Enter>", .Focus = "dbgParcelas", .Message = invalidas, .Row = "40,00 30,00 30,00"},
      {.Do = "25,5<Enter>", .Focus = "dbgParcelas", .Row = "40,00 25,50 34,50", .Png = "02-segunda.png"},
      {.Do = "9<Esc>", .Focus = "dbgParcelas", .Row = "40,00 25,50 34,50"},
      // Enter on the due-date column shows its picker; Enter there takes the date and goes back.
      {.Do = "<Left><Enter>", .Focus = "DateTimePicker1", .Png = "03-vencimento.png"},
      {.Do = "<Enter>", .Focus = "dbgParcelas", .Row = "40,00 25,50 34,50"},
  }));
  EXPECT_EQ(s.form->ModalResult(), ui::mrNone);
  // F12 while a value is being typed confirms with it.
  ASSERT_TRUE(walk.Run({{.Do = "45<F12>", .Row = "40,00 45,00 15,00"}}));
  EXPECT_EQ(s.form->ModalResult(), ui::mrOk);
}

// Closing the payment keeps the cashier's column widths of its grids for his next sale.
TEST(TfrmFechaPDV, ClosingSavesTheUsersGridLayouts) {
  quelvar::testing::EnsureApplication();
  TTelaPagamento s("fecha_layout", "");
  TContextoTela ctx;
  ctx.User = 5;
  const std::string parcelas = ArquivoLayoutGrid(ctx, "frmFechaPDV", "dbgParcelas");
  const std::string operacoes = ArquivoLayoutGrid(ctx, "frmFechaPDV", "dbgOperacoes");
  for (const std::string& a : {parcelas, operacoes}) std::filesystem::remove(a);
  TKeyboardWalk walk(*s.form, s.probes, "sales/counter/FechaPDV/" + NomeTeste());
  ASSERT_TRUE(walk.Run({{.Do = "", .Focus = "edValorOP"}}));
  s.form->findChild<QTableView*>("dbgParcelas")->setColumnWidth(2, 171);
  ASSERT_TRUE(walk.Run({{.Do = "<Esc>"}}));
  EXPECT_EQ(s.form->ModalResult(), ui::mrCancel);
  ASSERT_TRUE(std::filesystem::exists(operacoes));
  const auto colunas = ui::LoadGridLayout(parcelas, {{"PARCELA"}, {"VENCIMENTO"}, {"VALOR"}});
  ASSERT_EQ(colunas.size(), 3u);
  EXPECT_EQ(colunas[2].FieldName, "VALOR");
  EXPECT_EQ(colunas[2].Width, 171);
  for (const std::string& a : {parcelas, operacoes}) std::filesystem::remove(a);
}

// Where the company does not let every cashier give discounts, a click on the disabled discount
// field asks for the supervisor's release: refused it stays disabled, granted on a double click it
// is enabled and takes the discount typed.
TEST(TfrmFechaPDV, ClickingTheDiscountFieldAsksForTheRelease) {
  quelvar::testing::EnsureApplication();
  TTelaPagamento s("fecha_libera", "PDV_PERMITEDESCONTO = 0");
  TKeyboardWalk walk(*s.form, s.probes, "sales/counter/FechaPDV/" + NomeTeste());
  ASSERT_TRUE(walk.Run({{.Do = "", .Focus = "edValorOP", .Row = "|100,00|0,00|100,00"}}));
  auto* desconto = s.form->findChild<QLineEdit*>("edDesconto");
  ASSERT_FALSE(desconto->isEnabled());
  QTest::mouseClick(desconto, Qt::LeftButton);
  EXPECT_FALSE(desconto->isEnabled());
  EXPECT_EQ(s.t.f.pedidos, std::vector<std::string>{"46 Digite a senha para liberar o desconto"});
  s.t.f.direitos.insert(46);
  QTest::mouseDClick(desconto, Qt::LeftButton);
  EXPECT_TRUE(desconto->isEnabled());
  EXPECT_EQ(s.t.f.pedidos.size(), 2u);
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "edDesconto", .Png = "liberado.png"},
      {.Do = "<Ctrl+A>10<Enter>", .Row = "|90,00|0,00|90,00"},
  }));
}
