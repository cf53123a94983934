#pragma once
// The city register on screen (TfrmCidades, "Cadastro de Cidades"): the register form with the
// city's name, postal code, IBGE/BACEN code, state list and country list. Rules in TfrmCidadesLogic.

#include "registers/uCadastro.h"
#include "registers/uCidadesLogic.h"

class QComboBox;

namespace ui {
class TDBEdit;
class TLabel;
} // namespace ui

class TfrmCidades : public TfrmCadastro {
public:
  // The register as `tela` sets it up; `nomePais` names foreign countries (see TfrmCidadesLogic).
  TfrmCidades(QWidget* owner, const TCadastroTela& tela, TfrmCidadesLogic::TNomePais nomePais = {});
  ~TfrmCidades() override;

  TfrmCidadesLogic& Cidades() const noexcept { return m_cidades; }
  // The picker mode (see TfrmCidadesLogic::RetornoCidade); set before showing the form.
  void SetRetornoCidade(int retorno, TfrmCidadesLogic::TSelecionaCidade seleciona);

protected:
  void FormClose() override;
  void MostraCampos() override;
  void LeCampos() override;
  QWidget* PrimeiroCampo() const override;
  // The state is chosen in the list cbEstado.
  QWidget* ControleDoCampo(const std::string& campo) const override;

private:
  TfrmCidadesLogic& m_cidades;
  ui::TDBEdit* dbeCidade = nullptr;
  ui::TDBEdit* dbeCEP = nullptr;
  ui::TDBEdit* dbeIBGE = nullptr;
  QComboBox* cbEstado = nullptr;
  QComboBox* cbPais = nullptr;
  ui::TLabel* lbPais = nullptr;
};

// The form while it is open (the program's global form variable); cleared when the form closes.
extern TfrmCidades* frmCidades;

// Opens the city register as the menu and the pickers do: creates it into frmCidades, sets the picker
// mode `retorno` (0 plain register) with `seleciona`, shows it modally and releases it. Returns the
// modal result (mrOk after a city was picked). Throws what the form's creation throws.
int MostraCidades(QWidget* owner, const TCadastroTela& tela, int retorno = 0,
                  TfrmCidadesLogic::TSelecionaCidade seleciona = {}, TfrmCidadesLogic::TNomePais nomePais = {});
