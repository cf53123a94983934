#pragma once
// The layout of UY3 (bank 457): Bradesco's layout under its own number and name.

#include "payments/boleto/bancos/REVuBancoBradesco.h"

class TREVuBancoUY3 : public TREVuBancoBradesco {
public:
    // Bradesco's layout of `owner` as bank 457-2 "UY3".
    explicit TREVuBancoUY3(TREVuBanco& owner);
};
