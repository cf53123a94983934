#pragma once
// The CFOP register on screen (TfrmCFOP, "Cadastro de Codigos Fiscais"): the register form with the
// code, description, movement type, NF-e purpose, flags, exception tax rule and observation, and the
// page " &Operações " with the ordered payment operations. Rules in TfrmCFOPLogic.

#include "fiscal/edocs/uCFOPLogic.h"

#include "registers/uCadastro.h"

class QCheckBox;
class QComboBox;

namespace ui {
class TDBEdit;
class TDBRadioGroup;
class TRadioGroup;
} // namespace ui

class TfrmCFOP : public TfrmCadastro {
public:
  explicit TfrmCFOP(QWidget* owner, const TCadastroTela& tela);
  ~TfrmCFOP() override;

  TfrmCFOPLogic& CFOP() const noexcept { return m_cfop; }

protected:
  void FormClose() override;
  void MostraCampos() override;
  void LeCampos() override;
  QWidget* PrimeiroCampo() const override;

private:
  // The operation choices as the logic holds them.
  void MostraOperacoes();
  // The list's moves, keeping the moved row selected in the grid.
  void MoveLista(void (TfrmCFOPLogic::*acao)());

  TfrmCFOPLogic& m_cfop;
  ui::TDataSource dsOperacoes;
  ui::TDBEdit* dbeCFOP = nullptr;
  ui::TDBRadioGroup* rgTipoMovimento = nullptr;
  ui::TRadioGroup* rgFinalidade = nullptr;
  QComboBox* cbTributacao = nullptr;
  QCheckBox* chkAtivar = nullptr;
  ui::TTabSheet* tsOperacoes = nullptr;
  QComboBox* cbOperacao = nullptr;
  ui::TDBGrid* dbgOperacoes = nullptr;
};

// The form while it is open (the program's global form variable); cleared when the form closes.
extern TfrmCFOP* frmCFOP;

// Opens the CFOP register as the menu does: creates it into frmCFOP, shows it modally and releases
// it. Returns the modal result. Throws what the form's creation throws.
int MostraCFOP(QWidget* owner, const TCadastroTela& tela);
