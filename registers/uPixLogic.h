#pragma once
// The rules of the stand-alone PIX charge (TfrmPix): an amount, a description and a payer (the people
// register's picker fills PixPagadorCodigo and PixPagadorNome; none is "0", "CLIENTE DIVERSO"),
// charged through the company's PIX account: a static code for an account without a provider, a
// dynamic charge through the provider otherwise, shown on the QR screen with origin "AVULSO".

#include "core/startup/uConnection.h"
#include "core/startup/uDataModules.h"
#include "core/payments/uRotinasPIX.h"

#include "registers/search/uBuscasLogic.h"

#include "platform/rtl/Currency.h"

#include <functional>
#include <string>

class TfrmPixLogic {
public:
  // Shows the QR screen for the charge (TfrmQRCODE) and returns its modal result (1 paid).
  using TMostraQRCode = std::function<int(TDadosPIX&)>;
  // Lets the user choose one of the company's accounts (PSP and IDBANCO_PIX of the record); false
  // when none was chosen.
  using TEscolheConta = std::function<bool(TDadosPIX&)>;

  // All must outlive the object.
  TfrmPixLogic(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, TMostraQRCode mostraQR, TEscolheConta escolheConta);

  // The payer as the screen shows it: "CLIENTE DIVERSO" when none was picked.
  std::string NomePagador() const;
  // Forgets the picked payer.
  void LimpaPagador();
  // Takes the payer the people register's picker chose for the charge: its writes into the fields
  // "PixPagadorCodigo" and "PixPagadorNome"; the writes into the screen's own controls are left to it.
  void RecebePagador(const std::vector<TEscrita>& escritas);

  // Charges `valor` with `descricao`. Returns true when the QR screen closed paid. A zero or negative
  // amount, no active account, a charge the provider refused: the user is told and false.
  bool GeraPix(Currency valor, const std::string& descricao);

private:
  TdmConnection& m_dm;
  TDMPSP& m_psp;
  TDadosPIX& m_dados;
  TMostraQRCode m_mostraQR;
  TEscolheConta m_escolheConta;
};
