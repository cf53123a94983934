#include "fiscal/sped/REVuSped.h"

#include "platform/rtl/SysUtils.h"

namespace {

// The pattern of FormatCurr for `decimal` places ("0", "0.00", "0.000000").
std::string PadraoDecimais(int decimal)
{
    return decimal > 0 ? "0." + std::string(static_cast<std::size_t>(decimal), '0') : "0";
}

// Exactly `decimal` places with the comma, whatever separators the writer was given.
const TFormatSettings& Virgula()
{
    static const TFormatSettings fs = [] {
        TFormatSettings s = TFormatSettings::PtBR();
        s.DecimalSeparator = ',';
        s.ThousandSeparator = '.';
        return s;
    }();
    return fs;
}

} // namespace

std::string MensagemSemPai(std::string_view filho, std::string_view pai)
{
    return "O registro " + std::string(filho) + " deve ser filho do registro " + std::string(pai) +
           ", e não existe nenhum " + std::string(pai) + " pai!";
}

void TREVuSPED::LimpaRegistros()
{
    LiberaRegistros();
    Conteudo.Clear();
    CriaRegistros();
}

std::string TREVuSPED::LFill(Currency value, int size, int decimal, bool nulo, char caracter, std::string_view mascara)
{
    const std::string mask = mascara.empty() ? CurMascara : std::string(mascara);
    if (nulo && value.IsZero()) return Delimitador;
    if (!mask.empty() && mask != "#") return Delimitador + FormatCurr(mask, value, FormatSettings);
    std::string texto = FormatCurr(PadraoDecimais(decimal), value, Virgula());
    if (decimal > 0) texto.erase(texto.size() - static_cast<std::size_t>(decimal) - 1, 1);
    if (nulo) return TREVuTXTClass::LFill(StrToInt64(texto), size, nulo, caracter);
    return TREVuTXTClass::LFill(std::string_view(texto), size, false, caracter);
}

std::string TREVuSPED::DFill(Currency value, int decimal, bool nulo)
{
    if (nulo && value.IsZero()) return Delimitador;
    return Delimitador + FormatCurr(PadraoDecimais(decimal), value, Virgula());
}

std::string TREVuSPED::VLFill(const Variant& value, int size, int decimal, char caracter, std::string_view mascara)
{
    if (value.Type() == TVarType::Currency) return LFill(value.AsCurrency(), size, decimal, false, caracter, mascara);
    return TREVuTXTClass::VLFill(value, size, decimal, caracter, mascara);
}

std::string TREVuSPED::VDFill(const Variant& value, int decimal)
{
    if (value.Type() == TVarType::Currency) return DFill(value.AsCurrency(), decimal, false);
    return TREVuTXTClass::VDFill(value, decimal);
}

void TREVuSPED::WriteFechamento(std::string_view codigo, int& qtdLin, const TEventosRegistro& eventos)
{
    ++qtdLin;
    AddLinhaEvento(eventos.OnBefore);
    AddLinhaRegistro(LFill(codigo) + LFill(qtdLin, 0), eventos.OnWrite);
    AddLinhaEvento(eventos.OnAfter);
}

void TREVuSPED::AddLinhaEvento(const TWriteRegistroEvent* evento)
{
    if (!evento || !*evento) return;
    std::string linha;
    (*evento)(linha);
    if (!linha.empty()) Add(linha);
}

void TREVuSPED::AddLinhaRegistro(std::string linha, const TWriteRegistroEvent* onWrite)
{
    if (onWrite && *onWrite) (*onWrite)(linha);
    Add(linha);
}
