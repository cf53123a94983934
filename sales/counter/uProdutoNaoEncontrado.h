#pragma once
// The counter's product-not-found window (TfrmProdutoNaoEncontrado): "Produto Inválido! Deseja
// continuar com a venda?" with "&Sim" and "&Não", sized to its text. It sounds the alert when it
// opens. "&Sim" closes it; "&Não" (also Esc) sounds the alert again and closes it; Enter presses the
// button that has the focus, "&Não" when it opens; the arrow keys move between the buttons. The
// caller shows it modally and reads no answer.

#include "platform/ui/Form.h"

#include <functional>

class QPushButton;

class TfrmProdutoNaoEncontrado : public ui::TForm {
public:
  explicit TfrmProdutoNaoEncontrado(QWidget* owner = nullptr);
  ~TfrmProdutoNaoEncontrado() override;

  // Re-enables keyboard and mouse input when the window opens (unset: nothing); the alert of the
  // opening and of "&Não" (unset: the system's beep).
  std::function<void()> LiberaTecladoMouse;
  std::function<void()> Alerta;

protected:
  void FormShow() override;
  void FormKeyDown(QKeyEvent* event, bool& handled) override;

private:
  void btnNaoClick();

  QPushButton* btnSim = nullptr;
  QPushButton* btnNao = nullptr;
};

// The window while it is open (the program's global form variable); cleared when it closes.
extern TfrmProdutoNaoEncontrado* frmProdutoNaoEncontrado;
