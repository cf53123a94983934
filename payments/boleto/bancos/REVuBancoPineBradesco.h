#pragma once
// Pine's titles collected through Bradesco: bank 237 for correspondent 643, Pine's records with
// Bradesco's nosso número, digit, barcode and printed fields; no guarantor record.

#include "payments/boleto/bancos/REVuBancoPine.h"

#include <string>

class TREVuBancoPineBradesco : public TREVuBancoPine {
public:
    // Pine's layout as Bradesco 237 for correspondent 643: nosso número 11, carteira 2.
    explicit TREVuBancoPineBradesco(TREVuBanco& owner);

    // Modulo 11, weights 2 to 7, over carteira and nosso número: remainder 1 "P", 0 "0".
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // Bank 237: agency (4), carteira (2), nosso número (11), the last seven of the account, "0".
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "carteira/nosso número-digit".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agency-digit/account-digit".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // Eleven zeros, the nosso número and digit 9(13) with tbCliEmite (else 13 zeros), 3 blanks.
    std::string DefineCampoNossoNumeroRemessa(TREVuTitulo& ATitulo) override;
    // "4" with tbCliEmite, else "7".
    std::string DefineCodigoResponEmissao(TREVuTitulo& ATitulo) override;
    // Pine's, and the Bradesco nosso número of 95-105 as NossoNumeroCorrespondente.
    void LerNossoNumeroRetorno(const std::string& ALinha, TREVuTitulo& ATitulo) override;
};
