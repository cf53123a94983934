#pragma once
// What the recording of the invoice form needs besides the form's rules: the electronic-document
// routines it hands a recorded NF-e or NFC-e to, the places of delivery and pick-up typed on the
// delivery page, and the seller's commission split between cash and term payments.

#include "platform/rtl/Currency.h"

#include <string>
#include <vector>

// The electronic-document routines a recorded document is handed to when the workstation sends it
// itself (not through the document communicator). Each routine that can fail gives back the text
// of the failure ("" when it went through); none of them throws.
class INFDocumentoEletronico {
public:
  virtual ~INFDocumentoEletronico() = default;
  // Sets the NF-e component up for company `empresa` and model `modelo` ("55" or "65").
  virtual std::string ConfiguraNFe(int empresa, const std::string& modelo) = 0;
  // Builds, signs and stores the XML of document `idnf`.
  virtual std::string GeraNFe(int idnf) = 0;
  // Sends the stored XML of document `idnf` to the authority and stores the answer.
  virtual std::string TransmiteNFe(int idnf) = 0;
  // Asks the authority for the state of document `idnf` and stores it.
  virtual std::string ConsultaNFe(int idnf) = 0;
  // Prints the DANFE or DANFC-e of document `idnf`.
  virtual void ImprimeDANFE(int idnf) = 0;
  // Mails the XML and DANFE of document `idnf` to `enderecos` (comma-separated).
  virtual std::string EnviaEmailNFe(int idnf, const std::string& enderecos) = 0;
};

// One place of delivery or pick-up as typed: CPF or CNPJ, street, number, phone, district, city code
// (the text of the city edit) and postal code. An empty CPFCNPJ means no place.
struct TLocalNF {
  std::string CPFCNPJ, Rua, Numero, Telefone, Bairro, IDCidade, CEP;
};

// One payment operation as the commission split sees it: its value, the commission percentage of
// its operation (only when the operation pays commission; otherwise 0) and whether it is paid on
// term (operation kinds 3 and 28).
struct TOperacaoComissao {
  Currency Valor;
  Currency Percentual;
  bool Prazo = false;
};

// The commission of the items split over the payments.
struct TPartesComissao {
  Currency Vista, Prazo;
};

// Splits `comissao` (the items' commission) over `operacoes` of a document of `total`: each paying
// operation takes comissao x valor x percentual / 100 / total. The parts are worked out exactly and
// brought to centavos so that they add up to the commission of all paying operations together
// (rounded once): with operations paying 100 % over the whole total, cash and term add up to
// `comissao` to the centavo. Nothing when `comissao` or `total` is not above 0.
TPartesComissao PartesComissao(Currency comissao, Currency total, const std::vector<TOperacaoComissao>& operacoes);
