#pragma once
// The initial-ticket commands of the main menu: the number the next ticket of one kind (documents,
// table order slips, deliveries) carries today, written into table SENHA as that number minus one,
// since the ticket routine (GeraSenha) hands out the stored value plus one.

#include "core/screens/uMensagemSeam.h"

#include <functional>
#include <optional>
#include <string>

class TdmConnection;

enum class TTipoSenha { NF, Comanda, Delivery };

// Asks for a whole number with the prompt given; nullopt when the dialog was closed, -1 when the text
// typed is not a whole number.
using TPedeInteiro = std::function<std::optional<int>(const std::string& prompt)>;

// Writes seed `n` of kind `tipo` for today on the main transaction of `dm`: today's row gets n - 1
// in the kind's column; without a row for today one is made with n - 1 and the highest values ever
// stored for the other two kinds. Throws db::EDatabaseError.
void GravaSenhaInicial(TdmConnection& dm, TTipoSenha tipo, int n);

// The whole command: asks through `pede` until a number above zero is typed (closing ends it),
// refuses a slip seed below the highest open slip of its kind with a warning, writes the seed with
// the wait notice up (closed through `fechaMensagem`) and says "Contador Inicial redefinido.!".
// Returns true when a seed was written. Throws db::EDatabaseError (nothing then stays written).
bool SenhaInicial(TdmConnection& dm, IMensagem& mensagem, TTipoSenha tipo, const TPedeInteiro& pede,
                  const std::function<void()>& fechaMensagem);
