#pragma once
// The delivery record dialog on screen (TfrmEntregas, "Entregas"): customer, sale, driver, vehicle,
// address, remarks, value and change; F12 or "&Gravar" records, "&Cancela" leaves after asking. The
// rules are TfrmEntregasLogic's.

#include "sales/counter/uEntregasLogic.h"

#include "platform/ui/Form.h"

class QComboBox;
class QPlainTextEdit;
namespace ui {
class TBitBtn;
class TEdit;
}  // namespace ui

class TfrmEntregas : public ui::TForm {
public:
  // Over the main connection of `dm` for company `empresa`; the caller sets Logic().IDNF.
  TfrmEntregas(QWidget* owner, TdmConnection& dm, int empresa);
  ~TfrmEntregas() override;

  TfrmEntregasLogic& Logic() noexcept { return m_logic; }

protected:
  void FormShow() override;

private:
  void Le();
  void Grava();
  void Cancela();

  TfrmEntregasLogic m_logic;
  ui::TEdit* edPessoa = nullptr;
  ui::TEdit* edCupom = nullptr;
  QComboBox* dblcMotorista = nullptr;
  QComboBox* dblcVeiculo = nullptr;
  QPlainTextEdit* edEndereco = nullptr;
  QPlainTextEdit* edObservacao = nullptr;
  ui::TEdit* edValor = nullptr;
  ui::TEdit* edTroco = nullptr;
  ui::TBitBtn* btnGravar = nullptr;
  ui::TBitBtn* btnCancela = nullptr;
};

// Shows the delivery record of sale `codigo` modally and releases it (what the core's
// AbreControleEntrega opens through its AbreEntregas). Returns the modal result.
int MostraEntregas(QWidget* owner, TdmConnection& dm, int empresa, int codigo);
