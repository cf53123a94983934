#pragma once
// The layout of Unicred SC's titles on Bradesco's boleto (bank 237-2 "BRADESCO"): Unicred's digit
// over two carteira characters and the nosso número of 11 digits, Bradesco's free field, its own
// species codes and CNAB 400 detail (with the base's message record, header and trailer). The
// code tables, the printed nosso número, the CNAB 240 segments and both return readers are
// Unicred RS's and the base's, under this layout's number.

#include "payments/boleto/bancos/REVuBancoUnicredRS.h"

#include <string>

class TREVuBancoUnicredSC : public TREVuBancoUnicredRS {
public:
    // Unicred RS's layout with bank 237-2 "BRADESCO", nosso número 11, agency 4, account 7,
    // carteira 3, movement parameter "MX", digit weights 2 to 7.
    explicit TREVuBancoUnicredSC(TREVuBanco& owner);

    // Agency (4), the two carteira characters ("9" and "109" give "09"), nosso número (11), the
    // account's last 7 characters and "0". Throws EREVuBoleto naming the agency when it does not fit.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The species code of the trimmed EspecieDoc, letter case as written: "DM" "01", "NP" "02",
    // "NS" "03", "CS" "04", "REC" "05", "LC" "10", "ND" "11", "DS" "12", "OU" "99"; any other
    // species as it is held.
    std::string DefineEspecieDoc(TREVuTitulo& ATitulo) override;
    // Appends the title's type 1 detail and, when its message has more than one line, the base's
    // type 2 message record. The species fills two positions (cut or blank-filled) and an account
    // digit of more than one character is refused, so that the record stays 400 wide. Throws
    // EREVuBoleto naming the field when a number does not fit.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
};
