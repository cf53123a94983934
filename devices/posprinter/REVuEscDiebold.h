#pragma once

#include "devices/posprinter/REVuEscPosEpson.h"

// The command set of Diebold printers (Epson with plain Code 128 and its own QR code and logo).
class TREVuEscDiebold : public TREVuEscPosEpson {
public:
    explicit TREVuEscDiebold(TREVuPosPrinter& APosPrinter);
    std::string ComandoCodBarras(const std::string& ATag, const std::string& ACodigo) override;
    std::string ComandoQrCode(const std::string& ACodigo) override;
    std::string ComandoLogo() override;
    std::string LerInfo() override;
};
