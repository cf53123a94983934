#include "fiscal/common/registers/REVuTXTClass.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Control characters would split a register line or shift its fields.
std::string SemControles(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 32) r += c;
    return r;
}

} // namespace

std::string TXTDecimalText(double value, int decimal)
{
    static const TFormatSettings comma = [] {
        TFormatSettings fs = TFormatSettings::PtBR();
        fs.DecimalSeparator = ',';
        return fs;
    }();
    return FloatToStrFixed(value, decimal > 0 ? decimal : 0, comma);
}

TREVuTXTClass::TREVuTXTClass() { Conteudo.LineBreak = "\r\n"; }

void TREVuTXTClass::SetNomeArquivo(std::string value)
{
    if (value != m_nomeArquivo) m_nomeArquivo = std::move(value);
}

void TREVuTXTClass::SetLinhasBuffer(int value)
{
    if (value != m_linhasBuffer) m_linhasBuffer = value > 0 ? value : 0;
}

int TREVuTXTClass::Add(std::string_view aString, bool addDelimiter)
{
    std::string linha;
    for (char c : aString)
        if (c != '\r' && c != '\n') linha += c;
    if (TrimString) linha = Trim(linha);
    if (linha.empty()) return -1;
    if (addDelimiter) linha += Delimitador;
    const int index = Conteudo.Add(std::move(linha));
    if (m_linhasBuffer > 0 && Conteudo.Count() >= m_linhasBuffer) WriteBuffer();
    return index;
}

void TREVuTXTClass::WriteBuffer()
{
    if (m_nomeArquivo.empty()) throw EREVuTXTClassErro("\"NomeArquivo\" não especificado");
    std::string bytes;
    for (const std::string& line : Conteudo) {
        bytes += Utf8ToWin1252(line);
        bytes += "\r\n";
    }
    const std::string falha = "Não foi possível gravar o arquivo \"" + m_nomeArquivo + "\"";
    const int fd = ::open(m_nomeArquivo.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) throw EFCreateError(falha);
    // Writes by others are denied while the lines go in: another writer of register files appending
    // to the same file at the same moment would interleave its lines with ours. The lock goes with
    // the descriptor, so closing it lets the next writer in.
    struct Descritor {
        int fd;
        ~Descritor() { ::close(fd); }
    } aberto{fd};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        throw EFOpenError("O arquivo \"" + m_nomeArquivo + "\" está em uso por outro programa");
    std::size_t gravados = 0;
    while (gravados < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + gravados, bytes.size() - gravados);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw EFCreateError(falha);
        gravados += static_cast<std::size_t>(n);
    }
    if (m_linhasBuffer > 0) Conteudo.Clear();
}

void TREVuTXTClass::LoadFromFile()
{
    if (m_nomeArquivo.empty()) throw EREVuTXTClassErro("\"Nome do Arquivo\" não especificado");
    Conteudo.LoadFromFile(m_nomeArquivo);
}

void TREVuTXTClass::Reset()
{
    Conteudo.Clear();
    if (!m_nomeArquivo.empty() && FileExists(m_nomeArquivo)) DeleteFile(m_nomeArquivo);
}

void TREVuTXTClass::Check(bool condicao, std::string_view msg)
{
    if (!condicao && OnError) OnError(std::string(msg));
}

void TREVuTXTClass::Check(bool condicao, std::string_view msg, std::initializer_list<Variant> fmt)
{
    if (condicao) return;
    Check(false, Format(msg, fmt));
}

std::string TREVuTXTClass::RFill(std::string_view value, int size, char caracter)
{
    std::string texto = SemControles(value);
    if (TrimString) texto = Trim(texto);
    if (size > 0 && Length(texto) > size) texto = Copy(texto, 1, size);
    else if (Length(texto) < size) texto += std::string(static_cast<std::size_t>(size - Length(texto)), caracter);
    if (caracter == '?')
        for (char& c : texto)
            if (c == ' ') c = '?';
    return Delimitador + texto;
}

std::string TREVuTXTClass::LFill(std::string_view value, int size, bool nulo, char caracter)
{
    if (nulo && value.empty()) return Delimitador;
    std::string texto = SemControles(value);
    if (ReplaceDelimitador && !Delimitador.empty()) texto = StringReplace(texto, Delimitador, "", rfReplaceAll);
    if (TrimString) texto = Trim(texto);
    if (size > 0 && Length(texto) > size) texto = Copy(texto, 1, size);
    else if (Length(texto) < size) texto = std::string(static_cast<std::size_t>(size - Length(texto)), caracter) + texto;
    return Delimitador + texto;
}

std::string TREVuTXTClass::LFill(double value, int size, int decimal, bool nulo, char caracter, std::string_view mascara)
{
    const std::string mask = mascara.empty() ? CurMascara : std::string(mascara);
    if (nulo && value == 0.0) return Delimitador;
    if (!mask.empty() && mask != "#")
        return Delimitador + FormatCurr(mask, Currency::FromDouble(value, TRoundingMode::HalfEven), FormatSettings);
    std::string texto = TXTDecimalText(value, decimal);
    if (decimal > 0) texto.erase(texto.size() - static_cast<std::size_t>(decimal) - 1, 1);
    if (nulo) return LFill(StrToInt64(texto), size, nulo, caracter);
    return LFill(std::string_view(texto), size, false, caracter);
}

std::string TREVuTXTClass::LFill(int64_t value, int size, bool nulo, char caracter)
{
    if (nulo && value == 0) return Delimitador;
    return LFill(std::string_view(IntToStr(value)), size, false, caracter);
}

std::string TREVuTXTClass::LFill(TDateTime value, std::string_view mask, bool nulo)
{
    if (nulo && value.Value() == 0.0) return Delimitador;
    return Delimitador + FormatDateTime(mask, value, FormatSettings);
}

std::string TREVuTXTClass::DFill(double value, int decimal, bool nulo)
{
    if (nulo && value == 0.0) return Delimitador;
    return Delimitador + TXTDecimalText(value, decimal);
}

std::string TREVuTXTClass::VDFill(const Variant& value, int decimal)
{
    if (value.IsNull()) return Delimitador;
    return DFill(value.AsFloat(), decimal, false);
}

std::string TREVuTXTClass::VLFill(const Variant& value, int size, int decimal, char caracter, std::string_view mascara)
{
    if (value.IsNull()) return Delimitador;
    if (!value.IsNumeric()) throw EREVuTXTClassErro("Parâmetro \"Value\" não possui um valor numérico.");
    return LFill(value.AsFloat(), size, decimal, false, caracter, mascara);
}
