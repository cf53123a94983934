#include "devices/posprinter/REVuEscZJiang.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "devices/posprinter/REVuPosPrinterTags.h"

#include <algorithm>

using namespace posbytes;

TREVuEscZJiang::TREVuEscZJiang(TREVuPosPrinter& APosPrinter) : TREVuEscPosEpson(APosPrinter)
{
    m_modeloStr = "EscZJiang";
    Cmd.CorteTotal = "\x1D\x56\x01";
    Cmd.Beep = "\x1B\x42\x01\x03";
    Cmd.LigaModoPagina.clear();
    Cmd.DesligaModoPagina.clear();
    Cmd.ImprimePagina.clear();
    for (const auto& t : TagsModoPagina())
        TagsNaoSuportadas.Add(t);
}

void TREVuEscZJiang::VerificarKeyCodes()
{
    const auto& l = PosPrinter().ConfigLogo;
    if (l.KeyCode1 != 1 || l.KeyCode2 != 0)
        throw EPosPrinterException(ModeloStr() + " apenas aceitas KeyCode1=1, KeyCode2=0");
}

std::string TREVuEscZJiang::ComandoQrCode(const std::string& ACodigo)
{
    const auto& q = PosPrinter().ConfigQRCode;
    static const char levels[] = {'L', 'M', 'Q', 'H'};
    return std::string("\x1B\x5A\x00", 3) + levels[q.ErrorLevel()] + B(std::min(8, q.LarguraModulo())) +
           LE16(static_cast<int>(ACodigo.size())) + ACodigo;
}
