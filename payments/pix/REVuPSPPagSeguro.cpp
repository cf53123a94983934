#include "payments/pix/REVuPSPPagSeguro.h"

namespace {
const bool kRegistrado = RegistrarPSP({7, "PagSeguro", [] { return std::make_unique<TREVuPSPPagSeguro>(); }});
}
