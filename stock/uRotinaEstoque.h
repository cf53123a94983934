#pragma once
// The partial stock list on screen (TfrmRotinaEstoque): "Digite o Código ou a Descrição", the line's
// edit, the add and delete buttons, "&Grava" and the list of lines. Enter in the edit adds the line,
// Ctrl+Del deletes the current one; "&Grava", Esc and the window's close all keep the list. Rules in
// TfrmRotinaEstoqueLogic.

#include "stock/uRotinaEstoqueLogic.h"

#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class TdmDataSets;
namespace ui {
class TBitBtn;
class TDBEdit;
class TDBGrid;
class TLabel;
} // namespace ui

class TfrmRotinaEstoque : public ui::TForm {
public:
  // Edits cdsItens of `dm`, which must outlive the form.
  TfrmRotinaEstoque(QWidget* owner, TdmDataSets& dm);

  void btnAddProdutoClick();
  void btnDelProdutoClick();
  void btnGravaNFClick();

protected:
  void FormShow() override;
  void FormClose() override;

private:
  TfrmRotinaEstoqueLogic m_logic;
  ui::TDataSource dsItens;
  ui::TLabel* Label1 = nullptr;
  ui::TDBEdit* DBEdit2 = nullptr;
  ui::TBitBtn* btnAddProduto = nullptr;
  ui::TBitBtn* btnDelProduto = nullptr;
  ui::TBitBtn* btnGravaNF = nullptr;
  ui::TDBGrid* DBGrid1 = nullptr;
};

// The fiscal menu's way in: shows the list modally and releases it; the lines stay in cdsItens.
void MostraRotinaEstoque(QWidget* owner, TdmDataSets& dm);
