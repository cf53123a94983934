#pragma once
// The services register's rules (TfrmServicos) on the register pattern: a service's name, unit,
// cost and price, all required; the unit is chosen in a unit search inside the form and a new
// service starts with "UN".

#include "registers/uCadastroLogic.h"

class TfrmServicosLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic, for register 6 on table SERVICO.
  TfrmServicosLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario, int empresa);

  // The unit description box (edUN): the chosen unit's name, and the start text of a unit search.
  std::string edUN;
  // The unit search's rows (fdqUnidade).
  db::ClientDataSet fdqUnidade;

  // Starts the unit search with the text of edUN (F2 or the search button): the search panel in front.
  void btnPesquisaUNClick();
  // Runs the unit search for units whose description starts with `texto`.
  void edBuscaCidadeChange(const std::string& texto);
  // Takes the current unit of the search into the row (UNIDADE) and edUN, and brings the register
  // panel back; with no unit listed the panel still comes back and "Ocorreu um erro!" is shown.
  void btnConfirmarClick();
  // Back to the register panel without changing the unit.
  void btnCancelarClick();

  void Volta() override;

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void Padroes() override;
  void AposAltera() override;
  std::optional<TFalhaValidacao> Checa() override;
};

namespace msgservicos {
inline constexpr const char* Unidade = "O campo UNIDADE é obrigatório!";
inline constexpr const char* Custo = "O campo CUSTO é obrigatório!";
inline constexpr const char* Valor = "O campo VALOR é obrigatório!";
} // namespace msgservicos
