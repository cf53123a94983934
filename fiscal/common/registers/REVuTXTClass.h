#pragma once
// The base of every writer of pipe-separated register files: field fill functions, a line buffer
// flushed to the file every LinhasBuffer lines, and one event for failed field checks.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Failures of the register-file writer (missing file name, a non-numeric variant).
class EREVuTXTClassErro : public Exception {
public:
    using Exception::Exception;
};

// Receives the message of every failed Check.
using TErrorEvent = std::function<void(const std::string& MsnError)>;

class TREVuTXTClass {
public:
    TREVuTXTClass();

    // Settings, set directly by the owner.
    std::string Delimitador;           // written before every field and after every line ("|")
    bool ReplaceDelimitador = false;   // the text LFill drops every delimiter from its value
    bool TrimString = false;           // texts and lines are trimmed before use
    std::string CurMascara;            // default display mask of the number LFill
    TErrorEvent OnError;               // receives the message of every failed check
    // Separators of the masked number LFill and of the date LFill (the mask-free decimal forms
    // always use the comma). The Brazilian settings unless the owner sets others.
    TFormatSettings FormatSettings = TFormatSettings::PtBR();
    // The lines not yet written (CR LF line break).
    TStringList Conteudo;

    // The file WriteBuffer appends to.
    const std::string& NomeArquivo() const noexcept { return m_nomeArquivo; }
    void SetNomeArquivo(std::string value);
    // Lines kept before an automatic flush; 0 = none. A negative value is stored as 0.
    int LinhasBuffer() const noexcept { return m_linhasBuffer; }
    void SetLinhasBuffer(int value);

    // Adds one line (trimmed with TrimString; CR and LF inside are dropped), closed by Delimitador
    // when `addDelimiter`. An empty line adds nothing and returns -1; otherwise returns its index
    // in Conteudo, and flushes through WriteBuffer once Conteudo holds LinhasBuffer lines.
    // Throws what WriteBuffer throws.
    int Add(std::string_view aString, bool addDelimiter = true);
    // Appends every line of Conteudo, each followed by CR LF, to NomeArquivo (created when absent)
    // in Windows-1252, denying writes by other writers while it appends (an exclusive lock on the
    // file, which every writer of this class takes); with LinhasBuffer above 0, Conteudo is then
    // cleared. Throws EREVuTXTClassErro when NomeArquivo is empty, EFOpenError naming the file
    // when another writer holds it, and EFCreateError naming the file when it cannot be written;
    // in each case Conteudo keeps its lines.
    void WriteBuffer();
    // The same as WriteBuffer.
    void SaveToFile() { WriteBuffer(); }
    // Replaces Conteudo with the lines of NomeArquivo. Throws EREVuTXTClassErro when NomeArquivo is
    // empty, EFOpenError when it cannot be read.
    void LoadFromFile();
    // Clears Conteudo and deletes NomeArquivo when it exists.
    void Reset();
    // Calls OnError with `msg` when `condicao` is false; never throws for a failed check.
    void Check(bool condicao, std::string_view msg);
    // The same with `msg` formatted with `fmt` ("%s", "%d", ...). Throws EConvertError when the
    // arguments do not match the format.
    void Check(bool condicao, std::string_view msg, std::initializer_list<Variant> fmt);

    // --- Field functions: each result begins with Delimitador ------------------------------------
    // Control characters (CR, LF, tabs) inside text values are dropped, so a value never breaks a line.

    // Text left-aligned, cut to `size` or filled on the right with `caracter`; with "?" as fill
    // every blank becomes "?".
    std::string RFill(std::string_view value, int size = 0, char caracter = ' ');
    // Text right-aligned, cut to its first `size` characters or filled on the left. With `nulo`
    // an empty value gives the delimiter alone.
    std::string LFill(std::string_view value, int size = 0, bool nulo = false, char caracter = '0');
    std::string LFill(const char* value, int size = 0, bool nulo = false, char caracter = '0')
    {
        return LFill(std::string_view(value), size, nulo, caracter);
    }
    // A decimal number: by the display mask `mascara` (or CurMascara) when one other than "#" is in
    // force, else with `decimal` places, no separator, filled on the left to `size`. With `nulo`
    // a zero gives the delimiter alone.
    std::string LFill(double value, int size, int decimal = 2, bool nulo = false, char caracter = '0',
                      std::string_view mascara = {});
    // An integer filled on the left to `size`; with `nulo` a zero gives the delimiter alone.
    std::string LFill(int64_t value, int size, bool nulo = false, char caracter = '0');
    std::string LFill(int value, int size, bool nulo = false, char caracter = '0')
    {
        return LFill(static_cast<int64_t>(value), size, nulo, caracter);
    }
    // A date by a date mask ("ddmmyyyy"); with `nulo` the zero date gives the delimiter alone.
    std::string LFill(TDateTime value, std::string_view mask = "ddmmyyyy", bool nulo = false);
    // A decimal number with `decimal` places and the comma, never filled ("|1234,50").
    std::string DFill(double value, int decimal = 2, bool nulo = false);
    // DFill of a variant; a null variant gives the delimiter alone.
    std::string VDFill(const Variant& value, int decimal = 2);
    // The number LFill of a variant; a null variant gives the delimiter alone. Throws
    // EREVuTXTClassErro when the variant holds no number.
    std::string VLFill(const Variant& value, int size, int decimal = 2, char caracter = '0',
                       std::string_view mascara = {});

private:
    std::string m_nomeArquivo;
    int m_linhasBuffer = 0;
};

// `value` with `decimal` places (none when 0 or less), the comma as separator, no grouping, the
// last place rounded half away from zero: 1234.5 with 2 gives "1234,50".
std::string TXTDecimalText(double value, int decimal);
