#pragma once
// The layout of Asaas (bank 461), for printed boletos only: its barcode free field, its printed
// fields, no agency digit required, and no CNAB file of either kind.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/Exception.h"

#include <string>

// The refusals of the Asaas layout.
class EREVuBoletoAsaasException : public Exception {
public:
    using Exception::Exception;
};

class TREVuBancoAsaas : public TREVuBancoClass {
public:
    // The layout of `owner` as bank 461-8 "ASAAS": nosso número of 9 digits, account 7, carteira 2.
    explicit TREVuBancoAsaas(TREVuBanco& owner);

    // "111", zeros to position 20 less the nosso-número width, the nosso número zero-filled to
    // TamanhoMaximoNossoNum and the carteira (2, a shorter one zero-filled): 25 digits. Throws
    // EREVuBoleto when the number or carteira is longer than its place or not digits.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // Asaas does not ask for the agency digit.
    void EhObrigatorioAgenciaDV() override;
    // The nosso número as stored.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência / conta-dígito", the account without its leading zeros ("0001 / 12345-6").
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // Throw EREVuBoletoAsaasException "ESSE METODO TREVuBancoAsaas Remessa CNAB400 NÃO ESTÁ
    // IMPLEMENTADO NESSA CLASSE" (Remessa CNAB240, Retorno CNAB400, Retorno CNAB240).
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;
};
