#pragma once
// The access key of the fiscal documents (build, split, format, check), the checks of the codes
// the official layouts define, and the small text helpers every writer, web service and report
// shares. Also the exception every fiscal component raises.

#include "fiscal/common/dfe/REVuDFeTabelas.h"

#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

// The failure of every fiscal-document component; the message is the text given.
class EREVuDFeException : public EREVuException {
public:
    using EREVuException::EREVuException;
};

// A connection to an authority timed out.
class EREVuDFeExceptionTimeOut : public EREVuDFeException {
public:
    using EREVuDFeException::EREVuDFeException;
};

// The certificate has no private key to sign with.
class EREVuDFeExceptionNoPrivateKey : public EREVuDFeException {
public:
    using EREVuDFeException::EREVuDFeException;
};

// --- Access key ------------------------------------------------------------------------------------

// The text from the first position where two consecutive digits start ("NFe3519..." gives
// "3519..."); empty when the text has no two consecutive digits.
std::string RemoverPrefixoChave(std::string_view chave);

// The 44-digit key. `codigo` 0 draws a new code (GerarCodigoDFe of `numero`), -1 and below write
// zeros, a positive code is used unchanged. `digitoSite` -1 writes an 8-digit code, otherwise that
// digit and a 7-digit code. Numeric parts longer than their width keep their leftmost digits.
std::string GerarChaveAcesso(int cUF, std::string_view cnpjCpf, int serie, TDateTime emissao, long long numero,
                             int tpEmis, long long codigo, int modelo, int digitoSite = -1);
// A random code of `digitos` digits that ValidarCodigoDFe accepts for `numero`, drawn from the
// system's cryptographic generator; throws ECryptoError when the generator fails.
long long GerarCodigoDFe(long long numero, int digitos = 8);
// False when `codigo` equals the document number or one of the forbidden codes of its length.
bool ValidarCodigoDFe(long long codigo, long long numero, int digitos = 8);
// The text in groups of four characters separated by blanks (the last group may be shorter).
std::string FormatarChaveAcesso(std::string_view chave);

// Parts of a key (a leading "NFe"-like prefix is dropped first); unparsable parts give 0.
int ExtrairUFChaveAcesso(std::string_view chave);
// Positions 21-22 as text.
std::string ExtrairModeloChaveAcesso(std::string_view chave);
// Three digits at 23, or the nine-digit equipment serial for model 59.
long long ExtrairSerieChaveAcesso(std::string_view chave);
// Position 35; 0 for model 59.
int ExtrairTipoEmissaoChaveAcesso(std::string_view chave);
// The numeric code: 6 digits at 38 (model 59), 7 at 37 (62, 66, 99), 8 at 36 (others).
long long ExtrairCodigoChaveAcesso(std::string_view chave);
// The last character as a digit.
int ExtrairDigitoChaveAcesso(std::string_view chave);
// The emitter's CNPJ (positions 7-20) or CPF (10-20), chosen by model, series and emission type.
std::string ExtrairCNPJCPFChaveAcesso(std::string_view chave);

// True when `chave` (prefix dropped) is a 44-digit key with the right check digit, a valid state,
// year-month and emitter document. Never throws.
bool ValidarChave(std::string_view chave);
// ValidarChave after keeping only the digits of the text.
bool ValidarChaveNumerica(std::string_view chave);
// The check digit of the first 43 digits in `digito`; false (digito untouched) unless the text
// is exactly 43 digits.
bool CalcularDigitoChave(std::string_view chave43, int& digito);

// --- Code checks -----------------------------------------------------------------------------------

// One of the 27 IBGE state codes, or 90 or 91.
bool ValidarCodigoUF(int codigo);
// One of the 27 state abbreviations or "EX", case-sensitive.
bool ValidarSiglaUF(std::string_view sigla);
// 1 when the country code is listed, 0 when unlisted with a valid check digit, -1 otherwise;
// a negative code throws EConvertError.
int ValidarCodigoPais(int codigo);
// A valid IBGE municipality code (9999999 included).
bool ValidarCodigoMunicipio(int codigo);
// The code with its check digit recomputed, the special code its first six digits belong to,
// "9999999" unchanged, or "Codigo Invalido"; letters where digits are read throw EConvertError.
std::string CompletarCodigoMunicipio(std::string_view codigo);
// Four digits "YYMM" with the month 01 to 12.
bool ValidarAAMM(std::string_view aamm);
// One of the service-list item codes (101 is item 1.01).
bool ValidarCListServ(int codigo);
// A referenced paper invoice model: 1 before layout 4.00, 1 or 2 from 4.00 on.
bool ValidarModeloNFRef(std::string_view modelo, double versao);
// Export registration: empty or twelve zeros, or 12 digits with a year within one year of `hoje`'s
// and a sequence 001-999.
bool ValidarNRE(std::string_view nre, TDateTime hoje = Now());
// Drawback act: 9 digits (11 cut to their last 9), year within two of `hoje`'s, modulo-11 digit.
bool ValidarNDraw(std::string_view nDraw, TDateTime hoje = Now());
// RECOPI number: 20 digits with its two modulo-11 digits.
bool ValidarNRECOPI(std::string_view nRecopi);
// NVE code: two letters and four digits.
bool ValidarNVE(std::string_view nve);
// SUFRAMA registration (dots and dashes ignored): the ninth digit checks the first eight.
bool ValidarISUF(std::string_view isuf);
// Non-empty and all digits.
bool ValidarNumeros(std::string_view s);

// True when the validators find no error.
bool ValidarCNPJDFe(std::string_view cnpj);
bool ValidarCPFDFe(std::string_view cpf);
// Letters and digits only: more than 11 characters is a CNPJ, else a CPF.
bool ValidarCNPJouCPFDFe(std::string_view documento);
bool ValidarIEDFe(std::string_view ie, std::string_view uf);
bool ValidarGTINDFe(std::string_view gtin);
bool ValidarPrefixoGTINDFe(std::string_view gtin);

// --- Text helpers ----------------------------------------------------------------------------------

// "000.001.234": trimmed, zero-filled to 9 (longer text keeps its first 9), three groups of three.
std::string FormatarNumeroDocumentoFiscal(std::string_view numero);
// "0000.00000001234": trimmed, zero-filled to 15 (longer keeps its first 15), 4 + "." + 11.
std::string FormatarNumeroDocumentoFiscalNFSe(std::string_view numero);
// The trimmed street number; when `ajustar` and it is all digits, 1 digit gets "00" and 2 get "0".
std::string AjustarNroLogradouro(bool ajustar, std::string_view numero);
// Base64 of SHA-1 of CSRT followed by the access key.
std::string CalcularHashCSRT(std::string_view csrt, std::string_view chave);
// True when the lower-cased text contains "<signature".
bool XmlEstaAssinado(std::string_view xml);
// The value of attribute `idAttr` found after "<" + docElement (or from the start when docElement
// is empty); empty when absent; throws EREVuDFeException when its quotes are missing.
std::string ExtraiURI(std::string_view xml, std::string_view docElement = {}, std::string_view idAttr = "Id");
// One document element out of a larger XML: "<tag xmlns..." up to "</tag>" unchanged, else the
// content of the first `tag` element (any prefix, any case) rewrapped with xmlns = `ns`; the
// source's XML declaration in front. Empty when not found.
std::string ObterDFeXML(std::string_view xml, std::string_view tag, std::string_view ns);
// How a text given where an INI text, a JSON text or a file name is accepted looks: an INI text
// holds "[", "]" and "="; a JSON text begins with "{" or "[" (blanks aside); a file name is
// neither, nor XML, and at most 254 characters long.
bool PareceTextoIni(std::string_view s);
bool PareceTextoJson(std::string_view s);
bool PareceNomeArquivo(std::string_view s);
// The INI text of `textoOuArquivo`: the argument itself when it looks like an INI text, else the
// text of the file it names. Throws Exception "String INI informada não é válida." for an argument
// that is neither, "Arquivo: <path> não encontrado." for a missing file and EFOpenError for one that
// cannot be read.
std::string LerIniArquivoOuString(const std::string& textoOuArquivo);
// 1-based position of `sub` in `s` at or after `offset` (1-based); 0 when none.
int PosDesde(std::string_view sub, std::string_view s, int offset = 1);
