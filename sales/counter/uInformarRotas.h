#pragma once
// The route dialog on screen (TfrmInformarRotas, "ROTAS"): the active routes with the chosen
// route's fee; Enter confirms. The rules are TfrmInformarRotasLogic's.

#include "sales/counter/uInformarRotasLogic.h"

#include "platform/ui/Form.h"

class QComboBox;
namespace ui {
class TBitBtn;
class TLabel;
}  // namespace ui

class TfrmInformarRotas : public ui::TForm {
public:
  // Leaves the chosen route in `rotas` (whose IDPESSOA the caller fills); both must outlive it.
  TfrmInformarRotas(QWidget* owner, TdmConnection& dm, TvarROTAS& rotas);
  ~TfrmInformarRotas() override;

  TfrmInformarRotasLogic& Logic() noexcept { return m_logic; }

protected:
  void FormShow() override;

private:
  void Mostra();

  TfrmInformarRotasLogic m_logic;
  QComboBox* cbRotas = nullptr;
  ui::TLabel* lbFrete = nullptr;
  ui::TBitBtn* btnConfirma = nullptr;
};

extern TfrmInformarRotas* frmInformarRotas;
