#pragma once
// The printing component a boleto component is linked to: its print layout, and the link back.
// The print and export operations are added with the print back ends.

#include "payments/boleto/REVuBoletoTipos.h"

class TREVuBoleto;

// The base of the boleto print back ends. The boleto component and the print component refer to
// each other without owning; each clears the other's link when it is destroyed.
class TREVuBoletoFCClass {
public:
    TREVuBoletoFCClass() = default;
    TREVuBoletoFCClass(const TREVuBoletoFCClass&) = delete;
    TREVuBoletoFCClass& operator=(const TREVuBoletoFCClass&) = delete;
    // Unlinks from the boleto component, if any.
    virtual ~TREVuBoletoFCClass();

    // The print layout (a carnê limits the instalment numbers of the titles).
    TREVuBolLayOut LayOut = TREVuBolLayOut::lPadrao;

    // The linked boleto component, or nullptr.
    TREVuBoleto* REVuBoleto() const noexcept { return m_boleto; }
    // Links to `boleto` (nullptr unlinks), updating the component's side of the link too.
    void SetREVuBoleto(TREVuBoleto* boleto);

private:
    friend class TREVuBoleto;
    TREVuBoleto* m_boleto = nullptr;
};
