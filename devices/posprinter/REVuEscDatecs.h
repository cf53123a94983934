#pragma once

#include "devices/posprinter/REVuEscPosEpson.h"

// The command set of Datecs printers (Epson with its own QR code, beep and identity).
class TREVuEscDatecs : public TREVuEscPosEpson {
public:
    explicit TREVuEscDatecs(TREVuPosPrinter& APosPrinter);
    std::string ComandoQrCode(const std::string& ACodigo) override;
    // Throws EPosPrinterException unless KeyCode1 is 1 and KeyCode2 is 0.
    void VerificarKeyCodes() override;
    std::string LerInfo() override;
};
