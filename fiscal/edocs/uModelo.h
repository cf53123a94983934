#pragma once
// The document models register on screen (TfrmModelo, "Cadastro de Modelos"): the register form with
// the model's code, description, series, last numbers, the flags of the screens that offer it, the
// NFC-e CSC group, and the print template with its margins; "Relatórios [F9]" prints the model's lost
// documents. Rules in TfrmModeloLogic.

#include "fiscal/edocs/uModeloLogic.h"

#include "registers/uCadastro.h"

#include <functional>
#include <string>

namespace ui {
class TDBCheckBox;
class TDBEdit;
} // namespace ui

class TfrmModelo : public TfrmCadastro {
public:
  // Opens the file dialog at folder `pasta` and gives the file chosen ("" when none).
  using TEscolheArquivo = std::function<std::string(const std::string& pasta)>;

  // The register as `tela` sets it up; `escolhe` stands for the template file dialog (default: the
  // desktop's file dialog).
  explicit TfrmModelo(QWidget* owner, const TCadastroTela& tela, TEscolheArquivo escolhe = {});
  ~TfrmModelo() override;

  TfrmModeloLogic& Modelo() const noexcept { return m_modelo; }

protected:
  // The form set-up raises every edit's letters: the CSC keeps the case typed.
  void FormShow() override;
  void FormClose() override;
  void MostraCampos() override;
  void MostraEstadoRegistro() override;
  QWidget* PrimeiroCampo() const override;

private:
  // Shows what ConfigToken decided for the code typed.
  void MostraToken();
  void EscolheArquivo();

  TfrmModeloLogic& m_modelo;
  TEscolheArquivo m_escolhe;
  ui::TDBEdit* dbeModelo = nullptr;
  ui::TDBEdit* dbeDescricao = nullptr;
  ui::TDBCheckBox* chkLocacao = nullptr;
  ui::TGroupBox* gbToken = nullptr;
  ui::TDBEdit* dbeIDCSC = nullptr;
  ui::TEdit* edTokenCSC = nullptr;
  ui::TLabel* lbArqRelatorio = nullptr;
  ui::TDBEdit* dbeArqRelatorio = nullptr;
  ui::TBitBtn* btnArqRelatorio = nullptr;
  ui::TBitBtn* btnRelatorios = nullptr;
};

// The form while it is open (the program's global form variable); cleared when the form closes.
extern TfrmModelo* frmModelo;

// Opens the models register as the menu does: creates it into frmModelo, shows it modally and
// releases it. Returns the modal result. Throws what the form's creation throws.
int MostraModelo(QWidget* owner, const TCadastroTela& tela);
