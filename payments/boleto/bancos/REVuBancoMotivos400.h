#pragma once
// The rejection reasons of the CNAB 400 returns of Rendimento and Original, which give the
// bank's reason codes the same meanings: refused entries, refused write-offs and refused
// instructions. The texts carry no code; each bank writes the code in its own style and keeps its
// own list of the codes it sends.

#include <span>
#include <string_view>

namespace motivos400 {

// The groups of reasons, by the occurrence that carries them.
enum class TGrupo { EntradaRejeitada, BaixaRejeitada, InstrucaoRejeitada };

// The text of reason `codigo` (two characters: "03", "AA", "G1") in `grupo`; null when the group
// has no such code.
const char* Texto(TGrupo grupo, std::string_view codigo);
// True when the bank's list `codigos` holds `codigo`.
bool Listado(std::span<const int> codigos, int codigo);

}  // namespace motivos400
