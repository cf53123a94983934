#pragma once
// The observation texts register's rules (TfrmCadObservacoes, "Cadastro de Observações") on the
// register pattern: ready-made texts flagged for the kinds of document that offer them, and
// optionally added to those documents automatically (RetornaObservacoesAutomaticas).

#include "registers/uCadastroLogic.h"

#include <string>
#include <vector>

// The eleven flags of OBSERVACOES with their check boxes, in the screen's order (AUTOMATICO last).
struct TFlagObservacao {
  const char* Campo;
  const char* Caption;
};
const std::vector<TFlagObservacao>& FlagsObservacao();

// The automatic texts of one kind of document: the OBSERVACAO of every row whose flag `flag` ("PDV",
// "SAIDANF", "DAVOS", ...; any flag of FlagsObservacao but AUTOMATICO) is 1 and whose AUTOMATICO is
// 1, in the order of their keys, joined with ". ". "" when there is none. Throws EConvertError for a
// flag that is not one of the document kinds, and db::EDatabaseError.
std::string RetornaObservacoesAutomaticas(db::Connection& connection, db::Transaction* transaction,
                                          const std::string& flag);

// What typing does to the memo's text: each letter "a" to "z" becomes its capital; every other
// character (accented letters included) stays as typed.
std::string MaiusculasObservacao(const std::string& texto);

class TfrmCadObservacoesLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic, on table OBSERVACOES; no rights check (adding and altering are always
  // offered; the list, details and delete never).
  TfrmCadObservacoesLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario,
                          int empresa);

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void Padroes() override;
  std::optional<TFalhaValidacao> Checa() override;
};

// The message of a stored observation (new or altered alike).
inline constexpr const char* kObservacaoSalva = "As informações foram salvas com sucesso!";
