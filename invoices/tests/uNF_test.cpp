// The invoice form on screen, worked from the keyboard as a new user would: each of the five kinds
// opens a new document with its title, labels and page buttons, F1 to F11 bring their pages (F8 and
// F10 while their buttons are hidden), Esc closes an untouched document at once and asks about one
// with a total; the series and number of a third party's entry take only digits; an exception that
// leaves a handler is shown. A PNG of each kind is kept.

#include "invoices/uNF.h"

#include "uNFTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/ui/Controls.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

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
  walk.Run({{.Do = "", .Focus = "dbedPessoa"}});
  form->findChild<QWidget*>("dbedSerie")->setFocus();
  walk.Run({{.Do = "1b<Tab>", .Focus = "dbedDocumento"}, {.Do = "98x7,", .Png = "02-numero.png"}});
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
  ctx.Telas.CalculoM2 = [] {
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
