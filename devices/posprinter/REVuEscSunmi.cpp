#include "devices/posprinter/REVuEscSunmi.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "platform/rtl/SysUtils.h"

using namespace posbytes;
using F = TREVuPosTipoFonte;

TREVuEscSunmi::TREVuEscSunmi(TREVuPosPrinter& APosPrinter) : TREVuEscPosEpson(APosPrinter)
{
    m_modeloStr = "EscSunmi";
    Cmd.FonteA = std::string("\x1B\x4D\x00", 3);
    Cmd.Zera = std::string("\x1B\x40\x1B\x4D\x00", 5);
    Cmd.Beep = "\x1B\x1D\x07\x31\x02\x05";
    Cmd.LigaCondensado.clear();
    Cmd.DesligaCondensado.clear();
    for (const char* t : {"</logo>", "<logo_kc1>", "<logo_kc2>", "<logo_fatorx>", "<logo_fatory>"})
        TagsNaoSuportadas.Add(t);
}

std::string TREVuEscSunmi::ComandoFonte(TREVuPosTipoFonte TipoFonte, bool Ligar)
{
    if (TipoFonte == F::ftNormal || TipoFonte == F::ftInvertido)
        return TREVuEscPosEpson::ComandoFonte(TipoFonte, Ligar);
    const TREVuPosFonte f = FonteResultante(PosPrinter().FonteStatus, TipoFonte, Ligar);
    int n = 0;
    n |= f.Has(F::ftCondensado) || f.Has(F::ftFonteB) ? 1 : 0;
    n |= f.Has(F::ftNegrito) ? 8 : 0;
    n |= f.Has(F::ftAlturaDupla) ? 16 : 0;
    n |= f.Has(F::ftExpandido) ? 32 : 0;
    n |= f.Has(F::ftItalico) ? 64 : 0;
    n |= f.Has(F::ftSublinhado) ? 128 : 0;
    std::string out = "\x1B\x21" + B(n);
    if (f.Has(F::ftInvertido))
        out += Cmd.LigaInvertido;
    return out;
}

std::string TREVuEscSunmi::ComandoPaginaCodigo(TREVuPosPaginaCodigo APagCodigo)
{
    return "\x1C\x2E" + TREVuEscPosEpson::ComandoPaginaCodigo(APagCodigo);
}

std::string TREVuEscSunmi::ComandoQrCode(const std::string& ACodigo)
{
    const auto& q = PosPrinter().ConfigQRCode;
    const std::string k = "\x1D\x28\x6B";
    return k + std::string("\x04\x00\x31\x41\x00\x00", 6) +
           k + std::string("\x03\x00\x31\x43", 4) + B(q.LarguraModulo()) +
           k + std::string("\x03\x00\x31\x45", 4) + B('0' + q.ErrorLevel()) +
           k + LE16(static_cast<int>(ACodigo.size()) + 3) + "\x31\x50\x30" + ACodigo +
           k + std::string("\x03\x00\x31\x51\x30", 5);
}

std::string TREVuEscSunmi::ComandoLogo() { return {}; }

std::string TREVuEscSunmi::LerInfo()
{
    Info.Clear();
    const std::string firmware = Perguntar("\x1D\x49\x41", 0, 0, true);
    if (firmware.empty())
        return {};
    AdicionarInfo("Firmware", firmware);
    const std::string fabricante = Perguntar("\x1D\x49\x42", 0, 0, true);
    const std::string modelo = Perguntar("\x1D\x49\x43", 0, 0, true);
    AdicionarInfo("Fabricante", fabricante);
    AdicionarInfo("Modelo", modelo);
    AdicionarInfo("Serial", Perguntar("\x1D\x49\x44", 0, 0, true));
    AdicionarInfoBool("Guilhotina", ContainsText(LowerCase(fabricante), "sunmi") && ContainsText(LowerCase(modelo), "nt"));
    return Info.Text();
}

std::string TREVuEscSunmi::ComandoImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight)
{
    return ComandoImprimirImagemColunas(ARasterStr, AWidth, AHeight, false);
}

std::string TREVuEscSunmi::ComandoGravarLogoRasterStr(const std::string&, int, int) { return {}; }
std::string TREVuEscSunmi::ComandoApagarLogo() { return {}; }
