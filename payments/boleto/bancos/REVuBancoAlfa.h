#pragma once
// The layout of Banco Alfa (bank 025): the nosso número of 11 digits with its modulo-11 digit
// (weights 2 to 7, "00" in place of carteiras 11, 21, 31 and 41), the free field, the CNAB 400
// detail and message records over the base's header and trailer, and the CNAB 400 return through
// the base's reader with a four-digit agency. Everything of CNAB 240 is the base's.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoAlfa : public TREVuBancoClass {
public:
    // Bank 025-2 "BANCO ALFA S.A.", nosso número 11, agency 5, account 7, carteira 2, movement
    // parameter "32", digit weights 2 to 7.
    explicit TREVuBancoAlfa(TREVuBanco& owner);

    // "Pagável em qualquer Banco, mesmo após o vencimento."
    std::string GetLocalPagamento() override;
    // "00" for carteiras 11, 21, 31 and 41, else the carteira as held, followed by the nosso
    // número in 11 digits.
    std::string MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) override;
    // "0" for remainders 0 and 1, else 11 minus the remainder.
    std::string DefineDigitoNossoNumero() override;
    // Agency (4), carteira (2), the remittance's nosso número (10) and digit, the account's last 7
    // characters and "0". Throws EREVuBoleto naming the agency, carteira or nosso número when it
    // holds more digits than its positions.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The type 2 record of lines 2 to 5 of Mensagem without accents, with the title's keys and the
    // sequence `ARegistro` + 1; "" when Mensagem has one line or none.
    std::string MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) override;
    // "DM" "01", "NP" "02", "RC" "03", "NS" "04", "CH" "05", any other (or none) "99".
    std::string DefineEspecieDoc(TREVuTitulo& ATitulo) override;

    // Return occurrences: codes to types (toRetornoOutrasOcorrencias when unknown), types to codes
    // ("02" when unknown) and the description of the type's code.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The motive text of the bank's table under its occurrence type; "NN - Outros Motivos" for a
    // motive the table does not list. A text code is described by its number.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    // Remittance instructions: code to type (toRemessaRegistrar when unknown) and type to code
    // ("01" when unknown).
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // "nnnnnnnnnn-d": the nosso número in ten digits and its digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "aaaa/ccccccc" and the account digit: agency in 4 and account in 7 digits.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // Appends the title's type 1 detail and, when its message has more lines, the type 2 record.
    // An account digit of more than one character is refused. Throws EREVuBoleto naming the field
    // when a number does not fit.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // The base's CNAB 400 reader with the agency read in 4 positions; the agency is 5 wide again
    // afterwards, also when the reading fails.
    void LerRetorno400(TStringList& ARetorno) override;
};
