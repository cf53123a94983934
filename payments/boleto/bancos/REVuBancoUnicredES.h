#pragma once
// The layout of Unicred do Brasil under bank number 136, a refinement of the Unicred RS layout:
// it keeps its parent's digit rule (over the nosso número alone here, weights 2 to 9), barcode
// free field and field codes, and has its own code tables, movement complements and settlement
// channels, CNAB 240 headers and segments (the base's trailers and reader with this bank's
// positions) and CNAB 400 header, detail and reader. Lot version 944 names the bank "UNICRED".

#include "payments/boleto/bancos/REVuBancoUnicredRS.h"

#include <string>

class TREVuBancoUnicredES : public TREVuBancoUnicredRS {
public:
    // Bank 136-8 "UNICRED DO BRASIL", nosso número 10, agency 4, account 10, carteira 2,
    // movement parameter "000", interest codes "125", weights 2 to 9, file layout 85, lot 44.
    explicit TREVuBancoUnicredES(TREVuBanco& owner);

    // The text of a return's movement complement (a motive code as read): "00" has its own text;
    // a number or one of the letter codes its text; anything else, and numbers below 1, "".
    std::string CodComplementoMovimento(const std::string& ACodMotivo);
    // The text of a settlement channel ("161 Internet Banking"); "" for an unlisted one.
    std::string CodigoLiquidacaoDescricao(int CodLiquidacao);
    // The pledged-title flag: under file layout 85 of bank 136 "N" for the species "31" and "CC",
    // "S" for a tcCaucionada title, else "N"; one blank under any other layout.
    std::string DefineCaucionada(TREVuTitulo& ATitulo);
    // CNAB 400 codes: discount "1" for a fixed value, else "0"; interest "1" per day, "2" monthly
    // rate, "3" monthly value, "4" daily rate, else "5", and "5" whenever the amount is zero.
    static std::string CodigoDescontoToCod(TREVuCodigoDesconto ACodigoDesconto);
    static std::string CodigoMoraJurosToCod(TREVuCodigoJuros ACodigoMoraJuros, Currency AValorMoraJuros);

    // The nosso número alone.
    std::string MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) override;
    // Protest or credit-bureau code: "1" calendar days, "2" working days, "3" do not protest,
    // "4" register, "5" register in working days, "6" do not register, else "0".
    std::string DefineCodigoProtesto(TREVuTitulo& ATitulo) override;
    // 39 in a CNAB 240 segment T, 71 in a CNAB 400 detail.
    int DefinePosicaoNossoNumeroRetorno() override;
    // Segment T: seu número and document number from 59-73; the file header's document by its
    // registration type (a CPF at 22-32, a CNPJ at 19-32); the complement of 214-221 as one motive;
    // segment U: the settlement channel at 108-110 (there is no other-expenses amount then).
    std::string DefineSeuNumeroRetorno(const std::string& ALinha) override;
    std::string DefinerCnpjCPFRetorno240(const std::string& ALinha) override;
    std::string DefineNumeroDocumentoRetorno(const std::string& ALinha) override;
    void DefineRejeicaoComplementoRetorno(const std::string& ALinha, TREVuTitulo& ATitulo) override;
    void DefineCanalLiquidacaoRetorno240(const std::string& ALinha, TREVuTitulo& ATitulo) override;

    // Return occurrences of this bank; a command type is described by its remittance code of the
    // component's layout when it has one.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The instruction a return answers, whatever the occurrence: "XX – Evento Não Mapeado" for
    // an unlisted one.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoUnicredRS::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // "nnnnnnnnnn-d".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;

    // CNAB 240: own file and lot headers and segments P, Q and R; the base's trailers. A title to
    // protest or to register with a credit bureau without its day count throws Exception "Informar
    // a propriedade DiasDeProtesto !" ("... DiasDeNegativacao !"). The reader takes nosso números
    // of 19 digits (the width is 10 again afterwards, also when it fails).
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // CNAB 400: the base's header (the short name under lot version 944, Nome given back after),
    // own detail without message record, own reader (nosso números of 17 digits while it reads).
    // The reader throws Exception "Código da Empresa do arquivo inválido" for another company code
    // and, with the base's text, for another bank.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    void LerRetorno400(TStringList& ARetorno) override;

private:
    // The bank name of the headers: "UNICRED" under lot version 944, else Nome.
    std::string NomeCabecalho() const;
    // Positions 221-223 of segment P: the protest code and its day count.
    std::string ProtestoSegmentoP(TREVuTitulo& ATitulo);
};
