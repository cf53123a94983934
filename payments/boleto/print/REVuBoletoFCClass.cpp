#include "REVuBoletoFCClass.h"

#include "payments/boleto/REVuBoleto.h"

TREVuBoletoFCClass::~TREVuBoletoFCClass() { SetREVuBoleto(nullptr); }

void TREVuBoletoFCClass::SetREVuBoleto(TREVuBoleto* boleto) {
    if (boleto == m_boleto) return;
    if (boleto) {
        boleto->SetREVuBoletoFC(this);  // links both sides
        return;
    }
    TREVuBoleto* antigo = m_boleto;
    m_boleto = nullptr;
    if (antigo) antigo->SetREVuBoletoFC(nullptr);
}
