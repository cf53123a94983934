// Label printing: one label per unit through the "etiqueta" template, whose bar codes read back as
// the products' codes; the code-range import with each product's stock (a negative or zero stock
// gives no label); a range that ends where it starts is refused; a recorded set reloaded and
// recorded again is updated, not duplicated.

#include "registers/products/uEtiquetaLogic.h"

#include "registers/products/tests/uProdutosTestSupport.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace produtos_test;

namespace {

class Etiqueta : public TProdutosBase {
protected:
  TEtiquetaSetup Setup_()
  {
    TEtiquetaSetup s;
    s.Conexao = &m_dm->FDConnection1;
    s.Mensagem = &m_msg;
    s.Empresa = 1;
    s.LocalEstoque = 1;
    s.IDFuncionario = 1;
    return s;
  }
  static std::string Quantidades(const TEtiquetaLogic& e)
  {
    std::string s;
    for (const TItemEtiqueta& i : e.Itens)
      s += (s.empty() ? "" : ",") + std::to_string(i.IDPRODUTO) + "x" + std::to_string(i.QUANTIDADE);
    return s;
  }
};

TEST_F(Etiqueta, QuantitiesThreeAndTwoPrintFiveLabelsWhoseBarCodesAreTheProductsCodes)
{
  TEtiquetaLogic e(Setup_());
  ASSERT_TRUE(e.AdicionaProduto(1, 3));
  ASSERT_TRUE(e.AdicionaProduto(123, 2));
  ASSERT_TRUE(e.AdicionaProduto(2, 0));  // no label
  EXPECT_FALSE(e.AdicionaProduto(8, 1));  // inactive
  EXPECT_EQ(e.TotalEtiquetas(), 5);
  EXPECT_EQ(e.Itens[0].CODIGOGERENCIAL, "A100");
  quelvar::testing::EnsureApplication();  // the report draws its texts with Qt

  const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/registers/Etiqueta/";
  std::filesystem::create_directories(pasta);
  report::TReportService servico;
  report::TPrintOptions opcoes;
  opcoes.OutputFile = pasta + "etiquetas.pdf";
  std::filesystem::remove(opcoes.OutputFile);
  ASSERT_TRUE(e.Imprime(servico, std::string(QUELVAR_SOURCE_DIR) + "/registers/reports/etiqueta.qrt", opcoes))
      << m_msg.Describe();
  EXPECT_TRUE(e.Itens.empty());  // printing clears the screen

  // Each label is read on its own (a reader reports a code once however often it shows).
  using quelvar::testing::Quote;
  using quelvar::testing::Run;
  Run("pdftoppm -r 150 -f 1 -l 1 -png -singlefile " + Quote(opcoes.OutputFile) + " " + Quote(pasta + "pagina"));
  std::vector<std::string> codigos;
  for (int n = 0; n < 6; ++n) {
    // Labels of 31 mm from a top margin of 10 mm, at 150 dpi (5.906 pixels a millimetre).
    const int topo = static_cast<int>((10 + 31 * n) * 5.906), altura = static_cast<int>(31 * 5.906);
    const std::string recorte = pasta + "etiqueta" + std::to_string(n) + ".png";
    Run("convert " + Quote(pasta + "pagina.png") + " -crop 1240x" + std::to_string(altura) + "+0+" +
        std::to_string(topo) + " +repage " + Quote(recorte));
    std::string lido = Run("zbarimg -q --raw " + Quote(recorte) + " 2>/dev/null");
    while (!lido.empty() && (lido.back() == '\n' || lido.back() == '\r')) lido.pop_back();
    codigos.push_back(lido);
  }
  EXPECT_EQ(codigos, (std::vector<std::string>{"1", "1", "1", "123", "123", ""}));
  const std::string texto = quelvar::testing::PdfText(opcoes.OutputFile);
  EXPECT_NE(texto.find("ARROZ TIPO 1"), std::string::npos) << texto;
  EXPECT_NE(texto.find("R$ 1,50"), std::string::npos) << texto;
  EXPECT_NE(texto.find("R$ 123,50"), std::string::npos) << texto;

  // All quantities 0: nothing is printed.
  ASSERT_TRUE(e.AdicionaProduto(2, 0));
  EXPECT_FALSE(e.Imprime(servico, std::string(QUELVAR_SOURCE_DIR) + "/registers/reports/etiqueta.qrt", opcoes));
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
}

TEST_F(Etiqueta, ACodeRangeTakesEachProductsStockAndARangeThatEndsWhereItStartsIsRefused)
{
  Run("UPDATE PRODUTO_ESTOQUE SET ESTOQUE = -2 WHERE IDPRODUTO = 3");
  Run("UPDATE PRODUTO_ESTOQUE SET ESTOQUE = 0 WHERE IDPRODUTO = 4");
  Run("UPDATE PRODUTO_ESTOQUE SET ESTOQUE = 7 WHERE IDPRODUTO = 5");
  TEtiquetaLogic e(Setup_());
  EXPECT_FALSE(e.BuscaItensIntervalo(4, 4, true));
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"MSG_WAR O Código Inicial não pode ser maior que o Código Final."});
  EXPECT_TRUE(e.Itens.empty());
  ASSERT_TRUE(e.BuscaItensIntervalo(3, 5, true));
  EXPECT_EQ(Quantidades(e), "3x0,4x0,5x7");
  e.AbreTela();
  ASSERT_TRUE(e.BuscaItensIntervalo(3, 5, false));
  EXPECT_EQ(Quantidades(e), "3x0,4x0,5x0");
}

TEST_F(Etiqueta, ARecordedSetReloadedAndRecordedAgainIsUpdated)
{
  TEtiquetaLogic e(Setup_());
  EXPECT_FALSE(e.Grava());
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"ERR_OTHER Precisa preencher uma descrição para salvar!"});
  e.Descricao = "GONDOLA 1";
  ASSERT_TRUE(e.AdicionaProduto(1, 3));
  ASSERT_TRUE(e.AdicionaProduto(2, 1));
  ASSERT_TRUE(e.Grava());
  const int id = e.IDEtiqueta;
  ASSERT_GT(id, 0);

  TEtiquetaLogic outra(Setup_());
  ASSERT_TRUE(outra.Carrega(id));
  EXPECT_EQ(outra.Descricao, "GONDOLA 1");
  EXPECT_EQ(Quantidades(outra), "1x3,2x1");
  outra.Itens[0].QUANTIDADE = 4;
  outra.Itens.pop_back();
  outra.Descricao = "GONDOLA 1 NOVA";
  ASSERT_TRUE(outra.Grava());
  EXPECT_EQ(outra.IDEtiqueta, id);
  EXPECT_EQ(Le("SELECT ID || ':' || DESCRICAO || ':' || USUARIO FROM ETIQUETAS"), std::to_string(id) + ":GONDOLA 1 NOVA:1");
  EXPECT_EQ(Le("SELECT IDPRODUTO || 'x' || QUANTIDADE FROM ETIQUETAS_ITENS"), "1x4");
}

}  // namespace
