#include "invoices/uNFDocumentoEletronico.h"

#include "fiscal/edocs/uDocumentosEletronicos.h"
#include "fiscal/edocs/uDocumentosEletronicosEmissao.h"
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
  // A certificate that cannot sign stops here with its cause, before the builder fails on it.
  const std::string certificado = ProblemaCertificado(m_d);
  if (!certificado.empty())
    return "O documento não foi emitido: " + certificado +
           ".\nO documento está gravado e ainda precisa ser emitido e enviado.";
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
  const TRespostaAutoridade r = ::TransmiteNFe(m_d, idnf, erro);
  // The routine tells nothing of a refusal or of an authority that did not answer: the user reads
  // here what came of the document.
  if (erro.empty()) erro = TextoEmissao(DestinoEnvio(m_d, idnf, r));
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
