#pragma once
// Small routines shared by the start-up and the sales screens: the sale-in-progress file helpers,
// the reachability test of a database host and the table-update list.

#include "platform/rtl/IniFile.h"

#include <string>
#include <vector>

// One table of the remote update list.
struct TUPDATETABELAS {
  int IDTABELAS = 0;
  std::string TABELA;
  std::string URL;
  bool ATUALIZAR = false;
  int VERSAONOVA = 0;
  int VERSAOATUAL = 0;
};
// The update list shared by the screens.
extern std::vector<TUPDATETABELAS> UpdateTabelas;
// Empties UpdateTabelas.
void LimpaUpdateTabelas() noexcept;

// Removes the item section `secao` from the sale-in-progress file `arquivo` and writes RECORDCOUNT
// of section VendaPDV as its former value less 1 (a missing value counts as -1). Throws
// EFOpenError/EFCreateError.
void ApagaItemVendaPDV(const std::string& arquivo, const std::string& secao);
// Writes every key of every section of `origem` into `destino` (in memory), in the source's order,
// each with its text value.
void CopiaIni(const TMemIniFile& origem, TMemIniFile& destino);

// True at once for "127.0.0.1"; otherwise one echo request to `host` (a name or an address) waits
// at most 500 ms for its reply. Where the system does not let the program send echo requests, or on
// any error, false. Never throws.
bool TestaPing(const std::string& host) noexcept;
