#pragma once
// The invoice recording's electronic-document routines over the program's shared NF-e component.

#include "invoices/uNFGrava.h"

struct TDocumentosEletronicos;

// INFDocumentoEletronico over `d` (the program's shared component and its routines), which must
// outlive this object. The build refuses a certificate that cannot sign with its cause; the send
// gives back what came of a document not authorised (the authority's refusal with its code and text,
// the offline contingency it went to, or that it still has to be sent, queued for the document
// communicator), "" when it was authorised.
class TNFDocumentoEletronico : public INFDocumentoEletronico {
public:
  explicit TNFDocumentoEletronico(TDocumentosEletronicos& d) : m_d(d) {}
  std::string ConfiguraNFe(int empresa, const std::string& modelo) override;
  std::string GeraNFe(int idnf) override;
  std::string TransmiteNFe(int idnf) override;
  std::string ConsultaNFe(int idnf) override;
  void ImprimeDANFE(int idnf) override;
  std::string EnviaEmailNFe(int idnf, const std::string& enderecos) override;

private:
  TDocumentosEletronicos& m_d;
};
