#pragma once
// The stock-location register's rules (TfrmLocalEstoque) on the register pattern: the logged
// company's locations, active or deactivated, searched anywhere in the name; never deleted. The
// location 0 is protected: it can be neither altered nor deactivated.

#include "registers/uCadastroLogic.h"

class TfrmLocalEstoqueLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic, for register 19 on table LOCALESTOQUE of company `empresa`.
  TfrmLocalEstoqueLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario,
                        int empresa);

  // "Desativar": refused with MSG_WAR "Não é permitido desativar esse registro" for the location 0
  // and for an empty list; otherwise the listed location is deactivated and the list searched again.
  void Desativa();

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void AposAltera() override;
  void AntesGrava() override;
  std::optional<TFalhaValidacao> Checa() override;
};

namespace msglocalestoque {
inline constexpr const char* NaoAltera = "Não é permitido alterar esse registro.";
inline constexpr const char* NaoDesativa = "Não é permitido desativar esse registro";
} // namespace msglocalestoque
