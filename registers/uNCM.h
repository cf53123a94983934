#pragma once
// The NCM register on screen (TfrmNCM, "Cadastro de NCM"): the register form with the code, the
// description, the IBPT figures and the tax rule link chosen on the lookup panel
// pnBuscaTributacao. Rules in TfrmNCMLogic.

#include "registers/uCadastro.h"
#include "registers/uNCMLogic.h"

namespace ui {
class TDBEdit;
} // namespace ui

class TfrmNCM : public TfrmCadastro {
public:
  explicit TfrmNCM(QWidget* owner, const TCadastroTela& tela);
  ~TfrmNCM() override;

  TfrmNCMLogic& NCM() const noexcept { return m_ncm; }

protected:
  void MostraCampos() override;
  QWidget* PrimeiroCampo() const override;
  void CancelaBusca() override { CancelaTributacao(); }
  void ConfirmaBusca() override { ConfirmaTributacao(); }

private:
  void AbreTributacao();
  void ConfirmaTributacao();
  void CancelaTributacao();

  TfrmNCMLogic& m_ncm;
  ui::TDataSource dsTributacao;
  ui::TDBEdit* dbedDescricao = nullptr;
  ui::TEdit* edDescricao = nullptr;
  ui::TPanel* pnBuscaTributacao = nullptr;
  ui::TEdit* edBuscaTributacao = nullptr;
  ui::TDBGrid* dbgBuscaTributacao = nullptr;
};

// Opens the NCM register as the menu does: creates it, shows it modally and releases it. Returns the
// modal result. Throws what the form's creation throws.
int MostraNCM(QWidget* owner, const TCadastroTela& tela);
