#pragma once
// The steps of a table copy, for the tests that end a copy at each of them (a process killed, a
// failure injected). The program calls CopiaTabela of uFDConnectionServer.h, which takes no hook.

#include "core/persistence/uFDConnectionServer.h"

#include <cstdint>
#include <functional>
#include <string>

enum class TPassoCopia {
  Inicio,                // names checked, nothing written on the target
  MarcaGravada,          // the copy's mark written, not committed
  Linha,                 // one more row written (with the count so far)
  LinhasGravadas,        // every row written
  GeneratorAjustado,     // the generator past the highest key
  MarcaApagada,          // the mark removed, not committed
  Concluida,             // the copy's transaction committed
};

// Called at each step, with the rows written so far.
using TAoPassoCopia = std::function<void(TPassoCopia passo, int64_t linhas)>;

// CopiaTabela with `aoPasso` called at each step; what `aoPasso` throws ends the copy as a failure
// at that point would.
void CopiaTabela(const TBasesCopia& bases, int Direcao, const std::string& Tabela, const std::string& Chave,
                 const TAoPassoCopia& aoPasso);
