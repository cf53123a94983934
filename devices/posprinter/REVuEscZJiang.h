#pragma once

#include "devices/posprinter/REVuEscPosEpson.h"

// The command set of ZJiang printers (Epson with its own QR code, cut and beep; no page mode).
class TREVuEscZJiang : public TREVuEscPosEpson {
public:
    explicit TREVuEscZJiang(TREVuPosPrinter& APosPrinter);
    std::string ComandoQrCode(const std::string& ACodigo) override;
    // Throws EPosPrinterException unless KeyCode1 is 1 and KeyCode2 is 0.
    void VerificarKeyCodes() override;
};
