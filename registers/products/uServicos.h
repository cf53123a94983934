#pragma once
// The services register on screen (TfrmServicos, "Cadastro de Serviços"): name, cost, price and the
// unit chosen in the unit search panel. Rules in TfrmServicosLogic.

#include "registers/products/uServicosLogic.h"

#include "registers/uCadastro.h"

namespace ui {
class TDBEdit;
}

class TfrmServicos : public TfrmCadastro {
public:
  explicit TfrmServicos(QWidget* owner, const TCadastroTela& tela);

  TfrmServicosLogic& Servicos() const noexcept { return m_servicos; }
  // The unit search (F2 in the unit description box or the search button), its confirmation and
  // its cancel.
  void AbreUnidade();
  void ConfirmaUnidade();
  void CancelaUnidade();

protected:
  void MostraCampos() override;
  void LeCampos() override;
  QWidget* PrimeiroCampo() const override;
  // The unit is chosen in the unit search and shown in edUN.
  QWidget* ControleDoCampo(const std::string& campo) const override;
  void CancelaBusca() override { CancelaUnidade(); }
  void ConfirmaBusca() override { ConfirmaUnidade(); }

private:
  TfrmServicosLogic& m_servicos;
  ui::TDataSource dsUnidade;
  ui::TDBEdit* dbedDescricao = nullptr;
  ui::TDBEdit* dbedUNID = nullptr;
  ui::TEdit* edUN = nullptr;
  ui::TPanel* pnBuscaCidade = nullptr;
  ui::TEdit* edBuscaCidade = nullptr;
  ui::TDBGrid* dbgBuscaCidade = nullptr;
};

// Opens the services register: creates it, shows it modally and releases it. Returns the modal
// result. Throws what the form's creation throws.
int MostraServicos(QWidget* owner, const TCadastroTela& tela);
