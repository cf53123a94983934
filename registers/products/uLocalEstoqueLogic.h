#pragma once
// The stock-location register's rules (TfrmLocalEstoque) on the register pattern: the logged
// company's locations, active or deactivated, searched anywhere in the name; never deleted and no
// details print (the rights to both are withheld). The location 0 is protected: it can be neither
// altered nor deactivated.

#include "registers/uCadastroLogic.h"

class TfrmLocalEstoqueLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic, for register 19 on table LOCALESTOQUE of company `empresa`.
  TfrmLocalEstoqueLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario,
                        int empresa);

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void AntesGrava() override;
  std::optional<TFalhaValidacao> Checa() override;
  // The location 0: MSG_WAR "Não é permitido alterar esse registro.".
  bool PermiteAlterar(const Variant& chave) override;
  // Deactivating the location 0, or with nothing listed: MSG_WAR "Não é permitido desativar esse
  // registro". Activating is always allowed.
  bool PermiteAtivaDesativa(int estado, const Variant& chave) override;
  // Delete and details.
  void RetemDireitos(TDireitosCadastro& direitos) const override;
};

namespace msglocalestoque {
inline constexpr const char* NaoAltera = "Não é permitido alterar esse registro.";
inline constexpr const char* NaoDesativa = "Não é permitido desativar esse registro";
} // namespace msglocalestoque
