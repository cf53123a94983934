#pragma once
// The counters' item price dialog on screen (TfrmPrecoNF): quantity, discount with its kind ([F3]),
// unit price and total, and the net value below. Rules in TfrmPrecoNFLogic; this file copies between
// its state and the widgets. Leaving the total with a value above 0 hands the values over and closes.

#include "invoices/uPrecoNFLogic.h"

#include "platform/ui/Form.h"

namespace ui {
class TEdit;
class TLabel;
class TRadioGroup;
} // namespace ui

class TfrmPrecoNF : public ui::TForm {
public:
  // The dialog over `logica`, which must outlive it; the caller fills logica.Valores first.
  TfrmPrecoNF(QWidget* owner, TfrmPrecoNFLogic& logica);

  TfrmPrecoNFLogic& Logic() const noexcept { return m_logic; }

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Mostra();
  void Calcula();

  TfrmPrecoNFLogic& m_logic;
  ui::TEdit* dbedQntProduto = nullptr;
  ui::TEdit* dbedDescontoProduto = nullptr;
  ui::TEdit* dbedUndProduto = nullptr;
  ui::TEdit* dbedValorTotalProduto = nullptr;
  ui::TEdit* edLiquido = nullptr;
  ui::TLabel* Label13 = nullptr;
  ui::TRadioGroup* rgDesconto = nullptr;
};

// Opens the dialog as a counter does: `presets` fill the four edits by their names
// ("dbedQntProduto", "dbedUndProduto", "dbedValorTotalProduto", "dbedDescontoProduto"); the values
// go to `destinos` on the hand-over. Shows it modally and returns its modal result.
int MostraPrecoNF(QWidget* owner, const std::vector<std::pair<std::string, std::string>>& presets,
                  std::vector<TDigitaValor*> destinos, bool descontoEmValor);
