#pragma once
// Sicredi: API Pix with a client certificate and an OAuth token (PSP type 1).

#include "payments/pix/REVuPSPCertificate.h"

class TREVuPSPSicredi : public TREVuPSPCertificate {
public:
    std::string Nome() const override { return "Sicredi"; }
};
