#pragma once
// The CNPJ lookup window's rules (TfrmConsultaCNPJ): the service chosen in its list, the lookup of
// the typed CNPJ with the results shown as text, and the record confirmed to the people register.

#include "core/lookups/REVuConsultaCNPJ.h"

#include "registers/people/uPessoasDados.h"

#include <string>
#include <vector>

class TfrmConsultaCNPJLogic {
public:
  // Works on the window's lookup component `CNPJ` (not owned; it outlives the logic).
  explicit TfrmConsultaCNPJLogic(TREVuConsultaCNPJ& CNPJ);

  // The service list (cbWebService): "BrasilAPI", "CNPJ WS", "Receita WS".
  static const std::vector<std::string>& ItensWebService();
  // The chosen item; -1 when none is chosen.
  int cbWebServiceIndex = 0;
  // Gives the component the service of the chosen item; with none chosen the service stays.
  void AplicaWebService();

  // The typed CNPJ and the result texts, in screen order.
  std::string editCNPJ;
  std::string EditTipo, EditAbertura, EditPorte, EditSituacao, EditMotivo, EditRazaoSocial, EditFantasia,
      EditEndereco, EditNumero, EditComplemento, EditBairro, EditCidade, EditCidadeIbge, EditCEP, EditUF, EditUfIBGE,
      EditTelefone, EditEmail, EditCNAE1;
  std::vector<std::string> ListCNAE2;

  // "Consultar": looks editCNPJ up and shows the component's results (emptied ones when nothing was
  // found); true when the service held the company. Throws what the component throws (an invalid
  // CNPJ, a service's error, an unreadable reply); the texts then keep what they showed.
  bool Consultar();
  // What the window tells after a lookup that found nothing.
  std::string MensagemNaoEncontrado() const;
  // "Confirmar": `lista` becomes exactly one record made of what the texts show: the CNPJ as typed
  // (trimmed), the legal name for a trade name of "********", the CEP's digits, the first 11 digits
  // of the telephone.
  void Confirmar(std::vector<TCadPessoasReceitaFederal>& lista) const;

private:
  TREVuConsultaCNPJ& m_cnpj;
};
