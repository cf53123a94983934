#include "fiscal/sped/efd/REVuEFDBloco_D.h"

void TRegistroD190::SetCFOP(std::string_view value)
{
    // A CFOP is often typed as the tax tables print it, 5.102 or 5-102: only the digits are kept.
    static constexpr std::string_view kSeparadores = " (),-./";
    m_cfop.clear();
    for (const char c : value)
        if (kSeparadores.find(c) == std::string_view::npos) m_cfop += c;
}
