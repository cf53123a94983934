#pragma once
// The layout of Banco Safra (bank 422): the nosso-número digit ("1" for a remainder of 0, "0" for
// 1), the barcode's free field with the 5-digit agency and the 9-digit nosso número, the bank's
// occurrence and motive codes, the CNAB 240 segments P, Q and R with the batch totals by kind of
// collection, the CNAB 400 records, and the readers of both returns.

#include "payments/boleto/bancos/REVuBancoTotaisCobranca.h"

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/Currency.h"

#include <string>

class TREVuBancoSafra : public TREVuBancoClass {
public:
    // The layout of `owner` with Safra's identity: bank 422-7, agency 5, account 8, carteira 1,
    // nosso número 9, CNAB 240 versions 087/045.
    explicit TREVuBancoSafra(TREVuBanco& owner);

    // Modulo 11 (weights 2 to 9) over the nosso número alone: "1" for a remainder of 0, "0" for 1,
    // else 11 minus the remainder.
    std::string MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) override;
    std::string DefineDigitoNossoNumero() override;
    // "7", the agency (its last 5 characters, zero-filled), the account 9(8) with its digit, the
    // nosso número 9(9) and "2". Throws EREVuBoleto naming the field when one does not fit.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The nosso número 9(9), without its digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "01234 / 123456789": the agency in 5 and the account in 8 followed by its digit.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // Return occurrences: one table for both layouts; unknown codes are toRetornoOutrasOcorrencias,
    // unknown types "02" ("02-ENTRADA CONFIRMADA").
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The motives of a refused entry (toRetornoRegistroRecusado) only: "011-NOSSO NÚMERO FORA DA
    // FAIXA", an unlisted code "100 - Outros Motivos"; "" under any other occurrence.
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    // The instruction codes of the CNAB 400 detail read back; others are toRemessaRegistrar.
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;

    // The file header and the batch header joined by CR LF; starts a file: the segment count and
    // the totals by kind are zero again. Throws EREVuBoleto naming the field when one does not fit.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    // Segment P, and with movement "01" segments Q and R, joined by CR LF; counts the title into its
    // kind of collection. Throws Exception "Espécie de documento informada incorretamente!" for a
    // species the bank has no code for, and EREVuBoleto naming any field that does not fit (the
    // beneficiary's kind of collection, the discount kind); nothing is counted then.
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    // The batch trailer with the records of the batch and the four kinds' counts and amounts, and
    // the file trailer; `aRemessa` is not read.
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // Appends the CNAB 400 header (agency and account, "BANCO SAFRA", the remittance number 9(3));
    // starts a file: the count and total of titles are zero again.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // Appends the title's CNAB 400 detail and counts it into the trailer's count and total. Throws
    // EREVuBoleto naming the field when a number does not fit.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Appends the trailer with the count and the exact total of the file's titles.
    void GerarRegistroTrailler400(TStringList& aRemessa) override;
    // A CNAB 400 detail keeps the case it was built with; headers and trailers are upper case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;
    // The returns: the bank's header checked (bank, beneficiary's document, or agency and account
    // and company code), each segment T with its U, or each detail, read into a new title. With
    // LeCedenteRetorno the beneficiary takes the file's data; a document it refuses stops the
    // read and leaves it as it was. Throws EREVuBoleto with the failure.
    void LerRetorno240(TStringList& ARetorno) override;
    void LerRetorno400(TStringList& ARetorno) override;

    // The remittance number of the last header written.
    int NumeroRemessa = 0;
    // CNAB 240: the detail segments of the batch, and its titles and amounts by kind.
    int Sequencia = 0;
    TTotaisCobranca Totais;
    // CNAB 400: the total and count of the file's titles.
    Currency ValorTotalRemessa400;
    int QuantidadeTitulos400 = 0;
};

// The text of Safra's rejection motive `codigo`: "011-NOSSO NÚMERO FORA DA FAIXA" as the bank
// writes it, or with `correspondente` in the mixed case without accents of Safra's files through
// Bradesco ("011-Nosso Numero Fora da Faixa"); an unlisted code gives "100 - Outros Motivos".
std::string MotivoSafra(int codigo, bool correspondente);

// Safra's CNAB 400 trailer, also of its files through Bradesco: "9", the count 9(8) and the total
// in cents 9(15) of the file's titles, the remittance number 9(3) and the record's sequence 9(6).
// Throws EREVuBoleto naming the figure that does not fit.
std::string TrailerSafra400(int quantidade, Currency total, int numeroRemessa, int sequencia);
