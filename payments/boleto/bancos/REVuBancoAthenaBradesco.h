#pragma once
// The layout of Athena collecting through Bradesco: Bradesco's layout with its own CNAB 400
// header (bank "000", "ATHENABANCO") and a detail that is Bradesco's type 1 record with the
// beneficiary's identification zeroed, alone (no message or guarantor record).

#include "payments/boleto/bancos/REVuBancoBradesco.h"

class TREVuBancoAthenaBradesco : public TREVuBancoBradesco {
public:
    // Built as Bradesco's layout.
    using TREVuBancoBradesco::TREVuBancoBradesco;

    // Appends the header: the base header with "000" and "ATHENABANCO" for the bank, and today's
    // date. Throws EREVuBoleto naming the field when a number does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // Appends Bradesco's type 1 record of the title with positions 21-37 (carteira, agency,
    // account and digit) as 17 zeros; the NF-e key stays after position 400.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
};
