#pragma once
// The hand-over of a recorded sale or invoice to the authority as the user meets it: the document
// is built and sent, and what came of it (authorised, refused, issued in contingency, still to be
// sent, not issued) is told in the user's words. The counter and the invoice form show the result;
// a document the authority did not answer is queued for the document communicator, which sends it
// once the authority is back.

#include "fiscal/edocs/uDocumentosEletronicos.h"
#include "fiscal/edocs/uDocumentosEletronicosEnvio.h"

#include <string>

// What became of a document handed to the authority.
enum class TDestinoDocumento {
  Autorizado,    // STATUS 100 or 150
  Rejeitado,     // the authority refused it: NF keeps 999 with the code and text of the refusal
  Contingencia,  // the authority did not answer and the company issues NFC-e offline (EMISSAO 8):
                 // printed now, queued to be sent
  Pendente,      // the authority did not answer: not authorised, queued to be sent
  NaoEmitido,    // not built, not signed or not sent for a cause on this side (certificate, data)
  Guardado,      // built and kept for a later send, as the emission form in the settings asks
};

// The outcome as the user is told it: the message, its kind and its details, all in Portuguese
// (no text of the network library or the database). An authorised document or one kept by the
// settings has no message.
struct TEmissaoDocumento {
  TDestinoDocumento Destino = TDestinoDocumento::NaoEmitido;
  eMSG Tipo = eMSG::ERR_OTHER;
  std::string Mensagem;
  std::string Detalhes;
};

// Why the certificate the component was set up with (ConfiguraNFe) can neither sign nor reach the
// authority, in the user's words: none configured, its file missing, its password wrong, the file
// unreadable, or its validity over. "" when it is usable. Never throws.
std::string ProblemaCertificado(TDocumentosEletronicos& d) noexcept;

// Builds recorded document `idNF` (the component set up for its model first) and, with `envia`,
// sends it (an NF-e of a company of SP that the authority answered is consulted after), then tells
// what came of it (DestinoEnvio). A certificate that cannot be used stops before the build: the
// document stays as recorded and the message names the cause. Without `envia` the built document is
// Guardado. Never throws.
TEmissaoDocumento EmiteDocumento(TDocumentosEletronicos& d, int idNF, bool envia) noexcept;

// What came of the send of `idNF` that ended with `resposta`, from its NF row: authorised; refused
// (the authority's code and text, kept in the reason, in the details); a failure on this side; or
// not answered, in offline contingency when the company's settings turned it so, else pending. A
// document not answered is queued (instruction 1) for the communicator's later send. Never throws.
TEmissaoDocumento DestinoEnvio(TDocumentosEletronicos& d, int idNF, TRespostaAutoridade resposta) noexcept;

// The text of `e` for a message that has room for one text only: the message, a line break and
// its details ("" for no message).
std::string TextoEmissao(const TEmissaoDocumento& e);
