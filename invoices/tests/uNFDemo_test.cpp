// The invoice form on the base of the program's first start, worked by keys as a new user works it,
// with the program's own product register as its picker: a code and Enter go on to the quantity
// without the picker; a line takes the code, the quantity and the price, each with Enter; the lines
// stay in the order they were typed, in the grid and when stored, each with its unit; "Itens" counts
// the lines. A product stored by the register with its brand, group and sub-group is found by its
// name in the invoice's picker. PNGs of each are kept.

#include "invoices/uNF.h"
#include "invoices/uNFTelasPrograma.h"

#include "registers/products/uProdutos.h"
#include "registers/tests/uBaseDemoTestSupport.h"

#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/persistence/uFDConnectionMorv.h"

#include "platform/testing/ui/KeyboardWalk.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using base_demo_test::TBaseDemo;
using quelvar::testing::TKeyboardWalk;
using quelvar::testing::TWalkStep;

namespace {

class NFDemo : public TBaseDemo {
protected:
  NFDemo()
  {
    m_config = std::make_unique<TDMConfig>(*m_dm);
    m_config->CarregaConfigEmpresa(1);
    m_config->CarregaConfigEmissor(1);
    m_padroes.Config = &m_config->fdqConfig;
    m_padroes.Empresa = 1;
    m_conexao = std::make_unique<TFDConnectionMorv>(*m_dm);
    m_dataSets = std::make_unique<TdmDataSets>();
    m_dataSets->Conecta(m_conexao.get(), m_padroes, nullptr);
    m_funcionario = std::stoi(Le("SELECT IDPESSOA FROM USUARIOS WHERE USUARIO = 'ADMIN'"));
  }
  TCadastroTela Cadastro() { return {m_dm.get(), &m_msg, &m_rel, Contexto()}; }
  // The invoice's context as the program lends it, with its product register as the picker.
  TNFContexto ContextoNF()
  {
    TNFContexto c;
    c.dm = m_dm.get();
    c.Config = m_config.get();
    c.DataSets = &m_dataSets;
    c.Mensagem = &m_msg;
    c.User = m_usuario;
    c.Empresa = 1;
    c.IDFuncionario = m_funcionario;
    TNFProgramaTelas telas;
    telas.Cadastro = Cadastro();
    telas.Padroes = m_padroes;
    LigaTelasPrograma(c, telas);
    return c;
  }
  // The product register as the main menu opens it.
  TProdutosTela TelaProdutos()
  {
    TProdutosTela t;
    t.Cadastro = Cadastro();
    t.Setup.Config = &m_config->fdqConfig;
    t.Setup.IDFuncionario = m_funcionario;
    t.Buscas.Config = &m_config->fdqConfig;
    t.Buscas.IDFuncionario = m_funcionario;
    return t;
  }
  // The grid's rows: description, unit and quantity of each, joined with ",".
  static std::string Grade(const QWidget& form)
  {
    auto* grade = form.findChild<QTableView*>("dbgProdutos");
    if (grade == nullptr)
      return "?";
    const QAbstractItemModel& m = *grade->model();
    auto coluna = [&m](const char* titulo) {
      for (int c = 0; c < m.columnCount(); ++c)
        if (m.headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(titulo))
          return c;
      return -1;
    };
    std::string s;
    for (int r = 0; r < m.rowCount(); ++r) {
      s += s.empty() ? "" : ",";
      for (const char* t : {"Descrição", "Un.", "Quantidade"})
        s += m.index(r, coluna(t)).data().toString().toStdString() + (std::string(t) == "Quantidade" ? "" : " ");
    }
    return s;
  }
  static std::string Texto(const QWidget& form, const char* nome)
  {
    auto* e = form.findChild<QLineEdit*>(nome);
    return e ? e->text().toStdString() : "?";
  }
  // Runs `passos` in the first modal window that opens over `sobre` while `abre` runs, as `pasta`;
  // gives the window's name.
  std::string NoModal(QWidget& sobre, const std::string& pasta, const std::vector<TWalkStep>& passos,
                      const std::function<void()>& abre)
  {
    std::string nome;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
      QWidget* p = QApplication::activeModalWidget();
      if (!p || p == &sobre || !p->isVisible())
        return;
      espera.stop();
      nome = p->objectName().toStdString();
      TKeyboardWalk walk(*p, Sondas(""), pasta);
      walk.Run(passos);
      if (p->isVisible())
        p->close();
    });
    espera.start(20);
    abre();
    espera.stop();
    return nome;
  }

  std::unique_ptr<TDMConfig> m_config;
  TPadroesEmpresa m_padroes;
  std::unique_ptr<TFDConnectionMorv> m_conexao;
  std::unique_ptr<TdmDataSets> m_dataSets;
  int m_funcionario = 0;
};

// Three lines typed as a new user types them: each goes below the one before, with its unit, and
// "Itens" counts them; the code and Enter go on to the quantity, not to the picker; the price's
// Enter adds the line.
TEST_F(NFDemo, ThreeLinesTypedGoInTheirOrderWithTheirUnitsAndAreCounted)
{
  TfrmNF form(nullptr, ContextoNF(), Contexto());
  form.Logic().TipoDocumento = TTipoDocumento::tdSaida;
  TKeyboardWalk walk(form, Sondas(""), "invoices/NFDemo/tres-linhas");
  walk.Run({
      {.Do = "", .Focus = "dbedPessoa", .Page = "pnprodutos", .Png = "01-nova.png"},
      {.Do = "<F2>", .Focus = "dbedCodigoProduto"},
      {.Do = "9001<Enter>", .Answer = "Não", .Focus = "dbedQntProduto",
       .Message = "CONF_OTHER Existe preço a prazo, deseja utilizar a prazo para todas as vendas", .Png = "02-codigo.png"},
      {.Do = "2<Enter>", .Focus = "dbedUndProduto"},
      {.Do = "<Enter>", .Focus = "dbedCodigoProduto", .Png = "03-primeira.png"},
      {.Do = "9002<Enter>3<Enter><Enter>", .Focus = "dbedCodigoProduto"},
      {.Do = "9003<Enter>1<Enter><Enter>", .Focus = "dbedCodigoProduto", .Png = "04-tres.png"},
  });
  EXPECT_EQ(Grade(form), "ARROZ AGULHINHA TIPO 1 5KG UN 2,000,FEIJAO CARIOCA 1KG UN 3,000,OLEO DE SOJA 900ML UN 1,000");
  EXPECT_EQ(Texto(form, "dbedTotalItens"), "3,00");
  db::ClientDataSet& itens = m_dataSets->cdsProdutosNF;
  std::string ordem;
  for (itens.First(); !itens.Eof(); itens.Next())
    ordem += (ordem.empty() ? "" : ",") + itens.FieldByName("CODIGOPRODUTO").AsString() + ":" +
             itens.FieldByName("IDORDEM").AsString();
  EXPECT_EQ(ordem, "9001:1,9002:2,9003:3") << "the rows are stored in this order";
  m_dataSets->cdsNF.FieldByName("VALORTOTAL").AsCurrency(Currency());
  walk.Run({{.Do = "<Esc>"}});
}

// A product stored by the register with its brand, group and sub-group is found by its name in the
// invoice's picker (F3 in the code), and its line carries its unit.
TEST_F(NFDemo, ANewProductOfTheRegisterIsFoundByNameInThePicker)
{
  {
    TfrmProdutos produtos(nullptr, TelaProdutos(), "P");
    TKeyboardWalk walk(produtos, Sondas("SELECT DESCRICAO || '|' || MARCA || '|' || GRUPO || '|' || SUBGRUPO || '|' || "
                                        "UNSAIDA FROM PRODUTOS WHERE CODIGO > 9010"),
                       "invoices/NFDemo/produto-novo");
    walk.Run({
        {.Do = "<F4>", .Focus = "dbedDescricao", .Page = "pnCadastro"},
        {.Do = "achocolatado 400g<Enter><Enter><Enter>", .Focus = "dbedUnSaida"},
        {.Do = "<Enter><Enter><Enter>", .Focus = "dbedFator"},
        {.Do = "<F6>", .Focus = "edCadMarca", .Page = "tsGerencial"},
        {.Do = "2<Enter>1<Enter>2<Enter>", .Png = "01-agrupadores.png"},
        // The shop's tax rule is proposed; the NCM follows it.
        {.Do = "<F5>", .Focus = "dbedTributacao", .Page = "tsTributacao"},
        {.Do = "<Tab>19053100<Enter>", .Focus = "cbTipoProduto"},
        {.Do = "<F4>", .Focus = "dbedCustoReposicao", .Page = "tsPrecos"},
        {.Do = "8<Enter><Enter><Enter><Enter><Enter>", .Focus = "dbedMargem1"},
        {.Do = "50<Enter>", .Focus = "dbedValor"},
        {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta",
         .Message = "INF_OTHER PRODUTO: 9011 inserido com sucesso!", .Row = "ACHOCOLATADO 400G|2|1|2|UN"},
        {.Do = "achoc<Enter>", .Focus = "dbgConsulta", .Png = "02-achado.png"},
        {.Do = "<Esc>"},
    });
  }
  TfrmNF form(nullptr, ContextoNF(), Contexto());
  form.Logic().TipoDocumento = TTipoDocumento::tdSaida;
  TKeyboardWalk walk(form, Sondas(""), "invoices/NFDemo/picker");
  walk.Run({
      {.Do = "", .Focus = "dbedPessoa"},
      {.Do = "<F2>", .Focus = "dbedCodigoProduto"},
  });
  const std::string picker = NoModal(form, "invoices/NFDemo/picker-lista",
                                     {
                                         {.Do = "", .Focus = "edPesquisa", .Png = "01-picker.png"},
                                         {.Do = "achoc<Enter>", .Focus = "dbgConsulta", .Png = "02-achado.png"},
                                         {.Do = "<Enter>"},
                                     },
                                     [&] { walk.Run({{.Do = "<F3>"}}); });
  EXPECT_EQ(picker, "frmProdutos");
  ASSERT_NE(form.focusWidget(), nullptr);
  EXPECT_EQ(form.focusWidget()->objectName().toStdString(), "dbedQntProduto") << "the quantity is next";
  EXPECT_EQ(Texto(form, "dbedCodigoProduto") + " " + Texto(form, "dbedDescricaoProduto"), "9011 ACHOCOLATADO 400G");
  // Offscreen, no window manager makes the form active again when the picker closes.
  form.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  // The quantity, focused by the program behind the picker, is typed over.
  walk.Run({
      {.Do = "2<Enter>", .Focus = "dbedUndProduto"},
      {.Do = "<Enter>", .Focus = "dbedCodigoProduto", .Png = "03-linha.png"},
  });
  EXPECT_EQ(Grade(form), "ACHOCOLATADO 400G UN 2,000");
  m_dataSets->cdsNF.FieldByName("VALORTOTAL").AsCurrency(Currency());
  walk.Run({{.Do = "<Esc>"}});
}

} // namespace
