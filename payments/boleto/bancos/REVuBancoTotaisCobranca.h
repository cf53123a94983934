#pragma once
// The titles and amounts of a CNAB 240 batch by kind of collection (simple, linked, pledged,
// discounted), which the batch trailers of Safra and ABC Brasil carry in four groups.

#include "payments/boleto/REVuBoletoTipos.h"

#include "platform/rtl/Currency.h"

#include <string>

class TTotaisCobranca {
public:
    // Back to no titles in any kind: a new file's header calls it.
    void Zerar();
    // Counts one title of `valor` into the kind of `carac`: tcSimples, tcVinculada, tcCaucionada or
    // tcDescontada. Throws EREVuBoleto naming the characteristic for any other kind, counting nothing.
    void Somar(TREVuCaracTitulo carac, Currency valor);
    // Counts one title of `valor` into the kind of `carac` as Somar does, and returns true; for a
    // kind without a group (tcVendor and later) counts nothing and returns false.
    bool SomarSeHouverGrupo(TREVuCaracTitulo carac, Currency valor);
    // The four groups of a batch trailer, in the order simple, linked, pledged, discounted: the
    // quantity 9(6) and the amount in cents 9(17) of each (92 characters). Throws EREVuBoleto
    // naming the kind when a figure does not fit.
    std::string Campos() const;
    // The batch trailer of batch 0001 of bank `numeroBanco` (its records: `segmentos` detail
    // segments with the batch header and trailer; then Campos) and the file trailer (one batch,
    // `segmentos` + 4 records), joined by CR LF. Throws EREVuBoleto naming the figure that does
    // not fit.
    std::string Trailers240(int numeroBanco, int segmentos) const;

    int QuantidadeCobrancaSimples = 0;
    int QuantidadeCobrancaVinculada = 0;
    int QuantidadeCobrancaCaucionada = 0;
    int QuantidadeCobrancaDescontada = 0;
    Currency ValorCobrancaSimples;
    Currency ValorCobrancaVinculada;
    Currency ValorCobrancaCaucionada;
    Currency ValorCobrancaDescontada;
};
