#pragma once
// The rules of the PIX QR screen: the payload drawn as the QR picture the charge prints use, a
// dynamic charge looked up at the provider until it is paid, runs out of time (DURACAO_PIX minutes,
// or removed by the provider) or the user gives it up; a static one confirmed by the cashier.

#include "core/startup/uConnection.h"
#include "core/startup/uDataModules.h"
#include "core/payments/uRotinasPIX.h"

#include "platform/rtl/DateTime.h"

#include <QImage>

#include <functional>
#include <string>

// Where a shown charge stands.
enum class TEstadoQRCODE { eqAguardando, eqAprovado, eqExpirado, eqCancelado };

class TfrmQRCODELogic {
public:
  // The charge `dados` (QRCODETXT, VALOR, TXID, DURACAO_PIX, QRCODE_DINAMICO) of the document
  // `idOrigem` of `origem` ("AVULSO", "PDV", ...), the provider configured in `psp`. `relogio` gives
  // the time (unset: the clock). All must outlive the object.
  TfrmQRCODELogic(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, std::string origem, int idOrigem,
                  std::function<TDateTime()> relogio = {});

  // Starts the time of the charge and writes the QR picture to the executable's folder as
  // "QRCodeImage.bmp" (the charge print shows it). Returns the picture. Throws report::EReportError
  // for a payload that no QR code holds, EFCreateError when the file cannot be written.
  QImage Inicia();
  // For a dynamic charge: out of time, or removed by the provider: expired; paid: approved (stored);
  // otherwise (and when the provider cannot be reached this time) still waiting. A static charge
  // always waits for the cashier.
  TEstadoQRCODE Verifica();
  // The cashier saw a static charge paid: approved and stored. Only for a static charge; a dynamic
  // one is approved by the provider alone (false).
  bool Confirma();
  // The user gives the charge up.
  void Cancela();

  TEstadoQRCODE Estado() const noexcept { return m_estado; }
  // The modal result the screen closes with: 1 approved, 2 otherwise.
  int ModalResult() const noexcept { return m_estado == TEstadoQRCODE::eqAprovado ? 1 : 2; }
  bool Dinamico() const noexcept { return m_dados.QRCODE_DINAMICO; }
  // "R$ 25,90".
  std::string ValorTexto() const;
  // "Expira em 04:59" while it waits; "" for a static charge.
  std::string TempoTexto() const;
  // The full path of the QR picture.
  static std::string CaminhoImagem();

private:
  void Aprova(const std::string& endToEndId);
  void Expira();
  // Stores the paid charge: its PIX row (made now when the caller made none) with status "P".
  void GravaPago();
  double SegundosRestantes() const;

  TdmConnection& m_dm;
  TDMPSP& m_psp;
  TDadosPIX& m_dados;
  std::string m_origem;
  int m_idOrigem;
  std::function<TDateTime()> m_relogio;
  TDateTime m_inicio{};
  TEstadoQRCODE m_estado = TEstadoQRCODE::eqAguardando;
};
