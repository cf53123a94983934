#pragma once
// The layout of Citibank (745): its nosso-número digit, barcode and printed fields, and a CNAB 240
// remittance of segments P and Q per title. Returns go to the base readers with the base code
// tables; a CNAB 400 remittance is refused by the base (no details).

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoCitiBank : public TREVuBancoClass {
public:
    // Bank 745 "CITIBANK", digit 5, nosso número of 11 digits, agency 5, account 12, carteira 3.
    explicit TREVuBancoCitiBank(TREVuBanco& owner);

    // The agency and account digits may be empty.
    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    // Modulo 11, weights 2 to 9 from the right, over NossoNumero; remainders 0 and 1 give "0".
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // "745", "9", the general digit, the factor, the amount and the free field: "3", the carteira
    // (3), the second to tenth of the account digits followed by the account digit, the nosso
    // número (its first 12 characters) and its digit. Throws EREVuBoleto when the free field is not
    // 25 digits or the amount does not fit.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // NossoNumero "-" digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // The last 5 characters of the agency, "-digit" when there is one, "/", the account and
    // "-digit" when there is one.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // File and batch headers; restarts the file's total of the titles.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    // Segments P and Q of the title, numbered 2i + 1 and 2i + 2 for its position i in the list.
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    // Batch trailer (records, titles and their total of this file) and file trailer.
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;

    // The amounts of the titles written since the last header.
    Currency ValorTotalDocs;
};
