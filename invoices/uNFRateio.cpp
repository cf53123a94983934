#include "invoices/uNFRateio.h"

#include "core/routines/uFormulas.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr TRoundingMode kPar = TRoundingMode::HalfEven;

Currency Moeda(db::ClientDataSet& cds, const char* campo)
{
  const db::TClientField* f = cds.FindField(campo);
  return !f || f->IsNull() ? Currency() : f->AsCurrency();
}

std::string Texto(db::ClientDataSet& cds, const char* campo)
{
  const db::TClientField* f = cds.FindField(campo);
  return !f || f->IsNull() ? std::string() : f->AsString();
}

} // namespace

void RateiaEncargosItem(db::ClientDataSet& item, db::ClientDataSet& nf, nf::TVariavel& v, bool ultimo, bool doXML)
{
  const Currency total = Moeda(item, "VALORTOTAL");
  // Which counter each charge lowers, and what it holds once the last item took its part.
  enum class TDepois { Parte, Cabecalho };
  struct TEncargo {
    const char* Cabecalho;
    const char* Item;
    Currency& Contador;
    TDepois Depois;
    bool SempreRateia;
  };
  const TEncargo encargos[] = {
      {"VALORDESCONTOS_NF", "DESCONTO_RATEIO", v.DESCONTO, TDepois::Parte, false},
      {"VALORFRETE", "FRETE", v.VALORFRETE, TDepois::Cabecalho, false},
      {"VALORFORA", "VALORFORA", v.VALORFORA, TDepois::Cabecalho, true},
      {"VALOROUTROS", "OUTROS", v.VALOROUTROS, TDepois::Parte, false},
      {"VALORACRESCIMO", "SEGURO", v.VALORACRESCIMO, TDepois::Parte, false},
  };
  for (const TEncargo& e : encargos) {
    if (doXML && !e.SempreRateia)
      continue;
    const Currency cabecalho = Moeda(nf, e.Cabecalho);
    Currency parte = ParteRateio(cabecalho, total, v.TOTALNF);
    e.Contador -= parte;
    if (ultimo) {
      // What is left of a negative charge is no share either.
      parte += e.Contador;
      if (parte.Sign() < 0)
        parte = Currency();
      e.Contador = e.Depois == TDepois::Parte ? parte : cabecalho;
    }
    item.FieldByName(e.Item).AsCurrency(parte);
  }
}

void UnidadeTributavelItem(db::ClientDataSet& item, const TProdutoItemNF& p)
{
  const Currency quantidadeTributavel = Moeda(item, "QUANTIDADETRIBUTAVEL");
  const Currency quantidade = Moeda(item, "QUANTIDADE"), unitario = Moeda(item, "VALORUNITARIO");
  if (!quantidadeTributavel.IsZero()) {
    item.FieldByName("VALORUNITARIOTRIBUTAVEL")
        .AsCurrency(Currency::Divide(Moeda(item, "VALORTOTAL"), quantidadeTributavel, kPar).RoundTo(4, kPar));
    return;
  }
  // A product without a factor is sold and taxed alike, whatever its units say.
  if (p.UNSAIDA != p.UNTRIBUTADA && p.FATORUNTRIBUTADA && !p.FATORUNTRIBUTADA->IsZero()) {
    const Currency fator = *p.FATORUNTRIBUTADA;
    item.FieldByName("UNIDADETRIBUTADA").AsString(p.UNTRIBUTADA);
    item.FieldByName("QUANTIDADETRIBUTAVEL")
        .AsCurrency((p.TIPOFATORTRIBUTADO == "/" ? Currency::Divide(quantidade, fator, kPar)
                                                 : Currency::Multiply(quantidade, fator, kPar))
                        .RoundTo(4, kPar));
    // The unit value follows the quantity the other way, so that quantity times unit value stays the
    // item's value: a box of 12 at 60,00 is 12 units at 5,00, a kilogram of grams at 0,05 costs 50,00.
    item.FieldByName("VALORUNITARIOTRIBUTAVEL")
        .AsCurrency((p.TIPOFATORTRIBUTADO == "/" ? Currency::Multiply(unitario, fator, kPar)
                                                 : Currency::Divide(unitario, fator, kPar))
                        .RoundTo(4, kPar));
    return;
  }
  item.FieldByName("UNIDADETRIBUTADA").AsString(Texto(item, "UNIDADE"));
  item.FieldByName("QUANTIDADETRIBUTAVEL").AsCurrency(quantidade);
  item.FieldByName("VALORUNITARIOTRIBUTAVEL").AsCurrency(unitario);
}

Currency ComissaoItem(Currency vbp, Currency desc, const TProdutoItemNF& p)
{
  if (!p.COMISSAO)
    return {};
  const Currency c = Currency::Divide(Currency::Multiply(vbp - desc, *p.COMISSAO, kPar), Currency(100), kPar)
                         .RoundTo(4, kPar);
  return c.Sign() < 0 ? Currency() : c;
}

void ISSItem(db::ClientDataSet& item, const TProdutoItemNF& p, Currency aliquotaSimples, Currency vbp, Currency desc)
{
  if (p.TIPOPRODUTO != "09")
    return;
  const Currency base = vbp - desc;
  item.FieldByName("ALIQUOTAISS").AsCurrency(aliquotaSimples);
  item.FieldByName("BASEISS").AsCurrency(base);
  item.FieldByName("VALORISS")
      .AsCurrency(Currency::Divide(Currency::Multiply(base, aliquotaSimples, kPar), Currency(100), kPar).RoundTo(4, kPar));
}

void DescricaoAlongadaItem(db::ClientDataSet& item, const TProdutoItemNF& p, bool concatena, bool naoDescricao)
{
  if (concatena && !naoDescricao && !p.DESCRICAOALONGADA.empty())
    item.FieldByName("OBSITEM").AsString(Texto(item, "OBSITEM") + " " + p.DESCRICAOALONGADA);
}

void ReferenciaPedidoItem(db::ClientDataSet& item, const nf::TVariavel& v)
{
  if (v.NUMEROPEDIDO.empty() || !Texto(item, "MD5").empty())
    return;
  item.FieldByName("IDTANQUE").AsInteger(1);
  item.FieldByName("MD5").AsString(v.NUMEROPEDIDO);
  item.FieldByName("IDBICO").AsInteger(StrToIntDef(Trim(v.ITEMPEDIDO), 0));
}

bool CSTSubstituicao(const std::string& cst)
{
  int codigo = 0;
  if (!TryStrToInt(Trim(cst), codigo))
    throw EConvertError("O código de tributação do ICMS \"" + cst + "\" não é um número inteiro");
  return codigo == 10 || codigo == 30 || codigo == 60 || codigo == 70 || codigo == 500;
}
