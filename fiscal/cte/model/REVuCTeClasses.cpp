#include "fiscal/cte/model/REVuCTeClasses.h"

namespace cte {

// Out of line, so that the tree's construction and destruction are compiled once.
TCTe::TCTe() = default;
TCTe::~TCTe() = default;

}  // namespace cte
