// The tax data form on screen, opened from an item being added to an exit invoice with typed taxes:
// the user types an ICMS of 120,00 and an ST base of 1.000,00 at 18 %, a letter where a rate goes,
// F12 saves, the item carries an ST of 60,00, and a recalculation of the document keeps it. The
// regime of the company gives the CST or the CSOSN list. Also the CEST chooser, left by Enter.

#include "invoices/uCEST.h"
#include "invoices/uLancaTributacao.h"

#include "invoices/tests/uNFTributosTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace nf_test;
using quelvar::testing::TKeyboardWalk;
using quelvar::testing::TWalkProbes;

namespace {

class LancaTributacaoTela : public TNFTributosBase {
protected:
  LancaTributacaoTela() { quelvar::testing::EnsureApplication(); }

  TWalkProbes Sondas()
  {
    TWalkProbes p;
    p.Messages = [this] {
      std::vector<std::string> out;
      for (const auto& s : m_msg.Shown)
        out.push_back(std::string(eMSGName(s.Tipo)) + " " + s.Mensagem);
      m_msg.Shown.clear();
      return out;
    };
    return p;
  }
};

TEST_F(LancaTributacaoTela, TypedFromAnItemTheSTIsSavedAndKeptThroughTheRecalculation)
{
  Run("UPDATE EMPRESA SET CREDITOICMS = 'NORMAL'");
  m_config->CarregaConfigEmpresa(1);
  TNFContexto ctx = Contexto();
  int listaICMS = 0;
  ctx.Telas.LancaTributacao = [this, &listaICMS](TTipoDocumento tipo, const std::string& titulo, Currency baseICMS,
                                                 Currency basePISCOFINS) {
    TfrmLancaTributacaoLogic logica(TRetornoTributacao::rtProdutos, DS().cdsProdutosNF, tipo,
                                    m_config->fdqConfig.FieldByName("CRT").AsString());
    logica.FormShow();
    logica.PreencheBases(titulo, baseICMS, basePISCOFINS);
    TfrmLancaTributacao form(nullptr, logica, &m_msg);
    TKeyboardWalk walk(form, Sondas(), "invoices/LancaTributacao/st-digitado");
    walk.Run({
        {.Do = "", .Focus = "cbCSTItens", .Png = "01-aberto.png"},
        {.Do = "<Tab><Tab>", .Focus = "dbedAliquotaICMS"},
        {.Do = "<Ctrl+A>12<Enter>", .Focus = "dbedBaseICMS"},
        {.Do = "<Ctrl+A>1.000,00<Enter>", .Focus = "dbedICMS"},
        {.Do = "<Enter><Enter>", .Focus = "dbedAliquotaICMSST"},
        {.Do = "<Ctrl+A>18<Enter>", .Focus = "dbedBaseICMSST"},
        {.Do = "<Ctrl+A>1.000,00<Enter>", .Focus = "dbedICMSST"},
        {.Do = "<Enter>x", .Focus = "dbedMVA", .Png = "02-digitado.png"},
    });
    listaICMS = form.findChild<QComboBox*>("cbCSTItens")->count();
    EXPECT_EQ(form.findChild<QLineEdit*>("dbedICMS")->text().toStdString(), "120,00");
    EXPECT_EQ(form.findChild<QLineEdit*>("dbedICMSST")->text().toStdString(), "60,00");
    walk.Run({{.Do = "<F12>"}});
    EXPECT_FALSE(form.isVisible());
  };
  auto l = std::make_unique<TfrmNFLogic>(std::move(ctx));
  l->TipoDocumento = TTipoDocumento::tdSaida;
  l->FormShow();
  l->Tela.PessoaCodigo = "0";
  l->Tela.Tributacao = 0;
  l->Tela.CodigoProduto = "300";
  l->PesquisaProdutos();
  l->Tela.QntProduto = "1";
  l->Tela.ValorTotalProduto = "100,00";
  l->InsereProduto();
  EXPECT_EQ(listaICMS, 11) << "a company of the normal regime gets the CST list";
  db::ClientDataSet& it = DS().cdsProdutosNF;
  ASSERT_EQ(it.RecordCount(), 1) << m_msg.Describe();
  it.First();
  const std::string depois = Campos({"TRIBUTACAODIGITADA", "VALORICMS", "BASEICMSST", "VALORICMSST", "CORINGAICMSST"});
  EXPECT_EQ(depois, "1|120|1000|60|0");
  l->RecalculaTributos();
  it.First();
  EXPECT_EQ(Campos({"TRIBUTACAODIGITADA", "VALORICMS", "BASEICMSST", "VALORICMSST", "CORINGAICMSST"}), depois);
}

TEST_F(LancaTributacaoTela, EscLeavesTheTaxFormWithoutSavingWhatWasTyped)
{
  auto l = AbreNF(TTipoDocumento::tdSaida);
  Item(DS(), 300, "1", "100");
  DS().cdsProdutosNF.Post();
  l->RecalculaTributos();
  const std::string antes = Campos({"CSTICMS", "ALIQUOTAICMS", "VALORICMS"});
  DS().cdsProdutosNF.Edit();
  TfrmLancaTributacaoLogic logica(TRetornoTributacao::rtProdutos, DS().cdsProdutosNF, TTipoDocumento::tdSaida, "1");
  logica.FormShow();
  TfrmLancaTributacao form(nullptr, logica, &m_msg);
  TKeyboardWalk walk(form, Sondas(), "invoices/LancaTributacao/esc");
  walk.Run({{.Do = "<Enter><Enter><Ctrl+A>7<Enter>", .Focus = "dbedBaseICMS", .Png = "01-digitado.png"},
            {.Do = "<Esc>"}});
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Campos({"CSTICMS", "ALIQUOTAICMS", "VALORICMS"}), antes);
  EXPECT_EQ(antes, "00|18|18");
  EXPECT_EQ(logica.Regime, 1) << "a Simples company's form shows the item's CST 00 from the normal list";
}

TEST_F(LancaTributacaoTela, TheCESTChooserReturnsTheRowLeftSelected)
{
  struct TCaso {
    const char* Pasta;
    const char* Teclas;
    const char* Esperado;
  } const casos[] = {{"primeira", "<Enter>", "0100100"}, {"segunda", "<Down><Enter>", "0100200"}};
  for (const TCaso& c : casos) {
    db::ClientDataSet linhas;
    linhas.CreateDataSet({{"NCM", db::TFieldType::ftString, 10}, {"CEST", db::TFieldType::ftString, 10}});
    for (const char* cest : {"0100100", "0100200"}) {
      linhas.Append();
      linhas.FieldByName("NCM").AsString("8205");
      linhas.FieldByName("CEST").AsString(cest);
      linhas.Post();
    }
    linhas.First();
    TfrmCEST form(nullptr, linhas, TelaContexto());
    TKeyboardWalk walk(form, Sondas(), std::string("invoices/CEST/") + c.Pasta);
    walk.Run({{.Do = "", .Focus = "JvDBGrid1", .Png = "01-candidatos.png"}, {.Do = c.Teclas}});
    EXPECT_FALSE(form.isVisible()) << c.Pasta;
    EXPECT_EQ(form.Logic().CEST(), c.Esperado) << c.Pasta;
    EXPECT_EQ(linhas.RecordCount(), 2) << "the chooser changes no candidate";
  }
}

} // namespace
