#pragma once
// The observation texts register on screen (TfrmCadObservacoes, "Cadastro de Observações"): the list
// of texts with their flags, and the page " &Observações " with the memo (letters a to z typed become
// capitals; Enter moves on) and the eleven flags. Rules in TfrmCadObservacoesLogic.

#include "fiscal/edocs/uCadObservacoesLogic.h"

#include "registers/uCadastro.h"

namespace ui {
class TDBMemo;
}

class TfrmCadObservacoes : public TfrmCadastro {
public:
  explicit TfrmCadObservacoes(QWidget* owner, const TCadastroTela& tela);
  ~TfrmCadObservacoes() override;

  TfrmCadObservacoesLogic& Observacoes() const noexcept { return m_obs; }

protected:
  void FormClose() override;
  QWidget* PrimeiroCampo() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TfrmCadObservacoesLogic& m_obs;
  ui::TDBMemo* mmObservacao = nullptr;
};

// The form while it is open (the program's global form variable); cleared when the form closes.
extern TfrmCadObservacoes* frmCadObservacoes;

// Opens the observations register as the menu does: creates it into frmCadObservacoes, shows it
// modally and releases it. Returns the modal result. Throws what the form's creation throws.
int MostraCadObservacoes(QWidget* owner, const TCadastroTela& tela);
