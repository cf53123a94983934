#pragma once
// The layout of Banco BTG Pactual (bank 208), a CNAB 240 layout: the nosso número of 11 digits
// with a modulo-11 digit ("P" for a remainder of 1) over carteira and number, a free field of
// agency, carteira, number and account; remittances of segments P and Q, with R for a fine or a
// message and S for a message of more than two lines; returns through the base reader at the
// bank's positions. Its records keep the letter case they are built with. CNAB 400 is refused
// both ways.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/Currency.h"

#include <string>

class TREVuBancoBTGPactual : public TREVuBancoClass {
public:
    // Bank 208-1 "BTG Pactual", nosso número 11, document number 20, agency 4, account 7,
    // carteira 2, CNAB 240 versions 103/060, density 01600, digit weights 2 to 7.
    explicit TREVuBancoBTGPactual(TREVuBanco& owner);

    // "P" for a remainder of 1, "0" for 0, else 11 minus the remainder.
    std::string DefineDigitoNossoNumero() override;
    // Agency 9(4), carteira 9(2), nosso número 9(11), the account's last 7 digits and "0". Throws
    // EConvertError for a carteira that is no number, EREVuBoleto naming a field that does not fit.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The nosso número at 38 and the carteira at 58 of a segment T.
    int DefinePosicaoNossoNumeroRetorno() override;
    int DefinePosicaoCarteiraRetorno() override;
    // The occurrence date of a segment U: 158-165, or 138-145 when that holds no day.
    std::string DefineDataOcorrencia(const std::string& ALinha) override;
    // A remittance needs no agency or account digit.
    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioContaDV() override;
    // The return occurrences: below 1 toTipoOcorrenciaNenhum, an unlisted code
    // toRetornoOutrasOcorrencias; 62 and 63 both a title held by the court ("63" back); a type
    // without a code "" and no text.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // Registration reasons ("16-Data de Vencimento Inválida"; another code "XX-Outros motivos"),
    // settlement channels and tariffs ("" for another code); "" under any other occurrence.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // "ccc/nnnnnnnnnnn-d", the carteira read as a number. Throws EConvertError for a carteira that
    // is no number.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // The agency's last four characters, "/", the beneficiary code.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // Throw Exception "Não permitido para o layout CNAB400 deste banco.": nothing is written or read.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void LerRetorno400(TStringList& ARetorno) override;
    // The file and batch headers, which start a file (segments and total zero again); the
    // title's segments P, Q and, when needed, R and S; the batch trailer (segments and the exact
    // total) and the file trailer, after which the counters are zero. Each throws EREVuBoleto
    // naming a number that does not fit.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // Every record keeps its letter case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;

    // The message of segment R (`parte` 1: lines 1 and 2, 80 characters) or S (`parte` 2: lines 3
    // to 7, 200 characters), 40 characters a line, blanks for a missing one; 80 blanks without
    // message.
    std::string MontarLinhasMensagem240(TREVuTitulo& ATitulo, int parte);

    // The sum of the amounts of the titles written since the header.
    Currency fValorTotalDocs;
};
