#pragma once
// The cash-register opening on screen (TfrmAbreCaixa, "Abertura de Caixa"): the opening change with
// "&Abrir" and "&Sair". The rules are TfrmAbreCaixaLogic's; this form only shows and reads them.

#include "menu/uAbreCaixaLogic.h"

#include "core/screens/uFormSetup.h"

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

class TfrmAbreCaixa : public ui::TForm {
public:
  // `logic` and `msg` must outlive the form; `contexto` is the logged user's form set-up.
  TfrmAbreCaixa(QWidget* owner, TfrmAbreCaixaLogic& logic, TMensagem& msg, TContextoTela contexto);

  TfrmAbreCaixaLogic& Logic() noexcept { return m_logic; }

protected:
  // The common set-up, the proposed change in the edit and the focus on it.
  void FormShow() override;
  void FormClose() override;
  // Enter in the change's edit opens, as "&Abrir" does.
  void FormKeyDown(QKeyEvent* event, bool& handled) override;
  void ReportaErro(const std::exception& e) noexcept override;

private:
  // The edit's text as the logic reads it.
  void edTrocoExit();
  // Opens with the change shown; the form closes unless the opening failed.
  void btnAbrirClick();

  TfrmAbreCaixaLogic& m_logic;
  TMensagem& m_msg;
  TContextoTela m_contexto;
  QLineEdit* edTroco = nullptr;
  QPushButton* btnAbrir = nullptr;
  QPushButton* btnSair = nullptr;
};
