#pragma once
// The layout of Cresol as a bank of its own (133): Cresol SC/RS's digit, barcode, code tables and
// CNAB 400 files under bank number 133 and the name "Cresol", and its own CNAB 240 remittance of
// segments P, Q and R over the base's headers and trailers, read back by the base's T/U reader.

#include "payments/boleto/bancos/REVuBancoCresolSCRS.h"

#include <string>

class TREVuBancoCresol : public TREVuBancoCresolSCRS {
public:
    // Cresol SC/RS's layout as bank 133-3 "Cresol" with no correspondent, interest codes "012",
    // CNAB 240 versions 084 and 042.
    explicit TREVuBancoCresol(TREVuBanco& owner);

    // Fine code of segment R: "2" with a fine, "1" without.
    std::string DefineCodigoMulta(TREVuTitulo& ATitulo) override;
    // The nosso número of a return detail starts at 38 in CNAB 240 (with its 11 digits, also with
    // LerNossoNumeroCompleto), at 71 in CNAB 400.
    int DefinePosicaoNossoNumeroRetorno() override;
    // The beneficiary's document of a CNAB 240 file header: a CNPJ (19-32) when position 18 holds
    // "2", else a CPF (22-32).
    std::string DefinerCnpjCPFRetorno240(const std::string& ALinha) override;
    // "nnnnnnnnnnn-d": the nosso número and its digit, without the carteira.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;

    // The base's file and batch headers with "CRESOL CONFEDERAÇÃO" as the bank's name (Nome stays
    // "Cresol"); the batch counters start again.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    // Segments P and Q and, with a second or third discount or a fine, R, joined by CR LF, each
    // numbered with the next value of QtdRegsLote. Before them the title's payer kind is set from
    // its document, and its CodigoMora from CodigoMoraJuros when it has interest without one.
    // Throws Exception "Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !" for interest of
    // another kind, and EREVuBoleto naming a field that does not fit; nothing is returned then.
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
};
