#include "payments/pix/REVuPSPSicredi.h"

namespace {
const bool kRegistrado = RegistrarPSP({1, "Sicredi", [] { return std::make_unique<TREVuPSPSicredi>(); }});
}
