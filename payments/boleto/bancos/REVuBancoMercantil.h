#pragma once
// The layout of Banco Mercantil (389): a 15-position composed nosso número (agency, modality,
// carteira, number and a modulo-11 digit), its own barcode free field, the CNAB 400 header, detail
// and trailer, and the bank's occurrence tables. The bank takes no CNAB 240 remittance; both returns are read
// by the base readers with this bank's codes.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoMercantil : public TREVuBancoClass {
public:
    // The Mercantil layout of `owner`: bank 389-1, "Banco Mercantil", nosso número of 6 digits,
    // carteira of 2.
    explicit TREVuBancoMercantil(TREVuBanco& owner);

    // The modality the composed number carries: the beneficiary's Modalidade trimmed when it has
    // two characters, else "22".
    std::string Modalidade();
    // Agencia (4, zero-filled on the right), modality (2), Carteira (2), nosso número (6,
    // zero-filled on the right) and the check digit: 15 characters.
    std::string MontarNossoNumeroComposto(TREVuTitulo& ATitulo);

    // Modulo 11, weights 2 to 9 from the right, over agency + modality + carteira + number; 0 for
    // a remainder of 0 or 1. Throws EREVuBoleto when the text weighed holds a non-digit.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The bank's occurrence tables (descriptions "NN-text").
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // "389", "9", the general digit, the due-date factor, the amount in 10 digits and the free
    // field: composed nosso número, CodigoCedente zero-filled on the right to 9, and "0" with a
    // discount or "2" without. Throws EREVuBoleto when the free field is not 25 digits or the
    // amount does not fit.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // Positions 5-15 of the composed nosso número (modality, carteira, number, digit).
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência-dígito/código do cedente".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // Append the CNAB 400 header (with the remittance number), one detail per title and the
    // trailer. Throw EREVuBoleto naming the field when a number does not fit its positions.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    void GerarRegistroTrailler400(TStringList& aRemessa) override;
    // Throws EREVuBoleto "Remessa CNAB 240 não implementada para o Banco Mercantil.".
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
};
