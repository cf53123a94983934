// The invoice form on screen, worked from the keyboard as a new user would: each of the five kinds
// opens a new document with its title, labels and page buttons, F1 to F11 bring their pages (F8 and
// F10 while their buttons are hidden), Esc closes an untouched document at once and asks about one
// with a total; the series and number of a third party's entry take only digits; an exception that
// leaves a handler is shown. A PNG of each kind is kept.

#include "invoices/uNF.h"

#include "uNFTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/ui/Controls.h"

#include <QAction>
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
