#include "fiscal/sped/efd/REVuEFDBloco_H.h"

bool TRegistroH010List::LocalizaRegistro(std::string_view pCOD_ITEM) const
{
    for (const TRegistroH010& r : *this)
        if (r.COD_ITEM == pCOD_ITEM) return true;
    return false;
}
