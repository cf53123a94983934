#pragma once

#include "devices/posprinter/REVuPosPrinterClass.h"

// The command set of Daruma printers. On activation it reads the printer's columns and model and
// sends it the configuration that suits them.
class TREVuEscDaruma : public TREVuPosPrinterClass {
public:
    explicit TREVuEscDaruma(TREVuPosPrinter& APosPrinter);
    std::string ComandoCodBarras(const std::string& ATag, const std::string& ACodigo) override;
    // Raises ConfigQRCode.LarguraModulo to 4 for data above 256 bytes (for later codes).
    std::string ComandoQrCode(const std::string& ACodigo) override;
    std::string ComandoGaveta(int NumGaveta = 1) override;
    // The configuration command while the printer is not configured, then line spacing and code page.
    std::string ComandoInicializa() override;
    std::string ComandoLogo() override;
    // On serial, network and vendor-library ports: reads the identity, sets the component's
    // ColunasFonteNormal and the condensed ratio, sends the configuration command.
    void Configurar() override;
    void LerStatus(TREVuPosPrinterStatus& AStatus) override;
    std::string LerInfo() override;
    // ESC 0xC6, thirty "X", c, nine "X".
    static std::string ComandoConfiguracaoDaruma(char c);
    bool Configurado() const noexcept { return m_configurado; }

private:
    bool m_configurado = false;
};
