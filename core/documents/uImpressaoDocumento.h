#pragma once
// What the document screens share around a recorded document's copy: the print margins of a
// document model, the print set-up its payment operations ask for, the warning about fiscal
// documents that were not authorised, and the reset of a restaurant order slip and of the delivery
// route data.

#include "core/startup/uConnection.h"
#include "core/documents/uDocumentosPendentes.h"
#include "core/documents/uRelatorio.h"
#include "core/documents/uRetornaCadastros.h"

#include "platform/rtl/Currency.h"

#include <functional>
#include <string>
#include <vector>

// The print set-up of a document, from one of its payment operations.
struct TConfigOPRelatorio {
  std::string Operacao;        // left empty
  std::string ArqRel;          // the operation's report template
  std::string NomeImpressora;  // its printer
  int Prioritario = 0;
  int ImprimeDireto = 0;
  int TipoOP = 0;
};
using TArrConfigOPrelatorio = std::vector<TConfigOPRelatorio>;

// The print margins of a document model.
struct TMargemModelo {
  int Top = 0, Bottom = 0, Left = 0, Right = 0;
};

// What a document's copy needs of the screen that asks for it.
struct TEspelhoContexto {
  int EmpresaLogada = 0;            // the company whose default reports apply
  bool PermiteReimpressao = false;  // the logged user's PERMITEREIMPRESSAO is 1
  // Prints the DANFE of NF-e or NFC-e `idnf` of model `modelo` ("55" or "65") through the NF-e
  // component; unset: no DANFE is printed.
  std::function<void(int idnf, const std::string& modelo)> ImprimeDanfe;
  // Shows the delivery form ("Entregas") modally for document `idnf` and releases it; unset: no
  // form is shown.
  std::function<void(int idnf)> AbreEntregas;
};

// Prints the copy of document `idnf` through `rel`: the document as dataset "ORCAMENTO" with its
// model's margins as variables MTOP, MBOT, MLEFT and MRIGHT, on the report its model and the
// workstation's choices ask for (asking "Deseja imprimir em A4 ou Cupom?" when both are set, the
// company's default when the workstation has none); a sale for a user without the reprint right
// prints "orcamentonaoimprime", and nothing prints for any other document of such a user. NF-e and
// NFC-e print their DANFE (`modo` 1) or the control report (`modo` 2); an entry prints its DANFE
// preview and, when asked, the stock report. When a payment plan of the document asks for it, offers
// the packing list with one label row per volume (dataset "ETIQUETA"). A missing document prints
// nothing. Throws the database's and the report's errors, except that a failure while preparing the
// labels is shown as a warning and ends the copy.
void ImprimeEspelhoDocumento(TRelatorio& rel, int idnf, int modo, const TEspelhoContexto& ctx);

// Prints the grouped control report "controle_agrupado" of origin `idOrigem` (variable
// VAR_IDORIGEM) when document `idnf` has services and no products; otherwise only the report is
// cleared. Throws the database's and the report's errors.
void ImprimeControleAgrupado(TRelatorio& rel, int idnf, int idOrigem);

// Opens the delivery form for document `idnf` when the logged company controls deliveries
// (NF_CONTROLAENTREGA 1) and the document is to be delivered (ENTREGA 1). Never throws: any error
// is swallowed.
void AbreControleEntrega(TRelatorio& rel, int idnf, const TEspelhoContexto& ctx) noexcept;

// The margins of the active model whose code is `modelo` ("55", "92"...) into `margem`: true when
// found; false leaves every margin 0. Throws the database's errors.
bool BuscaMargemModelo(TdmConnection& dm, const std::string& modelo, TMargemModelo& margem);

// Empties `config` and puts in it the one print set-up of document `idnf`: of the operations with a
// report, the first (in the order read) marked PRIORITARIO 1, else the first of TIPO 3, else the
// first; when none has a report, the default (no report, no printer, TipoOP 2). Returns `config`.
// Reads on a connection of its own; throws the database's errors.
TArrConfigOPrelatorio& BuscaConfigOPRelatorio(TdmConnection& dm, int idnf, TArrConfigOPrelatorio& config);

// The fiscal documents of company `empresa` issued in the last `dias` days (up to `agora`) that are
// neither authorised nor otherwise settled. Nothing is looked at unless key DESABILITA_VERIFICANF of
// section CONFIG of the settings file is "0" (the default is "1"). NF-e and NFC-e are checked when
// `forca` or the issuer settings ask for it, CT-e and MDF-e when the issuer settings ask. A
// cancelled document never counts; a document without status never counts. Throws the database's
// errors.
TDocumentosPendentes VerificaDocumentosPendentes(TdmConnection& dm, int empresa, int dias, bool forca,
                                                 TDateTime agora);

// Closes order slip `idcomanda`: its items and payments are deleted and the slip goes back to the
// customer "DIVERSOS" with one couvert, closed and unlocked (its ticket stays), all in one unit on
// the main transaction. True when done; a failure rolls everything back, shows its text (MSG_ERR,
// code "999") and returns false. Never throws.
bool LimpaComanda(TdmConnection& dm, int idcomanda) noexcept;

// Sets every field of `rotas` to zero, empty or false.
void LimpaVarRotas(TvarROTAS& rotas) noexcept;
