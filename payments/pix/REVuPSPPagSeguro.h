#pragma once
// PagSeguro: API Pix with a client certificate and an OAuth token (PSP type 7).

#include "payments/pix/REVuPSPCertificate.h"

class TREVuPSPPagSeguro : public TREVuPSPCertificate {
public:
    std::string Nome() const override { return "PagSeguro"; }
};
