#pragma once
// A receivable's collection documents: the boletos built in the program's boleto component from the
// database procedure BUSCA_BOLETO (the beneficiary of the plan's boleto wallet, the payer, the
// title), the bank's formatted number written back into the receivable, printed or written as PDF;
// the receivables of a wallet loaded into the component for the remittance file; the duplicata,
// payment-book and wallet prints, the cheque registration, and the plan's contract and packing list.

#include "core/startup/uConnection.h"
#include "core/documents/uRelatorio.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/print/REVuBoletoFCFR.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <functional>
#include <vector>

// The five values that name a receivable (all its instalments share them).
struct TChaveCobranca {
  int DOCUMENTO = 0;
  int DUPLICATA = 0;
  int PESSOA = 0;
  int IDNF = 0;
  Currency VALORDOCUMENTO;
};

// The five values of the current row of `q` (columns DOCUMENTO, DUPLICATA, PESSOA, IDNF and
// VALORDOCUMENTO; a null IDNF is 0).
TChaveCobranca ChaveCobranca(const db::Query& q);

// The collection kinds of a sales plan (TIPOCOBRANCA).
enum class TTipoCobranca { Boleto = 0, Carteira = 1, Cheque = 2, Duplicata = 3, Carne = 4 };

// A receivable the user selected for printing on the receivables screen.
struct TImprimeDPL {
  int IDDuplicata = 0;   // its CODIGO
  int TipoCobranca = 0;  // its plan's collection kind
};

// What the cheque register form receives for a receivable's cheque.
struct TChequeCobranca {
  int TipoCheque = 1;  // a cheque received for a receivable
  int IDPessoa = 0;
  int IDNF = 0;
  int IDDocumento = 0;
  int IDDuplicata = 0;
  int IDCodigo = 0;
  TDateTime DataEmissao;
  TDateTime DataVencimento;
  Currency ValorParcela;
};

// What the collection routines need of the screens around them.
struct TCobrancaContexto {
  int Empresa = 0;            // the main window's logged company
  bool BaixaAberta = false;   // the receivables screen is open
  // The receivables selected on that screen, in the user's order.
  std::vector<TImprimeDPL> Selecionadas;
  // Shows the cheque register form modally for `cheque` and releases it when it closes; unset: no
  // form is shown.
  std::function<void(const TChequeCobranca& cheque)> AbreCheque;
};

// True when company `empresa` produces collection documents (NFE_IMPRIMEDPL not 0) or the
// receivables screen is open (`baixaAberta`). Throws the database's errors.
bool PermiteImprimirCobranca(TdmConnection& dm, int empresa, bool baixaAberta = false);

// Adds to dm.BOLETO's title list one title per row of BUSCA_BOLETO for `chave` (only instalment
// `codigo` when 1 or more), with the beneficiary, bank, layout and print settings of the row's
// wallet and the print settings of company `empresa`, and writes the bank's formatted number into
// each receivable's NOSSONUMERO. The shared transaction is committed at the end. Throws the
// component's and the database's errors; titles already added stay.
void MontaBoleto(TdmConnection& dm, int empresa, const TChaveCobranca& chave, int codigo);

// Empties the title list, builds the boletos of `chave` (instalment `codigo` when 1 or more) and
// prints them; with `pdf`, writes each title to Arquivos/<its instalment code>.pdf beside the
// program instead. Does nothing when PermiteImprimirCobranca answers false. A failure shows
// ERR_OTHER "não foi possível enviar a solicitação!" (caption "OPS, ALGO DEU ERRADO!", the error as
// details). Never throws.
void ImprimeCobrancaBoleto(TdmConnection& dm, int empresa, const TChaveCobranca& chave, bool pdf, int codigo,
                           bool baixaAberta = false) noexcept;

// Adds to the title list every receivable not yet registered with the bank (empty NOSSONUMERO), not
// cancelled nor grouped and issued up to `hoje`: those whose plan uses wallet `idBoleto`, or the one
// whose CODIGO is `codigo`. Answers true. Throws as MontaBoleto.
bool CarregaBoletosRemessa(TdmConnection& dm, int empresa, int idBoleto, int codigo, TDateTime hoje);

// The report prints of a receivable, as dataset "REL_DPL" on its plan's RELATORIO, directly on the
// company's printer for the kind with its copies when the company prints the kind directly. Nothing
// when PermiteImprimirCobranca answers false. A failure (among them a plan without a template for
// the duplicata and the payment book: "não foi encontrado arquivo de relatório para essa
// cobrança!!!") shows the standard failure message; never throws, except that the duplicata over
// `dados` passes its errors to the caller.
//  - the duplicata: the instalments of `chave` (only `codigo` when above 0), or the rows of `dados`
//    as they are when given, on the RELATORIO of their current row;
void ImprimeCobrancaDuplicata(TRelatorio& rel, const TCobrancaContexto& ctx, const TChaveCobranca& chave,
                              db::ClientDataSet* dados, int codigo);
//  - the payment book: every instalment of `chave`;
void ImprimeCobrancaCarne(TRelatorio& rel, const TCobrancaContexto& ctx, const TChaveCobranca& chave) noexcept;
//  - the wallet collection: as the duplicata; a plan without a template prints nothing, silently.
void ImprimeCobrancaCarteira(TRelatorio& rel, const TCobrancaContexto& ctx, const TChaveCobranca& chave,
                             int codigo) noexcept;

// For each instalment of `chave`: when it already has a cheque, INF_OTHER "Essa duplicata já possui
// cheque vinculado cód.: <IDCHEQUE>"; otherwise the cheque register form for it (ctx.AbreCheque).
// Throws the database's errors.
void RegistraChequeCobranca(TdmConnection& dm, const TCobrancaContexto& ctx, const TChaveCobranca& chave);

// The collection documents of a receivable after a sale or on request: the plan's contract (asked
// unless NF_CONTRATODIRETO), the document of the plan's collection kind (boleto, wallet and
// duplicata for instalment `codigo` when above 0, cheque and payment book for all), then the
// packing list of document IDNF with `etiquetas` as dataset "ETIQUETA" (asked unless
// NF_ROMANEIODIRETO). Only instalments with a balance count; none: nothing. With `selecao`, the
// receivables ctx.Selecionadas instead: a contract once per run of one receivable number and kind,
// one duplicata print of them all, a packing list once per run of one document. Never throws.
void ImprimeCobranca(TRelatorio& rel, const TCobrancaContexto& ctx, const TChaveCobranca& chave, bool selecao,
                     db::ClientDataSet* etiquetas, int codigo) noexcept;

// Deletes the card receivables that document `idnf` created (IDNFCARTAO = idnf) and commits. True
// when done, false on any error (no message).
bool ExcluiDuplicatasCartao(TdmConnection& dm, int idnf) noexcept;
