#pragma once
// The rules of the document discount dialog (TfrmDesconto, "Descontos") with no widget: a discount
// typed as a percentage or a value, over the products or the services of the document the invoice
// form or the pre-sale form is editing. The dialog drives the caller's own discount boxes, whose
// change handlers compute the discount, asks the caller to recalculate and copies the new totals into
// the caller's working record; it works on the document datasets of that form.

#include "core/screens/uMensagemSeam.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Currency.h"

#include <string>

// The totals of the caller's working record the dialog writes.
struct TVariavelDesconto {
  Currency TOTALNF, TOTALSERVICO, DESCONTO, DESCONTO_SERVICO, VALORFRETE, VALOROUTROS, VALORACRESCIMO;
};

// What the invoice and pre-sale forms give the dialog: their discount boxes of the products
// (`servicos` false) or of the services, their recalculation and their working record. Setting a
// box runs the caller's change handler, as typing into it would.
class IChamadorDesconto {
public:
  virtual ~IChamadorDesconto() = default;
  virtual std::string CaixaPercentual(bool servicos) = 0;
  virtual void CaixaPercentual(bool servicos, const std::string& texto) = 0;
  virtual std::string CaixaTotalDescontos(bool servicos) = 0;
  virtual void CaixaTotalDescontos(bool servicos, const std::string& texto) = 0;
  // The products' recalculation (the invoice's taxes, the pre-sale's items) or the spreading of the
  // services' discount, then the document's totals.
  virtual void Recalcula(bool servicos) = 0;
  virtual TVariavelDesconto& Variavel() = 0;
};

class TfrmDescontoLogic {
public:
  // The dialog over the document `nf` with its items `produtos` and services `servicos` (fields
  // DESCONTOS), for `chamador`; `descontoPercentual` is CONFIG.NFE_DESCONTOPERCENTUAL. All must
  // outlive the logic; `mensagem` may be null (every question answered no).
  TfrmDescontoLogic(IChamadorDesconto& chamador, db::ClientDataSet& nf, db::ClientDataSet& produtos,
                    db::ClientDataSet& servicos, int descontoPercentual, IMensagem* mensagem);

  // Set by the caller before showing: "NF_P", "NF_S", "DAV_P" or "DAV_S"; any other kind changes
  // nothing in the document.
  std::string Tipo;
  // The products' or services' value the caller shows; setting it runs the value computation once
  // with the value box's contents.
  void SetValorItem(const std::string& texto);

  // The opening: the caller's boxes reset to the items' own discounts, the caller's recalculation and
  // working record, the read-only percentage unless the company allows it.
  void Abre();
  // The percentage or the value box changed (`comFoco`: while the cashier types in it).
  void edPercentualChange(bool comFoco);
  void edValorChange(bool comFoco);
  // Leaving the percentage or the value box.
  void SaiCaixa();
  // "Zerar": true when the item discounts were cleared (the dialog then closes); answered no, nothing
  // changes and the dialog stays.
  bool Zerar();
  // The closing: the caller's recalculation and working record.
  void Fecha();

  // What the dialog shows.
  std::string edDescProdutos = "0,00", edPercentual = "0,00", edValor = "0,00", edValorItem, edValorTotal = "0,00";
  bool edPercentualSomenteLeitura = true;

private:
  bool Servicos() const;
  bool Valido() const;
  Currency Doc(const char* campo);
  const char* ColunaItens() const;

  IChamadorDesconto& m_chamador;
  db::ClientDataSet& m_nf;
  db::ClientDataSet& m_produtos;
  db::ClientDataSet& m_servicos;
  int m_descontoPercentual;
  IMensagem* m_mensagem;
};
