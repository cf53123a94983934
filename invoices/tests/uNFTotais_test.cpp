// The invoice's header totals to the centavo: charges of the header or of a third party's items,
// discounts, services, IPI and ST, the ICMS of an import; the items' numbering both ways, the item
// limit, the amount left for payments, the services discount shared over the rows, the header value
// and discount fields, and the discount dialog over the invoice's boxes.

#include "invoices/uNFDesconto.h"

#include "invoices/tests/uNFTributosTestSupport.h"

#include "core/persistence/uDataSets.h"

#include "sales/counter/uDescontoLogic.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace nf_test;

namespace {

class NFTotais : public TNFTributosBase {
protected:
  // A row of `total` under `cfop` with the columns `valores` ("FRETE=10;VALORICMS=18").
  static void Linha(TdmDataSets& d, const char* cfop, const char* total, const std::string& valores = {})
  {
    db::ClientDataSet& it = d.cdsProdutosNF;
    it.Append();
    it.FieldByName("CODIGO").AsInteger(-it.RecordCount() - 1);
    it.FieldByName("CODIGOPRODUTO").AsInteger(300);
    it.FieldByName("DESCRICAO").AsString("LINHA " + std::to_string(it.RecordCount() + 1));
    it.FieldByName("CFOP").AsString(cfop);
    it.FieldByName("QUANTIDADE").AsCurrency(Currency(1));
    it.FieldByName("VALORUNITARIO").AsCurrency(StrToCurr(total));
    it.FieldByName("VALORTOTAL").AsCurrency(StrToCurr(total));
    Poe(it, valores);
    it.Post();
  }
  static void Servico(TdmDataSets& d, const char* total, const char* rateio = "0")
  {
    db::ClientDataSet& sv = d.cdsServicosNF;
    sv.Append();
    sv.FieldByName("CODIGO").AsInteger(-sv.RecordCount() - 100);
    sv.FieldByName("VALORTOTAL").AsCurrency(StrToCurr(total));
    sv.FieldByName("DESCONTO_RATEIO").AsCurrency(StrToCurr(rateio));
    sv.Post();
  }
  // Writes "CAMPO=valor;..." into the current row of `cds`.
  static void Poe(db::ClientDataSet& cds, std::string valores)
  {
    while (!valores.empty()) {
      const size_t fim = valores.find(';');
      const std::string par = valores.substr(0, fim);
      const size_t igual = par.find('=');
      cds.FieldByName(par.substr(0, igual)).AsCurrency(StrToCurr(par.substr(igual + 1)));
      valores = fim == std::string::npos ? std::string() : valores.substr(fim + 1);
    }
  }
  std::string Valor(const char* campo) const { return FormatCurr("#,##0.00", ValorCampo(DS().cdsNF, campo)); }
};

TEST_F(NFTotais, TheHeaderTotalsComeToTheCentavoFromTheRows)
{
  struct TLinhaCaso {
    const char* CFOP;
    const char* Total;
    const char* Valores;
  };
  struct TCaso {
    const char* Nome;
    TTipoDocumento Tipo;
    const char* Cabecalho;  // header columns before the run
    std::vector<TLinhaCaso> Linhas;
    std::vector<const char*> Servicos;  // "total/share"
    bool SomaICMS;
    const char* Esperado;  // VALORTOTAL|VALORFRETE|VALORDESCONTO|VALORSERVICO, SomaICMS visible and ticked
  };
  const TTipoDocumento saida = TTipoDocumento::tdSaida, terceiros = TTipoDocumento::tdEntradaTerceiros;
  const char* encargos = "VALORFRETE=5;VALOROUTROS=3;VALORACRESCIMO=2";
  const TCaso casos[] = {
      {"no rows: the header's freight, other charges and insurance", saida, encargos, {}, {}, false,
       "10,00|5,00|0,00|0,00 00"},
      {"no rows on a third party's entry: nothing", terceiros, encargos, {}, {}, false, "0,00|0,00|0,00|0,00 00"},
      {"a third party's entry takes the items' freight, not the header's", terceiros, "VALORFRETE=50",
       {{"1102", "100", "FRETE=10"}}, {}, false, "110,00|10,00|0,00|0,00 00"},
      {"an exit keeps the header's freight", saida, "VALORFRETE=50", {{"5102", "100", "FRETE=10"}}, {}, false,
       "150,00|50,00|0,00|0,00 00"},
      {"an import with Soma ICMS adds the ICMS", terceiros, "", {{"3102", "100", "VALORICMS=18"}}, {}, true,
       "118,00|0,00|0,00|0,00 11"},
      {"an import not last: the box goes and no ICMS is added", terceiros, "",
       {{"3102", "100", "VALORICMS=18"}, {"1102", "50", "VALORICMS=9"}}, {}, true, "150,00|0,00|0,00|0,00 00"},
      {"own and shared discounts, services net of their share", saida, "",
       {{"5102", "100", "DESCONTOS=5;DESCONTO_RATEIO=10"}}, {"30/3"}, false, "112,00|0,00|15,00|30,00 00"},
      {"IPI and ST on top", saida, "", {{"5102", "100", "VALORIPI=10;VALORICMSST=7,2"}}, {}, false,
       "117,20|0,00|0,00|0,00 00"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    auto l = AbreNF(c.Tipo);
    Poe(DS().cdsNF, c.Cabecalho);
    for (const TLinhaCaso& linha : c.Linhas)
      Linha(DS(), linha.CFOP, linha.Total, linha.Valores);
    for (const std::string s : c.Servicos)
      Servico(DS(), s.substr(0, s.find('/')).c_str(), s.substr(s.find('/') + 1).c_str());
    l->Tela.SomaICMS = c.SomaICMS;
    l->CalculaTotalNF();
    EXPECT_EQ(Valor("VALORTOTAL") + "|" + Valor("VALORFRETE") + "|" + Valor("VALORDESCONTO") + "|" +
                  Valor("VALORSERVICO") + " " + (l->Tela.SomaICMSVisivel ? "1" : "0") + (l->Tela.SomaICMS ? "1" : "0"),
              c.Esperado);
    EXPECT_EQ(l->Tela.Totais["dbedTotalNF"], Valor("VALORTOTAL"));
  }
}

// The items are numbered in the order they were put in, whatever the line panel's setting, and
// counted: "Itens" is the number of lines, not the sum of their quantities.
TEST_F(NFTotais, ItemsAreNumberedInTheirOrderCountedAndTheLimitAsksForTheRight)
{
  for (const auto& [ordena, esperado, ultimo] :
       {std::tuple{1, "LINHA 1:1,LINHA 2:2,LINHA 3:3", 3}, std::tuple{0, "LINHA 1:1,LINHA 2:2,LINHA 3:3", 3}}) {
    SCOPED_TRACE(ordena);
    Config("NF_ORDENARGRIDPROD = " + std::to_string(ordena));
    auto l = AbreNF(TTipoDocumento::tdSaida);
    for (int i = 1; i <= 3; ++i)
      Linha(DS(), "5102", "10", "IDORDEM=" + std::to_string(i) + ";QUANTIDADE=2");
    l->CalculaTotalNF();
    EXPECT_EQ(Valor("TOTALITENS"), "3,00");
    EXPECT_EQ(l->Tela.Totais["dbedTotalItens"], "3,00");
    std::string linhas;
    db::ClientDataSet& it = DS().cdsProdutosNF;
    it.SetIndexFieldNames("DESCRICAO");
    for (it.First(); !it.Eof(); it.Next())
      linhas += (linhas.empty() ? "" : ",") + it.FieldByName("DESCRICAO").AsString() + ":" +
                it.FieldByName("IDORDEM").AsString();
    EXPECT_EQ(linhas, esperado);
    EXPECT_EQ(l->Variavel.ORDEMPRODUTO, ultimo);
  }

  Config("NF_ORDENARGRIDPROD = 1, NF_ITENSLIMITEPARANOTA = 2");
  for (const bool concede : {false, true}) {
    SCOPED_TRACE(concede);
    m_msg.Shown.clear();
    TNFContexto ctx = Contexto();
    std::vector<int> pedidos;
    ctx.Telas.PermissaoEspecial = [&](int direito) {
      pedidos.push_back(direito);
      return concede;
    };
    auto l = std::make_unique<TfrmNFLogic>(ctx);
    l->TipoDocumento = TTipoDocumento::tdSaida;
    l->FormShow();
    l->Variavel.PERGUNTA = true;
    Linha(DS(), "5102", "10");
    Linha(DS(), "5102", "20");
    l->CalculaTotalNF();
    EXPECT_EQ(Valor("VALORTOTAL"), "30,00");
    Linha(DS(), "5102", "40");
    l->CalculaTotalNF();
    EXPECT_EQ(pedidos, std::vector<int>{101});
    EXPECT_EQ(DS().cdsProdutosNF.RecordCount(), concede ? 3 : 2);
    EXPECT_EQ(Valor("VALORTOTAL"), concede ? "70,00" : "30,00");
    EXPECT_EQ(l->Variavel.PERGUNTA, !concede);
    EXPECT_NE(m_msg.Describe().find("MSG_WAR [] Não é permitido vender itens acima do limite."), std::string::npos);
  }
}

TEST_F(NFTotais, TheAmountLeftForPaymentsIsNotClipped)
{
  auto l = AbreNF(TTipoDocumento::tdSaida);
  Linha(DS(), "5102", "100");
  l->CalculaTotalNF();
  for (const char* v : {"60", "50"}) {
    DS().cdsOperacaoNF.Append();
    DS().cdsOperacaoNF.FieldByName("VALORTOTAL").AsCurrency(StrToCurr(v));
    DS().cdsOperacaoNF.Post();
  }
  EXPECT_EQ(l->CalculaTotalOperacao(), "-10,00");
  l->CalculaTotalNF();
  EXPECT_EQ(l->Tela.Totais["edValorOP"], "-10,00");
}

TEST_F(NFTotais, TheServicesDiscountIsSharedAndTheLastRowTakesTheRemainder)
{
  struct TCaso {
    const char* Nome;
    std::vector<const char*> Servicos;
    const char* Desconto;
    const char* Esperado;
  };
  const TCaso casos[] = {
      {"30 and 70 share 10", {"30", "70"}, "10", "3,00;7,00"},
      {"three of 10 share 10: the rounding's cent goes to the last", {"10", "10", "10"}, "10", "3,33;3,33;3,34"},
      {"no discount", {"30", "70"}, "0", "0,00;0,00"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    auto l = AbreNF(TTipoDocumento::tdSaida);
    for (const char* s : c.Servicos)
      Servico(DS(), s);
    l->CalculaTotalNF();
    DS().cdsNF.FieldByName("VALORDESCONTOS_SERV").AsCurrency(StrToCurr(c.Desconto));
    l->Variavel.TOTALSERVICO = ValorCampo(DS().cdsNF, "VALORSERVICO");
    l->Variavel.DESCONTO_SERVICO = StrToCurr(c.Desconto);
    // A products discount still being shared must not stop the remainder.
    l->Variavel.DESCONTO = Currency(50);
    l->RecalculaDescServicos();
    std::string partes;
    for (int r = 1; r <= DS().cdsServicosNF.RecordCount(); ++r)
      partes += (partes.empty() ? "" : ";") +
                FormatCurr("#,##0.00", DS().cdsServicosNF.ValueAt(r, "DESCONTO_RATEIO").AsCurrency());
    EXPECT_EQ(partes, c.Esperado);
    l->CalculaTotalNF();
    EXPECT_EQ(Valor("VALORDESCONTOS_SERV"), FormatCurr("#,##0.00", StrToCurr(c.Desconto)));
  }
}

TEST_F(NFTotais, HeaderValueFieldsTakeTypedTextsAndTheirDefaults)
{
  struct TCaso {
    const char* Campo;
    const char* Texto;
    const char* Coluna;
    const char* Esperado;
  };
  const TCaso casos[] = {
      {"dbedTotalFrete", "1.234,50", "VALORFRETE", "1.234,50"},
      {"dbedTotalSeguro", "7,25", "VALORACRESCIMO", "7,25"},
      {"dbedTotalOutros", "abc", "VALOROUTROS", "0,00"},
      {"dbedForaTotal", "", "VALORFORA", "0,00"},
      {"dbedForaTotal", "3,5", "VALORFORA", "3,50"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.Campo) + " " + c.Texto);
    auto l = AbreNF(TTipoDocumento::tdSaida);
    DS().cdsNF.FieldByName(c.Coluna).AsCurrency(Currency(99));
    l->ValorCabecalhoChange(c.Campo, c.Texto);
    EXPECT_EQ(Valor(c.Coluna), "99,00") << "no total yet: nothing is taken";
    Linha(DS(), "5102", "100");
    l->CalculaTotalNF();
    l->ValorCabecalhoChange(c.Campo, c.Texto);
    EXPECT_EQ(Valor(c.Coluna), c.Esperado);
    l->ValorCabecalhoExit(c.Campo, c.Texto);
    EXPECT_EQ(l->Tela.Totais[c.Campo], c.Esperado);
    EXPECT_EQ(Valor(c.Coluna), c.Esperado);
  }
}

TEST_F(NFTotais, TheProductsDiscountIsTheWholeDiscountAndNeverReachesTheTotal)
{
  struct TCaso {
    const char* Texto;
    const char* DescontoNF;
    const char* Percentual;
    bool Recusa;
  };
  const TCaso casos[] = {
      {"15,00", "10,00", "15,00", false},  // 5,00 of the item's own and 10,00 of the document
      {"3,00", "0,00", "3,00", false},     // below the items' own: no document discount
      {"x", "0,00", "0,00", false},
      {"100,00", "4,00", "100,00", true},  // the products total: refused, the previous one stays
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Texto);
    m_msg.Shown.clear();
    auto l = AbreNF(TTipoDocumento::tdSaida);
    Linha(DS(), "5102", "100", "DESCONTOS=5");
    l->CalculaTotalNF();
    DS().cdsNF.FieldByName("VALORDESCONTOS_NF").AsCurrency(Currency(4));
    l->Variavel.TOTALNF = ValorCampo(DS().cdsNF, "VALORPRODUTO");
    l->dbedTotalDescontosChange(c.Texto);
    EXPECT_EQ(Valor("VALORDESCONTOS_NF"), c.DescontoNF);
    EXPECT_EQ(l->Tela.Totais["dbedTotalDescontoPercentual"], c.Percentual);
    EXPECT_EQ(m_msg.Describe().find("Desconto não pode ser maior que o total da nota!") != std::string::npos, c.Recusa);
  }
}

TEST_F(NFTotais, TheDiscountDialogSharesTheInvoicesDiscountOverItsItemsAndServices)
{
  for (const bool servicos : {false, true}) {
    SCOPED_TRACE(servicos ? "NF_S" : "NF_P");
    auto l = AbreNF(TTipoDocumento::tdSaida);
    if (servicos) {
      Servico(DS(), "30");
      Servico(DS(), "70");
      l->Variavel.TOTALSERVICO = Currency(100);
    } else {
      Item(DS(), 300, "1", "30");
      DS().cdsProdutosNF.Post();
      Item(DS(), 300, "1", "70");
      DS().cdsProdutosNF.Post();
      l->RecalculaTributos();
    }
    l->CalculaTotalNF();
    ASSERT_EQ(Valor("VALORTOTAL"), "100,00");
    TChamadorDescontoNF chamador(*l);
    TfrmDescontoLogic dialogo(chamador, DS().cdsNF, DS().cdsProdutosNF, DS().cdsServicosNF, 0, &m_msg);
    dialogo.Tipo = servicos ? "NF_S" : "NF_P";
    dialogo.Abre();
    dialogo.edValor = "10,00";
    dialogo.edValorChange(true);
    dialogo.Fecha();
    chamador.Devolve();
    db::ClientDataSet& linhas = servicos ? DS().cdsServicosNF : DS().cdsProdutosNF;
    EXPECT_EQ(Coluna(linhas, "DESCONTO_RATEIO"), "3,7");
    EXPECT_EQ(Valor("VALORTOTAL"), "90,00");
    EXPECT_EQ(Valor(servicos ? "VALORDESCONTOS_SERV" : "VALORDESCONTOS_NF"), "10,00");
    EXPECT_EQ(servicos ? l->Variavel.DESCONTO_SERVICO : l->Variavel.DESCONTO, Currency(10));
  }
}

} // namespace
