#pragma once
// The brand, group and sub-group registers on screen (TfrmMarca "Cadastro de Marca", TfrmGrupo
// "Cadastro de Grupo", TfrmSubGrupo "Cadastro de Sub-grupo"): one name each. Rules in
// TfrmDescricaoLogic.

#include "registers/products/uDescricoesLogic.h"

#include "registers/uCadastro.h"

namespace ui {
class TDBEdit;
}

class TfrmDescricao : public TfrmCadastro {
public:
  TfrmDescricao(QWidget* owner, TCadastroDescricao tipo, const TCadastroTela& tela);

  TfrmDescricaoLogic& Descricoes() const noexcept { return m_descricoes; }

protected:
  QWidget* PrimeiroCampo() const override;

private:
  TfrmDescricaoLogic& m_descricoes;
  ui::TDBEdit* dbedDescricao = nullptr;
};

class TfrmMarca : public TfrmDescricao {
public:
  explicit TfrmMarca(QWidget* owner, const TCadastroTela& tela) : TfrmDescricao(owner, TCadastroDescricao::cdMarca, tela) {}
};
class TfrmGrupo : public TfrmDescricao {
public:
  explicit TfrmGrupo(QWidget* owner, const TCadastroTela& tela) : TfrmDescricao(owner, TCadastroDescricao::cdGrupo, tela) {}
};
class TfrmSubGrupo : public TfrmDescricao {
public:
  explicit TfrmSubGrupo(QWidget* owner, const TCadastroTela& tela)
      : TfrmDescricao(owner, TCadastroDescricao::cdSubGrupo, tela)
  {
  }
};

// Open the brand, group or sub-group register as the menu does: create it, show it modally and
// release it. Return the modal result. Throw what the form's creation throws.
int MostraMarca(QWidget* owner, const TCadastroTela& tela);
int MostraGrupo(QWidget* owner, const TCadastroTela& tela);
int MostraSubGrupo(QWidget* owner, const TCadastroTela& tela);
