#pragma once

#include "devices/posprinter/REVuPosPrinterClass.h"

// The ESC/POS command set of Epson printers, and the base of the sets of its imitators.
class TREVuEscPosEpson : public TREVuPosPrinterClass {
public:
    explicit TREVuEscPosEpson(TREVuPosPrinter& APosPrinter);

    std::string ComandoCodBarras(const std::string& ATag, const std::string& ACodigo) override;
    std::string ComandoQrCode(const std::string& ACodigo) override;
    std::string ComandoPaginaCodigo(TREVuPosPaginaCodigo APagCodigo) override;
    std::string ComandoGaveta(int NumGaveta = 1) override;
    // ESC ! n restating the whole font state the change leads to, then inverted and italic.
    std::string ComandoFonte(TREVuPosTipoFonte TipoFonte, bool Ligar) override;
    std::string ComandoConfiguraModoPagina() override;
    std::string ComandoPosicionaModoPagina(int X, int Y) override;
    // Throws EPosPrinterException when a key code the command needs is refused (VerificarKeyCodes).
    std::string ComandoLogo() override;
    // Key code 2 not 0: GS ( L raster graphics, else column mode.
    std::string ComandoImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight) override;
    // Key code 2 not 0: GS ( L store under the key codes (VerificarKeyCodes), else the FS q store.
    std::string ComandoGravarLogoRasterStr(const std::string& ARasterStr, int AWidth, int AHeight) override;
    std::string ComandoApagarLogo() override;
    std::string ComandoCarregaCheque(bool LerCMC7, int SegundosEspera) override;
    std::string ComandoEjetarCheque() override;
    std::string ComandoLerCMC7(int SegundosEspera) override;
    // Asks FS b and keeps the band from its first "=" (spaces removed); empty when the reader
    // reports a failure or answers something else.
    std::string LeituraCheque() override;
    void LerStatus(TREVuPosPrinterStatus& AStatus) override;
    std::string LerInfo() override;
    // Throws EPosPrinterException "KeyCode1 deve estar entre 32 a 126" (or KeyCode2) when a logo
    // key code lies outside 32..126.
    virtual void VerificarKeyCodes();
};

// The font state the printer has after switching one type on or off.
TREVuPosFonte FonteResultante(TREVuPosFonte AAtual, TREVuPosTipoFonte TipoFonte, bool Ligar);
// The ESC/POS barcode GS w, GS h, GS H, GS k of a tag ("<ean13>", "<code128c>" ...) for a cleaned
// code; a tag that is no barcode returns the code. Width 2 and height 50 when the settings are 0.
std::string ComandoCodBarrasEscPos(const std::string& ATag, const std::string& ACodigo, bool MostrarCodigo,
                                   int AAltura, int ALarguraLinha);
// The same for printers that take only plain Code 128: no "{A", "{B", "{C" code-set prefix.
std::string ComandoCodBarrasEscPosSemSubtipo(const std::string& ATag, const std::string& ACodigo,
                                             bool MostrarCodigo, int AAltura, int ALarguraLinha);
// The five GS ( k functions (model, module, error level, store, print) with `prefixo` (GS or
// ESC) as their first byte.
std::string ComandoQrCodeEscPos(char prefixo, const TREVuConfigQRCode& AConfig, const std::string& ACodigo);
// A key code "0".."9" as its digit value; other bytes unchanged.
uint8_t ConverterKeyCode(uint8_t AKeyCode);
// The number two key-code characters write ("1" "5" → 15), or `def` when they write none.
int KeyCodesComoNumero(uint8_t KeyCode1, uint8_t KeyCode2, int def);
// The wait for a cheque of up to SegundosEspera seconds (ESC = 1, ESC f 0 n, ESC J 0).
std::string ComandoEsperaCheque(int SegundosEspera);
// The ESC/POS graphics command of a body: GS ( L pL pH, or GS 8 L p1..p4 above 65535 bytes.
std::string ComandoGraficoEscPos(const std::string& ACorpo);
