#include "invoices/uPrecoNFLogic.h"

#include "platform/rtl/SysUtils.h"

namespace {

// The discount as an amount: a percentage of the total while a counter is open.
Currency DescontoEmValor(Currency desconto, Currency total, bool percentual)
{
  return percentual ? Currency::Divide(Currency::Multiply(total, desconto, TRoundingMode::HalfEven), Currency(100),
                                       TRoundingMode::HalfEven)
                    : desconto;
}

} // namespace

bool TeclaPrecoNFAceita(int codigo) noexcept
{
  return codigo == 8 || codigo == ',' || (codigo >= '0' && codigo <= '9');
}

TfrmPrecoNFLogic::TfrmPrecoNFLogic(std::vector<TDigitaValor*> destinos, bool descontoEmValor)
    : m_destinos(std::move(destinos))
{
  rgDescontoClick(descontoEmValor ? 1 : 0);
}

std::string TfrmPrecoNFLogic::FormShow() const
{
  return ValorDigitado(Valores.Total, Currency()) > Currency() ? "dbedQntProduto" : "dbedValorTotalProduto";
}

void TfrmPrecoNFLogic::CalculaValoresItens()
{
  TFormatoValores formato;
  formato.Quantidade = "#,####0.000";
  const Currency total = CalculaValores(Valores, Foco, false, formato);
  const Currency desconto = DescontoEmValor(ValorDigitado(Valores.Desconto, Currency()), total,
                                            Desconto == 0 && !m_destinos.empty());
  Liquido = FormatCurr("#,##0.00", (total - desconto).RoundTo(2, TRoundingMode::HalfEven));
}

void TfrmPrecoNFLogic::TeclaF3()
{
  rgDescontoClick(Desconto == 0 ? 1 : 0);
}

void TfrmPrecoNFLogic::rgDescontoClick(int item)
{
  Desconto = item;
  RotuloDesconto = item == 1 ? "Desconto R$" : "Desconto %";
}

bool TfrmPrecoNFLogic::Entrega()
{
  const Currency total = ValorDigitado(Valores.Total, Currency());
  if (total <= Currency())
    return false;
  const Currency quantidade = ValorDigitado(Valores.Quantidade, Currency(1));
  const Currency unitario = ValorDigitado(Valores.Unitario, Currency());
  const Currency desconto = DescontoEmValor(ValorDigitado(Valores.Desconto, Currency()), total, Desconto == 0);
  for (TDigitaValor* d : m_destinos)
    *d = TDigitaValor{quantidade, unitario, total, desconto};
  return true;
}
