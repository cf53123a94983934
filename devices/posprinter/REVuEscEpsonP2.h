#pragma once

#include "devices/posprinter/REVuPosPrinterClass.h"

// The ESC/P set of dot-matrix style printers: fonts only, no barcodes, cut or drawer.
class TREVuEscEpsonP2 : public TREVuPosPrinterClass {
public:
    explicit TREVuEscEpsonP2(TREVuPosPrinter& APosPrinter);
};
