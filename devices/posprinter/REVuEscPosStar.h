#pragma once

#include "devices/posprinter/REVuEscPosEpson.h"

// The command set of Star printers in ESC/POS mode.
class TREVuEscPosStar : public TREVuEscPosEpson {
public:
    explicit TREVuEscPosStar(TREVuPosPrinter& APosPrinter);
    std::string ComandoPaginaCodigo(TREVuPosPaginaCodigo APagCodigo) override;
    std::string ComandoGaveta(int NumGaveta = 1) override;
    void LerStatus(TREVuPosPrinterStatus& AStatus) override;
    // Column mode without LF after the bands.
    std::string ComandoImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight) override;
};
