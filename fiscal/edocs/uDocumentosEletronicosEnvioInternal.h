#pragma once
// What the sending, consulting, cancelling and voiding routines share.

#include "fiscal/edocs/uDocumentosEletronicosEnvio.h"
#include "fiscal/edocs/uDocumentosEletronicosInternal.h"

#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"

#include <string>

namespace envio {

// Notes, while it lives, whether a call of the component failed to reach the authority or got no
// answer in time (the component tells its transmit-error handler; a handler set before keeps being
// told). Nested guards all see the failure.
class TContato {
public:
  explicit TContato(TDEDiVAz& nfe);
  ~TContato();
  TContato(const TContato&) = delete;
  TContato& operator=(const TContato&) = delete;
  bool SemResposta() const noexcept { return *m_semResposta; }
  TRespostaAutoridade Resultado() const noexcept
  {
    return SemResposta() ? TRespostaAutoridade::SemResposta : TRespostaAutoridade::Respondeu;
  }

private:
  TDEDiVAz& m_nfe;
  TREVuDFe::TTransmitError m_anterior;
  std::shared_ptr<bool> m_semResposta;
};

// The component's services; throws Exception when none is linked.
TWebServicesNFe& Servicos(TDocumentosEletronicos& d);
// The NF row of `idNF` with its model's CSC columns; nothing when the document does not exist.
std::vector<geranfe::TLinha> Documento(TDocumentosEletronicos& d, int idNF);
// Builds `idNF` again (GeraNFe with the routines' own set-up); its failure stays in `erro` (the
// builder reports it as it does).
void Gera(TDocumentosEletronicos& d, int idNF, std::string& erro);
// The company's CONFIG column `coluna` as an integer (`padrao` when missing or null).
int Config(TDocumentosEletronicos& d, const std::string& coluna, int padrao);
// `texto` cut to NF.XEVENTOMANIFESTO (255 characters).
std::string Motivo(const std::string& texto);
// The file of document key `chave` in the save folder.
std::string ArquivoSalvo(TDocumentosEletronicos& d, const std::string& chave);

} // namespace envio
