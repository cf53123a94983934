#pragma once

#include "devices/posprinter/REVuPosPrinterClass.h"

// The command set of Bematech printers.
class TREVuEscBematech : public TREVuPosPrinterClass {
public:
    explicit TREVuEscBematech(TREVuPosPrinter& APosPrinter);
    std::string ComandoCodBarras(const std::string& ATag, const std::string& ACodigo) override;
    std::string ComandoQrCode(const std::string& ACodigo) override;
    std::string ComandoPaginaCodigo(TREVuPosPaginaCodigo APagCodigo) override;
    std::string ComandoGaveta(int NumGaveta = 1) override;
    // GS 0xF9 0x20 0x00 (the ESC/POS mode), then line spacing and code page.
    std::string ComandoInicializa() override;
    std::string ComandoLogo() override;
    // Column mode with LF after each band.
    std::string ComandoImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight) override;
    // The FS q store, only at KeyCode1 1 and KeyCode2 0 (EPosPrinterException otherwise).
    std::string ComandoGravarLogoRasterStr(const std::string& ARasterStr, int AWidth, int AHeight) override;
    std::string ComandoApagarLogo() override;
    void LerStatus(TREVuPosPrinterStatus& AStatus) override;
    std::string LerInfo() override;
};
