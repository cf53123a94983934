#pragma once
// The layout of Sicoob titles under Bradesco's number (237; its files carry 756, "BANCOOB"): an
// 11-digit nosso número of the issue year, the convênio and the title's number, with a modulo-11
// digit that may be "P"; CNAB 400 remittances of a type 1 record and, for a message of several
// lines, a type 2 record, and their return. Commands and motive texts are Banco do Nordeste's,
// the occurrences Bic's.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoBradescoSICOOB : public TREVuBancoClass {
public:
    // Bank 237-2 "Bradesco", correspondent 756, nosso número 6, agency 4, account 7, carteira 2.
    explicit TREVuBancoBradescoSICOOB(TREVuBanco& owner);

    // The 11-digit nosso número: the year of DataDocumento ("yy"), the convênio zero-filled to 3
    // and the title's number. Throws EREVuBoleto naming the convênio when it has more than 3
    // digits.
    std::string MontarNossoNumeroCompleto(TREVuTitulo& ATitulo);

    // Modulo 11 of "9" and the full nosso número, weights 2 to 7: "P" for a remainder of 1, "0"
    // for 0, else 11 minus it.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // Bic's occurrences but 29; a type without a code is "02".
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // Banco do Nordeste's motive texts in fewer groups; a write-off at the agency's command (00)
    // reads "00-Baixa Comandada".
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // The 44-digit barcode: agency (4), carteira (2), the full nosso número (11), the last 7
    // digits of the account and "0". The due-date factor is the usual one, which starts again at
    // 1000 after 9999. Throws EREVuBoleto naming a field that does not fit.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // The full nosso número followed by its digit (12 characters).
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;

    // CNAB 400: the header, a type 1 record per title and a type 2 record for lines 2 to 5 of a
    // message of several lines (the base's trailer), upper-cased in the letters a-z only.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Reads a CNAB 400 return of bank 756 (another bank's: "… não é um arquivo de retorno do
    // Bradesco"), checks and then takes the file's beneficiary data, and makes one title per type
    // 1 detail with its motive pairs. A file without a detail line, or a field that holds no
    // number, throws.
    void LerRetorno400(TStringList& ARetorno) override;
};
