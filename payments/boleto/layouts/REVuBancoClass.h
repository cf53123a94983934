#pragma once
// The base of every bank layout: the bank's identity and sizes, the boleto's 44-digit barcode and
// 47-digit digitable line, the due-date factor, the check digits and the default remittance file
// name. A bank's layout derives from it, sets its identity in its constructor and overrides the
// operations in which its bank differs; the selector (TREVuBanco) forwards every bank operation
// to the one layout object it holds.
//
// The virtual operations below keep the program's fixed order of the layout operations; the
// remittance record writers and the return readers join them in that order.

#include "payments/boleto/REVuBoletoOcorrencia.h"
#include "payments/boleto/REVuBoletoTipos.h"

#include "fiscal/common/validators/REVuValidador.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <string>

class TREVuBanco;
class TREVuBoleto;
class TREVuCedente;
class TREVuTitulo;

class TREVuBancoClass {
public:
    // The base layout of `owner` (which outlives it): bank 000, "Não definido", nosso número of
    // up to 10 digits, document number 15, agency 4, account 10, no carteira width, interest codes
    // "12", generation codes "0123456789", two interest decimals, two sequence digits in
    // remittance file names.
    explicit TREVuBancoClass(TREVuBanco& owner);
    TREVuBancoClass(const TREVuBancoClass&) = delete;
    TREVuBancoClass& operator=(const TREVuBancoClass&) = delete;
    virtual ~TREVuBancoClass();

    // --- Identity and sizes ----------------------------------------------------------------------
    TREVuBanco& REVuBanco() const noexcept { return m_banco; }
    int Numero() const noexcept { return m_numero; }
    int Digito() const noexcept { return m_digito; }
    const std::string& Nome() const noexcept { return m_nome; }
    // The check-digit calculator every digit operation uses (owned); each operation sets it first.
    TREVuCalcDigito& Modulo() noexcept { return m_modulo; }
    int TamanhoMaximoNossoNum() const noexcept { return m_tamanhoMaximoNossoNum; }
    void SetTamanhoMaximoNossoNum(int value) noexcept { m_tamanhoMaximoNossoNum = value; }
    int TamanhoNumeroDocumento() const noexcept { return m_tamanhoNumeroDocumento; }
    int TamanhoAgencia() const noexcept { return m_tamanhoAgencia; }
    int TamanhoConta() const noexcept { return m_tamanhoConta; }
    int TamanhoCarteira() const noexcept { return m_tamanhoCarteira; }
    // The bank's guidance lines printed on the boleto (owned).
    TStringList& OrientacoesBanco() noexcept { return m_orientacoesBanco; }
    const std::string& CodigosMoraAceitos() const noexcept { return m_codigosMoraAceitos; }
    const std::string& CodigosGeracaoAceitos() const noexcept { return m_codigosGeracaoAceitos; }
    // The default place-of-payment text (GetLocalPagamento).
    std::string LocalPagamento() { return GetLocalPagamento(); }
    int NumeroCorrespondente() const noexcept { return m_numeroCorrespondente; }
    int LayoutVersaoArquivo() const noexcept { return m_layoutVersaoArquivo; }
    void SetLayoutVersaoArquivo(int value) noexcept { m_layoutVersaoArquivo = value; }
    int LayoutVersaoLote() const noexcept { return m_layoutVersaoLote; }
    void SetLayoutVersaoLote(int value) noexcept { m_layoutVersaoLote = value; }
    int CasasDecimaisMoraJuros() const noexcept { return m_casasDecimaisMoraJuros; }
    void SetCasasDecimaisMoraJuros(int value) noexcept { m_casasDecimaisMoraJuros = value; }
    int ModuloMultiplicadorInicial() const noexcept { return m_moduloMultiplicadorInicial; }
    int ModuloMultiplicadorFinal() const noexcept { return m_moduloMultiplicadorFinal; }
    int ModuloMultiplicadorAtual() const noexcept { return m_moduloMultiplicadorAtual; }
    const std::string& CodParametroMovimento() const noexcept { return m_codParametroMovimento; }
    const std::string& DensidadeGravacao() const noexcept { return m_densidadeGravacao; }
    void SetDensidadeGravacao(const std::string& value) { m_densidadeGravacao = value; }
    // CNAB 240 batch counters, kept by the bank writers from header to trailer.
    int QtdRegsLote = 0;
    int QtdRegsCobranca = 0;
    double VlrRegsCobranca = 0;

    // --- Virtual operations, in the program's order --------------------------------------------

    // "Pagar preferencialmente nas agencias do " + Nome.
    virtual std::string GetLocalPagamento();
    // The general check digit of the 43 barcode digits without it: modulo 11 with weights 2 to 9
    // from the right; a remainder of 0 or 1 gives "1", so the digit is never "0". Throws
    // EREVuBoleto unless the text is 43 digits.
    virtual std::string CalcularDigitoCodigoBarras(const std::string& CodigoBarras);
    // The 4-digit due-date factor: days from 2000-07-03 (factor 1000), wrapping every 9000 days
    // (2025-02-21 is 9999, 2025-02-22 is 1000 again); "0000" for no date (0) and for dates 1000 or
    // more days before 2000-07-03.
    virtual std::string CalcularFatorVencimento(TDateTime DataVencimento);
    // The title's ValorMoraJuros times 10^CasasDecimaisMoraJuros, rounded (a half to even),
    // zero-filled to `TamanhoCampo` (a longer number keeps its first digits).
    virtual std::string FormatarValorMoraJuros(int TamanhoCampo, TREVuTitulo& ATitulo);
    // The text the nosso-número digit weighs: Carteira followed by NossoNumero.
    virtual std::string MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo);
    // The nosso-número digit text from the calculator: its DigitoFinal in decimal.
    virtual std::string DefineDigitoNossoNumero();
    // The bank's 25-digit free field of the barcode; the base has none ("").
    virtual std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo);
    // The nosso número and digit written in remittance records: zeros of the maximum length and
    // "0" when the bank issues the numbers (tbBancoEmite); otherwise the title's NossoNumero and
    // CalcularDigitoVerificador ("0" for an empty number).
    virtual void DefineNossoNumeroEDigito(TREVuTitulo& ATitulo, std::string& ANossoNumero, std::string& ADigito);
    // Account and agency widths of return headers, and the nosso-número width of return details.
    virtual int DefineTamanhoConta();
    virtual int DefineTamanhoAgencia();
    virtual int DefineTamanhoNossoNumeroRetorno();
    // The settlement channel of a CNAB 240 return detail; the base reads none.
    virtual void DefineCanalLiquidacaoRetorno240(const std::string& ALinha, TREVuTitulo& ATitulo);
    // The beneficiary code of a remittance header; the base writes none ("").
    virtual std::string DefineCodBeneficiarioHeader();
    // Mandatory-data checks before a remittance: each throws EREVuBoleto when the beneficiary's
    // value is empty ("Agência não informada", "Dígito da agência não informado", "Conta não
    // informada", "Dígito da conta não informado", "Nome do cedente não informado").
    virtual void EhObrigatorioAgencia();
    virtual void EhObrigatorioAgenciaDV();
    virtual void EhObrigatorioConta();
    virtual void EhObrigatorioContaDV();
    virtual void EhObrigatorioNomeBeneficiario();
    // Throws EREVuBoleto "IndicadorSituacao não informado" when the query filter's status is
    // isbNenhum.
    virtual void NaoPermiteFiltroWSNenhum();
    // The nosso-número check digit: modulo 11, weights 2 to 9 (or the layout's
    // ModuloMultiplicador* where above 0), over MontarBaseDigitoNossoNumero, given by
    // DefineDigitoNossoNumero. Throws EREVuBoleto when the text weighed holds a non-digit.
    virtual std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo);
    // The maximum nosso-número length for a carteira, number and convênio: TamanhoMaximoNossoNum.
    virtual int CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string& NossoNumero = "",
                                             const std::string& Convenio = "");
    // The discount kind as one digit, its ordinal "0".."7".
    virtual std::string TipoDescontoToString(TREVuTipoDesconto AValue);
    // The bank's codes and texts of occurrences and motives; the base knows none: "" texts,
    // toRemessaRegistrar for any code, "01" as the remittance code.
    virtual std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia);
    virtual TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia);
    virtual std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia);
    virtual std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo);
    virtual std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo);
    virtual std::string CompOcorrenciaOutrosDadosToDescricao(TREVuComplementoOcorrenciaOutrosDados CompOcorrencia);
    virtual std::string CompOcorrenciaOutrosDadosToCodigo(TREVuComplementoOcorrenciaOutrosDados CompOcorrencia);
    virtual TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia);
    virtual std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia);
    // The 44-digit barcode: bank (3), currency "9", the general check digit, the due-date factor
    // (4), the amount in cents (10) and the free field (25). Throws EREVuBoleto when the free
    // field is not 25 digits (the base layout has none) or the amount does not fit 10 digits.
    virtual std::string MontarCodigoBarras(TREVuTitulo& ATitulo);
    // The nosso número printed on the boleto: the title's NossoNumero.
    virtual std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo);
    // The digitable line of a 44-digit barcode: three fields with their modulo-10 digits, the
    // general check digit and the factor with the amount, "ddddd.ddddd ddddd.dddddd
    // ddddd.dddddd d dddddddddddddd" (54 characters, 47 digits). The title may be null. Throws
    // EREVuBoleto unless the barcode is 44 digits.
    virtual std::string MontarLinhaDigitavel(const std::string& CodigoBarras, TREVuTitulo* ATitulo);
    // The beneficiary code printed on the boleto: "agência-dígito/conta-dígito".
    virtual std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo);
    // The carteira printed on the boleto: the title's Carteira.
    virtual std::string MontarCampoCarteira(TREVuTitulo& ATitulo);
    // The CNAB 400 and 240 detail records of a title; the base writes none.
    virtual void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa);
    virtual std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo);
    // A CNAB 400 return line of record type 4; the base reads none.
    virtual void LerRetorno400Transacao4(TREVuTitulo& ATitulo, const std::string& ALinha);
    // The interest the records carry: ValorMoraJuros as given for monthly kinds (cjTaxaMensal,
    // cjValorMensal, or CodigoMora "2" or "B"); otherwise ValorMoraJuros percent of the amount,
    // rounded to cents (a half to the even cent).
    virtual double CalcularPadraoJuros(TREVuTitulo& ATitulo);
    // The fine the records carry: PercentualMulta x 100 when it is a fixed value, else as given.
    virtual double CalcularPadraoMulta(TREVuTitulo& ATitulo);
    // The path of the next remittance file: DirArqRemessa with NomeArqRemessa when one is set;
    // otherwise the first "cbddmmNN.rem" of today (NN from 01, DigitosSequencialArquivoRemessa
    // digits) that does not exist in the folder. An empty folder is the program's folder. Throws
    // EREVuBoleto when every sequence number of the width is taken.
    virtual std::string CalcularNomeArquivoRemessa();

protected:
    // The component and its beneficiary, through the selector.
    TREVuBoleto& Boleto() const noexcept;
    TREVuCedente& Cedente() const noexcept;

    int m_numero = 0;
    int m_digito = 0;
    std::string m_nome = "Não definido";
    int m_tamanhoMaximoNossoNum = 10;
    int m_tamanhoNumeroDocumento = 15;
    int m_tamanhoAgencia = 4;
    int m_tamanhoConta = 10;
    int m_tamanhoCarteira = 0;
    std::string m_codigosMoraAceitos = "12";
    std::string m_codigosGeracaoAceitos = "0123456789";
    int m_numeroCorrespondente = 0;
    int m_layoutVersaoArquivo = 0;
    int m_layoutVersaoLote = 0;
    int m_casasDecimaisMoraJuros = 2;
    int m_moduloMultiplicadorInicial = 0;
    int m_moduloMultiplicadorFinal = 0;
    int m_moduloMultiplicadorAtual = 0;
    std::string m_codParametroMovimento;
    std::string m_densidadeGravacao;
    int m_digitosSequencialArquivoRemessa = 2;

private:
    TREVuBanco& m_banco;
    TREVuCalcDigito m_modulo;
    TStringList m_orientacoesBanco;
};

// --- Shared by the layouts -----------------------------------------------------------------------

// True when `texto` is not empty and holds only the digits 0-9.
bool SoDigitos(std::string_view texto) noexcept;
