// The product register on screen, worked from the keyboard as a new user would: the list searched as
// one types, Enter into the list, the detailed search with its filters, a title click that sorts and
// is kept for the next opening, a product's record with its price tab (a text that is not a number
// keeps the focus, the prices follow the typed cost and margin), Esc that asks; the services register
// with its four columns and four tabs; and the picker for the sales counter, which refuses an
// inactive product and hands an active one to the counter. PNGs of each are kept.

#include "registers/products/uProdutos.h"

#include "registers/products/tests/uProdutosTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

using namespace produtos_test;
using quelvar::testing::TKeyboardWalk;

namespace {

// The product register's own return kinds (the search form has a global one of the same name).
using produtos::TTipoRetorno;

class ProdutosRegistro : public TProdutosBase {
protected:
  ProdutosRegistro()
  {
    quelvar::testing::EnsureApplication();
    Run("UPDATE PRODUTOS SET APLICACAO = 'PANELA DE PRESSAO' WHERE CODIGO = 1");
  }
  TProdutosTela Tela()
  {
    TProdutosTela t;
    t.Cadastro.dm = m_dm.get();
    t.Cadastro.Mensagem = &m_msg;
    t.Cadastro.Relatorio = &m_rel;
    t.Cadastro.Contexto.User = kUsuarioTotal;
    t.Cadastro.Contexto.Empresa = 1;
    t.Setup = Produtos();
    return t;
  }
  // What the walk sees: the list's codes, or the edited product's prices while one is open.
  quelvar::testing::TWalkProbes Sondas(TfrmProdutos& form)
  {
    quelvar::testing::TWalkProbes p = TCadastroBase::Sondas("");
    p.Row = [&form] {
      TfrmProdutosLogic& l = form.Produtos();
      if (!l.EmEdicao()) return Codigos(l.fdqProdutos);
      std::string s;
      for (const char* c : {"CUSTOREPOSICAO", "CUSTOVENDA", "MARGEMLUCRO", "MARGEMLUCRO2", "PRECO"})
        s += (s.empty() ? "" : "|") + TDecimal::DeMoeda(l.cdsCadProdutos.FieldByName(c).AsCurrency()).Texto();
      return s;
    };
    return p;
  }
  static void ClicaTitulo(TfrmProdutos& form, const QString& titulo)
  {
    auto* grid = form.findChild<ui::TDBGrid*>("dbgConsulta");
    QHeaderView* h = grid->horizontalHeader();
    for (int i = 0; i < h->count(); ++i)
      if (grid->model()->headerData(i, Qt::Horizontal).toString() == titulo) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(i) + 5, 5));
        quelvar::testing::TFormDriver::Process();
        return;
      }
    ADD_FAILURE() << "no column " << titulo.toStdString();
  }
};

const std::string kSair = "CONF_OTHER Deseja realmente sair do cadastro sem salvar?";

TEST_F(ProdutosRegistro, AKeyboardWalkOfTheProductRegister)
{
  EscreveIni("[TELA]\nORDEMPRODUTO=CODIGO\n");
  Run("UPDATE CONFIG SET PROD_MOSTRAUNIDADE = 1, EXIBEESTOQUE = 1, PROD_MOSTRAGERENCIAL = 1");
  Run("UPDATE USUARIOS SET USER_EXIBEUNIDADE = 1, VISUALIZAESTOQUE = 1, USER_EXIBECODGERENCIAL = 1");
  {
    TfrmProdutos form(nullptr, Tela(), "P");
    TKeyboardWalk walk(form, Sondas(form), "registers/Produtos/walk");
    walk.Run({
        {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta", .Row = "1,2,3,4,5,6,7,9,123,124,125", .Png = "01-lista.png"},
        {.Do = "arr", .Focus = "edPesquisa", .Row = "1,2,9"},
        {.Do = "oz d", .Focus = "edPesquisa", .Row = "9"},
        {.Do = "<Backspace><Backspace><Enter>", .Focus = "dbgConsulta", .Row = "1,2,9", .Png = "02-arroz.png"},
        // The detailed search: its filters under the search box; F2 goes to the application filter.
        {.Do = "<Alt+T>", .Focus = "edPesquisa", .Page = "gbPesquisaDetalhada"},
        {.Do = "<F2>", .Focus = "edAplicacao"},
        {.Do = "pressao<Alt+Q>", .Row = "1", .Png = "03-detalhada.png"},
        {.Do = "<F2>", .Focus = "edPesquisa"},
        {.Do = "<Alt+M>", .Focus = "edPesquisa"},
    });
    ClicaTitulo(form, "DESCRIÇÃO");
    walk.Run({
        {.Do = "<F2><Ctrl+A><Backspace>", .Focus = "edPesquisa", .Message = "WAIT_TEXT Aguarde a ordenação!",
         .Row = "125,9,2,1,4,5,7,6,3,123,124", .Png = "04-ordenada.png"},
        // A product's record: the price tab, a cost that is not a number keeps the focus.
        {.Do = "feijao<Enter><Enter>", .Focus = "dbedDescricao", .Page = "pnCadastro", .Row = "0|0|0|100|3.5"},
        {.Do = "<F4>", .Focus = "dbedCustoReposicao", .Page = "tsPrecos"},
        {.Do = "<Ctrl+A>-<Enter>", .Focus = "dbedCustoReposicao",
         .Message = "MSG_WAR O valor \"-\" não é válido para o campo CUSTO COMPRA!"},
        // The cost builds the cost of sale; the price stays and the margins follow it.
        {.Do = "<Ctrl+A>2,5<Enter>", .Focus = "dbedCustoICMS", .Row = "2.5|2.5|40|28.57|3.5"},
        {.Do = "<Enter><Enter><Enter><Enter>", .Focus = "dbedMargem1", .Row = "2.5|2.5|40|28.57|3.5"},
        {.Do = "<Ctrl+A>50<Enter>", .Focus = "dbedValor", .Row = "2.5|2.5|50|33.33|3.75", .Png = "05-precos.png"},
        {.Do = "<Esc>", .Answer = "Não", .Focus = "dbedValor", .Page = "pnCadastro", .Message = kSair},
        {.Do = "<Esc>", .Answer = "Sim", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = kSair},
    });
    form.Close();
  }
  // The order of the title click is there at the next opening.
  TfrmProdutos form(nullptr, Tela(), "P");
  TKeyboardWalk walk(form, Sondas(form), "registers/Produtos/reaberto");
  walk.Run({{.Do = "", .Focus = "edPesquisa", .Row = "125,9,2,1,4,5,7,6,3,123,124"}, {.Do = "<Esc>"}});
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ProdutosRegistro, TheServicesRegisterShowsFourColumnsAndFourTabs)
{
  TfrmProdutos form(nullptr, Tela(), "S");
  TKeyboardWalk walk(form, Sondas(form), "registers/Produtos/servicos");
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Row = "200", .Png = "01-servicos.png"},
      {.Do = "<F4>", .Focus = "dbedDescricao", .Page = "pnCadastro", .Png = "02-servico.png"},
      {.Do = "<F12>", .Focus = "dbedDescricao"},
      {.Do = "<F5>", .Page = "tsTributacao"},
      {.Do = "<Esc>", .Answer = "Sim", .Focus = "edPesquisa", .Message = kSair},
      {.Do = "<Esc>"},
  });
  EXPECT_EQ(form.windowTitle().toStdString(), "CADASTRO DE SERVIÇOS");
  auto* grid = form.findChild<ui::TDBGrid*>("dbgConsulta");
  std::vector<std::string> visiveis;
  for (int i = 0; i < grid->model()->columnCount(); ++i)
    if (!grid->isColumnHidden(i)) visiveis.push_back(grid->model()->headerData(i, Qt::Horizontal).toString().toStdString());
  EXPECT_EQ(visiveis, (std::vector<std::string>{"CÓDIGO", "DESCRIÇÃO", "UN", "PREÇO"}));
  auto* abas = form.findChild<ui::TPageControl*>("pcCadastro");
  int mostradas = 0;
  for (int i = 0; i < abas->count(); ++i) mostradas += abas->isTabVisible(i) ? 1 : 0;
  EXPECT_EQ(mostradas, 4);
}

TEST_F(ProdutosRegistro, ADocumentOpensOneProductForAlterationAndGetsItBack)
{
  TfrmProdutos ausente(nullptr, Tela(), "P");
  EXPECT_FALSE(ausente.AbreParaAlterar(999));
  TfrmProdutos form(nullptr, Tela(), "P");
  ASSERT_TRUE(form.AbreParaAlterar(3));
  TKeyboardWalk walk(form, Sondas(form), "registers/Produtos/vemnota");
  walk.Run({
      {.Do = "", .Focus = "dbedCodigoGerencial", .Page = "pnCadastro", .Row = "0|0|0|100|3.5", .Png = "01-alteracao.png"},
      {.Do = "<Esc>", .Answer = "Sim", .Message = kSair},
  });
  EXPECT_FALSE(form.isVisible()) << "back to the document";
}

TEST_F(ProdutosRegistro, ANewProductAndAnAlterationAreStoredFromTheKeyboard)
{
  Run("INSERT INTO UNIDADES (CODIGO, DESCRICAO) VALUES ('CX', 'CAIXA')");
  Run("SET GENERATOR GEN_PRODUTOS_ID TO 200");
  TfrmProdutos form(nullptr, Tela(), "P");
  // The stored product with its stock in the workstation's location, and the list's current row.
  quelvar::testing::TWalkProbes p = TCadastroBase::Sondas("");
  p.Row = [this, &form] {
    db::ClientDataSet& lista = form.Produtos().fdqProdutos;
    const std::string atual =
        lista.Active() && !lista.IsEmpty() ? lista.ValueAt(lista.RecNo(), "CODIGO").AsString() : std::string("-");
    return Le("SELECT P.CODIGO || '|' || P.DESCRICAO || '|' || COALESCE(E.ESTOQUE, 0) FROM PRODUTOS P LEFT JOIN "
              "PRODUTO_ESTOQUE E ON E.IDPRODUTO = P.CODIGO AND E.IDLOCALESTOQUE = 1 WHERE P.CODIGO > 200") +
           "@" + atual;
  };
  TKeyboardWalk walk(form, p, "registers/Produtos/gravacao");
  walk.Run({
      {.Do = "<F4>", .Focus = "dbedDescricao", .Page = "edESTOQUE", .Png = "01-novo.png"},
      {.Do = "<Alt+G>", .Focus = "dbedDescricao", .Page = "pnCadastro", .Message = "MSG_WAR O campo DESCRIÇÃO é obrigatório!"},
      // A tax tab's NCM that is no row's is refused on its tab.
      {.Do = "caderno<F5>", .Focus = "dbedTributacao", .Page = "tsTributacao"},
      {.Do = "<Enter><Ctrl+A>0<Alt+G>", .Focus = "edNCM", .Page = "tsTributacao",
       .Message = "MSG_WAR O campo NCM é obrigatório!", .Png = "02-sem-ncm.png"},
      {.Do = "<Ctrl+A>10063021<F2>", .Focus = "dbedDescricao", .Page = "tsBasicos"},
      {.Do = "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>", .Focus = "edESTOQUE"},
      {.Do = "<Ctrl+A>5<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta",
       .Message = "INF_OTHER PRODUTO: 201 inserido com sucesso!", .Row = "201|CADERNO|5.0000@201", .Png = "03-gravado.png"},
      // The alteration: Enter into the list and Enter again opens it.
      {.Do = "<Enter><Enter>", .Focus = "dbedDescricao", .Page = "pnCadastro", .Png = "04-alteracao.png"},
      {.Do = "<Ctrl+A>caderno azul<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta",
       .Message = "INF_OTHER Registro alterado com sucesso!", .Row = "201|CADERNO AZUL|5.0000@201", .Png = "05-alterado.png"},
      {.Do = "<Esc>"},
  });
  EXPECT_EQ(Le("SELECT COUNT(*) FROM AJUSTE_ITENS WHERE IDPRODUTO = 201 AND ESTOQUEAJUSTE = 5"), "1");
}

// "Apagar [F7]" on the listed product: the question first ("Não" keeps it), a grade parent refused
// with its reason, a plain product deleted and gone from the list searched again.
TEST_F(ProdutosRegistro, F7DeletesTheListedProductButNotAGradeParent)
{
  EscreveIni("[TELA]\nORDEMPRODUTO=CODIGO\n");
  Run("INSERT INTO PRODUTO_GRADE (ID, IDGRADE, IDPRODUTO, DESCRICAO) VALUES (1, 7, 6, 'CAMISA AZUL')");
  TfrmProdutos form(nullptr, Tela(), "P");
  // The details of the last message that had them (the refusal's reason).
  quelvar::testing::TWalkProbes sondas = Sondas(form);
  std::string detalhes;
  sondas.Messages = [this, &detalhes, mensagens = sondas.Messages] {
    for (const auto& m : m_msg.Shown)
      if (!m.Detalhes.empty()) detalhes = m.Detalhes;
    return mensagens();
  };
  TKeyboardWalk walk(form, sondas, "registers/Produtos/apagar");
  const std::string pergunta = "CONF_OTHER Deseja realmente excluir o cadastro?";
  walk.Run({
      {.Do = "camisa<Enter><Down>", .Focus = "dbgConsulta", .Row = "6,7"},
      {.Do = "<F7>", .Answer = "Sim", .Focus = "dbgConsulta",
       .Message = pergunta + " | ERR_OTHER Não foi possível enviar a solicitação!", .Row = "6,7", .Png = "01-grade-pai.png"},
  });
  EXPECT_EQ(detalhes, "Este produto é grade pai, você precisa remover os filhos para excluir");
  walk.Run({
      {.Do = "<F2><Ctrl+A>porca<Enter>", .Focus = "dbgConsulta", .Row = "124"},
      {.Do = "<F7>", .Answer = "Não", .Message = pergunta, .Row = "124"},
      {.Do = "<F7>", .Answer = "Sim", .Message = pergunta + " | INF_OTHER Registro excluído com sucesso!", .Row = "",
       .Png = "02-apagado.png"},
      {.Do = "<Esc>"},
  });
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO IN (7, 124)"), "1");
}

TEST_F(ProdutosRegistro, TheRecordFitsTheSmallestScreen)
{
  TfrmProdutos form(nullptr, Tela(), "P");
  const QSize cabe = form.minimumSizeHint();
  EXPECT_LE(cabe.width(), 1024);
  EXPECT_LE(cabe.height(), 768 - 40);  // less the title bar and the task bar
}

// The sales counter as the picker sees it.
class TPDVFalso : public IRecebeProduto {
public:
  Variant Le(std::string_view nome) const override { return nome == "edCodProduto" ? Variant("3*") : Variant(); }
  void Escreve(std::string_view nome, const Variant& v) override
  {
    if (nome == "edCodProduto") Codigo = v.AsString();
  }
  bool Visivel(std::string_view) const override { return true; }
  void Foca(std::string_view) override {}
  Variant Chama(std::string_view nome, const std::vector<Variant>&) override
  {
    Chamadas += std::string(nome) + ";";
    return Variant();
  }
  std::string Codigo, Chamadas;
};

// Picks `acao` from the list's menu as a person does, by a right click on the list (below its rows)
// and the item chosen in the menu it opens.
void EscolheNoMenuDaLista(QWidget& form, const char* acao)
{
  auto* lista = form.findChild<QAbstractItemView*>("dbgConsulta");
  auto* item = form.findChild<QAction*>(acao);
  ASSERT_TRUE(lista && item) << acao;
  QWidget* area = lista->viewport();
  QTest::mouseClick(area, Qt::RightButton, {}, QPoint(area->width() - 4, area->height() - 4));
  item->trigger();
}

TEST_F(ProdutosRegistro, ThePickerRefusesAnInactiveProductAndHandsAnActiveOneToTheCounter)
{
  TPDVFalso pdv;
  TfrmProdutos form(nullptr, Tela(), "P", TTipoRetorno::trpPDV, produtos::TTipoBusca::tbproNenhum, &pdv);
  TKeyboardWalk walk(form, Sondas(form), "registers/Produtos/seletor");
  walk.Run({
      {.Do = "arroz", .Focus = "edPesquisa", .Page = "gbSeleciona", .Row = "1,2", .Png = "01-seletor.png"},
      {.Do = "<F4><F5>", .Focus = "edPesquisa", .Page = "pnConsulta"},
  });
  EscolheNoMenuDaLista(form, "ExibirDesativados1");
  walk.Run({
      {.Do = "<Enter><Enter>", .Focus = "dbgConsulta", .Message = "ERR_OTHER Produto inativo, não pode ser selecionado!",
       .Row = "8"},
  });
  EXPECT_TRUE(form.isVisible());
  EscolheNoMenuDaLista(form, "ExibirAtivos1");
  walk.Run({{.Do = "<Ctrl+A>arroz int<Enter><Enter>"}});
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(pdv.Codigo, "3*2");
  EXPECT_EQ(pdv.Chamadas, "PesquisaProduto;LancaPacote;SelecionaProduto;");
}

} // namespace
