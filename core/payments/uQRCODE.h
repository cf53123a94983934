#pragma once
// The PIX QR screen: the charge's QR code and amount; a dynamic charge is looked up every few
// seconds until it is paid (closes with 1) or runs out (closes with 2); a static one is confirmed by
// the cashier ("Confirmar [F2]"). Esc asks before giving the charge up (closes with 2).

#include "core/payments/uQRCODELogic.h"

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QTimer;

class TfrmQRCODE : public ui::TForm {
public:
  // The charge `dados` of `origem`/`idOrigem` (see TfrmQRCODELogic); all must outlive the form.
  TfrmQRCODE(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, const std::string& origem, int idOrigem,
             QWidget* owner = nullptr);

  TfrmQRCODELogic& Logic() noexcept { return m_logic; }
  // Milliseconds between two look-ups of a dynamic charge (3000 unless changed before the show).
  void SetIntervalo(int ms);

protected:
  void FormShow() override;
  bool EmEdicao() const override;
  bool ConfirmaAbandono() override;
  void AbandonaEdicao() override;
  void ReportaErro(const std::exception& e) noexcept override;

private:
  void tmVerificaTimer();
  void Fecha();
  void Atualiza();

  TdmConnection& m_dm;
  TfrmQRCODELogic m_logic;
  QLabel* imgQRCode = nullptr;
  QLabel* lbValor = nullptr;
  QLabel* lbTempo = nullptr;
  QLabel* lbStatus = nullptr;
  QPushButton* btnConfirmar = nullptr;
  QPushButton* btnCancelar = nullptr;
  QTimer* tmVerifica = nullptr;
};
