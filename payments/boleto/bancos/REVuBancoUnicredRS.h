#pragma once
// The layout of Unicred under bank number 091. The nosso número is 10 digits; its check digit is
// modulo 11 with weights 2 to 7 over two carteira characters and the number (remainders 0 and 1
// give "0"). The free field is agency, account with digit, nosso número and digit. CNAB 240
// remittances of segments P and Q (R with a fine) over the base's headers, trailers and reader;
// CNAB 400 details (with the base's message record) over the base's header, trailer and reader.
// Unicred ES (136) derives from it and keeps its digit rule, free field and field codes; so does
// the Unicred SC layout, which also keeps its code tables and CNAB 240 segments.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoUnicredRS : public TREVuBancoClass {
public:
    // Bank 091-4 "UNICRED", nosso número 10, agency 4, account 7, carteira 3, movement parameter
    // "113", digit weights 2 to 7.
    explicit TREVuBancoUnicredRS(TREVuBanco& owner);

    // The two carteira characters the digit weighs and the boleto prints: the carteira zero-filled
    // to three, its second and third characters ("9" gives "09", "1" gives "01").
    std::string CarteiraNossoNumero(TREVuTitulo& ATitulo);

    // The two carteira characters followed by the nosso número.
    std::string MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) override;
    // "0" when the remainder is 0 or 1, else 11 minus the remainder.
    std::string DefineDigitoNossoNumero() override;
    // Agency (4), the last 10 of account and digit, nosso número (10) and its digit. Throws
    // EREVuBoleto naming the part that is not a number or does not fit.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // Mora code: "1" per day, "2" monthly rate, "4" daily rate, else "5".
    std::string DefineCodigoMoraJuros(TREVuTitulo& ATitulo) override;
    // Discount code: "0" without a discount kind, else "1".
    std::string DefineCodigoDesconto(TREVuTitulo& ATitulo) override;
    // Fine code of the title's CodigoMulta (CodigoMultaToCod).
    std::string DefineCodigoMulta(TREVuTitulo& ATitulo) override;
    // Fine code: "1" fixed amount, "2" percentage, else "3".
    static std::string CodigoMultaToCod(TREVuCodigoMulta ACodigoMulta);
    // The account width of return details: 12.
    int DefineTamanhoConta() override;
    // The beneficiary's CodigoCedente, which takes the place of the account in CNAB 240 headers.
    std::string DefineCodBeneficiarioHeader() override;

    // Return occurrences: one table of codes, types and texts; an unlisted code is
    // toRetornoOutrasOcorrencias, an unlisted type has code "02" and its text.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The motive texts by occurrence type and the component's layout; unlisted motives "NN - Outros
    // Motivos" (CNAB 240: only for the types it describes, others ""). A text code is described by
    // its number; one that is not a number is an unlisted motive.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    // Remittance commands: codes back to types (both layouts), and types to the code of the
    // component's layout ("01" for a registration and any unlisted type).
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // "cc/nnnnnnnnnn-d": the carteira characters, the nosso número and its digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;

    // CNAB 400: a type 1 detail and, when the title's message has more lines, the base's message
    // record. Throws EREVuBoleto naming the field when a number does not fit.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // CNAB 240: the base's headers with the record counters started again, and segments P, Q and,
    // with a fine, R, numbered through the batch as they are written.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;

protected:
    // The fields in which the CNAB 240 segment P of a bank of this family differs.
    struct TSegmentoP {
        std::string carteira;         // 57-58
        std::string documento;        // 63-77
        std::string caucionada = " "; // 108
        std::string juros;            // 127-141
        std::string protesto;         // 221-223: code and days
    };
    // The title's segments P, Q and, when it has a fine, R (fine code and `multa`, 15 digits),
    // joined by CR LF, each numbered with the next value of QtdRegsLote.
    std::string MontarSegmentos(TREVuTitulo& ATitulo, const TSegmentoP& p, const std::string& multa);
    // The fine by fine code `codigo`, zero-filled to `largura`: code 1 a fixed amount in cents
    // (MultaValorFixo) or the percentage as its amount on the document value, rounded to the
    // cent (a half to even); code 2 the percentage with two decimals; any other code zeros.
    static std::string ValorMulta(const TREVuTitulo& ATitulo, const std::string& codigo, int largura);
    // Positions 22-24 of a CNAB 400 detail: the carteira as a number of three digits. Throws
    // EREVuBoleto naming the carteira when it is not a number or does not fit.
    static std::string CarteiraCNAB400(TREVuTitulo& ATitulo);
    // Positions 219-394 of a CNAB 400 detail: the payer's kind, document, name, address, district,
    // the digits of the CEP (8), city and state, and 38 blanks.
    std::string PagadorCNAB400(TREVuTitulo& ATitulo);
    // The digits of an agency or account as a number in `largura` positions (leading zeros do not
    // count); throws EREVuBoleto naming `campo` when it does not fit.
    // The rejection motive `codigo` of a CNAB 240 return as "NN", `hifen` and its text, with
    // `travessao` instead for the codes the bank writes with an en dash; "" when unlisted.
    static std::string MotivoRegistro240(int codigo, std::string_view hifen, std::string_view travessao);
    static std::string NumeroCNAB400(const std::string& texto, int largura, std::string_view campo);
};
