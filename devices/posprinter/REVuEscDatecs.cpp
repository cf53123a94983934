#include "devices/posprinter/REVuEscDatecs.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

using namespace posbytes;

TREVuEscDatecs::TREVuEscDatecs(TREVuPosPrinter& APosPrinter) : TREVuEscPosEpson(APosPrinter)
{
    m_modeloStr = "EscDatecs";
    Cmd.Beep = "\x07";
}

void TREVuEscDatecs::VerificarKeyCodes()
{
    const auto& l = PosPrinter().ConfigLogo;
    if (l.KeyCode1 != 1 || l.KeyCode2 != 0)
        throw EPosPrinterException(ModeloStr() + " apenas aceitas KeyCode1=1, KeyCode2=0");
}

std::string TREVuEscDatecs::ComandoQrCode(const std::string& ACodigo)
{
    const auto& q = PosPrinter().ConfigQRCode;
    return std::string("\x1D\x53\x00\x1D\x51\x06", 6) + B(std::min(14, q.LarguraModulo())) + B(q.ErrorLevel() + 1) +
           LE16(static_cast<int>(ACodigo.size())) + ACodigo;
}

std::string TREVuEscDatecs::LerInfo()
{
    Info.Clear();
    AdicionarInfo("Fabricante", "Datecs");
    const std::string r = Perguntar("\x1B\x5A", 0);
    AdicionarInfo("Firmware", Trim(Copy(r, 23, 3)));
    AdicionarInfo("Modelo", Trim(Copy(r, 1, 22)));
    AdicionarInfo("Serial", Trim(Perguntar("\x1B\x4E", 0)));
    AdicionarInfo("Guilhotina", "0");
    return Info.Text();
}
