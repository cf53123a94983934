#pragma once
// The layout of Bradesco (bank 237): the nosso-número digit with its letter "P", the barcode's
// free field, the CNAB 400 detail, message and guarantor records (with the NF-e key and the PIX
// data of returns), the CNAB 240 segments P, Q and R, and the bank's occurrence and motive codes.
// Headers, trailers and the CNAB 240 return reader are the base layout's.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoBradesco : public TREVuBancoClass {
public:
    // The layout of `owner` with Bradesco's identity: bank 237-2, nosso número of 11 digits,
    // agency 4, account 7, carteira 2, CNAB 240 versions 084/042, density 06250, weights 2 to 7,
    // movement parameter "MX", interest codes "123".
    explicit TREVuBancoBradesco(TREVuBanco& owner);

    // The digit from the calculator's remainder r: "P" for 1, "0" for 0, else 11 - r.
    std::string DefineDigitoNossoNumero() override;
    // Agency (4 digits), carteira as stored, nosso número as stored, the account's last 7
    // characters zero-filled, and "0": 25 positions with a two-digit carteira.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The title's nosso número and its digit; when the bank issues the numbers, a title with no
    // number of its own (empty or all zeros) sends zeros and "0".
    void DefineNossoNumeroEDigito(TREVuTitulo& ATitulo, std::string& ANossoNumero, std::string& ADigito) override;
    // The type-2 record with lines 2 to 5 of Mensagem, discounts 2 and 3 and the title's keys,
    // its sequence `ARegistro` + 1; "" when Mensagem has one line or none. Leaves Mensagem in upper
    // case without accents. Throws EREVuBoleto naming the field when a number does not fit.
    std::string MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) override;
    // Occurrence codes of returns: the table of the component's LayoutRemessa first, then the
    // table both layouts share; unknown codes are toRetornoOutrasOcorrencias, unknown types "02".
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The text of motive `CodMotivo` under `TipoOcorrencia` (rejections, tariffs, PIX); a motive
    // the bank does not list gives the code followed by " - Outros Motivos".
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    // Movement codes of remittances: code to type (the same for both layouts, toRemessaRegistrar
    // when unknown) and type to the code of the component's layout ("01" when unknown).
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // "carteira/nossonúmero-dígito", such as 09/00000000002-P.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // Appends the title's type-1 record (444 positions with an NF-e key), then its type-2 record
    // when it has more than one message line and its type-7 record when it names a guarantor.
    // Throws EREVuBoleto naming the field when a number does not fit its positions.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // CNAB 400 records are 400 wide, or 444 for a type-1 record carrying the title's NF-e key;
    // CNAB 240 records are 240.
    std::vector<int> LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const override;
    // Segments P and Q, and R with a second or third discount or a fine, joined by CR LF; adds one
    // to QtdRegsLote per segment. Throws EREVuBoleto naming the field when a number does not fit.
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    // The base reader, with a 12-character nosso número (digit included) while the component's
    // LerNossoNumeroCompleto is set; the width is 11 again afterwards, also when it throws.
    void LerRetorno400(TStringList& ARetorno) override;
    // A type-4 line: the PIX location (29-105) and transaction id (106-140) build the title's
    // dynamic PIX code when both are present.
    void LerRetorno400Transacao4(TREVuTitulo& ATitulo, const std::string& ALinha) override;

    // The daily interest amount of the title by its CodigoMoraJuros; ValorMoraJuros itself when
    // that gives 0 with a positive value.
    static double CalcularJurosDia(const TREVuTitulo& ATitulo);
    // The fine as a percentage of the amount (a fixed fine is converted; 0 without an amount).
    static double CalcularPercentualMulta(const TREVuTitulo& ATitulo);

protected:
    // The title's type-1 record (400 positions, and the NF-e key when it has one) with the
    // sequence of the next line of `aRemessa`, without adding it. A correspondent writes its own.
    virtual std::string MontarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa);
};

// Bradesco's 25-digit free field: `agencia` as given (4 digits), `carteira` (2), `numero` (the 11
// digits of the nosso número, or of the year and number of the layouts that print them apart), the
// last 7 characters of `conta` zero-filled, and "0". The layouts on Bradesco's barcode build theirs
// with it; the barcode refuses a field of other than 25 digits.
std::string CampoLivreBradesco(const std::string& agencia, const std::string& carteira, const std::string& numero,
                               const std::string& conta);

// Bradesco's return occurrences under the file layout `layout`: that layout's table first, then
// the table both share. The type of `codigo` (toRetornoOutrasOcorrencias when unknown), the
// two-digit code of `tipo` ("02" when unknown) and the description of that code. The layouts on
// Bradesco's tables read them too.
TREVuTipoOcorrencia TipoOcorrenciaBradesco(TREVuLayoutRemessa layout, int codigo);
std::string CodigoOcorrenciaBradesco(TREVuLayoutRemessa layout, TREVuTipoOcorrencia tipo);
std::string DescricaoOcorrenciaBradesco(TREVuLayoutRemessa layout, TREVuTipoOcorrencia tipo);
// Bradesco's movement codes of remittances: the instruction of `codigo` (the same for both file
// layouts; toRemessaRegistrar when unknown) and the code of `tipo` under the file layout `layout`
// ("01" when unknown). The layouts on Bradesco's codes send them too.
TREVuTipoOcorrencia TipoRemessaBradesco(int codigo);
std::string CodigoRemessaBradesco(TREVuLayoutRemessa layout, TREVuTipoOcorrencia tipo);

// Bradesco's CNAB 400 guarantor record (type 7) of `ATitulo`, upper case: the guarantor's street,
// number and district X(45), CEP digits (8, zeros on the right), city X(20) and state X(2), 290
// blanks, the carteira 9(3), the beneficiary's agency 9(5), account 9(7) and account digit, the
// nosso número 9(11) and `digito`, and `sequencia` 9(6). Throws EREVuBoleto naming the field when a
// number does not fit.
std::string MontarRegistroAvalistaBradesco(TREVuTitulo& ATitulo, const TREVuCedente& cedente,
                                           const std::string& nossoNumero, const std::string& digito, int sequencia);

// The first 17 positions of a CNAB 240 segment of batch 1 in Bradesco's form: `layout`'s bank
// number, "0001", "3", `sequencia` 9(5), `segmento`, a blank and the title's movement code.
std::string InicioSegmento240(TREVuBancoClass& layout, TREVuTitulo& ATitulo, char segmento, int sequencia);
// Bradesco's CNAB 240 segment P of `ATitulo`, numbered `sequencia`, with the codes, digit and
// species of `layout` (the layouts on Bradesco's segment write theirs with it). Throws EREVuBoleto
// naming the field when a number does not fit.
std::string MontarSegmentoPBradesco(TREVuBancoClass& layout, TREVuTitulo& ATitulo, int sequencia);
// Positions 18-65 of a CNAB 240 segment R: the second and third discounts, each its kind
// (TipoDescontoToString of `layout`), date "ddmmyyyy" and amount in cents 9(15), zeros for a
// discount not given.
std::string DescontosAdicionais240(TREVuBancoClass& layout, TREVuTitulo& ATitulo);
