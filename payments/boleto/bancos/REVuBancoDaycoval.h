#pragma once
// The layout of Banco Daycoval (bank 707). The nosso número is 10 digits; its check digit is
// modulo 10 (weights 2, 1 from the right) over the carteira and the number, with the agency in
// front for the carteiras outside the bank's list. The free field is agency, carteira, operation,
// nosso número and digit. CNAB 400 remittances of a detail, a message record and one NF-e record
// per NF-e of the title, named prefix (or "2HQ"), "ddmm", a counter and ".txt"; CNAB 400 returns
// whose nosso número stands where the file's layout version puts it. CNAB 240 is the base's.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoDaycoval : public TREVuBancoClass {
public:
    // Bank 707-2 "Banco Daycoval", nosso número 10, agency 4, account 7, carteira 3, document 10.
    explicit TREVuBancoDaycoval(TREVuBanco& owner);

    // "Pagavel em toda rede bancaria".
    std::string GetLocalPagamento() override;
    // The carteira and the nosso número (10), with the beneficiary's agency in front for a
    // carteira outside the bank's list ("116" has none, "121" has it).
    std::string MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) override;
    // The message record (type 20) of the first four message lines with sequence `ARegistro`;
    // "" for a title without message.
    std::string MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) override;
    // Where the nosso número of a return detail stands, by the file's layout version: complete
    // (LerNossoNumeroCompleto) at 86 (version 3), 84 (4) or 63 (6), else at 63; 8 digits for
    // versions 3 and 4, 10 for 6. Any other version: the usual TamanhoMaximoNossoNum digits at 71.
    int DefinePosicaoNossoNumeroRetorno() override;
    int DefineTamanhoNossoNumeroRetorno() override;
    // The four reason codes of 378-385 that are neither blank nor "00", with their texts.
    void DefineRejeicaoComplementoRetorno(const std::string& ALinha, TREVuTitulo& ATitulo) override;
    // Modulo 10, weights 2, 1 from the right, over MontarBaseDigitoNossoNumero. Throws EREVuBoleto
    // naming the nosso número when the text is not digits.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The occurrence tables; a type without a code of its own is "02".
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The reason texts of refused entries, refused write-offs and refused instructions; any other
    // pair "NN - Outros Motivos".
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // "707", "9", the general digit, factor, amount and the free field of agency, carteira,
    // operation (as the beneficiary has them), nosso número and digit. Throws EREVuBoleto when
    // they do not make 25 digits or the amount does not fit.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "ccc/nnnnnnnnnn-d".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;

    // CNAB 400: header, detail, message record and NF-e records (one per NF-e), the base's
    // trailer. Throws EREVuBoleto naming a number that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // One type 4 record per NF-e of the title, appended to `aRemessa`.
    void GerarRegistrosNFe400(TREVuTitulo& ATitulo, TStringList& aRemessa);
    // The return: another bank throws the base's refusal, another company code Exception "Código
    // da Empresa do arquivo inválido."; a version 6 file read complete takes nosso números of 11
    // digits for the reading (10 again afterwards, also when it fails).
    void LerRetorno400(TStringList& ARetorno) override;
    // NomeArqRemessa in DirArqRemessa when one is set; else the first free PrefixArqRemessa (or
    // "2HQ") + "ddmm" + counter (1, 2, ... without leading zeros) + ".txt".
    std::string CalcularNomeArquivoRemessa() override;
    // The NumNFe of a type 4 record keeps its letter case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;
};
