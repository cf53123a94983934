#include "uNFDocumentoEletronico.h"

#include "fiscal/edocs/uDocumentosEletronicos.h"
#include "fiscal/edocs/uDocumentosEletronicosEnvio.h"

#include <exception>

std::string TNFDocumentoEletronico::ConfiguraNFe(int empresa, const std::string& modelo)
{
  std::string erro;
  ::ConfiguraNFe(m_d, empresa, modelo, false, false, erro);
  return erro;
}

std::string TNFDocumentoEletronico::GeraNFe(int idnf)
{
  std::string erro;
  try {
    TConfiguraNFe configura(m_d);
    ::GeraNFe(ContextoGeraNFe(m_d, configura), idnf, erro);
  } catch (const std::exception& e) {
    // The builder has shown its failure and leaves its text in `erro`; a failure of its own
    // set-up is the exception's.
    if (erro.empty())
      erro = e.what();
  }
  return erro;
}

std::string TNFDocumentoEletronico::TransmiteNFe(int idnf)
{
  std::string erro;
  ::TransmiteNFe(m_d, idnf, erro);
  return erro;
}

std::string TNFDocumentoEletronico::ConsultaNFe(int idnf)
{
  std::string erro;
  ::ConsultaNFe(m_d, idnf, false, erro);
  return erro;
}

void TNFDocumentoEletronico::ImprimeDANFE(int idnf)
{
  ::ImprimeDANFE(m_d, idnf, false);
}

std::string TNFDocumentoEletronico::EnviaEmailNFe(int idnf, const std::string& enderecos)
{
  std::string erro;
  ::EnviaEmailNFe(m_d, idnf, false, enderecos, erro);
  return erro;
}
