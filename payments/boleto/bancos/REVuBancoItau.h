#pragma once
// The layout of Banco Itaú (341): the nosso-número digit (modulo 10 over the carteira and number,
// with the agency and account for most carteiras), the barcode's free field, the printed fields,
// the CNAB 400 remittance (standard records 1, 2, 3 and 5, or the direct-collection records 61
// and 62), the CNAB 240 segments P, Q and R, the CNAB 400 return reader and the bank's occurrence,
// motive and settlement tables. CNAB 240 headers, trailers and the CNAB 240 reader are the base's
// with this bank's slots.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/DateTime.h"

#include <string>

class TREVuBancoItau : public TREVuBancoClass {
public:
    // The Itaú layout of `owner`: bank 341-7, "BANCO ITAU SA", nosso número of 8 digits, agency
    // 4, account 5, carteira 3, document number 10, layout versions 040/030, density "0",
    // nosso-número weights 1..2 starting at 2, interest codes "123590919305".
    explicit TREVuBancoItau(TREVuBanco& owner);

    // Occurrence code of the title being written in CNAB 240 ("01" after construction).
    std::string TipoOcorrenciaRemessa = "01";
    // Protest or negativação date and days of the title being written (0 and "" for none); set
    // by DefineDataProtestoNegativacao.
    TDateTime DataProtestoNegativacao;
    std::string DiasProtestoNegativacao;

    // The text the nosso-número digit weighs: Carteira + the number zero-filled to
    // TamanhoMaximoNossoNum for the carteiras whose number is unique on its own (116, 117, 119,
    // 134, 135, 136, 104, 147, 105, 112, 212, 166, 113, 126, 131, 145, 150, 168), otherwise
    // Agencia + Conta + Carteira + number. Sets the calculator to modulo 10.
    std::string MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) override;
    // Carteira (3), nosso número (8), its digit, the digits of Agencia + Conta + ContaDigito (10)
    // and "000": 25 characters for well-formed beneficiary data.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The type 62 message record of a direct-collection title: lines 1 to 5 of Mensagem, 69
    // characters each, and the sequence `ARegistro` + 1; "" when Mensagem is empty.
    std::string MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) override;
    // The bank's espécie code: CNAB 240 compares the text as stored without case, CNAB 400 the
    // trimmed text with case; "99" when not listed.
    std::string DefineEspecieDoc(TREVuTitulo& ATitulo) override;
    // "1" pFisica, "2" pJuridica, "9" otherwise.
    std::string DefineTipoSacado(TREVuTitulo& ATitulo) override;
    // "81" (protest, calendar days) or "82" (working days) when DataProtesto is after the due
    // date, else "66" when DataNegativacao is after it, else "". A non-empty result becomes the
    // title's Instrucao1 when that is empty or "00".
    std::string DefineInstrucaoProtestoCNAB400(TREVuTitulo& ATitulo) override;
    // 8 characters of the nosso número from its return position (9 with LerNossoNumeroCompleto,
    // which also sets TamanhoMaximoNossoNum to 9; else it becomes 8).
    std::string DefineNossoNumeroRetorno(const std::string& ALinha) override;
    // 41 (CNAB 240) or 86 (CNAB 400).
    int DefinePosicaoNossoNumeroRetorno() override;
    // 38 (CNAB 240) or 83 (CNAB 400).
    int DefinePosicaoCarteiraRetorno() override;
    // CNAB 240 header slots: 20 blanks for the convênio, a blank for each of the agency and
    // account digits, ContaDigito (one character, "0" when empty) as the agency/account digit,
    // and 54 blanks + "000" + 12 blanks as the reserved end of the file header.
    std::string DefineCampoConvenio(int ATam) override;
    std::string DefineCampoDigitoAgencia() override;
    std::string DefineCampoDigitoConta() override;
    std::string DefineCampoDigitoAgenciaConta() override;
    std::string DefineCampoReservadoHeader() override;
    // Itaú needs no agency digit and accepts a web-service query without a status filter.
    void EhObrigatorioAgenciaDV() override;
    void NaoPermiteFiltroWSNenhum() override;
    // The bank's occurrence tables; several depend on the component's LayoutRemessa.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The text of a motive of the occurrence type; "NN - Outros Motivos" for a motive the
    // program has no text for.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // "ccc/nnnnnnnn-d": carteira, number zero-filled to TamanhoMaximoNossoNum and digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência/conta-dígito".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // Appends the CNAB 400 header (the remittance number is not written).
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // Appends the title's CNAB 400 records: 1 and the optional 2 (fine), 3 (PIX), 5 (e-mail,
    // guarantor, second and third discounts); or 61 and the optional 62 for the
    // direct-collection carteiras 102, 103, 107, 172, 173 and 196. Throws EREVuBoleto naming the
    // field when a number does not fit its positions.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Segments P and Q, and R for a registration, other-data or other-changes occurrence with a
    // second or third discount or a fine, joined by CR LF; counts segments, titles and amounts.
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    // The base batch and file trailers; the counters are 0 afterwards.
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // Reads a CNAB 400 return: header and first detail give the beneficiary, each type 1 line a
    // title (occurrence, motives, amounts, dates, settlement channel), a type 3 line the PIX text
    // of the title before it. Throws Exception when the file is of another bank and EREVuBoleto
    // when its beneficiary does not match the component's.
    void LerRetorno400(TStringList& ARetorno) override;

    // Sets DataProtestoNegativacao and DiasProtestoNegativacao for the title from its protest
    // code: negativação date and days, the payment-limit date, none (do not protest/negativar),
    // or the protest date and days.
    void DefineDataProtestoNegativacao(TREVuTitulo& ATitulo);
    // The two protest-day characters of the records: DiasProtestoNegativacao zero-filled when
    // DataProtestoNegativacao is after the due date, else "00".
    std::string CampoDiasProtesto(TREVuTitulo& ATitulo);
    // The registration kind of a CNAB 400 detail: "3"/"4"/"9" by the guarantor's document length
    // when there is one, else "1"/"2"/"9" by the beneficiary's kind.
    std::string DefineCodigoInscricao(TREVuTitulo& ATitulo);
    // The espécie text of a return code ("DM" for 1 ... "PS" for 17, "99" for 0, else "DV").
    std::string CodEspecieToEspecieDoc(int CodEspecie);
    // The settlement channel of a CNAB 400 return code, trimmed and without case; "" when unknown.
    std::string CodigoLiquidacao_Descricao(const std::string& CodLiquidacao);
};
