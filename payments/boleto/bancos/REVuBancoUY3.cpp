#include "payments/boleto/bancos/REVuBancoUY3.h"

#include "payments/boleto/layouts/REVuBancoClassTable.h"

REVU_REGISTRAR_BANCO(TREVuBancoUY3, cobBancoUY3);

TREVuBancoUY3::TREVuBancoUY3(TREVuBanco& owner) : TREVuBancoBradesco(owner) {
    m_digito = 2;
    m_nome = "UY3";
    m_numero = 457;
}
