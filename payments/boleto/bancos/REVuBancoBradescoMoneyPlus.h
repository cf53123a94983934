#pragma once
// The layout of Money Plus (bank 274) on Bradesco's boleto: Bradesco's "P" digit over the carteira
// and the nosso número of 11 digits, its free field, occurrence, movement and motive codes (with
// the bank's own words where they differ), its own species tables, the CNAB 400 detail (444
// positions with the NF-e key, then the base's message record and, for the file version 2,
// Bradesco's guarantor record) and the CNAB 240 segments P, Q and R, over the base's headers,
// trailers and readers.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>
#include <vector>

class TREVuBancoBradescoMoneyPlus : public TREVuBancoClass {
public:
    // Bank 274-7 "MONEYPLUS", nosso número 11, agency 4, account 7, carteira 2, CNAB 240 versions
    // 084/042, density 06250, digit weights 2 to 7, movement parameter "MX", seven sequence digits
    // in remittance file names.
    explicit TREVuBancoBradescoMoneyPlus(TREVuBanco& owner);

    // "P" for a remainder of 1, "0" for 0, else 11 minus the remainder.
    std::string DefineDigitoNossoNumero() override;
    // Bradesco's free field: agency (4), carteira, nosso número (11), the account's last 7
    // characters and "0". Throws EREVuBoleto naming the agency when it holds more than 4 digits.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The species code, letter case ignored: the base's CNAB 240 table; in CNAB 400 the bank's
    // table ("DM" "02", "OU" "99", "" for an unknown species) or, for the file version 2, the
    // older one ("DM" "01", the species itself when unknown).
    std::string DefineEspecieDoc(TREVuTitulo& ATitulo) override;
    // Agency and account of a CNAB 400 return's first detail at 24 and 28 (the digit at 35); CNAB
    // 240 as the base (53 and 59).
    int DefinePosicaoAgenciaRetorno() override;
    int DefinePosicaoContaRetorno() override;

    // Return occurrences: Bradesco's tables (the file layout's first, then the common one), but
    // for Bradesco's second code of a settlement (66) and in the bank's words for code 43.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // Bradesco's motive texts by occurrence type (the bank names the payer "Sacado"); "NN - Outros
    // Motivos" for a motive not listed. A text code is described by its number.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    // Bradesco's movement codes of remittances.
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // "cc/nnnnnnnnnnn-d".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "aaaa / c-d": the agency's last four characters, the account as a number without its leading
    // zeros and the account digit.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // Appends the title's type 1 detail (444 positions when it carries an NF-e), the base's type 2
    // message record when Mensagem has more lines, for the file version 3 a type 2 record with the
    // payer's address when the protest date is after the due date, and for the file version 2
    // Bradesco's type 7 guarantor record when the guarantor has a name. Throws EREVuBoleto naming
    // the field when a number does not fit.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Segments P, Q and R joined by CR LF, numbered 3n + 1 to 3n + 3 for the title at index n of
    // the list. Throws EREVuBoleto naming the field when a number does not fit.
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    // CNAB 400 records are 400 wide, or 444 for a detail carrying its NF-e key; CNAB 240 ones 240.
    std::vector<int> LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const override;

    // The fine as a percentage of the amount: PercentualMulta, or a fixed fine (MultaValorFixo)
    // over ValorDocumento x 100 (0 without an amount).
    static double CalcularPercentualMulta(const TREVuTitulo& ATitulo);
};
