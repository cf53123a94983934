// The product register on the base of the program's first start, worked by keys as a new user works
// it: a new product whose brand, group and sub-group are asked on the management tab (each missing one
// said with its box in focus), stored, found by its name, altered and stored again; its term and
// wholesale margins 0 while those prices are empty; the photo tab on its key; and a search that finds
// nothing, typed over. PNGs of each are kept.

#include "registers/products/uProdutos.h"

#include "registers/tests/uBaseDemoTestSupport.h"

#include "core/startup/uDMConfig.h"

#include "platform/testing/ui/KeyboardWalk.h"

#include <gtest/gtest.h>

using base_demo_test::TBaseDemo;
using quelvar::testing::TKeyboardWalk;

namespace {

// The codes of the list's rows, in order, joined with ",".
std::string Codigos(const db::ClientDataSet& lista)
{
  std::string s;
  for (int r = 1; r <= lista.RecordCount(); ++r) s += (s.empty() ? "" : ",") + lista.ValueAt(r, "CODIGO").AsString();
  return s;
}

class ProdutosDemo : public TBaseDemo {
protected:
  ProdutosDemo()
  {
    m_config = std::make_unique<TDMConfig>(*m_dm);
    m_config->CarregaConfigEmpresa(1);
  }
  // The register as the main menu opens it for the administrator.
  TProdutosTela Tela()
  {
    TProdutosTela t;
    t.Cadastro.dm = m_dm.get();
    t.Cadastro.Mensagem = &m_msg;
    t.Cadastro.Relatorio = &m_rel;
    t.Cadastro.Contexto = Contexto();
    t.Setup.Config = &m_config->fdqConfig;
    t.Setup.IDFuncionario = std::stoi(Le("SELECT IDPESSOA FROM USUARIOS WHERE USUARIO = 'ADMIN'"));
    t.Setup.LocalEstoque = 0;
    t.Buscas.Config = &m_config->fdqConfig;
    t.Buscas.IDFuncionario = t.Setup.IDFuncionario;
    return t;
  }
  std::unique_ptr<TDMConfig> m_config;
};

TEST_F(ProdutosDemo, ANewProductWithItsGroupingsIsStoredFoundByNameAndAltered)
{
  TfrmProdutos form(nullptr, Tela(), "P");
  // The list's codes; while a product is open, its prices and margins; and the stored new product.
  quelvar::testing::TWalkProbes sondas = Sondas("");
  sondas.Row = [this, &form] {
    TfrmProdutosLogic& l = form.Produtos();
    std::string tela;
    if (l.EmEdicao()) {
      for (const char* c : {"PRECO", "PRECOPRAZO", "MARGEM1PP", "MARGEM2PP", "PRECOATACADO", "MARGEM1PA", "MARGEM2PA"})
        tela += (tela.empty() ? "" : "|") + TDecimal::DeMoeda(l.cdsCadProdutos.FieldByName(c).AsCurrency()).Texto();
    } else {
      tela = l.fdqProdutos.Active() ? Codigos(l.fdqProdutos) : std::string();
    }
    return tela + " @ " +
           Le("SELECT P.CODIGO || '|' || P.DESCRICAO || '|' || P.MARCA || '|' || P.GRUPO || '|' || P.SUBGRUPO || '|' || "
              "P.UNSAIDA || '|' || N.NCM FROM PRODUTOS P JOIN NCM N ON N.CODIGO = P.NCM WHERE P.CODIGO > 9010");
  };
  const std::string demo = "9001,9002,9003,9004,9005,9006,9007,9008,9009,9010";
  const std::string novo = "9011|CHOCOLATE EM PO 200G|2|1|2|UN|19053100";
  TKeyboardWalk walk(form, sondas, "registers/ProdutosDemo");
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta", .Row = demo + " @ ", .Png = "01-lista.png"},
      {.Do = "<F4>", .Focus = "dbedDescricao", .Page = "pnCadastro", .Png = "02-novo.png"},
      {.Do = "chocolate em po 200g<Enter><Enter><Enter>", .Focus = "dbedUnSaida"},
      // The shop's unit is proposed for the exit, entry and taxed units.
      {.Do = "<Enter><Enter><Enter>", .Focus = "dbedFator"},
      // The first grouping missing is said with its box in focus, on the tab that holds it.
      {.Do = "<Alt+G>", .Focus = "edCadMarca", .Page = "tsGerencial", .Message = "MSG_WAR O campo MARCA é obrigatório!",
       .Png = "03-sem-marca.png"},
      {.Do = "2<Enter>", .Focus = "edCadGrupo"},
      {.Do = "<Alt+G>", .Focus = "edCadGrupo", .Message = "MSG_WAR O campo GRUPO é obrigatório!"},
      {.Do = "1<Alt+G>", .Focus = "edCadSubGrupo", .Message = "MSG_WAR O campo SUBGRUPO é obrigatório!"},
      {.Do = "2<Alt+G>", .Focus = "edNCM", .Page = "tsTributacao", .Message = "MSG_WAR O campo NCM é obrigatório!",
       .Png = "04-agrupadores.png"},
      // The tax rule the shop files its products under is proposed; emptied, it is asked for.
      {.Do = "19053100<Shift+Tab>", .Focus = "dbedTributacao"},
      {.Do = "<Backspace><Alt+G>", .Focus = "dbedTributacao", .Message = "MSG_WAR O campo Tributação é obrigatório!"},
      // The prices: cost, margin 1 and the price it gives; the term and wholesale prices stay empty
      // with their margins 0.
      {.Do = "9001<F4>", .Focus = "dbedCustoReposicao", .Page = "tsPrecos"},
      {.Do = "10<Enter><Enter><Enter><Enter><Enter>", .Focus = "dbedMargem1"},
      {.Do = "50<Enter>", .Focus = "dbedValor", .Row = "15|0|0|0|0|0|0 @ ", .Png = "05-precos.png"},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta",
       .Message = "INF_OTHER PRODUTO: 9011 inserido com sucesso!", .Png = "06-gravado.png"},
      // Found by its name, altered and stored again.
      {.Do = "choc<Enter>", .Focus = "dbgConsulta", .Row = "9011 @ " + novo, .Png = "07-achado.png"},
      {.Do = "<Enter>", .Focus = "dbedDescricao", .Page = "pnCadastro"},
      {.Do = "<F10>", .Page = "tbsFoto"},
      {.Do = "<F6>", .Focus = "edCadMarca", .Page = "tsGerencial"},
      {.Do = "3<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta",
       .Message = "INF_OTHER Registro alterado com sucesso!", .Png = "08-alterado.png"},
      // A search that finds nothing keeps the focus with its text chosen: the next one is typed over it.
      {.Do = "<Ctrl+A>xyz<Enter>", .Focus = "edPesquisa", .Row = " @ 9011|CHOCOLATE EM PO 200G|3|1|2|UN|19053100"},
      {.Do = "choc<Enter>", .Focus = "dbgConsulta", .Row = "9011 @ 9011|CHOCOLATE EM PO 200G|3|1|2|UN|19053100",
       .Png = "09-de-volta.png"},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form.isVisible());
}

} // namespace
