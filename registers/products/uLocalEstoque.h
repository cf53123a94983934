#pragma once
// The stock-location register on screen (TfrmLocalEstoque, "Cadastro de Local de Estoque"): the
// location's name, the active and deactivated views; no delete and no details print. Rules in
// TfrmLocalEstoqueLogic.

#include "registers/products/uLocalEstoqueLogic.h"

#include "registers/uCadastro.h"

namespace ui {
class TDBEdit;
}

class TfrmLocalEstoque : public TfrmCadastro {
public:
  explicit TfrmLocalEstoque(QWidget* owner, const TCadastroTela& tela);

  TfrmLocalEstoqueLogic& Locais() const noexcept { return m_locais; }

protected:
  QWidget* PrimeiroCampo() const override;

private:
  TfrmLocalEstoqueLogic& m_locais;
  ui::TDBEdit* edDescricao = nullptr;
};

// Opens the stock-location register as the menu does: creates it, shows it modally and releases it.
// Returns the modal result. Throws what the form's creation throws.
int MostraLocalEstoque(QWidget* owner, const TCadastroTela& tela);
