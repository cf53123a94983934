#pragma once
// Sending a stored document to the tax authority and keeping its state current: the send
// (TransmiteNFe), the consult with its repairs (ConsultaNFe), the NF-e manager's resend (ReenviaNFe),
// the cancellation (CancelaNFe) and the voiding of a number never authorised (InutilizaNFe). Each
// works on the shared component of `d`, takes the document by NF.CODIGO, writes the authority's
// answer into its NF row (every write committed on its own, WEB_TRANSMITIDO 0) and never throws.
// Their result tells a caller that retries (the document communicator) whether the authority
// answered; the document's state is always read from NF.

#include "fiscal/edocs/uDocumentosEletronicos.h"

#include <string>

// How a routine's talk with the authority ended.
enum class TRespostaAutoridade {
  // The authority answered, or the routine failed on this side: trying again gives the same.
  Respondeu,
  // The authority was not reached or did not answer in time: worth trying again later.
  SemResposta,
};

// The statuses after which a document is never sent again: 100, 101, 102, 110, 150, 205, 233, 234,
// 301 and 302, given as the text NF.STATUS holds (blanks around allowed).
bool StatusFinalTexto(const std::string& status) noexcept;

// The key under which the authority already holds a document, from the reason text of a rejection
// for a key difference ("... com diferença na Chave de Acesso [chNFe: <key>][nRec: ...]", "Chave de
// Acesso difere da existente em BD [<key>]", with or without the accent and the blank): the 44
// digits after "chNFe:" or, without it, after the first "[" that follows the phrase. Empty when the
// text reports no key difference or those digits are no valid access key.
std::string ChaveDaDiferenca(const std::string& motivo);

// The text NF.HORARECIBO keeps for `t`: "dd/mm/yy hh:nn:ss" with the pt-BR separators.
std::string TextoHoraRecibo(TDateTime t);

// Sends document `idNF` (configured for its model first; its CSC from its model): a document whose
// STATUS is final is not sent. The answer goes to NF (STATUS, PROTOCOLO, HORARECIBO, XEVENTOMANIFESTO,
// XML) and the XML file to its folder; `erro` is emptied. An answer 204 (the authority holds this
// key) is stored as 204 and the key consulted, which stores the first send's authorisation. A
// rejection for a key difference stores the authority's key and consults it. Any other failure of
// the send stores 999 with the failure text (a refusal's code and text, "464 - Rejeição: ...", kept
// after the rebuild) and rebuilds the document: an NFC-e the authority did not answer, of a company
// with automatic contingency, first goes to offline emission (EMISSAO 8); a send the authority did
// not answer keeps its signed XML otherwise. A refused document never goes offline. A failure before the send: an
// NFC-e is consulted and rebuilt; an NF-e gets "Erro ao enviar NFE/NFCe: " + the text in `erro` and,
// outside the communicator and the sales screens, the message "Não foi possível enviar a XML".
TRespostaAutoridade TransmiteNFe(TDocumentosEletronicos& d, int idNF, std::string& erro) noexcept;

// Consults document `idNF` (the component must be configured for its model): with `reparo` under
// CHAVEORIGINAL. A document without key is built and, unless in contingency (1 or 8), sent; one whose
// XML file is gone and whose status is not final is rebuilt with a new key and sent. The answer goes
// to NF (206, 256 and 563 stored as 102) with the PDF copy; a contingency document unknown to the
// authority (217) in production is sent with its code as the batch and consulted again. `erro` is
// emptied; a failure sets "Erro ao consultar NFE/NFCe: " + the text (not with automatic NFC-e
// contingency) and, outside the communicator and the sales screens, shows "Não foi possível enviar
// consulta de documento".
TRespostaAutoridade ConsultaNFe(TDocumentosEletronicos& d, int idNF, bool reparo, std::string& erro) noexcept;

// The NF-e manager's send of `idNF`: consults a document with a key (builds one without), stops at a
// final status (mailing the document when the company asks), re-dates an NFC-e more than a day old
// out of offline contingency, then sends and records the answer with the PDF copy. A rejection for a
// key difference stores the authority's key and consults it; another failure stores 999 and rebuilds
// the document. `erro` as TransmiteNFe's.
TRespostaAutoridade ReenviaNFe(TDocumentosEletronicos& d, int idNF, std::string& erro) noexcept;

// Cancels authorised document `idNF` (STATUS 100 or 150) with `justificativa` (at least 15
// characters) and the protocol `protocolo` (empty: the component finds it), the component configured
// for its model. The event's answer is stored with the cancelling user `usuario`, the company's card
// receivables of the document are offered for deletion (kept under the communicator), the document
// is mailed when the company asks, and the consult then stores the final state (101). `erro` is
// emptied; a failure sets "Erro ao cancelar NFE/NFCe: " + the text, stores nothing and, outside the
// communicator, shows "Não foi possível concluir o cancelamento. ...".
TRespostaAutoridade CancelaNFe(TDocumentosEletronicos& d, int idNF, const std::string& justificativa,
                               const std::string& protocolo, std::string& erro, int usuario = 0) noexcept;

// Voids the number of document `idNF` (its model, series and number, this year, its company's CNPJ)
// with `justificativa`, unless it is already at 102. An answer 102, 206, 256 or 563 stores the
// answer with an empty key and XML; a failure whose answer is 201, 206, 256 or 563 stores 102. A
// failure shows "Retorno da Inutilização" outside the communicator.
TRespostaAutoridade InutilizaNFe(TDocumentosEletronicos& d, int idNF, const std::string& justificativa) noexcept;
