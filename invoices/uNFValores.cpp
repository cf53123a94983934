#include "invoices/uNFValores.h"

#include "core/routines/uFuncoes.h"

#include "platform/rtl/SysUtils.h"

namespace {

constexpr const char* kQuatroDecimais = "#,####0.0000";

Currency Produto(Currency a, Currency b)
{
  return Currency::Multiply(a, b, TRoundingMode::HalfEven);
}

} // namespace

Currency ValorDigitado(const std::string& texto, Currency padrao)
{
  // TiraPontos makes an empty text "0": an empty edit takes its default instead.
  return Trim(texto).empty() ? padrao : StrToCurrDef(Trim(TiraPontos(texto)), padrao);
}

Currency CalculaValores(TValoresItem& v, TFocoValor foco, bool porMedida, TFormatoValores formato)
{
  Currency u = ValorDigitado(v.Unitario, Currency());
  const Currency q = ValorDigitado(v.Quantidade, Currency(1));
  const Currency d = ValorDigitado(v.Desconto, Currency());
  Currency t = ValorDigitado(v.Total, Currency());
  auto preco = [&] {
    if (q != Currency())
      u = Currency::Divide(t, q, TRoundingMode::HalfEven);
  };
  if (porMedida) {
    t = Produto(q, u);
  } else {
    if (foco != TFocoValor::Quantidade && foco != TFocoValor::Unitario && t > Currency() && Produto(q, u) != t)
      preco();
    if (foco == TFocoValor::Unitario || foco == TFocoValor::Quantidade)
      t = Produto(q, u);
    if (foco == TFocoValor::Total)
      preco();
  }
  if (foco == TFocoValor::Nenhum)
    return t;
  if (foco != TFocoValor::Unitario)
    v.Unitario = FormatCurr(kQuatroDecimais, u);
  if (foco != TFocoValor::Quantidade)
    v.Quantidade = FormatCurr(formato.Quantidade, q);
  if (foco != TFocoValor::Desconto)
    v.Desconto = FormatCurr(kQuatroDecimais, d);
  if (foco != TFocoValor::Total)
    v.Total = formato.TotalTresDecimais ? FormatCurr("#,###0.000", t.RoundTo(3, TRoundingMode::Truncate))
                                        : FormatCurr("#,##0.00", t.RoundTo(2, TRoundingMode::HalfEven));
  return t;
}

bool CalculaValoresReverso(TValoresItem& v, TFocoValor foco)
{
  const Currency u = ValorDigitado(v.Unitario, Currency());
  if (u <= Currency())
    return false;
  if (foco != TFocoValor::Total)
    return true;
  Currency q = ValorDigitado(v.Quantidade, Currency(1));
  const Currency t = ValorDigitado(v.Total, Currency());
  if (t > Currency())
    q = Currency::Divide(t, u, TRoundingMode::HalfEven);
  v.Unitario = FormatCurr(kQuatroDecimais, u);
  v.Quantidade = FormatCurr(kQuatroDecimais, q);
  v.Desconto = FormatCurr(kQuatroDecimais, ValorDigitado(v.Desconto, Currency()));
  return true;
}
