#pragma once
// The layout of Cora (bank 403), for printed boletos only: its barcode free field (the
// beneficiary's CNPJ root, the nosso número and the carteira), its printed fields, and no CNAB
// file of either kind.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/Exception.h"

#include <string>

// The refusals of the Cora layout.
class EREVuBoletoCoraException : public Exception {
public:
    using Exception::Exception;
};

class TREVuBancoCora : public TREVuBancoClass {
public:
    // The layout of `owner` as bank 403-9 "CORA": nosso número of 10 digits, carteira 2.
    explicit TREVuBancoCora(TREVuBanco& owner);

    // "00000", the first 8 digits of the beneficiary's CNPJ or CPF, the nosso número (10) and the
    // carteira (2), a shorter one of the two zero-filled. Throws EREVuBoleto when the beneficiary
    // has no 8-digit root or the number or carteira is longer than its place or not digits, so
    // that a barcode never has other than 44 digits.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The CNPJ root (8) followed by the stored nosso número, without digit or separator.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // The beneficiary's agency as stored.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // Throw EREVuBoletoCoraException "ESSE METODO TREVuBancoCora Remessa 400 NÃO ESTÁ IMPLEMENTADO
    // NESSA CLASSE" (Remessa 240, Retorno 400, Retorno 240): before a line is written or a title
    // read.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;
};
