#pragma once

#include "devices/posprinter/REVuEscBematech.h"

// The command set of Elgin printers (the Bematech set with its own QR code, drawer and status).
class TREVuEscElgin : public TREVuEscBematech {
public:
    explicit TREVuEscElgin(TREVuPosPrinter& APosPrinter);
    std::string ComandoQrCode(const std::string& ACodigo) override;
    std::string ComandoGaveta(int NumGaveta = 1) override;
    void LerStatus(TREVuPosPrinterStatus& AStatus) override;
};
