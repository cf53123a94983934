#pragma once
// The units of measure register on screen (TfrmUnidades, "Cadastro de Unidades de Medida"): code,
// name, fractional sales and the area or volume calculation. Rules in TfrmUnidadesLogic.

#include "registers/products/uUnidadesLogic.h"

#include "registers/uCadastro.h"

namespace ui {
class TDBCheckBox;
class TDBEdit;
} // namespace ui

class TfrmUnidades : public TfrmCadastro {
public:
  explicit TfrmUnidades(QWidget* owner, const TCadastroTela& tela);

  TfrmUnidadesLogic& Unidades() const noexcept { return m_unidades; }

protected:
  QWidget* PrimeiroCampo() const override;

private:
  TfrmUnidadesLogic& m_unidades;
  ui::TDBEdit* dbedDescricao = nullptr;
  ui::TDBEdit* dbedCodigo = nullptr;
  ui::TDBCheckBox* cbPermiteFatoracao = nullptr;
  ui::TDBCheckBox* cbPermiteCalcularM2 = nullptr;
  ui::TDBCheckBox* cbPermiteCalcularM3 = nullptr;
};

// Opens the unit register as the menu does: creates it, shows it modally and releases it. Returns
// the modal result. Throws what the form's creation throws.
int MostraUnidades(QWidget* owner, const TCadastroTela& tela);
