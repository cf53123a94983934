#pragma once
// The motive texts of Bradesco's returns, by occurrence type. HSBC's returns give the same motive
// codes the same meanings, so both layouts read them from this one table.

#include "payments/boleto/REVuBoletoOcorrencia.h"

#include <string_view>

// The text of motive `codigo` under `tipo`, null when the table does not list it. A code of digits
// is compared as a number ("8" finds 08, "0116" finds 116), one with letters as upper-case text
// ("p1" finds P1); blanks around the code are ignored.
const char* MotivoBradesco(TREVuTipoOcorrencia tipo, std::string_view codigo);
