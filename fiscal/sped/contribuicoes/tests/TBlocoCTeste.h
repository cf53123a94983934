#pragma once
// The block C writer of the tests: set as the file component sets it, for a period, the failed
// checks collected and the lines of each pass at hand.

#include "fiscal/sped/contribuicoes/REVuEPCBloco_C_Class.h"
#include "fiscal/sped/contribuicoes/tests/TBlocoTeste.h"

#include "platform/rtl/DateTime.h"

namespace contribuicoes {

struct TBlocoCTeste : TBlocoTeste<TBloco_C> {
    using TBlocoTeste<TBloco_C>::TBlocoTeste;

    // One pass; returns the lines it added.
    Linhas Passagem()
    {
        WriteRegistroC001();
        return Novas();
    }
    Linhas Fecha()
    {
        WriteRegistroC990();
        return Novas();
    }
};

}  // namespace contribuicoes
