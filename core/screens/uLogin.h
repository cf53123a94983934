#pragma once
// The log-in window: the database profiles with their companies, the user name and the password;
// the road itself is TfrmLoginLogic.

#include "core/screens/uLoginLogic.h"

#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
namespace ui {
class TEdit;
}

class TfrmLogin : public ui::TForm {
public:
  // The window over `setup` (see TLoginSetup); nothing is shown yet.
  explicit TfrmLogin(TLoginSetup setup, QWidget* owner = nullptr);

  // The log-in button: runs the road with the chosen profile and the typed texts; on success the
  // window minimises and OnEntrou runs (it shows the main window modally), then the program ends.
  void imLoginClick();
  // Ends the program (OnEncerra).
  void imSairClick();
  // Fills the profile list and the last choices.
  void CarregaBanco();

  TfrmLoginLogic& Logic() noexcept { return m_logic; }
  // The typed user name (upper case).
  std::string Usuario() const;
  // Shows the main window after a successful log-in. Unset: nothing more happens.
  std::function<void(TfrmLogin&)> OnEntrou;
  // Asks the program to end.
  std::function<void()> OnEncerra;
  // Opens the database-profile settings (F11 shows the button). Unset: the button stays hidden.
  std::function<void()> OnConfig;

protected:
  void FormShow() override;
  // Enter in the password logs in.
  void FormKeyDown(QKeyEvent* event, bool& handled) override;
  void ReportaErro(const std::exception& e) noexcept override;

private:
  TMensagem& m_mensagem;
  TfrmLoginLogic m_logic;
  ui::TEdit* edLogin = nullptr;
  ui::TEdit* edPassword = nullptr;
  QComboBox* cbEmpresas = nullptr;
};
