#pragma once
// The layout of PenseBank, which collects through Banco do Brasil: every Banco do Brasil record
// and reader under its own name, with its own printed fields and interest code "0" accepted.

#include "payments/boleto/bancos/REVuBancoBrasil.h"

#include <string>

class TREVuBancoPenseBank : public TREVuBancoBrasil {
public:
    // Bank 001-9 "Pense Bank", interest codes "0123"; the rest as Banco do Brasil.
    explicit TREVuBancoPenseBank(TREVuBanco& owner);

    // "000" followed by the Banco do Brasil full nosso número.
    std::string MontarNossoNumeroCompleto(TREVuTitulo& ATitulo);
    // The Banco do Brasil barcode of the title (the nosso número without the "000").
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "000" followed by the Banco do Brasil printed nosso número.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência/conta", the account without leading zeros and neither digit.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // The carteira alone.
    std::string MontarCampoCarteira(TREVuTitulo& ATitulo) override;
};
