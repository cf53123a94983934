#pragma once
// The seller's commission on a recorded document (NF_COMISSAO, one row per document): the base, the
// commission on the part paid at once and on the part paid in instalments, and each part's share of
// the base; and, for the document-maintenance screen, a document's seller, commission rate and cash
// period, and the change of its seller.

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemSeam.h"

#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"

#include <string>

// The commission data of a document as the maintenance screen shows it.
struct TREFAZCOMISSAO {
  int DOCUMENTO = 0;          // document number
  int IDNF = 0;               // document code
  int IDVENDEDOR = 0;
  std::string NOMEVENDEDOR;
  Currency COMISSAO;          // the document's rate (NF.COMISSAO)
  int IDCAIXA = 0;            // the document's cash period, 0 none
  std::string NOMECAIXA;      // the name of that period's employee, or "SEM CAIXA"
};

// Writes the commission row of document `idnf` inside `transacao` (active; the caller commits or
// rolls back). A customer whose PAGACOMISSAO is not 1 pays none (base and parts 0); a seller whose
// COMISSAO is not above 0 earns none. Shares: each part over the base in percent, two decimals,
// halves to even (0 with a base of 0); for a seller with COMISSAOTOTALNAVENDA 1 the instalment part
// and share move to the part paid at once. Commissions: rate x part / 100, four decimals. A share or
// commission below 0 or above 999,999,999 is stored as 0; with `devolucao` the base and the
// commissions are stored negated. The document keeps one row: recording it again replaces the
// figures. Never throws: a failure shows MSG_INF "Não foi possível gravar a comissão desta nota,
// porém o documento foi salvo." with the error as details through `msg`, and the document goes on.
void GravaComissao(db::Transaction& transacao, IMensagem& msg, int idnf, int parcelas, int vendedor, Currency base,
                   Currency aVista, Currency aPrazo, bool devolucao) noexcept;
// The same for a save that must keep all or nothing: a failure is thrown (db::EDatabaseError,
// Exception) instead of shown, for the caller to roll its whole transaction back.
void GravaComissaoDocumento(db::Transaction& transacao, int idnf, int parcelas, int vendedor, Currency base,
                            Currency aVista, Currency aPrazo, bool devolucao);
// The same alone, as a unit of its own on the main transaction of `dm`.
void GravaComissao(TdmConnection& dm, int idnf, int parcelas, int vendedor, Currency base, Currency aVista,
                   Currency aPrazo, bool devolucao) noexcept;

// Fills `r` with the commission data of document `idnf`; a document that is not found, or has no
// seller, leaves every field 0 or empty. Errors are shown (MSG_ERR) and leave `r` empty. Never throws.
void CarregaRefazComissao(TdmConnection& dm, int idnf, TREFAZCOMISSAO& r) noexcept;

// Gives document `idnf` the seller `vendedor`, the commission rate `comissao` and the cash period
// `idCaixa`, and moves the seller (and the period) of its receivables, commission rows and cash
// movements with it, all in one unit on the main transaction: either every change stays or none.
// The stored commission amounts are not recomputed. Returns true when done; a failure shows its
// text (MSG_ERR) and returns false. Never throws.
bool AlteraVendedorDocumento(TdmConnection& dm, int idnf, int vendedor, int idCaixa, Currency comissao) noexcept;
