#include "invoices/uNFDesconto.h"

void TChamadorDescontoNF::Entra()
{
  if (!m_lido)
    return;
  nf::TVariavel& v = m_logica.Variavel;
  v.TOTALNF = m_v.TOTALNF;
  v.TOTALSERVICO = m_v.TOTALSERVICO;
  v.DESCONTO = m_v.DESCONTO;
  v.DESCONTO_SERVICO = m_v.DESCONTO_SERVICO;
  v.VALORFRETE = m_v.VALORFRETE;
  v.VALOROUTROS = m_v.VALOROUTROS;
  v.VALORACRESCIMO = m_v.VALORACRESCIMO;
}

void TChamadorDescontoNF::Sai()
{
  const nf::TVariavel& v = m_logica.Variavel;
  m_v = {v.TOTALNF, v.TOTALSERVICO, v.DESCONTO, v.DESCONTO_SERVICO, v.VALORFRETE, v.VALOROUTROS, v.VALORACRESCIMO};
  m_lido = true;
}

std::string TChamadorDescontoNF::CaixaPercentual(bool servicos)
{
  Entra();
  Sai();
  return servicos ? m_logica.Tela.PercentualDescServico : m_logica.Tela.Totais["dbedDescPercentual"];
}

void TChamadorDescontoNF::CaixaPercentual(bool servicos, const std::string& texto)
{
  Entra();
  if (servicos)
    m_logica.Tela.PercentualDescServico = texto;
  else
    m_logica.dbedDescPercentualChange(texto);
  Sai();
}

std::string TChamadorDescontoNF::CaixaTotalDescontos(bool servicos)
{
  Entra();
  Sai();
  return servicos ? m_logica.Tela.ValorDescServico : m_logica.Tela.Totais["dbedTotalDescontos"];
}

void TChamadorDescontoNF::CaixaTotalDescontos(bool servicos, const std::string& texto)
{
  Entra();
  if (servicos) {
    m_logica.edValorDescServicoChange(texto);
  } else {
    m_logica.Tela.Totais["dbedTotalDescontos"] = texto;
    m_logica.dbedTotalDescontosChange(texto);
  }
  Sai();
}

void TChamadorDescontoNF::Recalcula(bool servicos)
{
  Entra();
  if (servicos)
    m_logica.RecalculaDescServicos();
  else
    m_logica.RecalculaTributos();
  m_logica.CalculaTotalNF();
  Sai();
}

TVariavelDesconto& TChamadorDescontoNF::Variavel()
{
  Entra();
  Sai();
  return m_v;
}

void TChamadorDescontoNF::Devolve()
{
  Entra();
}
