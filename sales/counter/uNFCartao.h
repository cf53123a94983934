#pragma once
// The card-data dialog on screen (TfrmNFCartao, "Dados do Recebimento em Cartão Débito/Crédito"):
// the brand from a fixed list, written with the (hidden) authorisation into the current payment row
// of the open payment screen. The rules are TfrmNFCartaoLogic's.

#include "sales/counter/uNFCartaoLogic.h"

#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
namespace ui {
class TBitBtn;
class TEdit;
}  // namespace ui

class TfrmNFCartao : public ui::TForm {
public:
  // Writes into the current row of `destino` (see DestinoCartao), which must outlive the dialog.
  TfrmNFCartao(QWidget* owner, db::ClientDataSet& destino);
  ~TfrmNFCartao() override;

  TfrmNFCartaoLogic& Logic() noexcept { return m_logic; }
  // Re-enables keyboard and mouse input when the dialog opens (unset: nothing).
  std::function<void()> LiberaTecladoMouse;

protected:
  void FormShow() override;

private:
  TfrmNFCartaoLogic m_logic;
  QComboBox* cbBandeira = nullptr;
  ui::TEdit* edAutorizacao = nullptr;
  ui::TBitBtn* btnOK = nullptr;
};

extern TfrmNFCartao* frmNFCartao;
