#pragma once
// The layout of Sicredi (bank 748), the cooperative credit network: the nosso número
// yy/bnnnnn-d with its generation byte and modulo-11 digit, the free field of the barcode, the
// CNAB 400 remittance (detail variants "A" and "C" with the message, informative, guarantor,
// second-discount and PIX records) and the CNAB 240 remittance (segments P, Q, R and Y), both
// return readers, and the bank's occurrence and motive tables. Registered for cobSicred.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoSicredi : public TREVuBancoClass {
public:
    // The layout of `owner`: bank 748 digit 10, "Sicredi", nosso número of 5 digits, cooperative
    // 4, account 5, carteira 1, interest codes "AB0123", generation bytes "023456789", file
    // version 081 and batch version 040.
    explicit TREVuBancoSicredi(TREVuBanco& owner);

    // "Pagável preferencialmente nas cooperativas de crédito do Sicredi".
    std::string GetLocalPagamento() override;
    // DataDesconto in `AFormat` when there is a discount with a date of kind
    // tdValorFixoAteDataInformada or tdPercentualAteDataInformada; else as many zeros as AFormat.
    std::string DefineDataDesconto(TREVuTitulo& ATitulo, const std::string& AFormat) override;
    // The nosso número of a return detail from position 48: TamanhoMaximoNossoNum characters with
    // LerNossoNumeroCompleto, one fewer (without the digit) otherwise.
    std::string DefineNossoNumeroRetorno(const std::string& ALinha) override;
    // 48 in both layouts.
    int DefinePosicaoNossoNumeroRetorno() override;
    // The nosso-número digit, "0".."9": modulo 11 (weights 2 to 9) over cooperative, posto,
    // beneficiary code, year and generation byte (or the bank's three-character code) and the
    // last 5 digits of the sequence.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // In CNAB 400 "B" for the percentage kinds and "A" for the others; in CNAB 240 the ordinal.
    std::string TipoDescontoToString(TREVuTipoDesconto AValue) override;
    // The bank's occurrence tables: the current layout's first, then the ones both layouts share.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The text of a return motive for an occurrence type in the current layout; a code the table
    // lacks gives "NN - Outros motivos" (or the layout's wording), a CNAB 240 rejection letter
    // code without a row gives "".
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    // The description and one-letter code ("A".."G") of a change to other data.
    std::string CompOcorrenciaOutrosDadosToDescricao(TREVuComplementoOcorrenciaOutrosDados CompOcorrencia) override;
    std::string CompOcorrenciaOutrosDadosToCodigo(TREVuComplementoOcorrenciaOutrosDados CompOcorrencia) override;
    // A remittance code back to its type; toRemessaRegistrar for codes the bank does not use.
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // The 44-digit barcode with the bank's free field; a general digit of 0 becomes 1.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "yy/bnnnnn-d" (11 characters), or "" for a number the bank has still to issue.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "cooperativa.posto.código", for example "0100.01.12345".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // CNAB 400 records; each appends its record(s) to `aRemessa`, upper-cased, numbered by the
    // list's count. The detail may append records 2, 5E, 6, 7 and 8 after it; it replaces the
    // title's EspecieDoc by the bank's letter and its CodigoMora by "A" or "B".
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    void GerarRegistroTrailler400(TStringList& aRemessa) override;
    // CNAB 240 records: the file and batch headers, the segments P, Q, R (and Y with a PIX key)
    // of a title, the two trailers; each call returns its records joined by CR LF.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // The PIX key (82-158) and transaction id (159-193) of a segment Y keep their case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;
    // Read a return file into the beneficiary and new titles. A file of another bank throws
    // Exception naming the file; a file of another beneficiary (LeCedenteRetorno off) throws
    // Exception (CNAB 400) or the base check's EREVuBoleto (CNAB 240). TamanhoMaximoNossoNum is
    // 9 while reading and 5 again afterwards, also when it throws.
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // DirArqRemessa with NomeArqRemessa when set; else the first free name of
    // "cccccMdd.crm", ".rm1".."rm9", ".m10".."m99", ".100"... (code, month code 1-9/O/N/D, day).
    std::string CalcularNomeArquivoRemessa() override;

    // The posto of the cooperative: AgenciaDigito, or "00" when it holds a letter.
    std::string DefinePosto() const;
    // The fine as a percentage: PercentualMulta, or a fixed amount over ValorDocumento x 100 (0
    // for a title without value).
    double CalcularPercentualMulta(const TREVuTitulo& ATitulo) const;

private:
    std::string DefineCodigoMora400(const TREVuTitulo& ATitulo) const;
    double CalcularJurosDia(const TREVuTitulo& ATitulo) const;
    // The 25 digits of the free field.
    std::string MontarCampoLivre(TREVuTitulo& ATitulo);
    bool EhCnab400() const;
};
