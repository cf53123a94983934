#pragma once
// The program's own screens and routines behind the invoice form's seams: the product register as a
// picker for the products line, "CPF na Nota" with the consumer identification and the PIX payer,
// the customer's credit-limit, debt and instalment checks, the special rights with their texts and
// the stock check of an item.
// The screens of other areas that the program does not have yet (the grid screen, the area and
// volume calculators, the grouper, lot, age, import and export-key forms) stay empty: their steps
// are then skipped as the form's seams say.

#include "invoices/uNFLogic.h"

#include "core/documents/uPadroesEmpresa.h"

#include "registers/uCadastro.h"

class TMensagem;
class TPermissoesEspeciais;

// What the program lends the seams; everything must outlive the invoice form.
struct TNFProgramaTelas {
  TCadastroTela Cadastro;                         // the product register's screen (dm, Mensagem, Relatorio, Contexto)
  TMensagem* Mensagem = nullptr;                  // the consumer identification's questions
  TPadroesEmpresa Padroes;                        // the company's settings and company
  TPermissoesEspeciais* Permissoes = nullptr;     // the logged user's special rights
};

// Fills the seams of `nf.Telas` that `programa` can answer (`nf` must carry dm, and Config and
// DataSets for the credit checks). A consumer is found or stored on a connection of its own, opened
// for each identification. A seam whose part is missing is left as it was.
void LigaTelasPrograma(TNFContexto& nf, const TNFProgramaTelas& programa);
