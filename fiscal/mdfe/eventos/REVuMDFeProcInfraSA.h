#pragma once
// The infrastructure protocol group of the authority's manifest consult reply.

#include "platform/rtl/DateTime.h"

#include <string>

namespace mdfe {

// The infrastructure protocol of a consult reply (procInfraSA inside protMDFe).
class TProcInfraSA {
public:
    std::string nProtDTe;
    TDateTime dhProt;
};

}  // namespace mdfe
