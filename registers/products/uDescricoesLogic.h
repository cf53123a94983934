#pragma once
// The brand, group and sub-group registers' rules (TfrmMarca, TfrmGrupo, TfrmSubGrupo) on the
// register pattern: rows of a key the database assigns and a required name in upper case, listed by
// the start of the name. A sub-group names no group.

#include "registers/uCadastroLogic.h"

// The three registers of a plain name.
enum class TCadastroDescricao { cdMarca, cdGrupo, cdSubGrupo };

class TfrmDescricaoLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic for `tipo`: brands are register 15 on MARCA, groups 12 on GRUPO,
  // sub-groups 13 on "SUB-GRUPO".
  TfrmDescricaoLogic(TCadastroDescricao tipo, TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio,
                     int usuario, int empresa);

  TCadastroDescricao Tipo() const noexcept { return m_tipo; }

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  std::optional<TFalhaValidacao> Checa() override;

private:
  TCadastroDescricao m_tipo;
};

// What the pattern is given for `tipo` (table, queries, register number, reports).
TDefinicaoCadastro DefinicaoDescricao(TCadastroDescricao tipo);
