#pragma once
// The Banrisul layout (bank 041): the ASBACE key of its barcode, whose two digits also check its
// nosso número, its CNAB 400 records and reader, its CNAB 240 records of both layout generations
// (file version below 103 and from 103) with the return of segments T, U and Y, and its code tables.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/Currency.h"

#include <string>

class TREVuBanrisul : public TREVuBancoClass {
public:
    // Bank 041-8 "Banrisul": nosso número of 8 digits, agency 4, account 12, carteira 1, file
    // version 040, batch version 020, interest codes "0123", the bank's SAC and ombudsman lines.
    explicit TREVuBanrisul(TREVuBanco& owner);

    // The two ASBACE digits of a key of any length (CalcularDigitosASBACE). Throws EConvertError
    // for a non-digit.
    std::string CalculaDigitosChaveASBACE(const std::string& ChaveASBACESemDigito);

    // The agency digit is not mandatory; the account digit still is.
    void EhObrigatorioAgenciaDV() override;
    // Return codes by the component's layout (CNAB 240 or 400 table, then the common one);
    // "02" and toRetornoOutrasOcorrencias outside them.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The reason text of a code given as text for the occurrence's group; "NN - Outros Motivos"
    // when the group has none.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // The remittance occurrence of a movement code the writers use; toRemessaRegistrar otherwise.
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // "041", "9", general digit, factor, amount and the key: product, "1", agency (4), the
    // beneficiary code (7), nosso número (8), "40" and the two ASBACE digits.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // The nosso número in 8 digits, "." and its two ASBACE digits (00000001.83).
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // agency[-digit]/ccccccc-dd; from file version 103 the 13-character code itself, or the
    // agency followed by the code.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // CNAB 400 records (upper case; the header resets this layout's running total of the file,
    // each detail adds its title's value, the trailer writes it). The detail sets an empty
    // CodigoMora to "0" and the instructions of protest ("09"), write-off ("15"), none ("23") and
    // fine ("18") on the title. Throw EREVuBoleto naming the field when a number does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    void GerarRegistroTrailler400(TStringList& aRemessa) override;
    // CNAB 240 records: segments P and Q, R with a fine, Y for a PIX key and (from version 103)
    // for invoices, numbered "*****" until the trailer numbers them and counts them. The detail
    // throws Exception for an Instrucao2 other than "0", "1" or "2" and for a monthly interest
    // rate above 99,99; it stores the write-off code it chose in an empty Instrucao2.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // Read a Banrisul return. The CNAB 400 reader sets TamanhoMaximoNossoNum to 10 for good. Both
    // throw Exception for a file of another bank or beneficiary; the CNAB 240 reader reads every
    // title it can and then throws naming the lines of the ones it could not.
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;

private:
    std::string ChaveASBACE(TREVuTitulo& ATitulo);

    int iQtdSegmentoR = 0;
    int iQtdSegmentoY = 0;
    // Kept per layout object and reset by each CNAB 400 header, so two files built at once
    // cannot add to each other's total.
    Currency TotalTitulosRemessa400;
};
