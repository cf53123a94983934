// The invoice form on screen, worked from the keyboard as a new user would: each of the five kinds
// opens a new document with its title, labels and page buttons, F1 to F11 bring their pages (F8 and
// F10 while their buttons are hidden), Esc closes an untouched document at once and asks about one
// with a total; the series and number of a third party's entry take only digits; an exception that
// leaves a handler is shown. A PNG of each kind is kept.

#include "invoices/uNF.h"

#include "invoices/tests/uNFTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/ui/Controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace nf_test;
using quelvar::testing::TKeyboardWalk;

namespace {

class NFTela : public TNFBase {
protected:
  NFTela() { quelvar::testing::EnsureApplication(); }

  std::unique_ptr<TfrmNF> Form(TTipoDocumento tipo, std::unique_ptr<TfrmNFLogic> logica = nullptr)
  {
    auto f = std::make_unique<TfrmNF>(nullptr, Contexto(), TelaContexto(), std::move(logica));
    f->Logic().TipoDocumento = tipo;
    return f;
  }
  static std::string Texto(const QWidget& form, const char* nome)
  {
    if (auto* l = form.findChild<QLabel*>(nome))
      return l->text().toStdString();
    if (auto* e = form.findChild<QLineEdit*>(nome))
      return e->text().toStdString();
    return "?";
  }
  static std::string Botoes(const QWidget& form)
  {
    std::string out;
    for (const std::string& b : kBotoesPaginas)
      if (auto* w = form.findChild<QPushButton*>(QString::fromStdString(b)); w && w->isVisible())
        out += (out.empty() ? "" : ",") + w->text().toStdString();
    return out;
  }
};

struct TCasoTela {
  TTipoDocumento Tipo;
  const char* Pasta;
  const char* Titulo;
  const char* Rotulos;   // lbData1|lbPessoa|lbCFOP|person
  const char* Botoes;
  const char* F11;       // the page F11 brings
};

TEST_F(NFTela, EachKindOpensANewDocumentWithItsPagesAndEscClosesItAtOnce)
{
  const TCasoTela casos[] = {
      {TTipoDocumento::tdSaida, "saida", "NOTA FISCAL DE SAÍDA", "Saida:|Cliente:|Tipo Venda:|0 CLIENTE DIVERSOS",
       "[F2] - Produtos,[F4] - Operações,[F5] - Observações,[F6] - Carga,[F7] - Referênciados,[F9] Tributos,"
       "[F11] - Entrega",
       "pnEntrega"},
      {TTipoDocumento::tdEntradaPropria, "entrada-propria", "NF: ENTRADA PRÓPRIA",
       "Entrada:|Fornecedor:|Tipo Compra:|0 FORNECEDOR DIVERSOS",
       "[F2] - Produtos,[F4] - Operações,[F5] - Observações,[F6] - Carga,[F7] - Referênciados,[F9] Tributos,"
       "[F11] - Entrega",
       "pnEntrega"},
      {TTipoDocumento::tdEntradaTerceiros, "entrada-terceiros", "NF: ENTRADA TERCEIROS",
       "Entrada:|Fornecedor:|Tipo Compra:|0 FORNECEDOR DIVERSOS",
       "[F2] - Produtos,[F4] - Operações,[F5] - Observações,[F6] - Carga,[F9] Tributos,[F11] - Entrega", "pnCustos"},
      {TTipoDocumento::tdDevolucaoEntrada, "devolucao-entrada", "DEVOLUÇÃO DE ENTRADA",
       "Saida:|Fornecedor:|Tipo Dev.:|0 CLIENTE DIVERSOS",
       "[F2] - Produtos,[F4] - Operações,[F5] - Observações,[F6] - Carga,[F7] - Referênciados,[F9] Tributos,"
       "[F11] - Entrega",
       "pnEntrega"},
      {TTipoDocumento::tdDevolucaoSaida, "devolucao-saida", "DEVOLUÇÃO DE SAÍDA",
       "Entrada:|Cliente:|Tipo Dev:|0 CLIENTE DIVERSOS",
       "[F2] - Produtos,[F4] - Operações,[F5] - Observações,[F6] - Carga,[F7] - Referênciados,[F9] Tributos", "pnEntrega"},
  };
  for (const TCasoTela& c : casos) {
    SCOPED_TRACE(c.Pasta);
    auto form = Form(c.Tipo);
    TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM NF"), std::string("invoices/NF/") + c.Pasta);
    walk.Run({
        {.Do = "", .Focus = "dbedPessoa", .Page = "pnprodutos",
         .Png = std::string("01-") + c.Pasta + ".png"},
    });
    EXPECT_EQ(form->Caption().toStdString(), c.Titulo);
    EXPECT_EQ(Texto(*form, "lbTitulo"), std::string("   ") + c.Titulo);
    EXPECT_EQ(Texto(*form, "lbData1") + "|" + Texto(*form, "lbPessoa") + "|" + Texto(*form, "lbCFOP") + "|" +
                  Texto(*form, "dbedPessoa") + " " + Texto(*form, "dbedNomePessoa"),
              c.Rotulos);
    EXPECT_EQ(Botoes(*form), c.Botoes);
    walk.Run({
        {.Do = "<F1>", .Focus = "edCodServico", .Page = "pnServicos"},
        {.Do = "<F4>", .Focus = "dblbOperacoes", .Page = "pnOperacoes"},
        {.Do = "<F5>", .Focus = "dbmmObs", .Page = "pnObservacoes"},
        {.Do = "<F6>", .Focus = "dbmmLocalEntrega", .Page = "pnCarga"},
        {.Do = "<F7>", .Focus = "edChaveDEV", .Page = "pnReferenciados"},
        {.Do = "<F8>", .Focus = "dbmmLocalEntregaExport", .Page = "pnExportacao"},
        {.Do = "<F9>", .Page = "pnImpostos"},
        {.Do = "<F10>", .Focus = "dbedOutrosValores", .Page = "pnOutros"},
        {.Do = "<F11>", .Page = c.F11},
        {.Do = "<F2>", .Focus = "dbedCodigoProduto", .Page = "pnprodutos"},
        {.Do = "<Esc>"},
    });
    EXPECT_FALSE(form->isVisible());
  }
}

TEST_F(NFTela, EscOnADocumentWithATotalAsksAndTheNumbersOfAnEntryTakeOnlyDigits)
{
  auto form = Form(TTipoDocumento::tdEntradaTerceiros);
  TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM NF"), "invoices/NF/sair-com-total");
  walk.Run({
      {.Do = "", .Focus = "dbedPessoa"},
      {.Do = "<Shift+Tab*6>", .Focus = "dbedSerie"},
      {.Do = "1b<Tab>", .Focus = "dbedDocumento"},
      {.Do = "98x7,", .Png = "02-numero.png"},
  });
  EXPECT_EQ(Texto(*form, "dbedSerie"), "1");
  EXPECT_EQ(Texto(*form, "dbedDocumento"), "987,");
  EXPECT_EQ(NF("SERIE"), "1");
  EXPECT_EQ(NF("DOCUMENTO"), "-1") << "a number with a comma is no number";
  DS().cdsNF.FieldByName("VALORTOTAL").AsCurrency(Currency::Parse("25,90"));
  walk.Run({
      {.Do = "<Esc>", .Answer = "Não", .Message = "CONF_OTHER Deseja realmente sair da tela de nota fiscal?"},
      {.Do = "<Esc>", .Answer = "Sim", .Message = "CONF_OTHER Deseja realmente sair da tela de nota fiscal?"},
  });
  EXPECT_FALSE(form->isVisible());
}

// What is typed on the delivery page and ticked on the header is what the recording reads: the
// places' phone and postal code, the transmission asked for or not, and the DANFE print.
TEST_F(NFTela, ThePlacesPhoneAndPostalCodeAndTheHeadersTicksReachTheRecording)
{
  auto form = Form(TTipoDocumento::tdSaida);
  TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM NF"), "invoices/NF/entrega-e-marcas");
  walk.Run({
      {.Do = "", .Focus = "dbedPessoa"},
      {.Do = "<F11>", .Focus = "edCPFCNPJEntrega", .Page = "pnEntrega"},
      // The pick-up place on the left comes before the delivery place.
      {.Do = "<Shift+Tab>", .Focus = "edTelefoneRetirada"},
      {.Do = "(13) 3222.1111<Shift+Tab>", .Focus = "edCEPRetirada"},
      {.Do = "11.010-000<Tab*8>", .Focus = "edCEPEntrega"},
      {.Do = "80.000-000", .Focus = "edCEPEntrega"},
  });
  walk.Run({{.Do = "", .Page = "pnEntrega", .Png = "01-entrega.png"}});
  const TTelaNF& t = form->Logic().Tela;
  EXPECT_EQ(t.LocalRetirada.Telefone + "|" + t.LocalRetirada.CEP + "|" + t.LocalEntrega.CEP + "|" + t.LocalEntrega.Telefone,
            "(13) 3222.1111|11.010-000|80.000-000|");
  auto* transmite = form->findChild<QCheckBox*>("cbTransmiteNF");
  auto* imprime = form->findChild<QCheckBox*>("cbImprimeNF");
  ASSERT_TRUE(transmite && imprime);
  const bool pedida = t.TransmiteNF;
  QTest::mouseClick(transmite, Qt::LeftButton);
  EXPECT_EQ(t.TransmiteNF, !pedida);
  EXPECT_FALSE(form->Logic().ImprimeNF);
  QTest::mouseClick(imprime, Qt::LeftButton);
  EXPECT_TRUE(form->Logic().ImprimeNF);
  walk.Run({{.Do = "", .Png = "02-marcas.png"}});
}

// The screen a shop has is 1024x768: the form must open inside it and be able to shrink to it, with
// every page, the totals at the side and the buttons at the bottom in view. The offscreen pictures
// draw the whole widget whatever its size, so the size is checked here.
TEST_F(NFTela, EachKindFitsA1024x768Screen)
{
  const QSize tela(1024, 768);
  // The shop's screen draws the text larger than the test platform does (its dots per inch): the
  // form must fit with that text too.
  const QFont fonte = QApplication::font();
  QFont maior = fonte;
  maior.setPointSizeF(fonte.pointSizeF() * 1.35);
  QApplication::setFont(maior);
  struct TRestauraFonte {
    QFont f;
    ~TRestauraFonte() { QApplication::setFont(f); }
  } restaura{fonte};
  // Registers filled as shops fill them: long CFOP, model and seller names.
  Run("UPDATE CFOP SET DESCRICAO = 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS EM OPERACAO COM "
      "MERCADORIA SUJEITA AO REGIME DE SUBSTITUICAO TRIBUTARIA NA CONDICAO DE CONTRIBUINTE SUBSTITUIDO'");
  Run("UPDATE MODELO SET DESCRICAO = 'NOTA FISCAL ELETRONICA DE VENDA E DEMAIS OPERACOES FISCAIS'");
  Run("UPDATE PESSOAS SET NOME = 'ANA MARIA DOS SANTOS DE OLIVEIRA E SILVA REPRESENTACOES COMERCIAIS LIMITADA' "
      "WHERE CODIGO = 10");
  for (TTipoDocumento tipo : {TTipoDocumento::tdSaida, TTipoDocumento::tdEntradaPropria,
                              TTipoDocumento::tdEntradaTerceiros, TTipoDocumento::tdDevolucaoEntrada,
                              TTipoDocumento::tdDevolucaoSaida}) {
    SCOPED_TRACE(NomeTipoDocumento(tipo));
    auto form = Form(tipo);
    form->show();
    quelvar::testing::TFormDriver::Process();
    const QSize minimo = form->minimumSizeHint().expandedTo(form->minimumSize());
    EXPECT_LE(minimo.width(), tela.width()) << "smallest width";
    EXPECT_LE(minimo.height(), tela.height()) << "smallest height";
    EXPECT_LE(form->width(), tela.width()) << "opening width";
    EXPECT_LE(form->height(), tela.height()) << "opening height";
    form->resize(tela);
    quelvar::testing::TFormDriver::Process();
    EXPECT_EQ(form->size(), tela);
    EXPECT_EQ(quelvar::testing::ButtonsOutside(*form), std::vector<std::string>{});
  }
}

// "FATURAR DAV" leaves with the abort result, which the main menu turns into the pre-sale query; a
// changed document is asked for first, and No keeps the form without that result.
TEST_F(NFTela, FaturarDavLeavesWithTheAbortResultAfterTheUnsavedQuestion)
{
  Run("UPDATE USUARIOS SET USER_EXIBEFATURARDAVNF = 1");
  auto form = Form(TTipoDocumento::tdSaida);
  TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM NF"), "invoices/NF/faturar-dav");
  walk.Run({{.Do = ""}});
  QAction* faturar = form->findChild<QAction*>("FATURARDAV1");
  ASSERT_NE(faturar, nullptr);
  ASSERT_TRUE(faturar->isVisible());
  DS().cdsNF.FieldByName("VALORTOTAL").AsCurrency(Currency(12));
  m_msg.Respostas = {MsgNao};
  faturar->trigger();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->ModalResult(), ui::mrNone);
  m_msg.Respostas = {MsgSim};
  faturar->trigger();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->ModalResult(), ui::mrAbort);
}

// An exit invoice as a cashier types it: the customer picked in the people register (F3), a product
// typed by its barcode and priced, then a floor sold by area whose calculator gives the quantity.
TEST_F(NFTela, OnAnExitTheCustomerIsPickedAProductTypedByBarcodeAndAnAreaMeasured)
{
  Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, CIDADE, CPFCNPJ) VALUES (20, 'MARIA CONSUMIDORA', 1, 1, "
      "(SELECT MIN(CODIGO) FROM CIDADE WHERE CIDADE = 'CURITIBA'), '52998224725')");
  Run("INSERT INTO UNIDADES (CODIGO, DESCRICAO, PERMITECALCULOM2, ATIVO) VALUES ('M2X', 'METRO Q', 1, 1)");
  Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CODIGOBARRAS, ATIVO, PRECO, UNSAIDA) VALUES (101, 'ARRUELA', "
      "'7891234567895', 1, 2.5, 'UN')");
  Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ATIVO, PRECO, UNSAIDA) VALUES (110, 'PISO', 1, 12, 'M2X')");
  TNFContexto ctx = Contexto();
  std::vector<std::string> pedidos;
  ctx.Telas.CadastroPessoas = [&](std::optional<bool> clientes, std::string& codigo) {
    pedidos.push_back(clientes ? (*clientes ? "clientes" : "fornecedores") : "todos");
    codigo = "20";
    return 1;
  };
  int calculos = 0;
  ctx.Telas.CalculoM2 = [&calculos] {
    ++calculos;
    return std::optional<TMedidasCalculo>(TMedidasCalculo{Currency(250), Currency(100), {}, Currency::Parse("2,5")});
  };
  auto form = Form(TTipoDocumento::tdSaida, std::make_unique<TfrmNFLogic>(std::move(ctx)));
  TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM NF"), "invoices/NF/saida-digitada");
  walk.Run({
      {.Do = "", .Focus = "dbedPessoa"},
      {.Do = "<F3>", .Focus = "dbedPessoa"},
      {.Do = "<Enter>", .Png = "01-cliente.png"},
      {.Do = "<F2>", .Focus = "dbedCodigoProduto", .Page = "pnprodutos"},
      {.Do = "7891234567895<Enter>", .Png = "02-por-barras.png"},
  });
  EXPECT_EQ(pedidos, std::vector<std::string>{"todos"});
  EXPECT_EQ(Texto(*form, "dbedNomePessoa"), "MARIA CONSUMIDORA");
  EXPECT_EQ(NF("IDPESSOAS") + " " + NF("CNPJDIGITADO"), "20 52998224725");
  EXPECT_EQ(Texto(*form, "dbedCodigoProduto") + " " + Texto(*form, "dbedDescricaoProduto") + " " +
                Texto(*form, "dbedUndProduto") + " " + Texto(*form, "dbedValorTotalProduto"),
            "101 ARRUELA 2,500 2,50");
  walk.Run({
      {.Do = "<F2>", .Focus = "dbedCodigoProduto"},
      {.Do = "110<Enter>", .Focus = "dbedQntProduto", .Png = "03-area.png"},
  });
  EXPECT_EQ(Texto(*form, "dbedDescricaoProduto") + " " + Texto(*form, "dbedQntProduto"), "PISO 2,5");
  EXPECT_EQ(calculos, 1) << "leaving the code once measures once";
  walk.Run({{.Do = "<Esc>"}});
}

// A message opening over the form takes the focus from the code field while the user is still in
// it: that is no exit (looking the code up again would ask its questions a second time under the
// first, as it did where no window manager gives the focus a reason), nor does the look-up the typing
// scheduled run under it (Enter's own look-up asked the term price question, and the typing's asked
// it again over it); a real exit looks it up.
TEST_F(NFTela, ADialogOverTheFormIsNoExitFromTheCodeField)
{
  Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ATIVO, PRECO, UNSAIDA) VALUES (101, 'ARRUELA', 1, 2.5, 'UN')");
  auto form = Form(TTipoDocumento::tdSaida);
  form->show();
  QTest::keyClick(form.get(), Qt::Key_F2);
  auto* codigo = form->findChild<QLineEdit*>("dbedCodigoProduto");
  ASSERT_NE(codigo, nullptr);
  QTest::keyClicks(codigo, "101");
  QFocusEvent saida(QEvent::FocusOut, Qt::OtherFocusReason);
  {
    QDialog mensagem(form.get());
    mensagem.setWindowModality(Qt::ApplicationModal);
    mensagem.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &mensagem);
    QApplication::sendEvent(codigo, &saida);
    EXPECT_EQ(Texto(*form, "dbedDescricaoProduto"), "") << "a dialog over the form looked the code up";
    // Nor does the look-up the typing scheduled run under the dialog.
    int espera = 0;
    for (const QTimer* t : form->findChildren<QTimer*>())
      if (t->isActive())
        espera = std::max(espera, t->remainingTime());
    QTest::qWait(espera + 20);
    EXPECT_EQ(Texto(*form, "dbedDescricaoProduto"), "") << "the typing's look-up ran under a dialog";
  }
  QApplication::sendEvent(codigo, &saida);
  EXPECT_EQ(Texto(*form, "dbedDescricaoProduto"), "ARRUELA");
}

// The parties' and the products line's own controls, from the keyboard: the customer brings his
// representative and his city to the delivery page; the line takes no key before a code is typed,
// F3 picks a product in the register (stand-in), a click empties the quantity and its letters are
// ignored, Enter goes on to the price, and emptying the total disables the add button; a carrier
// without vehicles opens the free plate fields; the import declaration's tab stays hidden for a
// customer at home.
TEST_F(NFTela, ThePartiesAndTheLineAnswerTheirKeysAndClicks)
{
  Config("DAV_LANCAITEMDIRETO = 1, NF_DOCUMENTOZERADO = 0, G_PERMITEMUDARVALOR = 1");
  const std::string curitiba = "(SELECT MIN(CODIGO) FROM CIDADE WHERE CIDADE = 'CURITIBA')";
  Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, REPRESENTANTE) VALUES (31, 'RITA REPRESENTANTE', 1, 1)");
  Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, CIDADE, CPFCNPJ, IDREPRESENTANTE) VALUES (20, "
      "'MARIA CONSUMIDORA', 1, 1, " + curitiba + ", '52998224725', 31)");
  Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, TRANSPORTADOR, CIDADE) VALUES (30, 'TRANSPORTES RAPIDO', 1, 1, " +
      curitiba + ")");
  Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ATIVO, PRECO, UNSAIDA) VALUES (101, 'ARRUELA', 1, 2.5, 'UN')");
  TNFContexto ctx = Contexto();
  int pedidos = 0;
  ctx.Telas.PesquisaProduto = [&](bool, std::string& codigo) {
    ++pedidos;
    codigo = "101";
    return 1;
  };
  auto form = Form(TTipoDocumento::tdSaida, std::make_unique<TfrmNFLogic>(std::move(ctx)));
  TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM NF"), "invoices/NF/partes-e-linha");
  walk.Run({
      {.Do = "", .Focus = "dbedPessoa"},
      {.Do = "<Backspace>20<Tab>", .Focus = "dblcCFOP"},
      {.Do = "<F2>", .Focus = "dbedCodigoProduto", .Page = "pnprodutos"},
      {.Do = "<Tab>5", .Focus = "dbedCodigoProduto"},
      {.Do = "<F3>", .Focus = "dbedQntProduto", .Png = "01-escolhido.png"},
  });
  auto* representante = form->findChild<QComboBox*>("dblcRepresentante");
  ASSERT_NE(representante, nullptr);
  EXPECT_EQ(representante->currentText().toStdString(), "RITA REPRESENTANTE");
  EXPECT_EQ(pedidos, 1);
  EXPECT_EQ(Texto(*form, "dbedCodigoProduto") + " " + Texto(*form, "dbedDescricaoProduto"), "101 ARRUELA");
  QTest::mouseClick(form->findChild<QWidget*>("dbedQntProduto"), Qt::LeftButton);
  walk.Run({
      {.Do = "3a<Enter>", .Focus = "dbedUndProduto"},
  });
  EXPECT_EQ(Texto(*form, "dbedQntProduto") + " x " + Texto(*form, "dbedUndProduto") + " = " +
                Texto(*form, "dbedValorTotalProduto"),
            "3 x 2,5000 = 7,50")
      << "the letter is ignored and the total follows the quantity";
  walk.Run({
      {.Do = "<Tab><Tab>", .Focus = "dbedValorTotalProduto"},
      {.Do = "<End><Backspace><Backspace><Backspace><Backspace>", .Png = "02-sem-total.png"},
  });
  EXPECT_EQ(Texto(*form, "dbedQntProduto") + " x " + Texto(*form, "dbedUndProduto"), "3,0000 x 0,0000");
  auto* adiciona = form->findChild<QPushButton*>("btnAddProduto");
  EXPECT_FALSE(adiciona->isEnabled()) << "no total, no item";
  walk.Run({{.Do = "7,5"}});
  EXPECT_TRUE(adiciona->isEnabled());
  EXPECT_EQ(Texto(*form, "dbedUndProduto") + " = " + Texto(*form, "dbedValorTotalProduto"), "2,5000 = 7,5");
  walk.Run({
      {.Do = "<F6>", .Focus = "dbmmLocalEntrega", .Page = "pnCarga"},
      {.Do = "<Tab*7>", .Focus = "dbedTransportador"},
      {.Do = "30<Tab>", .Focus = "dbedPlaca"},
      {.Do = "abc1d23<Tab>pr", .Focus = "dbedUFPlaca", .Png = "03-placa-livre.png"},
  });
  EXPECT_EQ(Texto(*form, "edTransportador"), "TRANSPORTES RAPIDO");
  EXPECT_FALSE(form->findChild<QWidget*>("dblcPlaca")->isVisible()) << "a carrier without vehicles";
  EXPECT_EQ(form->Logic().Tela.Placa + " " + form->Logic().Tela.UFPlaca, "ABC1D23 PR");
  walk.Run({{.Do = "<F11>", .Page = "pnEntrega", .Png = "04-entrega.png"}});
  EXPECT_EQ(Texto(*form, "edCidadeEntrega") + "|" + Texto(*form, "edCidadeRetirada"), "CURITIBA|CURITIBA");
  walk.Run({{.Do = "<F7>", .Page = "pnReferenciados"}});
  auto* abas = form->findChild<QTabWidget*>("pcReferenciados");
  const int di = abas->indexOf(form->findChild<QWidget*>("TabSheet5"));
  EXPECT_EQ(abas->tabText(di).toStdString(), "Exportação - DI");
  EXPECT_FALSE(abas->isTabVisible(di)) << "a customer at home brings no import declaration";
  walk.Run({{.Do = "<Esc>"}});
}

// Items put in as a cashier does: the code, Enter, the quantity, Enter and Enter on the price put
// the item in the grid and start the line again; a quantity that is no multiple of the packaging
// shows its refusal and leaves the line as typed; a second Enter while an item is being launched
// (here while the grouper is asked) adds nothing.
TEST_F(NFTela, CodeQuantityAndEnterPutTheItemInTheGridAndARefusalShowsItsMessage)
{
  Config("DAV_LANCAITEMDIRETO = 0, NF_APENASQUANTIDADEEMBALAGEM = 1, G_PERMITEMUDARVALOR = 1, NF_ORDENARGRIDPROD = 1");
  Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, CIDADE) VALUES (0, 'CLIENTE DIVERSOS', 1, 1, "
      "(SELECT MIN(CODIGO) FROM CIDADE))");
  Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ATIVO, PRECO, UNSAIDA, DESCONTOMAXIMO) VALUES (203, 'LAPIS', 1, 2.5, "
      "'UN', 100)");
  Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ATIVO, PRECO, UNSAIDA, QUANTIDADEEMBALAGEM, DESCONTOMAXIMO) VALUES "
      "(201, 'CAIXA', 1, 5, 'UN', 6, 100)");
  // Their tax rule: CST 00 without ICMS in the company's state.
  Run("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST, ORIGEM) VALUES (1, 'ISENTA', '00', '0')");
  Run("INSERT INTO TRIBUTACAO_ITENS (CODIGO, IDTRIBUTACAO, ESTADO, CST_ICMSSAIDA, ALIQUOTA_ICMSSAIDA) VALUES (1, 1, "
      "(SELECT ESTADO FROM CIDADE WHERE CODIGO = (SELECT MIN(CODIGO) FROM CIDADE)), '00', 0)");
  Run("UPDATE PRODUTOS SET TRIBUTACAO = 1");
  TNFContexto ctx = Contexto();
  QWidget* tela = nullptr;
  ctx.Telas.Agrupador = [&tela] {
    // The cashier presses Enter again and clicks the add button while the launch waits here.
    QTest::keyClick(tela->focusWidget(), Qt::Key_Return);
    tela->findChild<QPushButton*>("btnAddProduto")->click();
    return std::optional<std::pair<int, std::string>>({{5, "GRUPO A"}});
  };
  auto form = Form(TTipoDocumento::tdSaida, std::make_unique<TfrmNFLogic>(std::move(ctx)));
  tela = form.get();
  TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM NF"), "invoices/NF/lanca-item");
  walk.Run({
      {.Do = "", .Focus = "dbedPessoa"},
      {.Do = "<F2>", .Focus = "dbedCodigoProduto"},
      {.Do = "203<Enter>", .Focus = "dbedQntProduto"},
      {.Do = "4<Enter>", .Focus = "dbedUndProduto"},
      {.Do = "<Enter>", .Focus = "dbedCodigoProduto", .Png = "01-no-grid.png"},
  });
  EXPECT_EQ(Coluna(DS().cdsProdutosNF, "CODIGOPRODUTO"), "203");
  auto* grade = form->findChild<QTableView*>("dbgProdutos");
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(grade->model()->rowCount(), 1);
  EXPECT_EQ(grade->model()->index(0, 3).data().toString().toStdString() + " " +
                grade->model()->index(0, 7).data().toString().toStdString() + " " +
                grade->model()->index(0, 9).data().toString().toStdString(),
            "LAPIS 4,000 10,00");
  EXPECT_EQ(Texto(*form, "dbedCodigoProduto") + "|" + Texto(*form, "dbedQntProduto"), "|1,00");
  walk.Run({
      {.Do = "201<Enter>", .Focus = "dbedQntProduto"},
      {.Do = "3<Enter>", .Focus = "dbedUndProduto"},
      {.Do = "<Enter>", .Message = "MSG_ERR A quantidade tem que ser multipla da embalagem!",
       .Png = "02-recusado.png"},
  });
  EXPECT_EQ(Texto(*form, "dbedCodigoProduto") + " " + Texto(*form, "dbedQntProduto"), "201 3")
      << "the line stays as typed";
  EXPECT_EQ(grade->model()->rowCount(), 1);
  form->Logic().Tela.Agrupador = 0;
  walk.Run({
      {.Do = "<Shift+Tab>", .Focus = "dbedQntProduto"},
      {.Do = "12<Enter>", .Focus = "dbedUndProduto"},
      {.Do = "<Enter>", .Png = "03-agrupador.png"},
  });
  EXPECT_EQ(Coluna(DS().cdsProdutosNF, "CODIGOPRODUTO"), "203,201") << "one row for the launch, none for the Enter";
  EXPECT_EQ(Coluna(DS().cdsProdutosNF, "IDAGRUPADORES"), "0,5");
  DS().cdsNF.FieldByName("VALORTOTAL").AsCurrency(Currency());
  walk.Run({{.Do = "<Esc>"}});
}

// Fails in the "Outras" page, as a later routine might.
class TFalhaOutras : public TfrmNFLogic {
public:
  using TfrmNFLogic::TfrmNFLogic;
  void AbreOutras() override { throw Exception("Falha ao abrir outras despesas"); }
};

TEST_F(NFTela, AnExceptionThatLeavesAKeyIsShownAndTheFormStays)
{
  auto form = Form(TTipoDocumento::tdSaida, std::make_unique<TFalhaOutras>(Contexto()));
  TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM NF"), "invoices/NF/falha");
  walk.Run({
      {.Do = ""},
      {.Do = "<F10>", .Page = "pnprodutos", .Message = "MSG_ERR Falha ao abrir outras despesas"},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form->isVisible());
}

} // namespace
