#pragma once

#include "devices/posprinter/REVuEscPosEpson.h"

// The command set of GPrinter printers (Epson with its own beep).
class TREVuEscGPrinter : public TREVuEscPosEpson {
public:
    explicit TREVuEscGPrinter(TREVuPosPrinter& APosPrinter);
};
