#pragma once
// The text-based XML generator: groups and fields written into a growing text, each field formatted
// by its kind, checked for occurrence and length, with readable alerts instead of exceptions. Used by
// the older message classes (receipt consult, processed document, Integrador requests).

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuDFeFusoHorario.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

#include <string>
#include <string_view>

class TSignature;

// Which output SalvarArquivo writes.
enum class TdfeFormatoGravacao { fgXML, fgTXT };

// The options of one generator.
class TGeradorOpcoes {
public:
    char DecimalChar = '.';                 // decimal separator of decimal fields
    bool SomenteValidar = false;            // check and collect alerts, write nothing
    bool IdentarXML = false;                // every element on its own line, indented
    bool RetirarEspacos = true;             // collapse double blanks in filtered texts
    bool RetirarAcentos = true;             // replace accented letters in filtered texts
    int FNivelIdentacao = 0;                // current indentation level
    int TamanhoIdentacao = 3;               // blanks per level
    bool SuprimirDecimais = false;          // whole decimal values without decimals
    bool TagVaziaNoFormatoResumido = true;  // an empty required element as <tag/>
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    std::string QuebraLinha;                // replaces line breaks in filtered texts ("" removes them)
    TDFeFusoHorario FusoHorario;            // the zone of the date-times with offset (FusoHorarioTexto)
};

class TGerador {
public:
    TGerador() = default;

    std::string ArquivoFormatoXML;   // the XML written so far (UTF-8)
    std::string ArquivoFormatoTXT;   // the TXT output, lines separated by CR
    TStringList LayoutArquivoTXT;    // TXT layout lines (empty: no TXT output)
    TStringList ListaDeAlertas;      // one formatted line per alert
    std::string FTagNivel;           // the open groups, each as "<tag>", for %TAGNIVEL%
    std::string IDNivel;             // upper-cased ID of the last group written
    TGeradorOpcoes Opcoes;
    std::string Prefixo;             // namespace prefix put before every tag name
    // "|item|item|" lists of tag starts kept out of the group path / written one level further left.
    std::string FIgnorarTagNivel;
    std::string FIgnorarTagIdentacao;

    // Writes an opening group tag, or a closing one when `tag` starts with "/". `tag` may carry
    // attributes, and a final "/" for a self-closed tag (which opens no group). `identar` moves the
    // indentation level.
    void wGrupo(std::string_view tag, std::string_view id = {}, bool identar = true);
    // Writes field `tag` from `valor` formatted as `tipo` (the value rules of the XML writer): `min`
    // and `max` limit the text's length (decimals get one more for the separator unless
    // SuprimirDecimais); `ocorrencias` 1 required, 0 optional, negative skips the field. Records
    // "Nenhum valor informado", "Tamanho menor que o mínimo permitido" or "Tamanho maior que o máximo
    // permitido" (the value in square brackets after the last two), "Conteúdo inválido" for a tcEsp
    // that is not digits and "Numero máximo de casas decimais permitidas N" for a decimal value with
    // more places than N. A required empty field is written as an empty element; an optional empty
    // one is left out. `parseTextoXML` filters and escapes the text (FiltrarValorXmlGerador); without
    // it the text goes out as it stands. `atributo` is put into the opening tag.
    void wCampo(TREVuTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max, int ocorrencias,
                const Variant& valor, std::string_view descricao = {}, bool parseTextoXML = true,
                std::string_view atributo = {});
    // A CPF (1 to 11 letters and digits, zero-filled to 11) or CNPJ (otherwise; brought to 14) element
    // from one number, checked by its validator.
    void wCampoCNPJCPF(std::string_view id1, std::string_view id2, std::string_view cnpjCpf, bool obrigatorio = true,
                       bool preencheZeros = true);
    // A CNPJ (CPF) element of a party of country `cPais`: for Brazil (1058) its digits, checked; for
    // any other country an empty required element.
    void wCampoCNPJ(std::string_view id, std::string_view cnpj, int cPais = 1058, bool obrigatorio = true);
    void wCampoCPF(std::string_view id, std::string_view cpf, int cPais = 1058, bool obrigatorio = true);
    // Records `alerta` (when not blank) formatted by FormatoAlerta: %TAGNIVEL% (the group path),
    // %TAG%, %ID%, %MSG% and %DESCRICAO% (trimmed) replaced in this order.
    void wAlerta(std::string_view id, std::string_view tag, std::string_view descricao, std::string_view alerta);
    // Appends `texto` to the output unchanged (a whole signed document).
    void wTexto(std::string_view texto);

    // TXT layout steps (they change only IDNivel while LayoutArquivoTXT is empty): the layout lines
    // of group `id`, a field's content into its placeholder, and the final clean-up of the records.
    void gtNivel(std::string_view id);
    void gtCampo(std::string_view tag, std::string_view conteudoProcessado);
    void gtAjustarRegistros(std::string_view id);

    // Writes ArquivoFormatoXML (fgXML) or ArquivoFormatoTXT (fgTXT) to `caminho` as UTF-8 with a final
    // line break. Returns true; throws EFCreateError when the file cannot be written.
    bool SalvarArquivo(const std::string& caminho, TdfeFormatoGravacao formato = TdfeFormatoGravacao::fgXML) const;
    // Empties the outputs, the alerts and the group path for a new message.
    void Clear();

private:
    void Escrever(std::string_view texto, int nivel);
    std::string Indentacao(int nivel) const;
};

// Writes `signature` as one Signature element into `gerador` (its outputs and alerts cleared first),
// as the older messages carry the signature of a request they read back: the XML-DSig namespace,
// Canonical XML 1.0, RSA-SHA1 and SHA-1 around the Reference URI as it stands. DigestValue,
// SignatureValue and X509Certificate go unescaped and are mandatory with a size of 0 to 999: an
// empty one is an empty tag pair without alert, a longer one is written whole with the alert
// "Tamanho maior que o máximo permitido". Keeps the generator's IdentarXML. Returns true when the
// generator holds no alert afterwards.
bool GerarSignatureGerador(const TSignature& signature, TGerador& gerador);
