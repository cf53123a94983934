#include "sales/counter/uDescontoLogic.h"

#include "sales/counter/uFechaPDVComum.h"

using namespace fechapdv;

TfrmDescontoLogic::TfrmDescontoLogic(IChamadorDesconto& chamador, db::ClientDataSet& nf, db::ClientDataSet& produtos,
                                     db::ClientDataSet& servicos, int descontoPercentual, IMensagem* mensagem)
    : m_chamador(chamador), m_nf(nf), m_produtos(produtos), m_servicos(servicos),
      m_descontoPercentual(descontoPercentual), m_mensagem(mensagem) {}

bool TfrmDescontoLogic::Valido() const {
  return Tipo == "NF_P" || Tipo == "NF_S" || Tipo == "DAV_P" || Tipo == "DAV_S";
}
bool TfrmDescontoLogic::Servicos() const { return Tipo == "NF_S" || Tipo == "DAV_S"; }
const char* TfrmDescontoLogic::ColunaItens() const { return Servicos() ? "VALORDESCONTOS_SERV" : "VALORDESCONTOS_PROD"; }
Currency TfrmDescontoLogic::Doc(const char* campo) { return Valor(m_nf, campo); }

void TfrmDescontoLogic::SetValorItem(const std::string& texto) {
  edValorItem = texto;
  edValorChange(false);
}

void TfrmDescontoLogic::Abre() {
  if (Valido()) {
    const bool s = Servicos();
    TVariavelDesconto& v = m_chamador.Variavel();
    if (!(Doc(s ? "VALORDESCONTOS_SERV" : "VALORDESCONTO") < Currency())) {
      m_chamador.CaixaPercentual(s, "0,00");
      m_chamador.CaixaTotalDescontos(s, Fmt(Doc(ColunaItens())));
      Poe(m_nf, s ? "VALORDESCONTOS_SERV" : "VALORDESCONTOS_NF", Variant(Currency()));
      (s ? v.DESCONTO_SERVICO : v.DESCONTO) = Currency();
    }
    if (Doc("VALORTOTAL") > Currency()) {
      m_chamador.Recalcula(s);
      v.VALORFRETE = Doc("VALORFRETE");
      v.VALORACRESCIMO = Doc("VALORACRESCIMO");
      v.VALOROUTROS = Doc("VALOROUTROS");
      if (s) {
        // The services' discount as the closing sets it, so that the caller sees one value throughout.
        v.DESCONTO_SERVICO = Doc("VALORDESCONTOS_SERV");
      } else {
        v.TOTALNF = Doc("VALORPRODUTO");
        v.DESCONTO = Doc("VALORDESCONTOS_NF");
      }
    }
  }
  edPercentualSomenteLeitura = m_descontoPercentual == 0;
  edDescProdutos = Fmt(Doc("VALORDESCONTOS_PROD"));
  edValorTotal = Fmt(Doc("VALORTOTAL"));
}

void TfrmDescontoLogic::edPercentualChange(bool comFoco) {
  if (!Valido()) return;
  const bool s = Servicos();
  const Currency percentual = Moeda(edPercentual);
  if (percentual < Currency() || !(Doc("VALORTOTAL") > Currency())) return;
  if (Doc("VALORTOTAL") > Moeda(m_chamador.CaixaTotalDescontos(s))) {
    m_chamador.CaixaPercentual(s, "");
    m_chamador.CaixaPercentual(s, Fmt(percentual));
    if (comFoco) edValor = Fmt(Moeda(m_chamador.CaixaTotalDescontos(s)) - Doc(ColunaItens()));
  }
  edValorTotal = Fmt(Doc("VALORTOTAL") - Moeda(edValor));
}

void TfrmDescontoLogic::edValorChange(bool comFoco) {
  if (!Valido()) return;
  const bool s = Servicos();
  const Currency valor = Moeda(edValor);
  if (valor < Currency() || !(Doc("VALORTOTAL") > Currency())) return;
  if (Doc("VALORTOTAL") > Moeda(m_chamador.CaixaTotalDescontos(s))) {
    m_chamador.CaixaTotalDescontos(s, "");
    if (comFoco) {
      const Currency base = Doc(s ? "VALORDESCONTOS_SERV" : "VALORDESCONTOS_NF") + Doc("VALORTOTAL");
      edPercentual =
          Fmt(base.IsZero() ? Currency()
                            : Currency::Divide(Currency::MultiplyInt(valor, 100), base, TRoundingMode::HalfEven));
    }
    m_chamador.CaixaTotalDescontos(s, Fmt(Doc(ColunaItens()) + valor));
  }
  edValorTotal = Fmt(Doc("VALORTOTAL") - Moeda(edValor));
}

void TfrmDescontoLogic::SaiCaixa() {
  edPercentual = Fmt(Moeda(edPercentual));
  edValor = Fmt(Moeda(edValor));
  const bool produtos = Tipo == "NF_P" || Tipo == "DAV_P";
  edValorTotal = Fmt((produtos ? Currency() : Doc("VALORDESCONTOS_SERV")) + Doc("VALORTOTAL") - Moeda(edValor));
}

bool TfrmDescontoLogic::Zerar() {
  if (!m_mensagem ||
      m_mensagem->MostraMensagem(eMSG::CONF_OTHER, "Deseja realmente zerar todos os descontos individuais?") != MsgSim)
    return false;
  db::ClientDataSet* itens = Tipo == "NF_P" || Tipo == "DAV_P" ? &m_produtos
                             : Servicos()                      ? &m_servicos
                                                               : nullptr;
  if (itens) {
    for (int i = 1; i <= itens->RecordCount(); ++i) {
      itens->SetRecNo(i);
      Poe(*itens, "DESCONTOS", Variant(Currency()));
      itens->Post();
    }
  }
  return true;
}

void TfrmDescontoLogic::Fecha() {
  if (!Valido() || !(Doc("VALORTOTAL") > Currency())) return;
  const bool s = Servicos();
  m_chamador.Recalcula(s);
  TVariavelDesconto& v = m_chamador.Variavel();
  if (s) {
    v.TOTALSERVICO = Doc("VALORSERVICO");
    v.DESCONTO_SERVICO = Doc("VALORDESCONTOS_SERV");
  } else {
    m_chamador.CaixaTotalDescontos(false, CurrToStr(Doc("VALORDESCONTO")));
    v.TOTALNF = Doc("VALORPRODUTO");
    v.DESCONTO = Doc("VALORDESCONTOS_NF");
  }
  v.VALORFRETE = Doc("VALORFRETE");
  v.VALORACRESCIMO = Doc("VALORACRESCIMO");
  v.VALOROUTROS = Doc("VALOROUTROS");
}
