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
#include "payments/boleto/layouts/REVuBancoCampos.h"

#include "fiscal/common/validators/REVuValidador.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TREVuBanco;
class TREVuBoleto;
class TREVuCedente;
class TREVuDadosNFe;
class TREVuSacadoAvalista;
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
    // The number of the bank this layout answers for as correspondent (0: none).
    void SetNumeroCorrespondente(int value) noexcept { m_numeroCorrespondente = value; }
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
    Currency VlrRegsCobranca;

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
    // zero-filled to `TamanhoCampo`; throws EREVuBoleto when the number needs more digits.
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
    // The CNAB 400 message record of a title (lines 1 to 4 of Mensagem, 80 characters each, with
    // the carteira, agency, account, nosso número and the sequence `ARegistro` + 1); "" when
    // Mensagem has one line or none. Throws EREVuBoleto naming the field when a number does not
    // fit its positions.
    virtual std::string MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro);
    // The layout's code of the title's EspecieDoc, compared without case: the CNAB 240 table
    // ("DM" -> "02", unknown -> "99") or the CNAB 400 table ("DM" -> "01", unknown -> the kind itself).
    virtual std::string DefineEspecieDoc(TREVuTitulo& ATitulo);
    // Payer kind "01" (pFisica), "02" (pJuridica), "99"; guarantor kind "1", "2", "9" (pOutras), "0".
    virtual std::string DefineTipoSacado(TREVuTitulo& ATitulo);
    virtual std::string DefineTipoSacadoAvalista(TREVuTitulo& ATitulo);
    // "2" when the beneficiary distributes the boleto (tceCedente), else "1".
    virtual std::string DefineCarteiraEnvio(TREVuTitulo& ATitulo);
    // The four characters of the protest or write-off instruction of a CNAB 400 detail: the
    // protest code (Instrucao1, "06" for "00") and its days, "9999" for remittance code "31", the
    // write-off code (Instrucao2) and its days, or Instrucao1 followed by Instrucao2. Throws
    // EREVuBoleto when a day count or instruction needs more than two digits.
    virtual std::string DefineInstrucaoProtestoCNAB400(TREVuTitulo& ATitulo);
    // Characteristic "2".."5" (vinculada, caucionada, descontada, vendor), else "1".
    virtual std::string DefineCaracTitulo(TREVuTitulo& ATitulo);
    // Protest code: "1" corridos, "2" úteis, "3" não protestar, "7" negativar, "8" não negativar, else "0".
    virtual std::string DefineCodigoProtesto(TREVuTitulo& ATitulo);
    // "1" for calendar days, "2" for working days.
    virtual std::string DefineTipoDiasProtesto(TREVuTitulo& ATitulo);
    // Acceptance "A" or "N".
    virtual std::string DefineAceite(TREVuTitulo& ATitulo);
    // CodigoMora when set; else with interest "2" for monthly kinds and "1" for others; "3" without.
    virtual std::string DefineCodigoMoraJuros(TREVuTitulo& ATitulo);
    // DataMoraJuros in `AFormat` when there is interest and a date, else zeros of the pattern's length.
    virtual std::string DefineDataMoraJuros(TREVuTitulo& ATitulo, const std::string& AFormat);
    // With a discount "2" for tdPercentualAteDataInformada and "1" for other kinds; "0" without.
    virtual std::string DefineCodigoDesconto(TREVuTitulo& ATitulo);
    // DataDesconto in `AFormat` when there is a discount and a date, else zeros.
    virtual std::string DefineDataDesconto(TREVuTitulo& ATitulo, const std::string& AFormat);
    // "2" with a fine, else "0".
    virtual std::string DefineCodigoMulta(TREVuTitulo& ATitulo);
    // With a fine DataMulta (or the day after Vencimento when none) in `AFormat`; else zeros.
    virtual std::string DefineDataMulta(TREVuTitulo& ATitulo, const std::string& AFormat);
    // The nosso número of a return detail: from DefinePosicaoNossoNumeroRetorno, TamanhoMaximoNossoNum
    // characters with LerNossoNumeroCompleto, else DefineTamanhoNossoNumeroRetorno characters.
    virtual std::string DefineNossoNumeroRetorno(const std::string& ALinha);
    // Account and agency widths of return headers.
    virtual int DefineTamanhoConta();
    virtual int DefineTamanhoAgencia();
    // Start of the nosso número in a return detail: 46 (CNAB 240) or 71 (CNAB 400).
    virtual int DefinePosicaoNossoNumeroRetorno();
    // The nosso-número width of return details.
    virtual int DefineTamanhoNossoNumeroRetorno();
    // Start of the carteira in a return detail: 39 (CNAB 240) or 22 (CNAB 400).
    virtual int DefinePosicaoCarteiraRetorno();
    // The occurrence date text of a CNAB 240 segment U: "dd/mm/yyyy" from positions 138-145.
    virtual std::string DefineDataOcorrencia(const std::string& ALinha);
    // The seu número of a CNAB 240 segment T: positions 106-130.
    virtual std::string DefineSeuNumeroRetorno(const std::string& ALinha);
    // The beneficiary's document in a CNAB 240 file header: the digits of positions 19-32.
    virtual std::string DefinerCnpjCPFRetorno240(const std::string& ALinha);
    // The document number of a CNAB 240 segment T: TamanhoNumeroDocumento characters from 59.
    virtual std::string DefineNumeroDocumentoRetorno(const std::string& ALinha);
    // Positions of agency, agency digit, account and account digit: CNAB 240 53, 58, 59, 71;
    // CNAB 400 26 and 30 for agency and account, while the two digit positions throw
    // EREVuBoleto (the base CNAB 400 reader has none).
    virtual int DefinePosicaoAgenciaRetorno();
    virtual int DefinePosicaoAgenciaDigitoRetorno();
    virtual int DefinePosicaoContaRetorno();
    virtual int DefinePosicaoContaDigitoRetorno();
    // The motive codes of a CNAB 240 segment T (positions 214-223, five of two characters; blank
    // and "00" skipped) into the title's two motive lists.
    virtual void DefineRejeicaoComplementoRetorno(const std::string& ALinha, TREVuTitulo& ATitulo);
    // The settlement channel of a CNAB 240 return detail; the base reads none.
    virtual void DefineCanalLiquidacaoRetorno240(const std::string& ALinha, TREVuTitulo& ATitulo);
    // The beneficiary's kind of registration, "1" (pFisica) or "2".
    virtual std::string DefineTipoInscricao();
    // Who issues: "1" bank, "4" bank reissues, "5" bank does not reissue, "2" otherwise.
    virtual std::string DefineResponsEmissao();
    // The beneficiary's Convenio zero-filled to `ATam`; throws EREVuBoleto when it is longer.
    virtual std::string DefineCampoConvenio(int ATam);
    // One character each: AgenciaDigito and ContaDigito (their first; "0" when empty), and
    // DigitoVerificadorAgenciaConta (a blank when empty).
    virtual std::string DefineCampoDigitoAgencia();
    virtual std::string DefineCampoDigitoConta();
    virtual std::string DefineCampoDigitoAgenciaConta();
    // Positions 172-240 of the CNAB 240 file header: 20 blanks, "REMESSA-PRODUCAO" in 20, 29 blanks.
    virtual std::string DefineCampoReservadoHeader();
    // The beneficiary code of a remittance header; the base writes none ("").
    virtual std::string DefineCodBeneficiarioHeader();
    // "2" for a beneficiary of TipoDocumento 2, else "1".
    virtual std::string DefineTipoDocumento();
    // Acceptance "S" or "N".
    virtual std::string DefineAceiteSimNao(TREVuTitulo& ATitulo);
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
    // The widths of the records this layout writes in a remittance of `ALayout`; the component
    // refuses a remittance holding a record of any other width. The base: {400} for CNAB 400,
    // {240} for CNAB 240.
    virtual std::vector<int> LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const;
    // The fields of remittance record `ARegistro` that keep their case: identifiers a bank compares
    // letter for letter (a PIX key, a PIX transaction id), as {first position, width}. Every other
    // character of every record is written in upper case (RegistroRemessa). The base: none.
    virtual std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const;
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
    // Appends the CNAB 400 file header (upper case, sequence 000001) for remittance
    // `NumeroRemessa` to `aRemessa`: MontarHeader400 with the beneficiary's name, Numero, Nome and
    // the component's DataArquivo (today when none). Throws EREVuBoleto naming the field when a
    // number does not fit.
    virtual void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa);
    // The CNAB 240 file header and batch header joined by CR LF. May store the last character of
    // a two-character ContaDigito as the beneficiary's DigitoVerificadorAgenciaConta. Throws
    // EREVuBoleto naming the field when a number does not fit.
    virtual std::string GerarRegistroHeader240(int NumeroRemessa);
    // The CNAB 400 and 240 detail records of a title. The base has none and throws EREVuBoleto
    // "CNAB 400 não implementado." ("CNAB 240 não implementado."): a bank whose layout writes no
    // details refuses the remittance instead of writing headers and trailers without titles.
    virtual void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa);
    virtual std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo);
    // Appends the CNAB 400 trailer, its sequence the list's count plus one.
    virtual void GerarRegistroTrailler400(TStringList& aRemessa);
    // The CNAB 240 batch trailer and file trailer joined by CR LF. The record counts are those of
    // the records in `aRemessa` (the header item and every detail item, records split at CR LF),
    // whatever QtdRegsLote the bank kept; the titles and their total are QtdRegsCobranca and
    // VlrRegsCobranca. The three batch counters are 0 afterwards, also when it throws.
    virtual std::string GerarRegistroTrailler240(TStringList& aRemessa);
    // Read the lines of a return file (header first, trailer last) into new titles of the
    // component, after checking the bank and the beneficiary; with LeCedenteRetorno the
    // beneficiary takes the file's data, and a document it refuses stops the reading. Throw
    // EREVuBoleto with the failure; the caller keeps the former titles then.
    virtual void LerRetorno400(TStringList& ARetorno);
    virtual void LerRetorno240(TStringList& ARetorno);
    // LerRetorno400 or LerRetorno240 by `layout`, over lines that the reading owns and reads once
    // (those TREVuBoleto::LerRetorno cut from the file): a reader that walks its records through
    // the family base (PercorrerDetalhes400, PercorrerSegmentos240, the base readers) releases each
    // detail record's text once read, so that a return of many titles does not hold its whole
    // text beside them: the titles, made on the general heap, take the room of the records read.
    // The header and trailers stay; a list handed to LerRetorno400 or LerRetorno240 itself is
    // left whole.
    void LerRetornoLidoUmaVez(TStringList& ARetorno, TREVuLayoutRemessa layout);
    // Within LerRetornoLidoUmaVez, empties line `indice` of `ARetorno`, a record read; elsewhere
    // nothing.
    void LiberarRegistroLido(TStringList& ARetorno, int indice) const noexcept;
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
    // Checks a return file's beneficiary against the component's unless LeCedenteRetorno is set:
    // a non-empty document must equal the beneficiary's letters and digits; a non-empty account,
    // with the agency, must match Agencia and CodigoCedente (`AValidarCodigoCedente`) or Agencia
    // and the end of Conta. Returns true; throws EREVuBoleto with the mismatch.
    virtual bool ValidarDadosRetorno(const std::string& AAgencia, const std::string& AContaCedente,
                                     const std::string& ACNPJCPF = "", bool AValidarCodigoCedente = false);
    // Checks the frame of a return file of the component's LayoutRemessa before a field is read,
    // so that a damaged file gives no title at all. Every record must have the layout's width
    // (a file cut mid-line is refused) and the file must end with its trailer, whose counts must
    // match the records there are (a lost record is a lost title); a file of its header alone is
    // a file without movement. CNAB 400: record types are digits, the trailer ("9") counts the
    // lines at 395-400. CNAB 240: record types 0, 1, 3, 5, 9 in their order; each batch trailer
    // counts its batch (18-23), the file trailer its batches (18-23) and records (24-29); every
    // segment T is followed by its segment U and every U follows a T. Throws EREVuBoleto "Linha
    // N: ..." naming the line. A bank whose returns are framed otherwise overrides it.
    virtual void ConferirRetorno(const TStringList& ARetorno);
    // The usual CNAB 400 file header: "01REMESSA01", "COBRANCA" in 15, the beneficiary's
    // CodigoCedente 9(20), `nomeEmpresa` X(30), `numeroBanco` (3) and `nomeBanco` X(15), `data`
    // "ddmmyy", 7 blanks, CodParametroMovimento right-aligned in 3, the remittance number 9(7),
    // 277 blanks and "000001". Throws EREVuBoleto naming the field when a number does not fit.
    std::string MontarHeader400(int NumeroRemessa, const std::string& nomeEmpresa, const std::string& numeroBanco,
                                const std::string& nomeBanco, TDateTime data);
    // The CNAB 400 file header of the banks whose header carries no remittance number:
    // "01REMESSA01", "COBRANCA" in 15, the beneficiary's CodigoCedente X(20) and Nome X(30),
    // `numeroBanco` (3) and `nomeBanco` X(15), today "ddmmyy", 294 blanks and "000001".
    std::string MontarHeader400SemNumero(const std::string& numeroBanco, const std::string& nomeBanco);
    // The same header with `codigoEmpresa` X(20) in place of the CodigoCedente (a bank that names
    // the company by its transmission code).
    std::string MontarHeader400SemNumero(const std::string& numeroBanco, const std::string& nomeBanco,
                                         const std::string& codigoEmpresa);
    // Refuses a return file of another bank: unless `numeroNoArquivo` (the bank number the file
    // carries) reads as Numero, throws EREVuBoleto with the return file name directly followed by
    // "não é um arquivo de retorno do " and Nome.
    void ConferirBancoRetorno(const std::string& numeroNoArquivo) const;

    // The movement codes every CNAB 240 remittance shares: 02 write-off, 04 and 05 rebate granted
    // and cancelled, 06 due date, 07 and 08 discount granted and cancelled, 09 protest; "01"
    // (registration) for any other occurrence. A bank's own codes come before it.
    static std::string CodigoMovimento240(TREVuTipoOcorrencia tipo);
    // The commands of the CNAB 400 remittance that Banco do Brasil laid down and Ailos and Caixa
    // SICOB keep as they stand: 02 write-off, 04 and 05 rebate granted and cancelled, 06 due date,
    // 07 and 08 the participant's and the control number, 09 protest, 10 protest cancelled (with
    // or without the write-off), 11 interest waived, 12 payer's name and address, 31 other data,
    // 32 discount cancelled; "01" (registration) for any other occurrence.
    static std::string CodigoComando400(TREVuTipoOcorrencia tipo);
    // The same commands read back (10 as protest cancelled with the write-off), for
    // CodOcorrenciaToTipoRemessa; registration for any other code.
    static TREVuTipoOcorrencia TipoComando400(int codigo);
    // The first of them, which most CNAB 400 banks read alike: 02, 04 to 09; registration for any
    // other code.
    static TREVuTipoOcorrencia TipoComandoBasico400(int codigo);

protected:
    // The component and its beneficiary, through the selector.
    TREVuBoleto& Boleto() const noexcept;
    TREVuCedente& Cedente() const noexcept;


    // Puts back, when it goes out of scope (also by an exception), the bank's identity and sizes
    // as they were when it was made: Numero, Nome, Digito, NumeroCorrespondente and the nosso-número,
    // agency, account and carteira widths. A reader that runs under another bank number (a
    // correspondent's file) or widens a field while it reads keeps one for the read.
    class TRestaurarIdentidade {
    public:
        explicit TRestaurarIdentidade(TREVuBancoClass& layout);
        TRestaurarIdentidade(const TRestaurarIdentidade&) = delete;
        TRestaurarIdentidade& operator=(const TRestaurarIdentidade&) = delete;
        ~TRestaurarIdentidade();

    private:
        TREVuBancoClass& m_layout;
        int m_numero, m_digito, m_numeroCorrespondente;
        std::string m_nome;
        int m_tamanhoMaximoNossoNum, m_tamanhoAgencia, m_tamanhoConta, m_tamanhoCarteira;
    };

    // The 44-digit barcode of `ATitulo` around the bank's 25-digit free field `campoLivre`: bank
    // (3), "9", the general check digit, the due-date factor, the amount in cents (10) and the free
    // field. Throws EREVuBoleto when the free field is not 25 digits or the amount does not fit.
    std::string MontarCodigoBarrasCampoLivre(TREVuTitulo& ATitulo, const std::string& campoLivre);
    // The modulo-11 sum of `documento` (digits only) through Modulo(), weights from `pesoInicial`
    // to `pesoFinal` from the right (2 to 9, 2 to 7, or 9 down to 2); returns the remainder by 11.
    // Modulo() keeps the computation, so DigitoFinal is 11 minus a remainder above 1, else 0.
    // Throws EREVuBoleto when the text holds a non-digit.
    int RestoModulo11(const std::string& documento, int pesoInicial = 2, int pesoFinal = 9);
    // The usual digit of a modulo-11 remainder: "0" for 0, `seUm` for 1 ("P", "X", "0"), else 11
    // minus the remainder.
    static std::string DigitoModulo11(int resto, std::string_view seUm);
    // The modulo-10 digit of `documento`, weights 2, 1 from the right, the digits of each product
    // summed, 10 minus the sum's remainder by 10 (10 giving "0"), through Modulo(). Throws
    // EREVuBoleto naming `documento` when it holds a non-digit.
    std::string DigitoModulo10(const std::string& documento);
    // The check digit that is the modulo-11 remainder itself, weights 9 down to 2 from the right
    // (Banco do Brasil's rule, also Ailos' and that of Banco do Brasil titles through Sicoob): the
    // remainder in decimal, `seDez` for 10 ("X", "0", "1"). Throws EREVuBoleto when the text holds
    // a non-digit.
    std::string DigitoRestoModulo11(const std::string& documento, std::string_view seDez);
    // The 44-digit barcode of a 17-digit convênio and nosso número (Banco do Brasil's form for a
    // 7-digit convênio): free field "000000", the 17 digits and the carteira (2). Throws
    // EREVuBoleto when they do not make the 25 digits of the free field.
    std::string MontarCodigoBarrasConvenio(TREVuTitulo& ATitulo, const std::string& convenioENossoNumero,
                                           const std::string& carteira);
    // The folder of the remittance files, with its delimiter: DirArqRemessa, or the program's
    // folder when none is set.
    std::string PastaArquivoRemessa() const;
    // The first path of `prefixo` + a counter from `primeiro` (0 or 1) zero-filled to `digitos` +
    // `sufixo` that names no file; with `semContadorAntes` the path `prefixo` + `sufixo` comes
    // first, before any counted one. The counter stops at the largest number of `digitos` digits
    // (at most 7), and then EREVuBoleto "Os nomes de arquivo de remessa do dia estão esgotados
    // (...)" is thrown: a name sent before must never be reused.
    static std::string NomeArquivoRemessaLivre(const std::string& prefixo, int digitos, const std::string& sufixo,
                                               int primeiro = 1, bool semContadorAntes = false);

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
    bool m_lendoUmaVez = false;  // within LerRetornoLidoUmaVez
};

// --- Shared by the layouts -----------------------------------------------------------------------

// True when `texto` is not empty and holds only the digits 0-9.
bool SoDigitos(std::string_view texto) noexcept;
// Who issues the boleto, as the CNAB 240 segment P codes it: "22" the beneficiary, "41" the bank
// issuing again, "52" the bank not issuing again, "11" otherwise (a pre-issued boleto is the bank's).
std::string CodigoEmissao240(TREVuResponEmissao emissao);

// The amounts every CNAB 240 segment U carries, read into `t`: interest 18-32, discount 33-47,
// rebate 48-62, IOF 63-77, other expenses 108-122, other credits 123-137; the paid amount 78-92
// into ValorPago and the net amount 93-107 into ValorRecebido, or with `pagoEmRecebido` the paid
// amount into ValorRecebido (the net is not read). Throws EREVuBoleto "Linha N: ..." for a field
// that holds no amount.
void LerValoresSegmentoU(const campos::TRegistroRetorno& u, TREVuTitulo& t, bool pagoEmRecebido = false);
// The amounts of a CNAB 400 return detail at their common positions, read into `t`: IOF 215,
// rebate 228, discount 241, interest 267, other credits 280 (13 digits each). Returns the paid
// amount of 254-266, which each bank places itself. Throws as LerValoresSegmentoU.
Currency LerValoresRetorno400(const campos::TRegistroRetorno& d, TREVuTitulo& t);
// The characteristic of the title at position 108 of a CNAB 400 return detail read into `t`: 1
// simple, 2 linked, 3 caucionada, 4 descontada; another digit leaves it. Throws as
// LerValoresSegmentoU when the position holds no number.
void LerCaracTituloRetorno400(const campos::TRegistroRetorno& d, TREVuTitulo& t);
// What a walk over CNAB 240 segments does with a segment U that comes before any segment T.
enum class TSegmentoUSemT { Pular, Recusar };
// Empties the component's titles and walks the detail records (position 8 "3") between the header
// and the last line: a segment T makes a new title that `lerT` fills; any other segment (its
// letter at position 14) goes to `lerOutro` with the latest title. A segment before any T is
// skipped, but a U is refused as "segmento U sem o seu segmento T" under TSegmentoUSemT::Recusar
// (EREVuBoleto "Linha N: ..."). Throws what the readers throw.
// Each record is released once read within TREVuBancoClass::LerRetornoLidoUmaVez.
void PercorrerSegmentos240(
    TREVuBoleto& boleto, TStringList& ARetorno,
    const std::function<void(const campos::TRegistroRetorno&, TREVuTitulo&)>& lerT,
    const std::function<void(const campos::TRegistroRetorno&, char segmento, TREVuTitulo&)>& lerOutro,
    TSegmentoUSemT semT = TSegmentoUSemT::Pular);
// Empties the component's titles and walks the detail records of a CNAB 400 return, those of
// type "1" between the header and the trailer: each makes a new title that `ler` fills. Throws
// what `ler` throws. Each record is released once read within
// TREVuBancoClass::LerRetornoLidoUmaVez.
void PercorrerDetalhes400(TREVuBoleto& boleto, TStringList& ARetorno,
                          const std::function<void(const campos::TRegistroRetorno&, TREVuTitulo&)>& ler);

// The text of a motive code a bank's table does not list: the code zero-filled to two characters
// (a longer one whole) and " - Outros Motivos" ("5" -> "05 - Outros Motivos", 110 -> "110 - Outros
// Motivos").
std::string OutrosMotivos(std::string_view codigo);
std::string OutrosMotivos(int codigo);

// One row of a bank's table of return occurrences: its code, the occurrence type it reads as and
// the text that describes it ("02-Entrada Confirmada").
struct TOcorrenciaRetorno {
    int codigo;
    TREVuTipoOcorrencia tipo;
    const char* descricao;
};
// The row of `codigo`, or the first row of `tipo`, in `tabela`; null when there is none.
const TOcorrenciaRetorno* OcorrenciaDoCodigo(std::span<const TOcorrenciaRetorno> tabela, int codigo);
const TOcorrenciaRetorno* OcorrenciaDoTipo(std::span<const TOcorrenciaRetorno> tabela, TREVuTipoOcorrencia tipo);
// The occurrence type of `codigo` (toRetornoOutrasOcorrencias when the table lacks it), and the
// two-digit code and the description of `tipo` ("" when the table lacks it).
TREVuTipoOcorrencia TipoDaOcorrencia(std::span<const TOcorrenciaRetorno> tabela, int codigo);
std::string CodigoDaOcorrencia(std::span<const TOcorrenciaRetorno> tabela, TREVuTipoOcorrencia tipo);
std::string DescricaoDaOcorrencia(std::span<const TOcorrenciaRetorno> tabela, TREVuTipoOcorrencia tipo);

// The refusal of a file operation a print-only layout does not have: "ESSE METODO <classe>
// <operacao> NÃO ESTÁ IMPLEMENTADO NESSA CLASSE".
std::string MetodoNaoImplementado(std::string_view classe, std::string_view operacao);

// The two check digits of an ASBACE key (the free field of the banks of the ASBACE group): a
// modulo-10 digit with weights 2, 1 from the right (a product above 9 less 9), then a modulo-11
// digit with weights 2 to 7 over the key and that digit; a remainder of 1 raises the first digit
// by one (10 becoming 0) and computes again. Throws EConvertError for an empty key or a
// non-digit.
std::string CalcularDigitosASBACE(std::string_view chave);
// An ASBACE key as the boleto shows it: groups of four characters joined by blanks ("0123 4567
// ... 8" for the 25 digits); six blanks for no key.
std::string ExibirASBACE(std::string_view chave);

// Takes a return file's document (and its kind `tipo`) as the beneficiary's, for a reader under
// LeCedenteRetorno. Throws EREVuBoleto "Beneficiário do arquivo de retorno recusado: ..." when the
// beneficiary refuses the document, which is left as it was then (the kind too).
void AssumirDocumento(TREVuCedente& cedente, TREVuPessoa tipo, const std::string& documento);

// The letters and digits of `documento`, upper-cased, when they make a valid CPF (11 characters)
// or CNPJ; "" otherwise (a record that takes only a valid document writes zeros then).
std::string DocumentoValido(std::string_view documento);

// The 80-character slot of one NF-e in a CNAB 400 record: NumNFe X(15), ValorNFe in cents 9(13),
// EmissaoNFe "ddmmyyyy" and ChaveNFe zero-filled on the left to 44; 15 blanks and 65 zeros for
// none (`nfe` null). Throws EREVuBoleto naming the field when a value does not fit.
std::string CampoNFe(const TREVuDadosNFe* nfe);
// The type-4 records of the title's NF-e, appended to `aRemessa`: `porRegistro` slots (CampoNFe)
// each, in list order, the last record completed with empty slots, then blanks to position 394
// and the sequence (lines already in the list + 1). None for a title without NF-e. Throws as
// CampoNFe.
void AdicionarRegistrosNFe400(TREVuTitulo& ATitulo, int porRegistro, TStringList& aRemessa);
// The NF-e numbers of a 400-character type-4 record (positions 2, 82 and 162, 15 each), which
// keep their letter case; none for another record.
std::vector<std::pair<int, int>> CamposNFe400(const std::string& ARegistro);
// The type-5 guarantor record of a CNAB 400 remittance: "5", 120 blanks, `tipoInscricao` (2),
// the guarantor's CNPJ/CPF letters and digits 9(14), its address (street, number, complement)
// X(40), district X(12), CEP digits 9(8), city X(15), state X(2), 180 blanks and `sequencia`
// 9(6). Throws EREVuBoleto naming the field when a number does not fit.
std::string MontarRegistroSacadorAvalista400(const TREVuSacadoAvalista& avalista, std::string_view tipoInscricao,
                                              int sequencia);
// The access key of the title's first NF-e as stored (without control characters), written after
// position 400 of a CNAB 400 detail; `semNFe` when the title has none. A key of other than 44
// characters makes a record of another width, which the component refuses.
std::string ChaveNFeAposRegistro(TREVuTitulo& ATitulo, std::string_view semNFe = {});

// The records in the items of a CNAB 240 remittance (each item may hold several records joined
// by CR LF); an empty item holds none.
int RegistrosRemessa(const TStringList& itens);

// Fields of the line-based remittance files. Text from outside (names, addresses, messages, seu
// número) goes through these, so a line break inside a value can never start a record of its own.

// `texto` without CR, LF and the other control characters (below 32, and 127).
std::string TextoRemessa(std::string_view texto);
// A line of a remittance in plain ASCII: accented letters folded to their plain letters
// ("JOSÉ CONCEIÇÃO" -> "JOSE CONCEICAO", "×" -> "x", "ø" -> "0"), every other character outside
// 32-126 (control characters included) a blank.
std::string RemoverAcentosRemessa(std::string_view linha);
// `texto` without control characters, filled with blanks on the right to `largura` characters;
// a longer text keeps its first `largura` characters (names and addresses are cut).
std::string CampoTexto(std::string_view texto, int largura);
// The digits `numero` filled with zeros on the left to `largura` characters (a numeric field is
// digits only: the bank refuses a record with anything else there). Throws EREVuBoleto naming
// `campo` when `numero` (without control characters) holds anything but digits, or more
// characters than the field has, instead of cutting it.
std::string CampoNumero(std::string_view numero, int largura, std::string_view campo);
// A remittance record as the banks take it: accented letters folded to their plain letters, every
// letter in upper case but in the fields of `preservar` ({first position, width}), every other
// character outside 32-126 a blank. Every record of every layout goes through it on its way to
// the file.
std::string RegistroRemessa(std::string_view linha, const std::vector<std::pair<int, int>>& preservar = {});
// A one-character check digit (of an agency, an account or a nosso número), which banks write as
// a digit or a letter ("X", "P"); "0" when empty. Throws EREVuBoleto naming `campo` when it has
// more than one character.
std::string CampoDigito(std::string_view digito, std::string_view campo);
// An amount in cents (rounded, a half to the even cent) as a zero-filled field; throws
// EREVuBoleto naming `campo` for a negative amount or one too long for the field.
std::string CampoValor(Currency valor, int largura, std::string_view campo);
// A value kept as a floating number (interest, fine) times 100, rounded to the nearest with a half
// to even, as a zero-filled field; throws EREVuBoleto naming `campo` for a negative value or one
// too long for the field.
std::string CampoDecimal(double valor, int largura, std::string_view campo);
// A rate or amount held as a floating number rounded to `casas` decimals by the ABNT rule (a half
// to the even digit), on its decimal value: the noise below the ninth decimal is dropped first.
double ArredondarABNT(double valor, int casas);
// The type 2 message record of the banks that send message lines of 69 characters: "20", the
// first `linhas` lines of `mensagem` X(69) (blanks for a missing line; later lines are not sent),
// blanks to position 394 and `sequencia` 9(6). Throws EREVuBoleto when the sequence does not fit.
std::string MontarRegistroMensagem69(const TStringList& mensagem, int linhas, int sequencia);
