#include "sales/counter/uPDVLogic.h"

#include "sales/counter/tests/uPDVTestSupport.h"

#include "core/startup/uConnection.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <string>
#include <vector>

using pdv_test::TPDVFixture;

namespace {

// A counter with a few products: 789 and 790 of soap (790's barcode is "789"), 791 with an apostrophe,
// 792 a product for own use (type 07), 793 sold only whole, 794 without price.
struct TBalcao {
  explicit TBalcao(const std::string& nome, const std::string& config = {}) : f(nome) {
    f.Produto(789, "SABAO EM BARRA", "2.50", "7890000000019", "PESO = 0.5, IDGRUPOIMPRESSAO = 4");
    f.Produto(790, "SABAO EM PO 1KG", "12.90", "789");
    f.Produto(791, "SABONETE D''AGUA", "3.10", "7890000000033");
    f.Produto(792, "SABAO LIQUIDO", "9.00", {}, "TIPOPRODUTO = '07'");
    f.Produto(793, "CAIXA DE OVOS", "15.00", {}, "UNIDADE = 'CX'");
    f.Produto(794, "BRINDE", "0");
    if (!config.empty()) f.Sql("UPDATE CONFIG SET " + config);
  }
  TfrmPDVLogic& Abre() {
    l = std::make_unique<TfrmPDVLogic>(f.Contexto());
    l->AbreTela();
    l->NovaVenda();
    return *l;
  }
  // Types `texto` into the code box and presses Enter.
  void Entra(const std::string& texto) {
    l->edCodProdutoChange(texto);
    l->EntraCodigo();
  }
  std::vector<int> Produtos() const {
    std::vector<int> r;
    for (int i = 1; l->fdqProdutos.Active() && i <= l->fdqProdutos.RecordCount(); ++i)
      r.push_back(l->fdqProdutos.ValueAt(i, "CODIGO").AsInteger());
    return r;
  }
  // Each item as "line:product:quantity:total".
  std::vector<std::string> Itens() const {
    std::vector<std::string> r;
    db::ClientDataSet& c = l->cdsProdutosNF;
    for (int i = 1; i <= c.RecordCount(); ++i)
      r.push_back(c.ValueAt(i, "IDORDEM").AsString() + ":" + c.ValueAt(i, "CODIGOPRODUTO").AsString() + ":" +
                  CurrToStr(c.ValueAt(i, "QUANTIDADE").AsCurrency()) + ":" +
                  CurrToStr(c.ValueAt(i, "VALORTOTAL").AsCurrency()));
    return r;
  }
  TPDVFixture f;
  std::unique_ptr<TfrmPDVLogic> l;
};

// The search steps: with PROD_ORDEM1 2 a barcode wins in step 1 and a code with no barcode is found
// in step 2; the list fetches one row when off and every row with PDV_QTDEITENS "0"; types not sold
// stay out unless the company sells them; an apostrophe is plain text.
TEST(PDVItens, TheSearchGivesTheRowsEachSettingAsksFor) {
  struct {
    const char* nome;
    std::string config;
    std::string texto;
    std::vector<int> produtos;
    std::string resumo;
  } const casos[] = {
      {"a code", "PROD_ORDEM1 = 0", "789", {789}, "SABAO EM BARRA"},
      {"a barcode in step 1", "PROD_ORDEM1 = 2", "789", {790}, "SABAO EM PO 1KG"},
      {"a code in step 2", "PROD_ORDEM1 = 2", "791", {791}, "SABONETE D'AGUA"},
      {"a scanned barcode", "PROD_ORDEM1 = 2", "7890000000019", {789}, "SABAO EM BARRA"},
      {"a barcode without PROD_ORDEM1", "PROD_ORDEM1 = 0", "7890000000033", {791}, "SABONETE D'AGUA"},
      {"one row with the list off", "PDV_MOSTRAITENSPDV = 0", "SABAO", {789}, "SABAO EM BARRA"},
      {"every row with PDV_QTDEITENS 0", "PDV_QTDEITENS = '0'", "SABAO", {789, 790}, "SABAO EM BARRA"},
      {"one row with PDV_QTDEITENS 1", "PDV_QTDEITENS = '1'", "SABAO", {789}, "SABAO EM BARRA"},
      {"own-use products when sold", "PDV_QTDEITENS = '0', PROD_USOCONSUMONAVENDA = 1", "SABAO", {789, 790, 792},
       "SABAO EM BARRA"},
      {"a part anywhere with the contains-search", "PDV_PESQUISALIKE = 1", "EM PO", {790}, "SABAO EM PO 1KG"},
      {"an apostrophe", "PROD_ORDEM1 = 0", "SABONETE D'AGUA", {791}, "SABONETE D'AGUA"},
      {"a quantity and a code", "PROD_ORDEM1 = 0", "2*789", {789}, "SABAO EM BARRA"},
      {"the exact search lists no description", "PDV_PESQUISAEXATA = 1", "SABAO", {}, "**** PRODUTO NÃO ENCONTRADO ****"},
      {"1000000000 before the star", "PROD_ORDEM1 = 0", "1000000000*789", {}, "PROBLEMA AO LER PRODUTO NA ETIQUETA"},
      {"a quantity waiting for its product", "PROD_ORDEM1 = 0", "5*", {}, "PASSE O PRODUTO"},
  };
  // One base; each case opens the counter again over its settings.
  TBalcao b("pdv_busca");
  for (const auto& c : casos) {
    b.f.Sql("UPDATE CONFIG SET PROD_ORDEM1 = 0, PDV_MOSTRAITENSPDV = 1, PDV_QTDEITENS = '20', PDV_PESQUISALIKE = 0, "
            "PDV_PESQUISAEXATA = 0, PROD_USOCONSUMONAVENDA = 0");
    b.f.Sql("UPDATE CONFIG SET " + c.config);
    TfrmPDVLogic& l = b.Abre();
    l.edCodProdutoChange(c.texto);
    l.PesquisaProduto(false);
    EXPECT_EQ(b.Produtos(), c.produtos) << c.nome;
    EXPECT_EQ(l.Tela().edResumo, c.resumo) << c.nome;
    EXPECT_EQ(b.f.seam.MessageTexts(), std::vector<std::string>{}) << c.nome;
  }
}

// Typed as a cashier would: "3*789" shows 3,0000 while typed and adds 3 units, a barcode adds one,
// "5*" adds nothing, the first item names the sale "DIVERSOS", line numbers go on growing after a
// removal, a product of a print group goes to the kitchen list and the weights add up.
TEST(PDVItens, ItemsComeInByCodeBarcodeAndQuantity) {
  TBalcao b("pdv_itens", "G_PESOAUTOMATICO = 1");
  TfrmPDVLogic& l = b.Abre();
  l.edCodProdutoChange("3*");
  EXPECT_EQ(l.Tela().edQuantidadeProduto, "3,0000");
  b.Entra("3*789");
  EXPECT_EQ(b.Itens(), (std::vector<std::string>{"1:789:3:7,5"}));
  EXPECT_EQ(l.Tela().lbCliente, "Cliente: DIVERSOS");
  EXPECT_EQ(l.Tela().lbCpf, "CPF/CNPJ: ");
  EXPECT_EQ(l.cdsNF.FieldByName("NOMEPESSOA").AsString(), "DIVERSOS");
  EXPECT_EQ(l.Tela().edCodProduto, "");
  EXPECT_EQ(l.Tela().edQuantidadeProduto, "1,00");
  EXPECT_EQ(l.Tela().edValorTotal, "7,50");
  EXPECT_TRUE(l.CupomAberto);

  b.Entra("7890000000033");
  b.Entra("5*");
  EXPECT_EQ(l.Tela().edResumo, "PASSE O PRODUTO");
  b.Entra("2*789");
  EXPECT_EQ(b.Itens(), (std::vector<std::string>{"1:789:3:7,5", "2:791:1:3,1", "3:789:2:5"}));
  // Item 3 leaves the sale; the next one is line 4.
  l.cdsProdutosNF.Last();
  l.cdsProdutosNF.Delete();
  b.Entra("790");
  EXPECT_EQ(b.Itens(), (std::vector<std::string>{"1:789:3:7,5", "2:791:1:3,1", "4:790:1:12,9"}));

  // 789 prints in the kitchen group 4, the others have no group; 789 weighs 0,5 a unit.
  ASSERT_EQ(l.cdsImprime.RecordCount(), 2);
  EXPECT_EQ(l.cdsImprime.ValueAt(1, "IDGRUPO").AsInteger(), 4);
  EXPECT_EQ(l.cdsImprime.ValueAt(2, "QUANTIDADE").AsCurrency(), Currency(2));
  EXPECT_EQ(l.cdsNF.FieldByName("PESOLVOLUME").AsCurrency(), Currency(0) + StrToCurr("2,5"));
  EXPECT_EQ(l.cdsDescontoPacote.RecordCount(), 3);
  EXPECT_EQ(b.f.seam.MessageTexts(), std::vector<std::string>{});
}

// Every refusal shows its message and leaves no pending row; the code box keeps only a fraction
// the cashier can correct.
TEST(PDVItens, RefusedItemsLeaveNoRow) {
  TBalcao b("pdv_recusas", "G_PERMITEMUDARVALOR = 0, G_USAGRADE = 1, ABRERESTRITO18 = 1");
  b.f.Produto(795, "CAMISETA", "30", {}, "GRADE_PAI = 795");
  b.f.Sql("INSERT INTO PRODUTO_GRADE (ID, IDGRADE, IDPRODUTO) VALUES (1, 795, 799)");
  b.f.Produto(796, "REMEDIO CONTROLADO", "30", {}, "PRODUTOCOMPERMISSAO = 1");
  b.f.Produto(797, "CERVEJA", "5", {}, "RESTRITOIDADE = 1");
  b.f.janelas.insert("TfrmRestricao18");
  b.f.acoes["TfrmRestricao18"] = [&b] { b.f.dm->BloqueiaItem18 = true; };
  struct {
    const char* nome;
    std::string texto;
    std::string mensagem;
    std::string codigo;
    bool semEstoque = false;
  } const casos[] = {
      {"no price", "794", "Não foi possível encontrar um preço para este produto!", ""},
      {"a fraction of a whole unit", "2,5*793", "#04 Este produto não permite quantidade fatorada", "2,5*793"},
      {"a quantity of zero", "0*789", "#04 Quantidade inválida", ""},
      {"a grade parent", "795", "Em construção", ""},
      {"right 47 refused", "796", "#08 - Erro ao lançar Produto.", ""},
      {"the age refusal", "797", "#08 - Erro ao lançar Produto.", ""},
      {"the stock refusal", "789",
       "Não foi possível inserir o produto - PROBLEMA NA VALIDAÇÃO DO PRODUTO (VERIFIQUE ESTOQUE E VALORES)", "", true},
  };
  for (const auto& c : casos) {
    TContextoPDV ctx = b.f.Contexto();
    if (c.semEstoque) ctx.VerificaEstoque = [](TDMConfig&, int, Currency, bool) { return false; };
    b.l = std::make_unique<TfrmPDVLogic>(ctx);
    b.l->AbreTela();
    b.l->NovaVenda();
    b.f.dm->Menor = true;
    const size_t antes = b.f.seam.MessageTexts().size();
    b.Entra(c.texto);
    const std::vector<std::string> todas = b.f.seam.MessageTexts();
    EXPECT_EQ(std::vector<std::string>(todas.begin() + static_cast<long>(antes), todas.end()),
              std::vector<std::string>{c.mensagem}) << c.nome;
    EXPECT_EQ(b.Itens(), std::vector<std::string>{}) << c.nome;
    EXPECT_EQ(b.l->cdsProdutosNF.State(), db::TDataSetState::dsBrowse) << c.nome;
    EXPECT_EQ(b.l->Tela().edCodProduto, c.codigo) << c.nome;
  }
}

// A special product with right 47 comes in; a code that names nothing asks again until Yes.
TEST(PDVItens, Right47LetsAControlledProductInAndAMissingCodeAsksUntilYes) {
  TBalcao b("pdv_direito47");
  b.f.Sql("UPDATE PRODUTOS SET PRODUTOCOMPERMISSAO = 1 WHERE CODIGO = 789");
  b.f.direitos = {47};
  TfrmPDVLogic& l = b.Abre();
  b.Entra("789");
  EXPECT_EQ(b.Itens(), (std::vector<std::string>{"1:789:1:2,5"}));
  EXPECT_EQ(b.f.pedidos, (std::vector<std::string>{"47 A venda desse produto necessita permissão especial, Digite a liberação!"}));

  b.f.seam.AnswerNo().AnswerNo().AnswerYes();
  b.Entra("99999");
  ASSERT_EQ(b.f.seam.Shown().size(), 3u);
  EXPECT_EQ(b.f.seam.Shown()[2].Text, "Produto: 99999 não foi encontrado, deseja continuar a venda?");
  EXPECT_EQ(l.Tela().edCodProduto, "");
  EXPECT_EQ(b.Itens().size(), 1u);
}

// Prices at the counter: a 10 % list on 25,00 gives 22,50 and marks the item; the price-change mode
// asks right 21 and takes the price dialog's values; refused, no item.
TEST(PDVItens, ListPricesAndTypedPrices) {
  TBalcao b("pdv_precos", "PROD_LISTADEPRECOATIVA = 1");
  b.f.Produto(800, "DETERGENTE", "25");
  b.f.Sql("INSERT INTO LISTAPRECO (ID, DESCRICAO, DATA, ATIVO) VALUES (1, 'PROMO', DATEADD(10 DAY TO CURRENT_DATE), 1)");
  b.f.Sql("INSERT INTO LISTAPRECOITENS (ID, IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (1, 1, 800, 0, 10)");
  b.f.janelas = {"TfrmPrecoNF"};
  TfrmPDVLogic& l = b.Abre();
  b.f.acoes["TfrmPrecoNF"] = [&l] { l.ValoresDigitados = {Currency(2), StrToCurr("9,99"), {}, StrToCurr("0,505")}; };
  b.Entra("800");
  EXPECT_EQ(b.Itens(), (std::vector<std::string>{"1:800:1:22,5"}));
  EXPECT_EQ(l.cdsProdutosNF.ValueAt(1, "ORIGEMPRECOLISTA").AsInteger(), 1);
  EXPECT_TRUE(l.TemLista);

  // HOME, then the next item: right 21 refused drops it; granted, the dialog's values stand.
  l.btnMudaValorClick();
  EXPECT_EQ(l.Tela().edResumo, "FUNÇÃO MUDA VALOR ATIVA");
  b.Entra("789");
  EXPECT_EQ(b.Itens().size(), 1u);
  EXPECT_FALSE(l.DigitaValor);
  b.f.direitos = {21};
  l.btnMudaValorClick();
  b.Entra("789");
  EXPECT_EQ(b.Itens(), (std::vector<std::string>{"1:800:1:22,5", "2:789:2:19,98"}));
  EXPECT_EQ(l.cdsProdutosNF.ValueAt(2, "DESCONTOS").AsCurrency(), StrToCurr("0,5"));
  EXPECT_EQ(b.f.abertas,
            (std::vector<std::string>{"TfrmPrecoNF dbedQntProduto=1,0000 dbedUndProduto=2,50 dbedValorTotalProduto=2,50 "
                                      "dbedDescontoProduto=0,00"}));
}

}  // namespace
