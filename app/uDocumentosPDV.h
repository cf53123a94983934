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

// The counter's electronic-document routines over `d` (which must outlive the result). The direct
// mode hands the recorded document over (EmiteDocumento: built and, when asked, sent) and, since the
// routines show nothing while the counter is open, shows what came of it: nothing when authorised
// or kept by the settings; the refusal with the authority's code and text; the offline contingency
// it was issued in, or that it still has to be sent (queued for the communicator); the cause when
// it was not issued (certificate, data). The DANFE and the e-mail configure the component for the
// document's own model (NF.MODELO) first and then print the DANFE or DANFC-e, or mail the addresses
// the counter took. None throws; a failed set-up prints nothing (its text goes to the log) and is
// the e-mail's `erro`.
TDocumentosPDV DocumentosPDV(TDocumentosEletronicos& d);
