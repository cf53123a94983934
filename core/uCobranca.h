#pragma once
// A receivable's boletos: built in the program's boleto component from the database procedure
// BUSCA_BOLETO (the beneficiary of the plan's boleto wallet, the payer, the title), the bank's
// formatted number written back into the receivable, printed or written as PDF; and the
// receivables of a wallet loaded into the component for the remittance file.

#include "uConnection.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/print/REVuBoletoFCFR.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

// The five values that name a receivable (all its instalments share them).
struct TChaveCobranca {
  int DOCUMENTO = 0;
  int DUPLICATA = 0;
  int PESSOA = 0;
  int IDNF = 0;
  Currency VALORDOCUMENTO;
};

// The boleto component and its print, shared by the whole program.
struct TBoletoCobranca {
  TREVuBoleto& BOLETO;
  TREVuBoletoFCFR& FRBOLETO;
};

// True when company `empresa` produces collection documents (NFE_IMPRIMEDPL not 0) or the
// receivables screen is open (`baixaAberta`). Throws the database's errors.
bool PermiteImprimirCobranca(TdmConnection& dm, int empresa, bool baixaAberta = false);

// Adds to the component's title list one title per row of BUSCA_BOLETO for `chave` (only
// instalment `codigo` when 1 or more), with the beneficiary, bank, layout and print settings of the
// row's wallet and the print settings of company `empresa`, and writes the bank's formatted number
// into each receivable's NOSSONUMERO. The shared transaction is committed at the end. Throws the
// component's and the database's errors; titles already added stay.
void MontaBoleto(TdmConnection& dm, TBoletoCobranca& b, int empresa, const TChaveCobranca& chave, int codigo);

// Empties the title list, builds the boletos of `chave` (instalment `codigo` when 1 or more) and
// prints them; with `pdf`, writes each title to Arquivos/<its instalment code>.pdf beside the
// program instead. Does nothing when PermiteImprimirCobranca answers false. A failure shows
// ERR_OTHER "não foi possível enviar a solicitação!" (caption "OPS, ALGO DEU ERRADO!", the error as
// details). Never throws.
void ImprimeCobrancaBoleto(TdmConnection& dm, TBoletoCobranca& b, int empresa, const TChaveCobranca& chave, bool pdf,
                           int codigo) noexcept;

// Adds to the title list every receivable not yet registered with the bank (empty NOSSONUMERO), not
// cancelled nor grouped and issued up to `hoje`: those whose plan uses wallet `idBoleto`, or the one
// whose CODIGO is `codigo`. Answers true. Throws as MontaBoleto.
bool CarregaBoletosRemessa(TdmConnection& dm, TBoletoCobranca& b, int empresa, int idBoleto, int codigo,
                           TDateTime hoje);
