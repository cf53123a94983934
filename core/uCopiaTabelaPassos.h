#pragma once
// The steps of a table copy, for the tests that end a copy at each of them (a process killed, a
// failure injected). The program calls CopiaTabela of uFDConnectionServer.h, which takes no hook.

#include "uFDConnectionServer.h"

#include <cstdint>
#include <functional>
#include <string>

enum class TPassoCopia {
  Inicio,                // names checked, nothing written on the target
  MarcaGravada,          // first transaction: the copy's mark written, not committed
  TriggersDesligados,    // first transaction: the triggers switched off, not committed
  MarcaConfirmada,       // the mark and the switched-off triggers committed
  Linha,                 // second transaction: one more row written (with the count so far)
  LinhasGravadas,        // second transaction: every row written
  TriggersReligados,     // second transaction: the triggers switched back on
  GeneratorAjustado,     // second transaction: the generator past the highest key
  MarcaApagada,          // second transaction: the mark removed, not committed
  Concluida,             // the second transaction committed
};

// Called at each step, with the rows written so far.
using TAoPassoCopia = std::function<void(TPassoCopia passo, int64_t linhas)>;

// CopiaTabela with `aoPasso` called at each step; what `aoPasso` throws ends the copy as a failure
// at that point would.
void CopiaTabela(const TBasesCopia& bases, int Direcao, const std::string& Tabela, const std::string& Chave,
                 const TAoPassoCopia& aoPasso);
