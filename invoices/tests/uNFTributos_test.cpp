// An invoice item taxed from the rule BUSCA_TRIBUTOS gives, to the centavo: each ICMS mode, ST with
// its margin, IPI and its code 52, PIS and COFINS, the paper model "02", goods taken at the counter,
// a complementary invoice, an entry, the approximate taxes of an exit and typed values kept; then
// what stops an item (no rule, a substituted item without CEST, a formula that does not evaluate)
// and the recalculation of every item that shows a failed one and goes on.

#include "invoices/uNFLogic.h"

#include "invoices/tests/uNFTributosTestSupport.h"

#include "core/routines/uFormulas.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

using namespace nf_test;

namespace {

class NFTributos : public TNFTributosBase {};

TEST_F(NFTributos, EachItemIsTaxedToTheCentavoFromItsRule)
{
  struct TCaso {
    const char* Nome;
    const char* Regra;    // set on both lines of the rule
    const char* Produto;  // set on the product
    TTipoDocumento Tipo;
    const char* Modelo;
    int Retira;           // 0 "Sim", 1 "Não"
    const char* Pessoa;
    std::vector<const char*> Campos;
    const char* Esperado;
  };
  const TTipoDocumento saida = TTipoDocumento::tdSaida;
  const TCaso casos[] = {
      {"CST 00 at 18 % with PIS and COFINS", "", "", saida, "55", 1, "0",
       {"CSTICMS", "BASEICMS", "VALORICMS", "BASEPIS", "VALORPIS", "VALORCOFINS", "CFOP", "VALORLIQUIDO"},
       "00|100|18|100|1,65|7,6|5102|100"},
      {"CST 20 with its base reduced by 10 %",
       "CST_ICMSSAIDA = '20', REDUCAO_ICMSSAIDA = 10, FORMULA_BASEICMS = 'VLP*(1-RED/100)'", "", saida, "55", 1, "0",
       {"BASEICMS", "VALORICMS", "REDUCAOICMS"}, "90|16,2|10"},
      {"CST 10 with a 40 % margin: the ST on top of the own ICMS",
       "CST_ICMSSAIDA = '10', ALIQUOTA_ICMSSTSAIDA = 18, FORMULA_BASEICMSST = 'VLP*1.4', "
       "FORMULA_VALORICMSST = 'VLP*1.4*ALSTICMS/100-BCICMS*ALICMS/100'",
       "CEST = '0100100'", saida, "55", 1, "0",
       {"BASEICMSST", "VALORICMSST", "VALORICMS", "VALORLIQUIDO", "CFOP", "CEST"}, "140|7,2|18|107,2|5403|0100100"},
      {"CSOSN 102 of the Simples has no ICMS", "CST_ICMSSAIDA = '102', ALIQUOTA_ICMSSAIDA = 0, FORMULA_BASEICMS = '0'",
       "", saida, "55", 1, "0", {"CSTICMS", "BASEICMS", "VALORICMS", "CFOP"}, "102|0|0|5102"},
      {"CSOSN 500 takes the product's CEST", "CST_ICMSSAIDA = '500', ALIQUOTA_ICMSSAIDA = 0, FORMULA_VALORICMS = '0'",
       "CEST = '2803800'", saida, "55", 1, "0", {"CSTICMS", "CEST", "CFOP"}, "500|2803800|5405"},
      {"IPI 10 % on the gross value", "CST_IPISAIDA = '50', ALIQUOTA_IPISAIDA = 10, FORMULA_TOTALNF = 'VBP'", "", saida,
       "55", 1, "0", {"BASEIPI", "VALORIPI", "VALORLIQUIDO", "CSTIPI"}, "100|10|110|50"},
      {"IPI 52 keeps the value and drops the base", "CST_IPISAIDA = '52', ALIQUOTA_IPISAIDA = 10, FORMULA_TOTALNF = 'VBP'",
       "", saida, "55", 1, "0", {"BASEIPI", "VALORIPI", "VALORLIQUIDO"}, "0|10|110"},
      {"model 02 has no IPI nor ST, the ICMS stays",
       "CST_IPISAIDA = '50', ALIQUOTA_IPISAIDA = 10, FORMULA_TOTALNF = 'VBP', ALIQUOTA_ICMSSTSAIDA = 18, "
       "FORMULA_BASEICMSST = 'VLP*1.4', FORMULA_VALORICMSST = 'VLP*0.1'",
       "", saida, "02", 1, "0", {"BASEIPI", "VALORIPI", "BASEICMSST", "VALORICMSST", "VALORICMS"}, "0|0|0|0|18"},
      {"goods taken at the counter are taxed for party 0 in the state", "", "", saida, "55", 0, "50",
       {"ALIQUOTAICMS", "VALORICMS", "CFOP"}, "18|18|5102"},
      {"the same customer of SP not taking them: his state and contributor", "", "", saida, "55", 1, "50",
       {"ALIQUOTAICMS", "VALORICMS", "CFOP"}, "12|12|6102"},
      {"a non-contributor of SP", "", "", saida, "55", 1, "51", {"CFOP"}, "6108"},
      {"an own entry takes the entry codes and no IPI rate",
       "CST_IPISAIDA = '50', ALIQUOTA_IPISAIDA = 10, FORMULA_TOTALNF = 'VBP'", "", TTipoDocumento::tdEntradaPropria,
       "55", 1, "0",
       {"CSTPIS", "VALORPIS", "CSTIPI", "ALIQUOTAIPI", "VALORIPI", "IMPESTIMADO_EST", "IMPOSTOAPROX"},
       "50|1,65|49|0|0|0|0"},
      {"the approximate taxes of an exit leave the imported share out", "", "", saida, "55", 1, "0",
       {"IMPESTIMADO_NAC", "IMPESTIMADO_IMP", "IMPESTIMADO_EST", "IMPESTIMADO_MUN", "IMPOSTOAPROX", "OBSITEM"},
       "4,2|7,5|18|0|22,2| Tributos aprox. R$22,2FONTE IBPT (24.1.A)"},
      {"the service tax, the commission and the long description come from the product", "",
       "TIPOPRODUTO = '09', COMISSAO = 5, DESCRICAOALONGADA = 'CABO ISOLADO'", saida, "55", 1, "0",
       {"ALIQUOTAISS", "VALORISS", "COMISSAO", "OBSITEM"},
       "6|6|5| CABO ISOLADO Tributos aprox. R$22,2FONTE IBPT (24.1.A)"},
      {"goods of the country bear no import nor service tax: zero, which the item's NF-e reads", "", "", saida, "55",
       1, "0",
       {"BASEIMPORTACAO", "VALORADUANEIRO", "VALORIMPOSTOIMPORTACAO", "VALORIOF", "BASEISS", "ALIQUOTAISS", "VALORISS"},
       "0|0|0|0|0|0|0"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Regra("CST_ICMSSAIDA = '00', ALIQUOTA_ICMSSTSAIDA = 0, REDUCAO_ICMSSAIDA = 0, CST_IPISAIDA = '99', "
          "ALIQUOTA_IPISAIDA = 0, FORMULA_TOTALNF = NULL, FORMULA_BASEICMSST = NULL, FORMULA_VALORICMSST = NULL, "
          "FORMULA_BASEICMS = 'VLP', FORMULA_VALORICMS = 'BCICMS*ALICMS/100'");
    Regra("ALIQUOTA_ICMSSAIDA = 18", "PR");
    Regra("ALIQUOTA_ICMSSAIDA = 12", "SP");
    Regra(c.Regra);
    Run("UPDATE PRODUTOS SET CEST = NULL, TIPOPRODUTO = '00', COMISSAO = NULL, DESCRICAOALONGADA = '' WHERE CODIGO = 300");
    if (*c.Produto)
      Run(std::string("UPDATE PRODUTOS SET ") + c.Produto + " WHERE CODIGO = 300");
    Run("UPDATE EMPRESA SET ALIQUOTASIMPLES = 6");
    Config("NFE_CONCDESCRIPROD = 1");
    m_config->CarregaConfigEmpresa(1);
    auto l = AbreNF(c.Tipo, c.Pessoa);
    l->Tela.ModeloChave = c.Modelo;
    l->Tela.Retira = c.Retira;
    l->Variavel.IBPT = true;
    Item(DS(), 300, "1", "100");
    m_msg.Shown.clear();
    ASSERT_NO_THROW(l->CalculaImposto()) << m_msg.Describe();
    EXPECT_EQ(Campos(c.Campos), c.Esperado);
  }
}

TEST_F(NFTributos, AComplementaryInvoiceCarriesNoQuantityAndTypedValuesAreOnlyRounded)
{
  Run("UPDATE CFOP SET FINALIDADE_NFE = 2 WHERE CODIGO = 10");
  auto l = AbreNF(TTipoDocumento::tdSaida);
  Item(DS(), 300, "3", "10");
  l->CalculaImposto();
  EXPECT_EQ(Campos({"QUANTIDADE", "QUANTIDADETRIBUTAVEL", "VALORTOTAL", "BASEICMS"}), "0|0|30|30");

  // Typed: the rule's codes and formulas do not touch the item; its values are rounded, half to even.
  db::ClientDataSet& it = DS().cdsProdutosNF;
  it.FieldByName("TRIBUTACAODIGITADA").AsInteger(1);
  it.FieldByName("CSTICMS").AsString("20");
  it.FieldByName("ALIQUOTAICMS").AsCurrency(StrToCurr("7"));
  it.FieldByName("BASEICMS").AsCurrency(StrToCurr("80,125"));
  it.FieldByName("VALORICMSST").AsCurrency(StrToCurr("60"));
  it.FieldByName("CORINGAICMSST").AsCurrency(StrToCurr("40"));
  it.FieldByName("CFOP").AsString("5949");
  l->CalculaImposto();
  EXPECT_EQ(Campos({"CSTICMS", "ALIQUOTAICMS", "BASEICMS", "VALORICMSST", "CORINGAICMSST", "CORINGAICMS",
                    "REDUCAOICMS", "CFOP"}),
            "20|7|80,12|60|40|0|0|5949");
}

TEST_F(NFTributos, WhatStopsAnItemNamesIt)
{
  // No rule for the product: its texts, for the party or for the counter's "0 - DIVERSOS".
  Run("UPDATE NCM SET TRIBUTACAO = 0");
  {
    auto l = AbreNF(TTipoDocumento::tdSaida, "51");
    Item(DS(), 300, "1", "100");
    auto interrompe = [&l]() -> std::string {
      try {
        l->CalculaImposto();
      } catch (const EAbort& e) {
        return e.Message();
      }
      return "taxed without a rule";
    };
    EXPECT_EQ(interrompe(), "Não foi possivel encontrar tributação cadastrada pessoas: CLIENTE 51");
    l->Tela.Retira = 0;
    EXPECT_EQ(interrompe(), "Não foi possivel encontrar tributação cadastrada pessoas: 0 - DIVERSOS");
  }
  // A supplier's own invoice goes on without a rule.
  {
    auto l = AbreNF(TTipoDocumento::tdEntradaTerceiros);
    Item(DS(), 300, "1", "100");
    EXPECT_NO_THROW(l->CalculaImposto());
    EXPECT_EQ(Campos({"BASEICMS", "VALORPIS", "CSTICMS"}), "0|0|");
  }
  Run("UPDATE NCM SET TRIBUTACAO = 1");

  // A substituted item without CEST stops, but on the paper model "02".
  Regra("CST_ICMSSAIDA = '60'");
  {
    auto l = AbreNF(TTipoDocumento::tdSaida);
    Item(DS(), 300, "1", "100");
    try {
      l->CalculaImposto();
      ADD_FAILURE() << "a substituted item without CEST was taxed";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Produto Cod: 300 - ALICATE é substituto tributário e não possui NCM com CEST, corrija. "
                             "Essa nota não aprovará!");
    }
    l->Tela.ModeloChave = "02";
    EXPECT_NO_THROW(l->CalculaImposto());
  }

  // Several CEST rows for the NCM's prefix: the chooser's row is the item's.
  Run("INSERT INTO TAB_CEST (NCM, CEST) VALUES ('820559', '0800100')");
  Run("INSERT INTO TAB_CEST (NCM, CEST) VALUES ('820559', '0800200')");
  {
    TNFContexto ctx = Contexto();
    int mostrados = 0;
    ctx.Telas.EscolheCEST = [&mostrados](db::ClientDataSet& linhas) {
      mostrados = linhas.RecordCount();
      linhas.SetRecNo(2);
    };
    auto l = std::make_unique<TfrmNFLogic>(std::move(ctx));
    l->TipoDocumento = TTipoDocumento::tdSaida;
    l->FormShow();
    Item(DS(), 300, "1", "100");
    l->CalculaImposto();
    EXPECT_EQ(mostrados, 2);
    EXPECT_EQ(Campos({"CEST", "CFOP"}), "0800200|5405");
  }

  // A formula that does not evaluate is named.
  Regra("CST_ICMSSAIDA = '00', FORMULA_BASEICMS = 'VLP*X'");
  auto l = AbreNF(TTipoDocumento::tdSaida);
  Item(DS(), 300, "1", "100");
  try {
    l->CalculaImposto();
    ADD_FAILURE() << "a broken formula was evaluated";
  } catch (const EFormulaError& e) {
    EXPECT_EQ(e.Message().rfind("Fórmula da base do ICMS (\"VLP*X\"): ", 0), 0u) << e.Message();
  }
}

TEST_F(NFTributos, TheRecalculationSharesTheHeaderKeepsTypedItemsAndGoesOnPastAFailedOne)
{
  // A product of its own rule whose formula is broken.
  Run("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST, ORIGEM) VALUES (2, 'QUEBRADA', '00', '0')");
  Run("INSERT INTO TRIBUTACAO_ITENS (CODIGO, IDTRIBUTACAO, ESTADO, CST_ICMSSAIDA, ALIQUOTA_ICMSSAIDA, "
      "FORMULA_BASEICMS) VALUES (3, 2, 'PR', '00', 18, 'VLP*(')");
  Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ATIVO, UNSAIDA, NCM, TIPOPRODUTO, TRIBUTACAO) VALUES (301, "
      "'MARTELO', 50, 1, 'UN', 1, '00', 2)");
  auto l = AbreNF(TTipoDocumento::tdSaida);
  db::ClientDataSet& it = DS().cdsProdutosNF;
  for (int produto : {300, 301, 300}) {
    Item(DS(), produto, "1", "50", "0", produto == 301 ? "MARTELO" : "ALICATE");
    it.Post();
  }
  // The third item was typed by hand.
  it.Last();
  it.Edit();
  it.FieldByName("TRIBUTACAODIGITADA").AsInteger(1);
  it.FieldByName("CSTICMS").AsString("00");
  it.FieldByName("BASEICMSST").AsCurrency(StrToCurr("1000"));
  it.FieldByName("VALORICMSST").AsCurrency(StrToCurr("60"));
  it.Post();
  DS().cdsNF.FieldByName("VALORDESCONTOS_NF").AsCurrency(StrToCurr("10"));
  m_msg.Shown.clear();
  l->RecalculaTributos();
  EXPECT_EQ(Coluna(it, "DESCONTO_RATEIO"), "3,33,3,33,3,34");
  EXPECT_EQ(Coluna(it, "VALORICMS"), "8,4,,0");  // the broken item kept nothing, the typed one its own
  EXPECT_EQ(Coluna(it, "VALORICMSST"), "0,,60");
  ASSERT_EQ(m_msg.Shown.size(), 2u) << m_msg.Describe();
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Calculando totais e tributos. Aguarde!");
  EXPECT_EQ(m_msg.Shown[1].Tipo, eMSG::ERR_OTHER);
  EXPECT_EQ(m_msg.Shown[1].Mensagem, "Erro na validação dos dados do documento");
  EXPECT_EQ(m_msg.Shown[1].Titulo, "DOCUMENTOS");
  EXPECT_NE(m_msg.Shown[1].Detalhes.find("VLP*("), std::string::npos) << m_msg.Shown[1].Detalhes;
  EXPECT_EQ(m_msg.Shown[1].Detalhes.substr(m_msg.Shown[1].Detalhes.size() - 8), " MARTELO");

  // Again: the shares are not taken twice.
  l->RecalculaTributos();
  EXPECT_EQ(Coluna(it, "DESCONTO_RATEIO"), "3,33,3,33,3,34");
}

// The items entered through the products line are taxed as they come in, so that a pass finds
// nothing to do and does nothing but its notice: what it would have given is what they hold. A
// change the taxes depend on (the party) taxes them all again; an item whose second taxing would
// change it (a price of three decimals) is kept as entered and taxed again by the next pass.
TEST_F(NFTributos, ItemsEnteredAreKeptTaxedAsAPassWouldTaxThem)
{
  auto l = AbreNF(TTipoDocumento::tdSaida);
  db::ClientDataSet& it = DS().cdsProdutosNF;
  auto lanca = [&l](const char* quantidade, const char* unitario, const char* total) {
    l->Tela.CodigoProduto = "300";
    l->PesquisaProdutos();
    l->Tela.QntProduto = quantidade;
    l->Tela.UndProduto = unitario;
    l->Tela.ValorTotalProduto = total;
    l->InsereProduto();
  };
  lanca("1", "10,00", "10,00");
  lanca("2", "10,00", "20,00");
  ASSERT_EQ(it.RecordCount(), 2);
  EXPECT_TRUE(l->TributosCorrentes());
  const std::vector<const char*> campos = {"VALORICMS", "BASEICMS", "VALORPIS", "VALORCOFINS", "CFOP",
                                           "VALORUNITARIOTRIBUTAVEL", "IMPOSTOAPROX", "VALORLIQUIDO"};
  auto linhas = [&] {
    std::string r;
    for (const char* c : campos) r += std::string(c) + "=" + Coluna(it, c) + " ";
    return r;
  };
  const std::string entradas = linhas();
  m_msg.Shown.clear();
  l->RecalculaTributos();
  EXPECT_EQ(linhas(), entradas);
  ASSERT_EQ(m_msg.Shown.size(), 1u) << m_msg.Describe();
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Calculando totais e tributos. Aguarde!");
  EXPECT_EQ(Coluna(it, "VALORICMS"), "1,8,3,6");
  EXPECT_EQ(l->Variavel.TOTALNF, Currency(30));

  // Another party: every item taxed again (SP at 12 %), then current once a pass changed nothing.
  l->Tela.PessoaCodigo = "50";
  EXPECT_FALSE(l->TributosCorrentes());
  l->RecalculaTributos();
  EXPECT_EQ(Coluna(it, "VALORICMS"), "1,2,2,4");
  EXPECT_FALSE(l->TributosCorrentes());
  l->RecalculaTributos();
  EXPECT_TRUE(l->TributosCorrentes());

  // 3 x 0,333 = 1,00: taxed again the unit of the taxable quantity would become 0,3333.
  lanca("3", "0,333", "1,00");
  ASSERT_EQ(it.RecordCount(), 3);
  EXPECT_FALSE(l->TributosCorrentes());
  it.Last();
  EXPECT_EQ(CurrToStr(it.FieldByName("VALORUNITARIOTRIBUTAVEL").AsCurrency()), "0,333");
  l->RecalculaTributos();
  it.Last();
  EXPECT_EQ(CurrToStr(it.FieldByName("VALORUNITARIOTRIBUTAVEL").AsCurrency()), "0,3333");
}

} // namespace
