// The rule-free steps of an item's taxes over in-memory rows: the header's charges shared over
// the items with the remainder on the last one, the taxable unit of a box or a weight, the
// commission, the service tax and the customer's order reference.

#include "invoices/uNFRateio.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using db::TFieldType;

void CriaItens(db::ClientDataSet& itens)
{
  std::vector<db::TFieldDef> campos;
  for (const char* c : {"VALORTOTAL", "QUANTIDADE", "VALORUNITARIO", "DESCONTO_RATEIO", "FRETE", "VALORFORA", "OUTROS",
                        "SEGURO", "QUANTIDADETRIBUTAVEL", "VALORUNITARIOTRIBUTAVEL", "ALIQUOTAISS", "BASEISS",
                        "VALORISS"})
    campos.push_back({c, TFieldType::ftBCD, 0, 4});
  for (const char* c : {"UNIDADE", "UNIDADETRIBUTADA", "OBSITEM", "MD5"})
    campos.push_back({c, TFieldType::ftString, 255});
  for (const char* c : {"IDTANQUE", "IDBICO"})
    campos.push_back({c, TFieldType::ftInteger});
  itens.CreateDataSet(campos);
}

void CriaCabecalho(db::ClientDataSet& nf, const char* desconto, const char* frete, const char* fora, const char* outros,
                   const char* acrescimo)
{
  nf.CreateDataSet({{"VALORDESCONTOS_NF", TFieldType::ftBCD, 0, 4},
                    {"VALORFRETE", TFieldType::ftBCD, 0, 4},
                    {"VALORFORA", TFieldType::ftBCD, 0, 4},
                    {"VALOROUTROS", TFieldType::ftBCD, 0, 4},
                    {"VALORACRESCIMO", TFieldType::ftBCD, 0, 4}});
  nf.Append();
  nf.FieldByName("VALORDESCONTOS_NF").AsCurrency(StrToCurr(desconto));
  nf.FieldByName("VALORFRETE").AsCurrency(StrToCurr(frete));
  nf.FieldByName("VALORFORA").AsCurrency(StrToCurr(fora));
  nf.FieldByName("VALOROUTROS").AsCurrency(StrToCurr(outros));
  nf.FieldByName("VALORACRESCIMO").AsCurrency(StrToCurr(acrescimo));
  nf.Post();
}

// One pass over items of totals `totais` as the recalculation runs it: the counters set from the
// header and the base from the products total. Returns each item's five shares ("d/f/v/o/s").
std::string Passa(db::ClientDataSet& nf, const std::vector<const char*>& totais, bool doXML = false)
{
  db::ClientDataSet itens;
  CriaItens(itens);
  nf::TVariavel v;
  for (const char* t : totais) {
    itens.Append();
    itens.FieldByName("VALORTOTAL").AsCurrency(StrToCurr(t));
    itens.Post();
    v.TOTALNF += StrToCurr(t);
  }
  v.DESCONTO = nf.FieldByName("VALORDESCONTOS_NF").AsCurrency();
  v.VALORFRETE = nf.FieldByName("VALORFRETE").AsCurrency();
  v.VALORFORA = nf.FieldByName("VALORFORA").AsCurrency();
  v.VALOROUTROS = nf.FieldByName("VALOROUTROS").AsCurrency();
  v.VALORACRESCIMO = nf.FieldByName("VALORACRESCIMO").AsCurrency();
  std::string out;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    itens.Edit();
    RateiaEncargosItem(itens, nf, v, itens.RecNo() == itens.RecordCount(), doXML);
    itens.Post();
    std::string linha;
    for (const char* c : {"DESCONTO_RATEIO", "FRETE", "VALORFORA", "OUTROS", "SEGURO"}) {
      const db::TClientField& f = itens.FieldByName(c);
      linha += (linha.empty() ? "" : "/") + (f.IsNull() ? std::string("-") : CurrToStr(f.AsCurrency()));
    }
    out += (out.empty() ? "" : " ") + linha;
  }
  return out;
}

TEST(RateiaEncargosItem, SharesAddUpToTheHeaderWithTheRemainderOnTheLastItem)
{
  struct TCaso {
    const char* Nome;
    std::vector<const char*> Cabecalho;  // discount, freight, outside value, other, surcharge
    std::vector<const char*> Totais;
    bool DoXML;
    const char* Esperado;
  } const casos[] = {
      {"10,00 of discount over three equal items", {"10", "0", "0", "0", "0"}, {"50", "50", "50"}, false,
       "3,33/0/0/0/0 3,33/0/0/0/0 3,34/0/0/0/0"},
      {"every charge in proportion", {"1", "10", "3", "0,5", "2"}, {"30", "70"}, false,
       "0,3/3/0,9/0,15/0,6 0,7/7/2,1/0,35/1,4"},
      {"a negative charge gives no share", {"-5", "0", "0", "0", "0"}, {"40", "60"}, false, "0/0/0/0/0 0/0/0/0/0"},
      {"a supplier's XML keeps its own charges; the outside value is shared", {"9", "9", "6", "9", "9"},
       {"10", "20"}, true, "-/-/2/-/- -/-/4/-/-"},
      {"a products total of 0: no division, the last item holds the charge", {"0", "7", "0", "0", "0"}, {"0", "0"},
       false, "0/0/0/0/0 0/7/0/0/0"},
  };
  for (const TCaso& c : casos) {
    db::ClientDataSet nf;
    CriaCabecalho(nf, c.Cabecalho[0], c.Cabecalho[1], c.Cabecalho[2], c.Cabecalho[3], c.Cabecalho[4]);
    EXPECT_EQ(Passa(nf, c.Totais, c.DoXML), c.Esperado) << c.Nome;
  }
}

TEST(UnidadeTributavelItem, ABoxOrAWeightIsTaxedInTheProductsTaxableUnit)
{
  struct TCaso {
    const char* Nome;
    const char* Quantidade;
    const char* Unitario;
    const char* Total;
    const char* QuantidadeTributavel;  // already on the item ("0" none)
    TProdutoItemNF Produto;
    const char* Esperado;              // unit | quantity | unit value
  };
  auto produto = [](const char* sai, const char* trib, std::optional<Currency> fator, const char* tipo) {
    TProdutoItemNF p;
    p.UNSAIDA = sai;
    p.UNTRIBUTADA = trib;
    p.FATORUNTRIBUTADA = fator;
    p.TIPOFATORTRIBUTADO = tipo;
    return p;
  };
  const TCaso casos[] = {
      {"a box of 12 by '*'", "2", "60", "120", "0", produto("CX", "UN", Currency(12), "*"), "UN|24|5"},
      {"grams sold, kilograms taxed by '/' 1000", "500", "0,05", "25", "0", produto("G", "KG", Currency(1000), "/"),
       "KG|0,5|50"},
      {"a taxable quantity already set keeps it", "2", "60", "120", "30", produto("CX", "UN", Currency(12), "*"),
       "CX|30|4"},
      {"the same units: the commercial ones", "3", "7,5", "22,5", "0", produto("UN", "UN", Currency(12), "*"),
       "CX|3|7,5"},
      {"no factor: the commercial ones", "3", "7,5", "22,5", "0", produto("CX", "UN", std::nullopt, "*"), "CX|3|7,5"},
  };
  for (const TCaso& c : casos) {
    db::ClientDataSet itens;
    CriaItens(itens);
    itens.Append();
    itens.FieldByName("UNIDADE").AsString("CX");
    itens.FieldByName("UNIDADETRIBUTADA").AsString("CX");
    itens.FieldByName("QUANTIDADE").AsCurrency(StrToCurr(c.Quantidade));
    itens.FieldByName("VALORUNITARIO").AsCurrency(StrToCurr(c.Unitario));
    itens.FieldByName("VALORTOTAL").AsCurrency(StrToCurr(c.Total));
    itens.FieldByName("QUANTIDADETRIBUTAVEL").AsCurrency(StrToCurr(c.QuantidadeTributavel));
    UnidadeTributavelItem(itens, c.Produto);
    EXPECT_EQ(itens.FieldByName("UNIDADETRIBUTADA").AsString() + "|" +
                  CurrToStr(itens.FieldByName("QUANTIDADETRIBUTAVEL").AsCurrency()) + "|" +
                  CurrToStr(itens.FieldByName("VALORUNITARIOTRIBUTAVEL").AsCurrency()),
              c.Esperado)
        << c.Nome;
  }
}

TEST(ComissaoEISSItem, TheNetLineGivesTheCommissionAndAServiceTakesTheSimplesRate)
{
  TProdutoItemNF p;
  EXPECT_EQ(ComissaoItem(Currency(100), Currency(10), p), Currency()) << "no percentage, no commission";
  p.COMISSAO = StrToCurr("2,5");
  EXPECT_EQ(ComissaoItem(Currency(100), Currency(10), p), StrToCurr("2,25"));
  EXPECT_EQ(ComissaoItem(Currency(10), Currency(30), p), Currency()) << "a discount above the line";

  db::ClientDataSet itens;
  CriaItens(itens);
  itens.Append();
  p.TIPOPRODUTO = "00";
  ISSItem(itens, p, StrToCurr("6"), Currency(200), Currency(20));
  EXPECT_TRUE(itens.FieldByName("ALIQUOTAISS").IsNull()) << "goods carry no service tax";
  p.TIPOPRODUTO = "09";
  ISSItem(itens, p, StrToCurr("6"), Currency(200), Currency(20));
  EXPECT_EQ(CurrToStr(itens.FieldByName("ALIQUOTAISS").AsCurrency()) + "|" +
                CurrToStr(itens.FieldByName("BASEISS").AsCurrency()) + "|" +
                CurrToStr(itens.FieldByName("VALORISS").AsCurrency()),
            "6|180|10,8");
}

TEST(ReferenciaPedidoItem, TheOrderTypedOnceGoesOnItemsThatHaveNone)
{
  db::ClientDataSet itens;
  CriaItens(itens);
  nf::TVariavel v;
  itens.Append();
  ReferenciaPedidoItem(itens, v);
  EXPECT_TRUE(itens.FieldByName("MD5").IsNull()) << "no order typed";
  v.NUMEROPEDIDO = "PC-77";
  v.ITEMPEDIDO = "x3";
  ReferenciaPedidoItem(itens, v);
  EXPECT_EQ(itens.FieldByName("MD5").AsString() + "|" + std::to_string(itens.FieldByName("IDTANQUE").AsInteger()) +
                "|" + std::to_string(itens.FieldByName("IDBICO").AsInteger()),
            "PC-77|1|0");
  v.NUMEROPEDIDO = "PC-78";
  ReferenciaPedidoItem(itens, v);
  EXPECT_EQ(itens.FieldByName("MD5").AsString(), "PC-77") << "an item keeps the order it has";
}

TEST(CSTSubstituicao, SubstitutedCodesAndACodeThatIsNoNumber)
{
  for (const char* s : {"10", "30", "60", "70", "500"})
    EXPECT_TRUE(CSTSubstituicao(s)) << s;
  for (const char* n : {"00", "20", "40", "90", "101", "900", "201"})
    EXPECT_FALSE(CSTSubstituicao(n)) << n;
  EXPECT_THROW(CSTSubstituicao("6A"), EConvertError);
}

} // namespace
