#include "payments/pix/REVuPSPMercadoPago.h"

#include "payments/pix/REVuPIXQRCode.h"
#include "platform/rtl/SysUtils.h"

namespace {
const bool kRegistrado = RegistrarPSP({13, "Mercado Pago", [] { return std::make_unique<TREVuPSPMercadoPago>(); }});
}

std::string TREVuPSPMercadoPago::Autorizacao(bool, std::optional<net::THttpResponse>&) {
    const std::string token = Trim(Segredo(AccessToken));
    if (token.empty()) throw EREVuPIX("Access token do PSP " + Nome() + " não informado");
    return "Bearer " + token;
}

std::vector<std::string> TREVuPSPMercadoPago::Segredos() const {
    std::vector<std::string> s{AccessToken};
    try {
        s.push_back(Trim(Segredo(AccessToken)));
    } catch (const Exception&) {
        // Not opened, so not known: nothing of it can reach the log.
    }
    return s;
}
