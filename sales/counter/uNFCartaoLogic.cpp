#include "sales/counter/uNFCartaoLogic.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

const std::vector<TBandeiraCartao>& BandeirasCartao() {
  static const std::vector<TBandeiraCartao> bandeiras = {
      {"Visa", 1}, {"Mastercard", 2}, {"American Express", 3}, {"Sorocred", 4}, {"Outros", 99},
  };
  return bandeiras;
}

db::ClientDataSet& DestinoCartao(db::ClientDataSet* pagamentoParcial, db::ClientDataSet* pafPDV, db::ClientDataSet* pdv,
                                 db::ClientDataSet& dataSets) {
  for (db::ClientDataSet* d : {pagamentoParcial, pafPDV, pdv})
    if (d) return *d;
  return dataSets;
}

void TfrmNFCartaoLogic::Abre() {
  cbBandeira = 0;
  edAutorizacao.clear();
}

void TfrmNFCartaoLogic::Confirma() {
  if (!m_destino.Active() || m_destino.IsEmpty()) throw Exception("Não há pagamento para receber os dados do cartão");
  const auto& bandeiras = BandeirasCartao();
  const int i = cbBandeira >= 0 && cbBandeira < static_cast<int>(bandeiras.size()) ? cbBandeira : 0;
  if (m_destino.State() != db::TDataSetState::dsEdit && m_destino.State() != db::TDataSetState::dsInsert)
    m_destino.Edit();
  m_destino.FieldByName("AUTORIZACAO").AsString(UpperCase(edAutorizacao));
  m_destino.FieldByName("BANDEIRA").AsInteger(bandeiras[static_cast<size_t>(i)].Codigo);
  m_destino.Post();
}
