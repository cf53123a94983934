#pragma once
// The electronic-document routines behind the counter's prints.

#include "sales/counter/uPDVImpressoes.h"

#include <memory>
#include <string>

class TdmConnection;
class TMensagem;
struct TDocumentosEletronicos;

// The program's shared NF-e component with its services, its two prints and its mail settings, and
// the electronic-document routines over them on the central module `dm` with the messages
// `mensagem` (both must outlive it). The routines leave their failures to a sales screen while one
// is open.
class TDocumentosPrograma {
public:
  TDocumentosPrograma(TdmConnection& dm, TMensagem& mensagem);
  ~TDocumentosPrograma();
  TDocumentosPrograma(const TDocumentosPrograma&) = delete;
  TDocumentosPrograma& operator=(const TDocumentosPrograma&) = delete;

  TDocumentosEletronicos& Documentos() noexcept;
  // The module the user logged into (the routines' Modulo).
  void Modulo(const std::string& modulo);

private:
  struct TPartes;
  std::unique_ptr<TPartes> m;
};

// The counter's DANFE and e-mail of a recorded document over the routines `d` (which must outlive
// the result): the component is configured for the document's own model (NF.MODELO) before the
// DANFE or DANFC-e is printed, and before the e-mail goes to the addresses the counter took.
// Neither throws; a failed set-up prints nothing (its text goes to the log) and is the e-mail's
// `erro`.
TDocumentosPDV DocumentosPDV(TDocumentosEletronicos& d);
