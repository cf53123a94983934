#pragma once
// The units of measure register's rules (TfrmUnidades) on the register pattern: the unit's typed
// code and name, fractional sales, and the area or volume calculation (never both). The unit "UN"
// cannot be altered.

#include "registers/uCadastroLogic.h"

class TfrmUnidadesLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic, for register 11 on table UNIDADES.
  TfrmUnidadesLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario, int empresa);

  // The calculation boxes: ticking one (`marcado` true) stores 1 in its column and 0 in the other;
  // clearing one stores 0 in its own column only. Nothing without a row being edited.
  void cbPermiteCalcularM2Click(bool marcado);
  void cbPermiteCalcularM3Click(bool marcado);

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void Padroes() override;
  // The unit "UN": ERR_OTHER "Não pode modificar esse cadastro!!!".
  bool PermiteAlterar(const Variant& chave) override;
  std::optional<TFalhaValidacao> Checa() override;

private:
  void Marca(const char* campo, const char* outro, bool marcado);
};

// The unit register's own message.
namespace msgunidades {
inline constexpr const char* NaoModifica = "Não pode modificar esse cadastro!!!";
inline constexpr const char* Descricao = "O campo DESCRIÇÃO é obrigatório!";
inline constexpr const char* Codigo = "O campo CODIGO é obrigatório!";
} // namespace msgunidades
