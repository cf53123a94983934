#pragma once
// Small lookups and checks that the sales, invoice, pre-sale, stock, cash and report screens share:
// a product's available stock, the running copies of a program, the terminals that recorded
// documents, one switch of a company's settings, the cleaning of fiscal free text and the cash
// drawer's limit. None keeps state.

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"

#include "platform/rtl/Currency.h"

#include <string>
#include <string_view>
#include <vector>

// The available stock (ESTOQUETOTAL of BUSCA_PRODUTOS, today) of product `produto` for company
// `empresa` at stock location `localEstoque` (the main window's; 0 sums every location). No row, a
// null total or any error gives 0 without a message. Never throws.
Currency RetornaEstoqueTotal(TdmConnection& dm, int produto, int empresa, int localEstoque) noexcept;

// How many running processes of this machine run an executable whose file name is `nome`, compared
// without regard to case (the name only, no folder). 0 when the process list cannot be read. Never
// throws.
int ContaProcessosPorNome(std::string_view nome) noexcept;

// One workstation name of the report filters.
struct TNomePC {
  std::string NomePC;
};
using TArrNomePC = std::vector<TNomePC>;
// Empties `lista` and fills it with "<TODOS OS PDVs>" followed by every distinct workstation name
// (NF.PDV) that recorded a document. Throws db::EDatabaseError.
void CarregaListaPDVs(TdmConnection& dm, TArrNomePC& lista);

// True when the switch of kind `tipo` is 1 in company `empresa`'s CONFIG row: 0 NFE_GERAAUT,
// 1 G_USERLOGADO, 2 G_IMPRIMECAIXA. Another kind, or a company without settings, gives false.
// Throws db::EDatabaseError.
bool VerificaConfigEmpresa(TdmConnection& dm, int tipo, int empresa);

// `texto` for fiscal free text: spaces, digits and unaccented letters stay, an accented Latin letter
// becomes its base letter in the same case (cedilla: C or c), every other character (also a byte
// that is not UTF-8) becomes a space. The result has as many characters as `texto`.
std::string TrocaCaracteresEspeciais(std::string_view texto);

// False when the drawer of cash-register period `idCaixa` holds at least the logged company's limit
// (FIN_VALORBLOQUEIOCAIXA in `config`), so that the counter asks for a withdrawal; else true. True at
// once for a limit of 0 or less or a period of 0 or less. The drawer holds the VALOR of the period's
// MOVIMENTO rows whose operation's TIPO is 0, 2, 4, 6, 10 or 11, less those of TIPO 5, 7, 8 or 9.
// Throws db::EDatabaseError.
bool VerificaLimiteCaixa(TdmConnection& dm, TDMConfig& config, int idCaixa);
