#pragma once
// The layout of BRB (bank 070): the ASBACE key of agency, account, modalidade, nosso número and
// bank number with its two digits is the barcode's free field and, from its modalidade on, the
// printed nosso número. Its remittance is a 39-character "DCB001" header, 400-character details
// and the base's trailer; its return is read by a reader of its own.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoBRB : public TREVuBancoClass {
public:
    // Bank 070-1 "BRB", nosso número 12, agency 3, account 6, carteira 3, file layout 75.
    explicit TREVuBancoBRB(TREVuBanco& owner);

    // The 25-digit key: "000", agency (3), account (6) and its digit, the first character of
    // Modalidade, the nosso número as a number (its first 6 digits), "070" and the two ASBACE
    // digits. Throws Exception "Campo Modalidade não informado, impossivel continuar." without a
    // modalidade, EConvertError for a letter in the key, EREVuBoleto naming a field too long.
    std::string MontarChaveASBACE(TREVuTitulo& ATitulo);

    // 0 returned unpaid, 2 entry confirmed, 5 paid without registration, 6 and 9 paid.
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    // The 44-digit barcode around the key.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // Positions 14-25 of the key: modalidade, nosso número, "070" and the digits.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "000-agência.conta-dígito", the account grouped by thousands with "." ("012.345").
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // The remittance: the 39-character header, one 400-character detail per title (its
    // instruction pairs are stored back into Instrucao1 and Instrucao2) and the base's trailer.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // {39, 400} for CNAB 400.
    std::vector<int> LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const override;
    // Reads the return's details of type 1; a header without "RETORNO" at 3-9 throws Exception
    // "… não é um arquivo de retorno do BRB", a field that holds no number EREVuBoleto naming
    // the line.
    void LerRetorno400(TStringList& ARetorno) override;
};
