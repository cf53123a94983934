#include "devices/posprinter/REVuEscGPrinter.h"

TREVuEscGPrinter::TREVuEscGPrinter(TREVuPosPrinter& APosPrinter) : TREVuEscPosEpson(APosPrinter)
{
    m_modeloStr = "EscGPrinter";
    Cmd.Beep = "\x1B\x42\x01\x03";
}
