#pragma once
// The stock adjustment register on screen (TfrmAjuste, "Ajuste de Estoque"): the adjustments of a
// period by the employee's name, and a new adjustment's item entry above its list of lines (a product
// by code or barcode, or from the product register with F3, its stock shown, the new stock typed,
// "Estoque Inicial" and "Agrupar Itens"), the two zeroing commands, record and delete. Rules in
// TfrmAjusteLogic.

#include "registers/uCadastro.h"
#include "stock/screens/uAjusteLogic.h"

class QCheckBox;
class QDateEdit;
class QMenuBar;

namespace ui {
class TLabel;
class TRadioGroup;
} // namespace ui

class TfrmAjuste : public TfrmCadastro {
public:
  // The register as `tela` sets it up; `funcionario` is the logged employee, `local` the
  // workstation's stock location.
  TfrmAjuste(QWidget* owner, const TCadastroTela& tela, int funcionario, int local);
  ~TfrmAjuste() override;

  TfrmAjusteLogic& Ajuste() const noexcept { return m_ajuste; }
  // The product register in its adjustment mode; the chosen product comes into the entry.
  void PesquisaProdutoTela();

protected:
  void FormKeyDown(QKeyEvent* event, bool& handled) override;
  bool FormCloseQuery() override;
  // Esc on a new adjustment asks whether to leave it unrecorded.
  bool ConfirmaAbandono() override;
  void MostraCampos() override;
  void MostraEstadoRegistro() override;
  void PesquisaAbertura() override;
  QWidget* PrimeiroCampo() const override;

private:
  // The entry's edits from the logic (the code edit only when `codigo`).
  void MostraEntrada(bool codigo);
  void LeNumeros();
  void Adiciona();
  void Retira();

  TfrmAjusteLogic& m_ajuste;
  ui::TDataSource dsCadAjusteItens;
  QDateEdit* dtDataI = nullptr;
  QDateEdit* dtDataF = nullptr;
  QMenuBar* mmAjuste = nullptr;
  QAction* Zerartodoestoque1 = nullptr;
  QAction* Zeratodoestoquenegativo1 = nullptr;
  ui::TEdit* dbedCodigoProduto = nullptr;
  ui::TBitBtn* btnPesquisaProduto = nullptr;
  ui::TEdit* dbedDescricaoProduto = nullptr;
  ui::TEdit* dbedVelho = nullptr;
  ui::TEdit* dbedNovo = nullptr;
  ui::TEdit* dbedDiferenca = nullptr;
  ui::TEdit* dbedVelhoNF = nullptr;
  ui::TEdit* dbedNovoNF = nullptr;
  ui::TEdit* dbedDiferencaNF = nullptr;
  ui::TLabel* lbNovo = nullptr;
  QCheckBox* cbEstoque = nullptr;
  ui::TRadioGroup* rgAgrupa = nullptr;
  ui::TBitBtn* btnAddProduto = nullptr;
  ui::TBitBtn* btnDelProduto = nullptr;
  ui::TDBGrid* dbgEstoque = nullptr;
  bool m_focaNovo = false;
};

// The form while it is open; cleared when it closes.
extern TfrmAjuste* frmAjuste;

// Opens the stock adjustment as the menu does: creates it into frmAjuste, shows it modally and
// releases it. Returns the modal result.
int MostraAjuste(QWidget* owner, const TCadastroTela& tela, int funcionario, int local);
