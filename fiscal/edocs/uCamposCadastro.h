#pragma once
// The data-aware controls the fiscal registers place on their pages, made one way for all of them:
// a text edit sized to its column and a check box storing 1 or 0; and how the menu opens them.

#include "platform/ui/DBControls.h"

#include <QString>

namespace edocs {

// A text edit named `nome` over field `campo` of `fonte`, at most `tamanho` characters, in capitals
// unless `maiusculas` is false.
inline ui::TDBEdit* CampoTexto(QWidget* pai, ui::TDataSource& fonte, const char* nome, const char* campo, int tamanho,
                               bool maiusculas = true)
{
  auto* e = new ui::TDBEdit(pai, nome);
  e->SetDataSource(&fonte);
  e->SetDataField(campo);
  if (tamanho > 0) e->setMaxLength(tamanho);
  if (maiusculas) e->SetCharCase(ui::TEditCharCase::ecUpperCase);
  return e;
}

// A check box named `nome` with caption `caption` over field `campo` of `fonte`: 1 ticked, 0 not.
inline ui::TDBCheckBox* CaixaMarcacao(QWidget* pai, ui::TDataSource& fonte, const char* nome, const char* campo,
                                      const char* caption)
{
  auto* c = new ui::TDBCheckBox(pai, nome);
  c->setText(QString::fromUtf8(caption));
  c->SetValues(Variant(1), Variant(0));
  c->SetDataSource(&fonte);
  c->SetDataField(campo);
  return c;
}

// Shows register `form` modally as the menu opens it: the program's variable `variavel` holds it while
// it is open and is cleared when it closes; the form is released. Returns the modal result.
template <class TFormulario>
int MostraRegistro(TFormulario*& variavel, TFormulario* form)
{
  variavel = form;
  const int resultado = form->ShowModal();
  form->Release();
  if (variavel == form) variavel = nullptr;
  return resultado;
}

} // namespace edocs
