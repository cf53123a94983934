// The search form on screen, tried as a new user would from a screen that asks for a customer:
// typing part of a name fills the list after the company's delay, Enter or Down and Enter hand the
// row to the screen that asked, Esc and an empty list hand nothing, F5 identifies a customer; quotes
// and percent signs are searched as typed; a PIX key is picked for a charge, or the search is left
// with the charge untouched. PNGs are kept in the test output.

#include "registers/search/uBuscas.h"

#include "registers/search/tests/uBuscasTestSupport.h"

#include "registers/search/uBuscasAcoes.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/ui/DBGrid.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace buscas_test;
using quelvar::testing::EnsureApplication;
using quelvar::testing::TKeyboardWalk;
using quelvar::testing::TWalkStep;

namespace {

class Buscas : public TBuscasBase {
protected:
  Buscas()
  {
    EnsureApplication();
    Configura("G_DELAYBUSCAS", kAtraso);
  }

  static constexpr int kAtraso = 150;

  // The form of the people search for a screen that asks for a customer (trCliForn).
  std::unique_ptr<TfrmBuscas> Form(TTipoBusca busca = TTipoBusca::tPessoas, TTipoRetorno retorno = TTipoRetorno::trCliForn)
  {
    TBuscasTela t;
    t.dm = m_dm.get();
    t.Mensagem = &m_msg;
    t.Config = &Config;
    t.Contexto.User = 1;
    t.Contexto.Empresa = 1;
    t.Contexto.RazaoSocial = "MATRIZ LTDA";
    t.IDFuncionario = 3;
    t.LocalEstoque = 1;
    t.AbreCadastro = [this](const std::string& comando) { Comandos.push_back(comando); };
    t.IdentificaConsumidor = [this](TIDENTIFICAPESSOA& r) {
      r.IDPESSOA = Identificado;
      r.CPFCNPJ = "44444444444";
    };
    auto f = std::make_unique<TfrmBuscas>(nullptr, t);
    f->Logic().TipoBusca = busca;
    f->Logic().TipoRetorno = retorno;
    f->Logic().OnSeleciona = [this](const TSelecaoBusca& s) { Recebidos.push_back(s); };
    return f;
  }

  // What the walk checks after each step: the codes listed, what the asking screen received, and
  // whether the form is still open.
  quelvar::testing::TWalkProbes Sondas(TfrmBuscas& form)
  {
    auto p = TCadastroBase::Sondas({});
    p.Row = [this, &form] {
      std::string recebido;
      for (const TSelecaoBusca& s : Recebidos)
        recebido += "CODIGO=" + s.Linha.at("CODIGO").AsString() + " NOME=" + s.Linha.at("NOME").AsString();
      return "lista=" + Lista(form.Logic(), "CODIGO") + " | recebido=" + recebido + (form.isVisible() ? "" : " | fechada");
    };
    return p;
  }

  // Lets the search timer fire.
  // Waits past the typing delay until every open search has run (a loaded machine fires late).
  static void Espera()
  {
    QTest::qWait(kAtraso * 3);
    EXPECT_TRUE(QTest::qWaitFor([] {
      for (QWidget* w : QApplication::topLevelWidgets())
        for (QTimer* t : w->findChildren<QTimer*>("tmPesquisa"))
          if (t->isActive()) return false;
      return true;
    }, 10000)) << "a search still waiting after 10 s";
  }

  std::vector<std::string> Comandos;
  int Identificado = 0;
};

TEST_F(Buscas, ACustomerIsFoundByPartOfTheNameAfterTheDelayAndEnterHandsItOver)
{
  auto form = Form();
  TKeyboardWalk walk(*form, Sondas(*form), "registers/Buscas/escolhe");
  EXPECT_EQ(form->Caption(), "Consulta de Pessoas");
  EXPECT_TRUE(form->Find<QWidget>("btnInfCliente")->isVisible());
  EXPECT_FALSE(form->Find<QWidget>("dtDataI")->isVisible());
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Row = "lista=1,7,8,10 | recebido=", .Png = "aberta.png"},
      // Typed: nothing is searched before the delay, however fast the keys come.
      {.Do = "bru", .Focus = "edPesquisa", .Row = "lista=1,7,8,10 | recebido="},
  });
  Espera();
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Row = "lista=10 | recebido=", .Png = "digitado.png"},
      {.Do = "<Enter>", .Row = "lista=10 | recebido=CODIGO=10 NOME=BRUNO CLIENTE | fechada"},
  });
  EXPECT_EQ(Recebidos.at(0).Retorno, TTipoRetorno::trCliForn);
  EXPECT_EQ(form->Logic().edPesquisa, "BRU");
}

TEST_F(Buscas, QuotesAndPercentSignsAreSearchedAsTypedAndEscHandsNothing)
{
  auto form = Form();
  TKeyboardWalk walk(*form, Sondas(*form), "registers/Buscas/esc");
  walk.Run({{.Do = "d'arc", .Focus = "edPesquisa"}});
  Espera();
  walk.Run({
      {.Do = "", .Row = "lista=7 | recebido="},
      {.Do = "<Backspace><Backspace><Backspace><Backspace><Backspace>50%", .Focus = "edPesquisa"},
  });
  Espera();
  walk.Run({
      {.Do = "", .Row = "lista=8 | recebido=", .Png = "porcento.png"},
      // Down moves into the list; Esc closes without handing anything.
      {.Do = "<Down>", .Focus = "dbgConsulta"},
      {.Do = "<Esc>", .Row = "lista=8 | recebido= | fechada"},
  });
}

TEST_F(Buscas, AnEmptyListHandsNothingAndF5ChoosesTheIdentifiedCustomer)
{
  auto vazia = Form();
  {
    TKeyboardWalk walk(*vazia, Sondas(*vazia), "registers/Buscas/vazia");
    walk.Run({{.Do = "'; DELETE FROM PESSOAS; --", .Focus = "edPesquisa"}});
    Espera();
    walk.Run({
        {.Do = "", .Row = "lista= | recebido=", .Png = "vazia.png"},
        {.Do = "<Enter>", .Row = "lista= | recebido= | fechada"},
    });
  }
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PESSOAS"), "11");

  Identificado = 8;
  auto form = Form();
  TKeyboardWalk walk(*form, Sondas(*form), "registers/Buscas/f5");
  walk.Run({{.Do = "<F5>", .Row = "lista=8 | recebido=CODIGO=8 NOME=ANA 50% OFF | fechada"}});
}

TEST_F(Buscas, TheProductSearchIgnoresF5AndTheRegistersMenuOpensTheKindsRegister)
{
  Run("INSERT INTO NCM (CODIGO, NCM, DESCRICAO) VALUES (41, '22021000', 'AGUAS')");
  Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO, NCM, ITEM, ATIVO) VALUES (1, 'AGUA MINERAL', 'UN', 2.5, 41, 'P', 1)");
  Run("INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, IDEMPRESA, ESTOQUE, VENDASSNF) VALUES (1, 1, 1, -3, 0)");
  auto form = Form(TTipoBusca::tProdutos, TTipoRetorno::trSimilar);
  TKeyboardWalk walk(*form, Sondas(*form), "registers/Buscas/produtos");
  EXPECT_FALSE(form->Find<QWidget>("btnInfCliente")->isVisible());
  EXPECT_FALSE(form->Find<QAction>("ABRIRCADASTROS1")->isVisible());
  walk.Run({
      {.Do = "<F5>", .Focus = "edPesquisa"},
      {.Do = "agua", .Focus = "edPesquisa"},
  });
  Espera();
  walk.Run({{.Do = "", .Focus = "edPesquisa", .Png = "produtos.png"}});
  EXPECT_EQ(Lista(form->Logic(), "DESCRICAO"), "AGUA MINERAL");
  EXPECT_TRUE(Recebidos.empty());

  auto unidades = Form(TTipoBusca::tUnidade, TTipoRetorno::trUnSaidaCad);
  TKeyboardWalk w2(*unidades, Sondas(*unidades), "registers/Buscas/unidades");
  QAction* menu = unidades->Find<QAction>("ABRIRCADASTROS1");
  ASSERT_TRUE(menu && menu->isVisible());
  menu->trigger();
  EXPECT_EQ(Comandos, std::vector<std::string>{"N5UnidadesdeMedida1"});
  w2.Run({{.Do = "<Enter>", .Png = "unidades.png"}});
  ASSERT_EQ(Recebidos.size(), 1u);
  EXPECT_EQ(Escritas(Recebidos[0]), "frmProdutos: edCadUNSaida=UN; edCadUNSaidaDescricao=UNIDADE; >edCadUNSaida");
}

TEST_F(Buscas, APixKeyIsPickedByItsBankWithTheKeyBankAndCompanyShownAndEscLeavesTheChargeAlone)
{
  ContasPix();
  auto form = Form(TTipoBusca::tbChavePix, TTipoRetorno::trPixNF);
  auto sondas = TCadastroBase::Sondas({});
  sondas.Row = [this, &form] {
    std::string recebido;
    for (const TSelecaoBusca& s : Recebidos) recebido += s.Linha.at("ID").AsString();
    return "chaves=" + Lista(form->Logic(), "ID") + " | recebido=" + recebido + (form->isVisible() ? "" : " | fechada");
  };
  TKeyboardWalk walk(*form, sondas, "registers/Buscas/chavepix");
  walk.Run({{.Do = "", .Focus = "edPesquisa", .Row = "chaves=10,11 | recebido=", .Png = "chaves.png"}});
  EXPECT_EQ(form->Caption(), "Selecione a Chave PIX");
  std::vector<std::string> vistas;
  for (const auto& c : form->Find<ui::TDBGrid>("dbgConsulta")->Model().Columns())
    if (c.Visible) vistas.push_back(c.Title);
  EXPECT_EQ(vistas, (std::vector<std::string>{"Chave PIX", "Banco", "PSP", "Tipo de Chave", "Razão Social", "CNPJ",
                                             "Cidade", "Ativo"}));
  walk.Run({{.Do = "sicredi", .Focus = "edPesquisa"}});
  Espera();
  walk.Run({
      {.Do = "", .Row = "chaves=11 | recebido=", .Png = "sicredi.png"},
      {.Do = "<Down><Enter>", .Row = "chaves=11 | recebido=11 | fechada"},
  });

  // Through the opening the sale screens use: Esc leaves the charge as it was, Down and Enter take
  // the second key.
  TBuscasTela tela;
  tela.dm = m_dm.get();
  tela.Mensagem = &m_msg;
  tela.Config = &Config;
  tela.Contexto.Empresa = 1;
  struct {
    const char* Nome;
    std::vector<Qt::Key> Teclas;
    bool Escolheu;
    int Conta;
    const char* Chave;
  } casos[] = {{"Esc", {Qt::Key_Escape}, false, -1, ""},
               {"Down Down Enter", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, true, 11, "11222333000181"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    TDadosPIX dados;
    dados.Clear();
    dados.VALOR = "10";
    QTimer::singleShot(100, [&] {
      QWidget* busca = QApplication::activeModalWidget();
      ASSERT_NE(busca, nullptr);
      ASSERT_EQ(busca->objectName(), "frmBuscas");
      busca->activateWindow();
      for (Qt::Key k : c.Teclas) QTest::keyClick(busca->focusWidget() ? busca->focusWidget() : busca, k);
    });
    EXPECT_EQ(EscolheChavePixBusca(nullptr, tela, TTipoRetorno::trPixNF, dados), c.Escolheu);
    EXPECT_EQ(dados.IDBANCO_PIX, c.Conta);
    EXPECT_EQ(dados.CHAVEPIX, c.Chave);
    EXPECT_EQ(dados.VALOR, "10");
  }
  EXPECT_EQ(frmBuscas, nullptr);
}

// The comanda query merges the comanda under its cursor into another found by its number: after the
// delay the typed number lists that comanda, Enter asks the right of a closed target and merges.
TEST_F(Buscas, AComandaIsFoundByItsNumberAndMergedWithEnter)
{
  Executa({
      "INSERT INTO COMANDAS (ID, CODIGO, NOMEPESSOA, IDPESSOA, TIPO, ABERTA, QNT_COUVERT, PAGATAXA, PAGACOUVER) "
      "VALUES (1, 10, 'MESA DEZ', 0, 'C', 1, 2, 1, 1)",
      "INSERT INTO COMANDAS (ID, CODIGO, NOMEPESSOA, IDPESSOA, TIPO, ABERTA, QNT_COUVERT, PAGATAXA, PAGACOUVER) "
      "VALUES (2, 20, 'DIVERSOS', 0, 'C', 0, 1, 1, 1)",
      "INSERT INTO COMANDAS (ID, CODIGO, NOMEPESSOA, IDPESSOA, TIPO, ABERTA, QNT_COUVERT, PAGATAXA, PAGACOUVER) "
      "VALUES (5, 50, 'ANA CLIENTE', 1, 'C', 1, 3, 0, 0)",
      "INSERT INTO COMANDASITENS (ID, IDCOMANDA, IDPRODUTO, DESCRICAO, QUANTIDADE) VALUES (1, 5, 11, 'ARROZ', 2)",
  });
  auto form = Form(TTipoBusca::tbComandas, TTipoRetorno::trConsultaComandas);
  form->Logic().Origem.ConsultaComandas = TOrigemBusca::TConsultaComandas::tConsultaComandas;
  form->Logic().Origem.ComandaOrigem = {5, 1, "ANA CLIENTE", 0, 0, 3};
  std::vector<int> direitos;
  form->Logic().VerificaPermissaoEspecial = [&](int codigo, const std::string&, const std::string&) {
    direitos.push_back(codigo);
    return true;
  };
  auto sondas = TCadastroBase::Sondas({});
  sondas.Row = [this, &form] {
    return "lista=" + Lista(form->Logic(), "CODIGO") + " | " +
           Le("SELECT ID || ':' || ABERTA || ':' || QNT_COUVERT || ':' || NOMEPESSOA FROM COMANDAS ORDER BY ID") + " | " +
           Le("SELECT IDCOMANDA FROM COMANDASITENS") + (form->isVisible() ? "" : " | fechada");
  };
  TKeyboardWalk walk(*form, sondas, "registers/Buscas/comandas");
  EXPECT_EQ(form->Caption(), "Consulta Comandas Vazias");
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Row = "lista=10,20,50 | 1:1:2:MESA DEZ,2:0:1:DIVERSOS,5:1:3:ANA CLIENTE | 5",
       .Png = "aberta.png"},
      {.Do = "20", .Focus = "edPesquisa"},
  });
  Espera();
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Row = "lista=20 | 1:1:2:MESA DEZ,2:0:1:DIVERSOS,5:1:3:ANA CLIENTE | 5",
       .Png = "digitado.png"},
      {.Do = "<Enter>", .Row = "lista=20 | 1:1:2:MESA DEZ,2:1:4:ANA CLIENTE,5:0:1:DIVERSOS | 2 | fechada"},
  });
  EXPECT_EQ(direitos, std::vector<int>{108});
}

// The return-items screen as the test caller sees it.
class TDevolucaoTeste : public IDevolucaoItens {
public:
  void AbreDevolucao(int IDNF, int documento, bool) override { Abertas += std::to_string(IDNF) + "/" + std::to_string(documento); }
  std::string Abertas;
};

// An exit document to return is found by its whole number; one paid with loyalty credit asks first,
// and the return-items screen opens for it once the user says yes.
TEST_F(Buscas, AnExitDocumentIsFoundByItsNumberAndReturnedAfterTheLoyaltyQuestion)
{
  Executa({
      "INSERT INTO NF (CODIGO, DOCUMENTO, DATAENTRADA, NOMEPESSOA, TIPO, CANCELADA, VALORPRODUTO, VALORTOTAL, CHAVENFE) "
      "VALUES (1, 101, CURRENT_DATE, 'ANA CLIENTE', 'SP', 0, 20, 20, '41260111222333000181650010000001011000001010')",
      "INSERT INTO NF (CODIGO, DOCUMENTO, DATAENTRADA, NOMEPESSOA, TIPO, CANCELADA, VALORPRODUTO, VALORTOTAL, CHAVENFE) "
      "VALUES (2, 1010, CURRENT_DATE, 'BRUNO CLIENTE', 'SP', 0, 35.5, 35.5, '41260111222333000181650010000010101000010100')",
      "INSERT INTO NF_OPERACOES (ID, IDNF, IDOPERACAO, TIPOOP) VALUES (1, 1, 1, 49)",
  });
  TDevolucaoTeste tela;
  auto form = Form(TTipoBusca::tDocumentos, TTipoRetorno::trDevSaida);
  form->Logic().Devolucao = &tela;
  form->Logic().VerificaPermissaoEspecial = [](int, const std::string&, const std::string&) { return true; };
  auto sondas = TCadastroBase::Sondas({});
  sondas.Row = [&tela, &form] {
    return "lista=" + Lista(form->Logic(), "CODIGO") + " | devolução=" + tela.Abertas + (form->isVisible() ? "" : " | fechada");
  };
  TKeyboardWalk walk(*form, sondas, "registers/Buscas/documentos");
  EXPECT_EQ(form->Caption(), "Busca Documentos");
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Row = "lista=2,1 | devolução=", .Png = "aberta.png"},
      {.Do = "101", .Focus = "edPesquisa"},
  });
  Espera();
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Row = "lista=1 | devolução=", .Png = "digitado.png"},
      {.Do = "<Enter>", .Answer = "Sim",
       .Message = "CONF_OTHER Neste documento foi utilizado crédito de fidelidade/cashback, deseja continuar?",
       .Row = "lista=1 | devolução=1/101 | fechada"},
  });
}

} // namespace
