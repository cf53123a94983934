#pragma once
// The rules of the PIX charge manager (TfrmGerenciadorPIX): the company's charges of a period, by
// status ("P" paid, "C" cancelled, "N" expired, "R" refunded), the refund of a paid charge through
// its account's provider, and the reprint of a charge ("PIXSALVO").

#include "core/startup/uConnection.h"
#include "core/startup/uDataModules.h"
#include "core/payments/uRotinasPIX.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/DateTime.h"

#include <string>

class TRelatorio;

class TfrmGerenciadorPIXLogic {
public:
  // All must outlive the object.
  TfrmGerenciadorPIXLogic(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados);

  // The filter: the period (dates of the charges) and the status letter ("" every status).
  TDateTime DataInicial;
  TDateTime DataFinal;
  std::string Status;

  // The charges of the company in the filter, newest first, into cdsPix (ID, DATA, HORA, NOMEPESSOA,
  // VALOR, STATUS, DESCRICAOSTATUS ("PAGO", "CANCELADO", "EXPIRADO", "DEVOLVIDO"), ORIGEM, IDTRANSACAO, ETEID, QRCODETEXT, IDBANCO_PIX_PSP).
  void Pesquisa();
  // Refunds the current charge after the user confirms: only a paid one ("P") with its end-to-end
  // id; through the provider of its account; on success the status becomes "R". True when refunded.
  bool Devolve();
  // Prints the current charge again (origin "PIXSALVO").
  void Reimprime(TRelatorio& rel);

  db::ClientDataSet cdsPix;

private:
  TdmConnection& m_dm;
  TDMPSP& m_psp;
  TDadosPIX& m_dados;
};
