#pragma once
// The document discount dialog on screen (TfrmDesconto, "Descontos"): the products' discounts, the
// percentage (read-only unless the company allows it), the value, the products' or services' value
// and the document's total after the discount, and "Zerar". The invoice and pre-sale forms open it
// by double-clicking their discount boxes. The rules are TfrmDescontoLogic's.

#include "sales/counter/uDescontoLogic.h"

#include "platform/ui/Form.h"

namespace ui {
class TBitBtn;
class TEdit;
class TLabel;
}  // namespace ui

class TfrmDesconto : public ui::TForm {
public:
  // Over the caller's boxes and datasets (see TfrmDescontoLogic); all must outlive the dialog. The
  // caller sets Logic().Tipo, then SetValorItem, before showing it.
  TfrmDesconto(QWidget* owner, IChamadorDesconto& chamador, db::ClientDataSet& nf, db::ClientDataSet& produtos,
               db::ClientDataSet& servicos, int descontoPercentual, IMensagem* mensagem);
  ~TfrmDesconto() override;

  TfrmDescontoLogic& Logic() noexcept { return m_logic; }
  // The caption of the products' or services' value ("Valor Produtos: ") and its value.
  void SetValorItem(const std::string& rotulo, const std::string& valor);

protected:
  void FormShow() override;
  void FormClose() override;

private:
  void Mostra();

  TfrmDescontoLogic m_logic;
  bool m_mostrando = false;
  ui::TEdit* edDescProdutos = nullptr;
  ui::TEdit* edPercentual = nullptr;
  ui::TEdit* edValor = nullptr;
  ui::TLabel* lbValorItem = nullptr;
  ui::TEdit* edValorItem = nullptr;
  ui::TEdit* edValorTotal = nullptr;
  ui::TBitBtn* btnZerar = nullptr;
};

extern TfrmDesconto* frmDesconto;
