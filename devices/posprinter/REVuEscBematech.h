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
    void LerStatus(TREVuPosPrinterStatus& AStatus) override;
    std::string LerInfo() override;
};
