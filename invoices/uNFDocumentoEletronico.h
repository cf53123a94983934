#pragma once
// The invoice recording's electronic-document routines over the program's shared NF-e component.

#include "uNFGrava.h"

struct TDocumentosEletronicos;

// INFDocumentoEletronico over `d` (the program's shared component and its routines), which must
// outlive this object.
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
