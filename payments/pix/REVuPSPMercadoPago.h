#pragma once
// Mercado Pago: API Pix with the account's access token as bearer credential (PSP type 13).

#include "payments/pix/REVuPSP.h"

class TREVuPSPMercadoPago : public TREVuPSP {
public:
    // The account's access token; a text kept by the secret store is opened at use.
    std::string AccessToken;

    std::string Nome() const override { return "Mercado Pago"; }

protected:
    // "Bearer " + AccessToken. Throws EREVuPIX when there is none.
    std::string Autorizacao(bool renovar, std::optional<net::THttpResponse>& recusa) override;
    std::vector<std::string> Segredos() const override;
};
