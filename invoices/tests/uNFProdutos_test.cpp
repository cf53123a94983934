// The invoice's products line without a screen: a typed code found by internal code, barcode or
// management code and extra code (fixed assets only under their CFOPs, inactive never), the price
// for the kind of document and the party, the locks of the price edits with right 85, grid parents
// and the area calculator, the debounce of the code edit and the reset of the line.

#include "invoices/uNFLogic.h"

#include "invoices/tests/uNFTestSupport.h"

#include "core/persistence/uDataSets.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace nf_test;

namespace {

class NFProdutos : public TNFBase {
protected:
  NFProdutos()
  {
    const std::string curitiba = "(SELECT MIN(CODIGO) FROM CIDADE WHERE CIDADE = 'CURITIBA')";
    Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, FORNECEDOR, CIDADE, ATACADO) VALUES (0, 'CLIENTE DIVERSOS', 1, "
        "1, 1, " + curitiba + ", 0)");
    Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, CIDADE, ATACADO) VALUES (40, 'ATACADISTA', 1, 1, " +
        curitiba + ", 1)");
    Run("INSERT INTO UNIDADES (CODIGO, DESCRICAO, PERMITECALCULOM2, PERMITECALCULOM3, ATIVO) VALUES ('M2X', 'METRO Q', "
        "1, 0, 1)");
    // CODIGO, DESCRICAO, CODIGOBARRAS, CODIGOGERENCIAL, TIPOPRODUTO, ATIVO, PRECO, PRECOPRAZO, PRECOATACADO,
    // CUSTOREPOSICAO, UNSAIDA, PERMITEMUDARVALOR, GRADE_PAI.
    for (const char* p : {"100, 'PARAFUSO', NULL, NULL, '00', 1, 50, 0, 40, 30, 'UN', 0, 0",
                          "101, 'ARRUELA', '7891234567895', NULL, '00', 1, 2.5, 0, 0, 0, 'UN', 0, 0",
                          "102, 'PORCA', NULL, 'ABC-1', '00', 1, 3, 0, 0, 0, 'UN', 0, 0",
                          "103, 'BUCHA', NULL, NULL, '00', 1, 4, 0, 0, 0, 'UN', 0, 0",
                          "104, 'FORA DE LINHA', '7890000000001', NULL, '00', 0, 9, 0, 0, 0, 'UN', 1, 0",
                          "105, 'EMPILHADEIRA', NULL, NULL, '08', 1, 1000, 0, 0, 0, 'UN', 0, 0",
                          "106, 'TINTA', NULL, NULL, '00', 1, 50, 60, 0, 0, 'UN', 0, 0",
                          "107, 'VERNIZ', NULL, NULL, '00', 1, 20, 25, 0, 0, 'UN', 1, 0",
                          "108, 'CAMISETA', NULL, NULL, '00', 1, 30, 0, 0, 0, 'UN', 0, 1",
                          "109, 'CAMISETA P', NULL, NULL, '00', 1, 31, 0, 0, 0, 'UN', 0, 0",
                          "110, 'PISO', NULL, NULL, '00', 1, 12, 0, 0, 0, 'M2X', 0, 0",
                          "111, 'SEM TIPO', NULL, NULL, NULL, 1, 1, 0, 0, 0, 'UN', 0, 0"})
      Run(std::string("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CODIGOBARRAS, CODIGOGERENCIAL, TIPOPRODUTO, ATIVO, PRECO, "
                      "PRECOPRAZO, PRECOATACADO, CUSTOREPOSICAO, UNSAIDA, PERMITEMUDARVALOR, GRADE_PAI) VALUES (") +
          p + ")");
    Run("INSERT INTO PRODUTO_CODIGOS (ID, IDPRODUTO, TEXTOCODIGO) VALUES (1, 103, 'EXTRA9')");
    Run("INSERT INTO PRODUTO_CODIGOS (ID, IDPRODUTO, TEXTOCODIGO) VALUES (2, 105, 'IMOBX')");
    Run("INSERT INTO CFOP (CODIGO, CFOP, DESCRICAO, TIPOMOVI, NFBASEADA, ATIVO, IDEMPRESA) VALUES (20, '5551', "
        "'VENDA DE ATIVO', 'S', 0, 1, 1)");
    Run("INSERT INTO CFOP (CODIGO, CFOP, DESCRICAO, TIPOMOVI, NFBASEADA, ATIVO, IDEMPRESA) VALUES (21, '1551', "
        "'COMPRA DE ATIVO', 'E', 0, 1, 1)");
  }

  std::unique_ptr<TfrmNFLogic> Linha(TTipoDocumento tipo, const char* cfop = "", TNFContexto ctx = {})
  {
    auto l = std::make_unique<TfrmNFLogic>(ctx.dm ? std::move(ctx) : Contexto());
    l->TipoDocumento = tipo;
    l->FormShow();
    if (*cfop) {
      EXPECT_TRUE(DS().fdqCFOP.Locate("CFOP", {Variant(std::string(cfop))})) << cfop;
    }
    return l;
  }
  static std::string Mostra(TfrmNFLogic& l)
  {
    return l.Tela.CodigoProduto + " " + l.Tela.DescricaoProduto + " " + l.Tela.QntProduto + " x " + l.Tela.UndProduto +
           " = " + l.Tela.ValorTotalProduto;
  }
};

TEST_F(NFProdutos, ATypedCodeIsFoundByEachQueryAndFixedAssetsOnlyUnderTheirCFOPs)
{
  struct TCaso {
    TTipoDocumento Tipo;
    const char* CFOP;
    const char* Digitado;
    const char* Achado;  // the internal code, "" for none
  };
  const TCaso casos[] = {
      {TTipoDocumento::tdSaida, "5102", "100", "100"},
      {TTipoDocumento::tdSaida, "5102", "7891234567895", "101"},  // numeric barcode: second query
      {TTipoDocumento::tdSaida, "5102", "ABC-1", "102"},          // management code
      {TTipoDocumento::tdSaida, "5102", "EXTRA9", "103"},         // extra code: third query
      {TTipoDocumento::tdSaida, "5102", "111", "111"},            // no type is no fixed asset
      {TTipoDocumento::tdSaida, "5102", "104", ""},               // inactive
      {TTipoDocumento::tdSaida, "5102", "7890000000001", ""},
      {TTipoDocumento::tdSaida, "5102", "999", ""},
      {TTipoDocumento::tdSaida, "5102", "105", ""},
      {TTipoDocumento::tdSaida, "5102", "IMOBX", ""},
      {TTipoDocumento::tdSaida, "5551", "105", "105"},
      {TTipoDocumento::tdSaida, "5551", "IMOBX", "105"},
      {TTipoDocumento::tdEntradaPropria, "1551", "105", "105"},
      {TTipoDocumento::tdEntradaPropria, "1551", "IMOBX", ""},
      {TTipoDocumento::tdEntradaPropria, "1102", "105", ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.CFOP) + " " + c.Digitado);
    auto l = Linha(c.Tipo, c.CFOP);
    m_msg.Shown.clear();
    l->Tela.DescontoProduto = "5,00";
    l->Tela.CodigoProduto = c.Digitado;
    l->PesquisaProdutos();
    EXPECT_EQ(l->ProdutoDigitado, c.Achado);
    if (*c.Achado) {
      EXPECT_EQ(l->Tela.CodigoProduto, c.Achado) << "the typed code is replaced by the internal one";
    } else {
      EXPECT_EQ(l->Tela.DescricaoProduto + "|" + l->Tela.QntProduto + "|" + l->Tela.UndProduto + "|" +
                    l->Tela.ValorTotalProduto + "|" + l->Tela.DescontoProduto,
                "|1,00|0,00|0,00|0,00");
      EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
    }
  }
}

TEST_F(NFProdutos, ThePriceFollowsTheKindTheCustomerAndHisList)
{
  struct TCaso {
    const char* Nome;
    TTipoDocumento Tipo;
    const char* Pessoa;
    const char* Produto;
    TPrecoLista Lista;
    const char* Esperado;
  };
  const TCaso casos[] = {
      {"Varejo", TTipoDocumento::tdSaida, "0", "100", {}, "100 PARAFUSO 1,00 x 50,000 = 50,00"},
      {"Atacado", TTipoDocumento::tdSaida, "40", "100", {}, "100 PARAFUSO 1,00 x 40,000 = 40,00"},
      {"Atacado sem preco de atacado", TTipoDocumento::tdSaida, "40", "101", {}, "101 ARRUELA 1,00 x 2,500 = 2,50"},
      {"Lista de 10%", TTipoDocumento::tdSaida, "0", "100", {7, Currency(), Currency(10)},
       "100 PARAFUSO 1,00 x 45,000 = 45,00"},
      {"Lista de valor", TTipoDocumento::tdSaida, "0", "100", {7, Currency(44), Currency()},
       "100 PARAFUSO 1,00 x 44,000 = 44,00"},
      {"Atacadista ignora a lista", TTipoDocumento::tdSaida, "40", "100", {7, Currency(), Currency(10)},
       "100 PARAFUSO 1,00 x 40,000 = 40,00"},
      {"Entrada pelo custo", TTipoDocumento::tdEntradaPropria, "0", "100", {}, "100 PARAFUSO 1,00 x 30,000 = 30,00"},
      {"Entrada sem custo", TTipoDocumento::tdEntradaTerceiros, "0", "101", {}, "101 ARRUELA 1,00 x 2,500 = 2,50"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    TNFContexto ctx = Contexto();
    ctx.Telas.PrecoLista = [&c](int, int) { return c.Lista; };
    auto l = Linha(c.Tipo, "", std::move(ctx));
    l->Tela.PessoaCodigo = c.Pessoa;
    l->Tela.CodigoProduto = c.Produto;
    l->PesquisaProdutos();
    EXPECT_EQ(Mostra(*l), c.Esperado) << m_msg.Describe();
  }
}

TEST_F(NFProdutos, TheTermPriceIsAskedOnceAndYesTakesTermPricesAfterwards)
{
  auto l = Linha(TTipoDocumento::tdSaida);
  l->Tela.PessoaCodigo = "0";
  m_msg.Shown.clear();
  m_msg.Respostas = {MsgSim};
  l->Tela.CodigoProduto = "106";
  l->PesquisaProdutos();
  EXPECT_EQ(Mostra(*l), "106 TINTA 1,00 x 60,000 = 60,00");
  l->Tela.CodigoProduto = "107";
  l->PesquisaProdutos();
  EXPECT_EQ(Mostra(*l), "107 VERNIZ 1,00 x 25,000 = 25,00");
  l->Tela.CodigoProduto = "100";
  l->PesquisaProdutos();
  EXPECT_EQ(Mostra(*l), "100 PARAFUSO 1,00 x 50,000 = 50,00") << "no term price: the cash price";
  ASSERT_EQ(m_msg.Shown.size(), 1u) << m_msg.Describe();
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Existe preço a prazo, deseja utilizar a prazo para todas as vendas");

  auto outra = Linha(TTipoDocumento::tdSaida);
  outra->Tela.PessoaCodigo = "0";
  m_msg.Respostas = {MsgNao};
  outra->Tela.CodigoProduto = "106";
  outra->PesquisaProdutos();
  outra->Tela.CodigoProduto = "107";
  outra->PesquisaProdutos();
  EXPECT_EQ(Mostra(*outra), "107 VERNIZ 1,00 x 20,000 = 20,00");
}

TEST_F(NFProdutos, APartyNotFoundGivesNoPrice)
{
  auto l = Linha(TTipoDocumento::tdSaida);
  l->Tela.PessoaCodigo = "999";
  l->Tela.CodigoProduto = "100";
  m_msg.Shown.clear();
  l->PesquisaProdutos();
  EXPECT_EQ(Mostra(*l), "100 PARAFUSO 1,00 x 0,000 = 0,00");
  ASSERT_EQ(m_msg.Shown.size(), 1u);
  EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::ERR_OTHER);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Não foi encontrado preço para esse produto!");
  EXPECT_EQ(l->Tela.Foco, "dbedPessoa");
}

TEST_F(NFProdutos, ThePriceEditsLockOnExitsAndRight85UnlocksThem)
{
  struct TCaso {
    const char* Config;
    TTipoDocumento Tipo;
    const char* Produto;
    bool Direito85;
    const char* Esperado;  // after the lookup, after a double click on the unit price, on the total
  };
  const TCaso casos[] = {
      {"G_PERMITEMUDARVALOR = 1, NF_MUDAVALORACIMA = 0", TTipoDocumento::tdSaida, "100", true, "EE EE EE"},
      {"G_PERMITEMUDARVALOR = 0, NF_MUDAVALORACIMA = 0", TTipoDocumento::tdSaida, "100", true, "LL LL EE"},
      {"G_PERMITEMUDARVALOR = 0, NF_MUDAVALORACIMA = 0", TTipoDocumento::tdSaida, "100", false, "LL LL LL"},
      {"G_PERMITEMUDARVALOR = 0, NF_MUDAVALORACIMA = 0", TTipoDocumento::tdSaida, "107", true, "EE EE EE"},
      {"G_PERMITEMUDARVALOR = 0, NF_MUDAVALORACIMA = 1", TTipoDocumento::tdSaida, "100", true, "EE EE EE"},
      {"G_PERMITEMUDARVALOR = 0, NF_MUDAVALORACIMA = 0", TTipoDocumento::tdDevolucaoSaida, "100", true, "LL LL EE"},
      {"G_PERMITEMUDARVALOR = 0, NF_MUDAVALORACIMA = 0", TTipoDocumento::tdEntradaPropria, "100", true, "EE EE EE"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.Config) + " " + c.Produto);
    Config(c.Config);
    int pedidos = 0;
    TNFContexto ctx = Contexto();
    ctx.Telas.PermissaoEspecial = [&](int codigo) {
      EXPECT_EQ(codigo, 85);
      ++pedidos;
      return c.Direito85;
    };
    auto l = Linha(c.Tipo, "", std::move(ctx));
    l->Tela.PessoaCodigo = "0";
    l->Tela.CodigoProduto = c.Produto;
    l->PesquisaProdutos();
    auto travas = [&] { return std::string(l->Tela.UnitarioEditavel ? "E" : "L") + (l->Tela.TotalEditavel ? "E" : "L"); };
    std::string visto = travas();
    l->dbedUndProdutoDblClick();
    visto += " " + travas();
    l->dbedValorTotalProdutoDblClick();
    visto += " " + travas();
    EXPECT_EQ(visto, c.Esperado);
  }
}

TEST_F(NFProdutos, LeavingTheCodeOpensTheGridOfAParentAndTheCalculatorOfAnAreaUnit)
{
  struct TCaso {
    const char* Codigo;
    bool GradePronta;
    const char* Esperado;
    const char* Mensagem;
  };
  const TCaso casos[] = {
      {"108", true, "109 CAMISETA P 1,00 x 31,000 = 31,00", ""},
      {"108", false, "108 CAMISETA 1,00 x 30,000 = 30,00", "Erro ao buscar GRADE"},
      {"110", true, "110 PISO 2,5 x 12,000 = 12,00", ""},
      {"100", true, "100 PARAFUSO 1,00 x 50,000 = 50,00", ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Codigo);
    TNFContexto ctx = Contexto();
    std::string pedida;
    ctx.Telas.Grade = [&](int pai, const std::string& nome, std::string& codigo) {
      pedida = std::to_string(pai) + " " + nome;
      if (c.GradePronta)
        codigo = "109";
      return c.GradePronta;
    };
    ctx.Telas.CalculoM2 = [] { return std::optional<TMedidasCalculo>(TMedidasCalculo{Currency(250), Currency(100), {},
                                                                                      Currency::Parse("2,5")}); };
    auto l = Linha(TTipoDocumento::tdSaida, "", std::move(ctx));
    l->Tela.PessoaCodigo = "0";
    l->Tela.CodigoProduto = c.Codigo;
    m_msg.Shown.clear();
    l->dbedCodigoProdutoExit();
    EXPECT_EQ(Mostra(*l), c.Esperado);
    EXPECT_EQ(m_msg.Shown.empty() ? "" : m_msg.Shown[0].Mensagem, c.Mensagem);
    if (std::string(c.Codigo) == "108") {
      EXPECT_EQ(pedida, "108 CAMISETA");
    }
    if (std::string(c.Codigo) == "110") {
      EXPECT_TRUE(l->PermiteCalculoM2);
      EXPECT_EQ(l->varM2.Medida1, Currency(250)) << "the measures go with the next item";
    }
  }
}

TEST_F(NFProdutos, TheTimerLooksUpWhileTheHeaderIsEditedAndAnEmptyCodeResetsTheLine)
{
  Config("TIMER_NF = 350");
  auto l = Linha(TTipoDocumento::tdSaida);
  l->Tela.PessoaCodigo = "0";
  l->Tela.CodigoProduto = "100";
  l->dbedCodigoProdutoChange();
  EXPECT_TRUE(l->Tela.TimerProduto);
  EXPECT_EQ(l->Tela.IntervaloTimer, 350);
  l->Produtos();
  EXPECT_FALSE(l->Tela.TimerProduto);
  EXPECT_EQ(Mostra(*l), "100 PARAFUSO 1,00 x 50,000 = 50,00");
  l->Tela.CodigoProduto.clear();
  l->Produtos();
  EXPECT_EQ(Mostra(*l), "  1,00 x 0,00 = 0,00");
  EXPECT_EQ(l->Tela.LegendaProdutos, "SELECIONE UM PRODUTO");
  EXPECT_EQ(l->Tela.Foco, "dbedCodigoProduto");
}

// Enter and F3 in the code edit: Enter looks the code up and goes on to the quantity of the product
// it names; on an empty or unknown code, while items are not launched from the code edit
// (DAV_LANCAITEMDIRETO 0), the product register follows; F3 always opens it.
TEST_F(NFProdutos, EnterAndF3InTheCodeOpenTheProductRegisterAsTheCompanySays)
{
  struct TCaso {
    const char* Nome;
    TTipoDocumento Tipo;
    int LancaDireto;
    bool F3;
    const char* Digitado;
    const char* Escolhido;  // what the register picks ("" none, "!" fails)
    const char* Pedidos;    // the register's openings: "saida"/"entrada" each
    const char* Linha;
    const char* Foco;
    const char* Mensagem;
  };
  const TCaso casos[] = {
      {"enter on a product's code goes on to its quantity", TTipoDocumento::tdSaida, 0, false, "100", "", "",
       "100 PARAFUSO 1,00 x 50,000 = 50,00", "dbedQntProduto", ""},
      {"enter on an unknown code opens the register", TTipoDocumento::tdSaida, 0, false, "999", "102", "saida",
       "102 PORCA 1,00 x 3,000 = 3,00", "dbedQntProduto", ""},
      {"an unknown code with items launched from the code", TTipoDocumento::tdSaida, 1, false, "999", "102", "",
       "999  1,00 x 0,00 = 0,00", "dbedCodigoProduto", ""},
      {"enter with items launched from the code", TTipoDocumento::tdSaida, 1, false, "7891234567895", "", "",
       "101 ARRUELA 1,00 x 2,500 = 2,50", "dbedQntProduto", ""},
      {"F3 picks whatever the setting", TTipoDocumento::tdSaida, 1, true, "", "102", "saida",
       "102 PORCA 1,00 x 3,000 = 3,00", "dbedQntProduto", ""},
      {"an entry opens it for entries", TTipoDocumento::tdEntradaPropria, 0, true, "", "100", "entrada",
       "100 PARAFUSO 1,00 x 30,000 = 30,00", "dbedQntProduto", ""},
      {"nothing typed nor picked stays on the code", TTipoDocumento::tdSaida, 0, false, "", "", "saida",
       "  1,00 x 0,00 = 0,00", "dbedCodigoProduto", ""},
      {"a failing register", TTipoDocumento::tdSaida, 0, true, "", "!", "saida", "  1,00 x 0,00 = 0,00", "",
       "Ocorreu um erro!"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Config("DAV_LANCAITEMDIRETO = " + std::to_string(c.LancaDireto));
    TNFContexto ctx = Contexto();
    std::string pedidos;
    ctx.Telas.PesquisaProduto = [&](bool saida, std::string& codigo) {
      pedidos += saida ? "saida" : "entrada";
      if (std::string(c.Escolhido) == "!")
        throw Exception("sem conexão");
      if (*c.Escolhido)
        codigo = c.Escolhido;
      return 1;
    };
    auto l = Linha(c.Tipo, "", std::move(ctx));
    l->Tela.PessoaCodigo = "0";
    l->Tela.CodigoProduto = c.Digitado;
    l->Tela.Foco.clear();
    m_msg.Shown.clear();
    l->dbedCodigoProdutoKeyDown(c.F3);
    EXPECT_EQ(pedidos, c.Pedidos);
    EXPECT_EQ(Mostra(*l), c.Linha);
    EXPECT_EQ(l->Tela.Foco, c.Foco);
    EXPECT_EQ(m_msg.Shown.empty() ? "" : m_msg.Shown[0].Mensagem, c.Mensagem);
  }
}

// Records which arithmetic of the value edits a change ran.
class TContaCalculos : public TfrmNFLogic {
public:
  using TfrmNFLogic::TfrmNFLogic;
  void CalculaValoresItens() override { Calculos += "direto "; }
  void CalculaValoresItensReverso() override { Calculos += "reverso "; }
  std::string Calculos;
};

// The value edits of the line: a click empties the quantity, the discount and an unlocked price;
// Enter in the quantity goes to the price or, locked, to the discount; keys are digits, the comma
// and Backspace, and none is kept before a code is typed; the total decides the add button.
TEST_F(NFProdutos, TheValueEditsClickEnterKeysAndTheAddButton)
{
  auto l = Linha(TTipoDocumento::tdSaida);
  l->Tela.CodigoProduto = "100";
  l->Tela.QntProduto = "3,00";
  l->Tela.UndProduto = l->Tela.DescontoProduto = "5,00";
  l->Tela.UnitarioEditavel = false;
  l->dbedQntProdutoClick();
  l->dbedUndProdutoClick();
  l->dbedDescontoProdutoClick();
  EXPECT_EQ(l->Tela.QntProduto + "|" + l->Tela.UndProduto + "|" + l->Tela.DescontoProduto, "|5,00|");
  l->dbedQntProdutoEnter();
  EXPECT_EQ(l->Tela.Foco, "dbedDescontoProduto");
  l->Tela.UnitarioEditavel = true;
  l->dbedUndProdutoClick();
  l->dbedQntProdutoEnter();
  EXPECT_EQ(l->Tela.UndProduto + " " + l->Tela.Foco, " dbedUndProduto");

  struct TTecla {
    const char* Codigo;
    char Tecla;
    bool Valor;
    bool Aceita;
    const char* Foco;
  };
  const TTecla teclas[] = {
      {"100", '7', true, true, ""},  {"100", ',', true, true, ""},   {"100", '\b', true, true, ""},
      {"100", 'a', true, false, ""}, {"100", '.', true, false, ""},  {"100", 'a', false, true, ""},
      {"", '7', true, false, "dbedCodigoProduto"}, {" ", 'a', false, false, "dbedCodigoProduto"},
  };
  for (const TTecla& t : teclas) {
    SCOPED_TRACE(std::string("'") + t.Codigo + "' " + t.Tecla);
    l->Tela.CodigoProduto = t.Codigo;
    l->Tela.Foco.clear();
    EXPECT_EQ(l->TeclaValorProduto(t.Tecla, t.Valor), t.Aceita);
    EXPECT_EQ(l->Tela.Foco, t.Foco);
  }

  struct TTotal {
    TTipoDocumento Tipo;
    int Zerado;  // NF_DOCUMENTOZERADO
    const char* Total;
    bool Habilitado;
  };
  const TTotal totais[] = {
      {TTipoDocumento::tdSaida, 0, "12,50", true},          {TTipoDocumento::tdSaida, 0, "1.250,00", true},
      {TTipoDocumento::tdSaida, 0, "0,00", false},          {TTipoDocumento::tdSaida, 1, "0,00", true},
      {TTipoDocumento::tdEntradaPropria, 1, "0,00", false}, {TTipoDocumento::tdSaida, 0, "", false},
  };
  for (const TTotal& t : totais) {
    SCOPED_TRACE(std::string(NomeTipoDocumento(t.Tipo)) + " " + t.Total);
    Config("NF_DOCUMENTOZERADO = " + std::to_string(t.Zerado));
    auto c = std::make_unique<TContaCalculos>(Contexto());
    c->TipoDocumento = t.Tipo;
    c->FormShow();
    c->Tela.ValorTotalProduto = t.Total;
    c->dbedValorTotalProdutoChange();
    EXPECT_EQ(c->Tela.AddProdutoHabilitado, t.Habilitado);
    EXPECT_EQ(c->Calculos, "direto ");
  }
  auto c = std::make_unique<TContaCalculos>(Contexto());
  c->CalculaQuantidade = true;
  c->dbedQntProdutoChange();
  c->dbedUndProdutoChange();
  EXPECT_EQ(c->Calculos, "reverso reverso ") << "a product whose quantity follows from the total";
}

} // namespace
