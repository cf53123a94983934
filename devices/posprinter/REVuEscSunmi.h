#pragma once

#include "devices/posprinter/REVuEscPosEpson.h"

// The command set of Sunmi printers (Epson with its own font, code page, QR code and identity; no logo).
class TREVuEscSunmi : public TREVuEscPosEpson {
public:
    explicit TREVuEscSunmi(TREVuPosPrinter& APosPrinter);
    std::string ComandoFonte(TREVuPosTipoFonte TipoFonte, bool Ligar) override;
    std::string ComandoPaginaCodigo(TREVuPosPaginaCodigo APagCodigo) override;
    std::string ComandoQrCode(const std::string& ACodigo) override;
    // Nothing: the printer keeps no logo the program can address.
    std::string ComandoLogo() override;
    std::string LerInfo() override;
    // Column mode without LF after the bands.
    std::string ComandoImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight) override;
    // Nothing, as for the logo print.
    std::string ComandoGravarLogoRasterStr(const std::string& ARasterStr, int AWidth, int AHeight) override;
    std::string ComandoApagarLogo() override;
};
