#pragma once
// The invoice's side of the document discount dialog (TfrmDesconto with "NF_P" and "NF_S"): the
// dialog sets the invoice's discount boxes through their change handlers, asks it to recalculate and
// writes the totals of its working record.

#include "invoices/uNFLogic.h"

#include "sales/counter/uDescontoLogic.h"

class TChamadorDescontoNF : public IChamadorDesconto {
public:
  // Over `logica`, which must outlive it.
  explicit TChamadorDescontoNF(TfrmNFLogic& logica) : m_logica(logica) {}

  // Products: dbedDescPercentual and dbedTotalDescontos; services: edPercentualDescServico and
  // edValorDescServico. Setting a box runs its change handler, as typing into it does.
  std::string CaixaPercentual(bool servicos) override;
  void CaixaPercentual(bool servicos, const std::string& texto) override;
  std::string CaixaTotalDescontos(bool servicos) override;
  void CaixaTotalDescontos(bool servicos, const std::string& texto) override;
  // Products: every item taxed again; services: the services discount spread; then the totals.
  void Recalcula(bool servicos) override;
  // The working record's totals; what the dialog writes into it reaches the invoice's record at
  // the next call and at Devolve.
  TVariavelDesconto& Variavel() override;
  // Hands the dialog's last writes to the invoice's record (the caller runs it once the dialog closed).
  void Devolve();

private:
  void Entra();
  void Sai();

  TfrmNFLogic& m_logica;
  TVariavelDesconto m_v;
  bool m_lido = false;
};
