#pragma once

#include "devices/posprinter/REVuEscPosEpson.h"

// The command set of Custom printers (Epson with its own font, QR code and identity; no page mode).
class TREVuEscCustomPos : public TREVuEscPosEpson {
public:
    explicit TREVuEscCustomPos(TREVuPosPrinter& APosPrinter);
    std::string ComandoFonte(TREVuPosTipoFonte TipoFonte, bool Ligar) override;
    std::string ComandoQrCode(const std::string& ACodigo) override;
    std::string ComandoConfiguraModoPagina() override;
    // Throws EPosPrinterException unless KeyCode1 is 1 and KeyCode2 is 0.
    void VerificarKeyCodes() override;
    std::string LerInfo() override;
};
