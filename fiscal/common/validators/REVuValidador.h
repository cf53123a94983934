#pragma once
// Check digits and the document validator: CPF, CNPJ (numeric and alphanumeric), state
// registration, cheque, PIS, CEP, card, SUFRAMA, GTIN and its GS1 prefix, RENAVAM, e-mail, CNH,
// CAEPF, vehicle plate and national health card, with their display forms.

#include <functional>
#include <string>
#include <string_view>

// How a weighted sum becomes a check digit.
enum class TREVuCalcDigFormula { frModulo11, frModulo10PIS, frModulo10 };

// One weighted-sum check digit over a text of digits (or letters and digits: a character is worth
// its code minus 48, so "A" is 17). Fill the inputs, call Calcular, read the results.
class TREVuCalcDigito {
public:
    // Inputs, set directly by the caller.
    std::string Documento;                 // the characters to weigh, without the check digit
    int MultiplicadorInicial = 2;          // weight of the last character
    int MultiplicadorFinal = 9;            // last weight of the cycle
    int MultiplicadorAtual = 0;            // weight to start with, when between the two above
    TREVuCalcDigFormula FormulaDigito = TREVuCalcDigFormula::frModulo11;

    // Weights 2 to 9 ascending, no starting weight, modulo 11; Documento is kept.
    void CalculoPadrao();
    // Computes SomaDigitos, ModuloFinal and DigitoFinal from the inputs (which stay as they are).
    // The weight walks from the last character to the first and restarts its cycle.
    void Calcular();

    // Results of the last Calcular (0 before the first).
    int SomaDigitos() const noexcept { return m_soma; }
    int ModuloFinal() const noexcept { return m_modulo; }
    int DigitoFinal() const noexcept { return m_digito; }

private:
    int m_soma = 0;
    int m_modulo = 0;
    int m_digito = 0;
};

// The kinds of document the validator knows, in the program's order.
enum class TREVuValTipoDocto {
    docCPF, docCNPJ, docUF, docInscEst, docNumCheque, docPIS, docCEP, docCartaoCredito, docSuframa,
    docGTIN, docRenavam, docEmail, docCNH, docPrefixoGTIN, docCAEPF, docPlacaMercosul, docCNS
};

// The event that receives the message of every failed check.
using TREVuValidadorMsg = std::function<void(const std::string& Mensagem)>;

// Checks and formats one document number at a time. Set TipoDocto, Documento (and Complemento,
// the state, for state registrations and postal codes), then call Validar or Formatar.
class TREVuValidador {
public:
    TREVuValidador();

    // Options, set directly.
    TREVuValTipoDocto TipoDocto = TREVuValTipoDocto::docCPF;
    std::string Complemento;               // the state (UF) for docInscEst and docCEP
    std::string IgnorarChar = "./-";       // characters dropped from Documento before checking
    bool AjustarTamanho = false;           // left-fill short documents with zeros to their length
    bool PermiteVazio = false;             // an empty document is valid
    bool RaiseExcept = false;              // a failed check throws Exception with MsgErro
    bool ExibeDigitoCorreto = false;       // failure messages end with the computed digits
    TREVuValidadorMsg OnMsgErro;           // called with every failure message

    // The text to check, as typed. Setting a different value stores it, sets MsgErro to
    // "Função Validar não foi chamada", clears DigitoCalculado and sets DoctoValidado to the
    // normalised value; setting the same value changes nothing.
    const std::string& Documento() const noexcept { return m_documento; }
    void SetDocumento(std::string_view value);

    // Checks Documento as TipoDocto. Returns true when it passes; on failure MsgErro holds the
    // reason, OnMsgErro is called with it and, with RaiseExcept, Exception is thrown with it.
    bool Validar();
    // The normalised Documento in the display form of its kind.
    std::string Formatar();

    // Results of the last check.
    const std::string& DoctoValidado() const noexcept { return m_doctoValidado; }
    const std::string& MsgErro() const noexcept { return m_msgErro; }
    const std::string& DigitoCalculado() const noexcept { return m_digitoCalculado; }
    // The check-digit calculator the validator works with (owned by the validator).
    TREVuCalcDigito& Modulo() noexcept { return m_modulo; }

private:
    std::string Normalizar() const;
    void FillTo(std::size_t n);
    void Falha(std::string msg, std::string_view sufixo = {});
    void ValidarCPF();
    void ValidarCNPJ();
    void ValidarUF();
    void ValidarCheque();
    void ValidarPIS();
    void ValidarCEP();
    void ValidarCartao();
    void ValidarSuframa();
    void ValidarGTIN();
    void ValidarPrefixoGTIN();
    void ValidarRenavam();
    void ValidarEmail();
    void ValidarCNH();
    void ValidarCAEPF();
    void ValidarPlaca();
    void ValidarCNS();
    void ValidarIE();

    std::string m_documento;
    std::string m_doctoValidado;
    std::string m_msgErro;
    std::string m_digitoCalculado;
    TREVuCalcDigito m_modulo;
};

// --- One-call routines ---------------------------------------------------------------------------
// Each returns the empty text when the document is valid, else the failure message; none throws
// for an invalid document.

// Validates `documento` as `tipo` with a fresh validator (empty not allowed, no exception).
std::string ValidarDocumento(TREVuValTipoDocto tipo, std::string_view documento,
                             std::string_view complemento = {});
std::string ValidarCPF(std::string_view documento);
std::string ValidarCNPJ(std::string_view documento);
// The state registration `documento` for the state `uf` ("ISENTO" passes for any state).
std::string ValidarIE(std::string_view documento, std::string_view uf);
std::string ValidarGTIN(std::string_view documento);
std::string ValidarPrefixoGTIN(std::string_view documento);
std::string ValidarUF(std::string_view documento);
// One address, or several joined by the first of ";", "," or "|" found; the first failure.
std::string ValidarEmail(std::string_view emails);
// CNPJ when the text holds more than 11 letters and digits, otherwise CPF.
std::string ValidarCNPJouCPF(std::string_view documento);
// The letters and digits of the text when it is a valid CNPJ or CPF, otherwise "".
std::string ApenasCNPJouCPFValido(std::string_view documento);

// --- Display forms -------------------------------------------------------------------------------
// "Filled to N" puts zeros in front of a shorter text and cuts a longer one to its first N.

// Digits filled to 11: "123.456.789-09".
std::string FormatarCPF(std::string_view documento);
// Letters and digits filled to 14: "12.345.678/0001-95".
std::string FormatarCNPJ(std::string_view documento);
// Digits filled to 14: "123.456.789/012-34".
std::string FormatarCAEPF(std::string_view documento);
// 11 letters and digits as a CPF, 14 as a CNPJ, any other count: the input unchanged.
std::string FormatarCNPJouCPF(std::string_view documento);
// Trimmed, upper case: "ABC-1D23".
std::string FormatarPlaca(std::string_view placa);
// Trimmed, filled to 7: "000123-4".
std::string FormatarCheque(std::string_view cheque);
// Trimmed, filled to 11: "12.34567.890.1".
std::string FormatarPIS(std::string_view pis);
// Digits; fewer than 5 filled to 5, exactly 5 get "000" appended, otherwise filled to 8: "01234-000".
std::string FormatarCEP(std::string_view cep);
// FormatarCEP of the decimal text of `cep`.
std::string FormatarCEPInteiro(int cep);
// The input unchanged.
std::string FormatarSUFRAMA(std::string_view suframa);
// A phone number by its count of digits ("(11)98765-4321", "0800-123-4567"); numbers of at most
// 9 digits get the first two characters of `ddd` in front. "" and "0" give "".
std::string FormatarFone(std::string_view fone, std::string_view ddd = {});
// The trimmed text laid into `mascara` from the right: each "*" takes the next character from the
// end of the text, or "0" once the text is used up; other characters are copied. Characters of
// the text beyond the count of "*" are dropped from its start. ("12345", "**.***-*") -> "01.234-5".
std::string FormatarMascara(std::string_view texto, std::string_view mascara);
// The display mask of a state registration of `uf` ("*" per character).
std::string MascaraIE(std::string_view ie, std::string_view uf);
// A state registration in the display form of its state; "ISENTO" is returned unchanged.
std::string FormatarIE(std::string_view ie, std::string_view uf);
// The modulo-11 digit ("0".."9") of `documento` with weights from `multiplicadorInicial` to
// `multiplicadorFinal`.
std::string Modulo11(std::string_view documento, int multiplicadorInicial, int multiplicadorFinal);
