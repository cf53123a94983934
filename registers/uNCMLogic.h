#pragma once
// The NCM register's rules (TfrmNCM) on the register pattern: the goods codes with the estimated
// tax percentages, validity and version of the IBPT table, searched by code or description, checked
// before storing, and linked to a tax rule chosen on an inline lookup panel.

#include "registers/uCadastroLogic.h"

#include <string>

class TfrmNCMLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic, for register 23 on table NCM.
  TfrmNCMLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario, int empresa);

  // The chosen rule as shown beside its code (edDescricao): its CST, " - " and its description.
  std::string edDescricao;
  // The rule lookup's rows (fdqTributacao) and its search text (edBuscaTributacao).
  db::ClientDataSet cdsTributacao;
  std::string edBuscaTributacao;

  // Opens the rule lookup with the text of edDescricao and searches it.
  void AbreBuscaTributacao();
  // Runs the rule lookup with the rules whose description contains `texto`.
  void PesquisaTributacao(const std::string& texto);
  // Takes the lookup's current rule into the edited row and goes back to the register panel.
  void ConfirmaTributacao();
  // Goes back to the register panel; the link is unchanged.
  void CancelaTributacao();

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void Padroes() override;
  void AposAltera() override;
  std::optional<TFalhaValidacao> Checa() override;
};
