#pragma once

// The prints that follow a recorded sale. The closing calls them in its order over the sale still
// in memory (the kitchen list, the ticket list, the batch rows) and the working record's IDNF; each
// asks its own questions and shows its own errors through the message dialog.

#include <functional>
#include <string>

class IImpressoesPDV {
public:
  virtual ~IImpressoesPDV() = default;
  // The receipt (model "02") or the DANFE of document `idnf`, and the offer to e-mail an
  // electronic document. Never throws.
  virtual void ImprimeVendaGravada(int idnf) = 0;
  // The collection documents of the first receivable of the sale, or else its packing list.
  virtual void ImprimeDuplicata() = 0;
  // Every print group of the kitchen list above 0, once each, in ascending order. Errors are shown
  // ("Pendências!"), never thrown.
  virtual void ImprimeOutrosCozinha() = 0;
  // The product tickets of the ticket list ("imprime-ficha"). The caller has asked.
  virtual void ImprimeFichaProduto() = 0;
  // The batches and prescriptions sheet of the sale's batch rows ("detalhe_nf_lote"). The caller has
  // asked; throws what the report throws.
  virtual void ImprimeLotesReceitas() = 0;
};

// The electronic-document routines the closing and the prints reach (the direct mode's build and
// send, the DANFE and the e-mail of a stored NF-e or NFC-e). Unset: nothing is sent or printed, and
// the e-mail fails with a text of its own.
struct TDocumentosPDV {
  // Builds the NF-e or NFC-e of recorded document `idnf` of model `modelo` ("55" or "65") and, with
  // `envia`, sends it to the authority (an NF-e of a company of SP is consulted after the send).
  // A document not built, or sent and not authorised, is told to the user with the reason; its
  // state stays in its NF row. Must not throw.
  std::function<void(int idnf, const std::string& modelo, bool envia)> DocumentoDireto;
  // Prints the DANFE or DANFC-e of document `idnf` (its NF.CODIGO), configuring the component for
  // the document's model first. Must not throw.
  std::function<void(int idnf)> ImprimeDANFE;
  // E-mails document `idnf` to `enderecos` (comma-separated) without asking anything; a failure's
  // text goes to `erro`, emptied on success. Must not throw.
  std::function<void(int idnf, const std::string& enderecos, std::string& erro)> EnviaEmailNFe;
};
