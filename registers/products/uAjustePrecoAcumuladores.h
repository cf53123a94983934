#pragma once
// The price adjustment by accumulators on screen (TfrmAjustePrecoAcumuladores): the brand, group and
// sub-group codes with their descriptions, the kind of adjustment and its percentage. Recording
// fills a new price adjustment with one changed item per product found and hands it to the
// adjustment's screen; the form then clears itself.

#include "registers/products/uAjustePrecosLogic.h"

#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
namespace ui {
class TBitBtn;
class TEdit;
} // namespace ui

struct TAjustePrecoAcumuladoresTela {
  TAjustePrecosSetup Ajuste;  // the adjustment the recording opens
  // Shows the filled adjustment (its screen, modally); unset: nothing is shown.
  std::function<void(TAjustePrecosLogic& ajuste)> MostraAjuste;
};

class TfrmAjustePrecoAcumuladores : public ui::TForm {
public:
  TfrmAjustePrecoAcumuladores(QWidget* owner, TAjustePrecoAcumuladoresTela tela);

  TAjustePrecoAcumuladoresLogic& Logic() noexcept { return m_logic; }

protected:
  void FormShow() override;

private:
  void Codigos();
  void Mostra();
  void Gravar();

  TAjustePrecoAcumuladoresTela m_tela;
  TAjustePrecoAcumuladoresLogic m_logic;
  bool m_gravando = false;
  ui::TEdit* edCodigoMarca = nullptr;
  ui::TEdit* edMarca = nullptr;
  ui::TEdit* edCodigoGrupo = nullptr;
  ui::TEdit* edGrupo = nullptr;
  ui::TEdit* edCodigoSubGrupo = nullptr;
  ui::TEdit* edSubGrupo = nullptr;
  QComboBox* cbTipoAjuste = nullptr;
  ui::TEdit* edValorAjuste = nullptr;
  ui::TBitBtn* btnGravar = nullptr;
  ui::TBitBtn* btnCancelar = nullptr;
};

int MostraAjustePrecoAcumuladores(QWidget* owner, TAjustePrecoAcumuladoresTela tela);
