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
    // Column mode with LF after each band.
    std::string ComandoImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight) override;
    // Throw EPosPrinterException: the program cannot store logos on these printers.
    std::string ComandoGravarLogoRasterStr(const std::string& ARasterStr, int AWidth, int AHeight) override;
    std::string ComandoApagarLogo() override;
};
