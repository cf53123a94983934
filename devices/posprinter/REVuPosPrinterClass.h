#pragma once

#include "devices/posprinter/REVuPosPrinterTypes.h"
#include "platform/rtl/StringList.h"

#include <string>

class TREVuPosPrinter;

// The fixed command strings of one printer family. A new set (and Clear) has PuloDeLinha LF,
// PuloDePagina FF and every other command empty.
struct TREVuPosComandos {
    std::string Zera, EspacoEntreLinhas, EspacoEntreLinhasPadrao;
    std::string LigaNegrito, DesligaNegrito, LigaExpandido, DesligaExpandido;
    std::string LigaAlturaDupla, DesligaAlturaDupla, LigaSublinhado, DesligaSublinhado;
    std::string LigaItalico, DesligaItalico, LigaCondensado, DesligaCondensado;
    std::string LigaInvertido, DesligaInvertido, FonteNormal, FonteA, FonteB;
    std::string AlinhadoEsquerda, AlinhadoDireita, AlinhadoCentro;
    std::string Beep, CorteTotal, CorteParcial;
    std::string PuloDeLinha = "\n";
    std::string PuloDePagina = "\f";
    std::string LigaModoPagina, DesligaModoPagina, ImprimePagina;

    void Clear() { *this = TREVuPosComandos(); }
};

// A command set: turns the receipt printer's requests into the bytes of one printer family and
// reads that family's answers. The base is the plain-text printer (no commands). A set belongs to
// one printer component, which must outlive it; the Comando... calls are pure (they change
// nothing unless their comment says so).
class TREVuPosPrinterClass {
public:
    explicit TREVuPosPrinterClass(TREVuPosPrinter& APosPrinter);
    virtual ~TREVuPosPrinterClass();
    TREVuPosPrinterClass(const TREVuPosPrinterClass&) = delete;
    TREVuPosPrinterClass& operator=(const TREVuPosPrinterClass&) = delete;

    TREVuPosComandos Cmd;
    TREVuPosRazaoColunaFonte RazaoColunaFonte;
    // Tags this set cannot honour: such a tag prints nothing, such a block prints its content.
    TStringList TagsNaoSuportadas;
    // Key=value lines filled by LerInfo.
    TStringList Info;

    // The set's name ("Texto" for the plain-text printer, "EscPosEpson", ...).
    const std::string& ModeloStr() const noexcept { return m_modeloStr; }
    // The component this set prints for.
    TREVuPosPrinter& PosPrinter() const noexcept { return *m_posPrinter; }

    // Hooks around tag decoding; the base does nothing.
    virtual void AntesDecodificar(std::string& ABinaryString);
    virtual void AdicionarBlocoResposta(const std::string& ConteudoBloco);
    virtual void DepoisDecodificar(std::string& ABinaryString);
    // A set may translate a tag itself: true when it did (its bytes in TagTraduzida). Base: false.
    virtual bool TraduzirTag(const std::string& ATag, std::string& TagTraduzida);
    virtual bool TraduzirTagBloco(const std::string& ATag, const std::string& ConteudoBloco, std::string& BlocoTraduzido);

    // The barcode of a tag ("<ean13>") for an already cleaned code; the base returns the code.
    virtual std::string ComandoCodBarras(const std::string& ATag, const std::string& ACodigo);
    // The QR code of the data as ConfigQRCode says; the base returns the data.
    virtual std::string ComandoQrCode(const std::string& ACodigo);
    // 0: the default spacing; else EspacoEntreLinhas + n (empty when the set has no such command).
    virtual std::string ComandoEspacoEntreLinhas(uint8_t Espacos);
    // The code-page selection; the base has none.
    virtual std::string ComandoPaginaCodigo(TREVuPosPaginaCodigo APagCodigo);
    // The pulse that opens drawer 1 or 2; the base has none.
    virtual std::string ComandoGaveta(int NumGaveta = 1);
    // What the printer is sent once after each activation: line spacing, then code page.
    virtual std::string ComandoInicializa();
    // n times a blank and PuloDeLinha.
    virtual std::string ComandoPuloLinhas(int NumLinhas);
    // Switches one font type on or off (ftNormal: nothing).
    virtual std::string ComandoFonte(TREVuPosTipoFonte TipoFonte, bool Ligar);
    // Page mode: the region and direction of ConfigModoPagina, and a position in it.
    virtual std::string ComandoConfiguraModoPagina();
    virtual std::string ComandoPosicionaModoPagina(int X, int Y);
    // Prints the logo stored in the printer (ConfigLogo); the base has none.
    virtual std::string ComandoLogo();
    // Prints a raster image of AWidth × AHeight dots; the base has none.
    virtual std::string ComandoImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight);
    // Stores a raster image as the logo of ConfigLogo's key codes; the base has none.
    virtual std::string ComandoGravarLogoRasterStr(const std::string& ARasterStr, int AWidth, int AHeight);
    // Erases the logo of ConfigLogo's key codes; the base has none.
    virtual std::string ComandoApagarLogo();
    // Cheque station: load a cheque (reading its band first with LerCMC7, else waiting up to
    // SegundosEspera), eject it, read its band; the base has none.
    virtual std::string ComandoCarregaCheque(bool LerCMC7, int SegundosEspera);
    virtual std::string ComandoEjetarCheque();
    virtual std::string ComandoLerCMC7(int SegundosEspera);
    // The band the cheque reader read (through PosPrinter().TxRx); empty when there is none.
    virtual std::string LeituraCheque();

    // The image bytes of a BMP file (converted by luminosity) or of 1-bit BMP bytes (inverted).
    // Throws EPosPrinterException "Arquivo: %s não encontrado" for a missing file and EREVuImage
    // for bytes that are no picture it reads.
    std::string ComandoImprimirImagemArquivo(const std::string& ArquivoBMP);
    std::string ComandoImprimirImagemStream(const std::string& ABMPStream);
    // The same for storing the logo.
    std::string ComandoGravarLogoArquivo(const std::string& ArquivoBMP);
    std::string ComandoGravarLogoStream(const std::string& ABMPStream);
    // The raster of a picture file: empty with 0 × 0 for an empty name; throws as above.
    void ArquivoImagemToRasterStr(const std::string& ArquivoBMP, int& AWidth, int& AHeight, std::string& ARasterStr);
    // Called on activation; the base does nothing.
    virtual void Configurar();
    // Adds to AStatus what the printer answers (through PosPrinter().TxRx); never throws for a
    // failed exchange, it adds stErroLeitura instead. The base adds nothing.
    virtual void LerStatus(TREVuPosPrinterStatus& AStatus);
    // Asks the printer who it is and returns Info's key=value lines; failed questions are
    // skipped. The base returns empty.
    virtual std::string LerInfo();

protected:
    // Stores key=value in Info when the trimmed text (less one leading ":" or "_") is not empty.
    void AdicionarInfo(const std::string& AChave, const std::string& AValor);
    // Stores key=1 or key=0.
    void AdicionarInfoBool(const std::string& AChave, bool AValor);
    // The answer of one question to the printer, or empty when the exchange failed.
    std::string Perguntar(const std::string& ACmd, uint8_t BytesToRead, int ATimeOut = 0, bool WaitForTerminator = false);

    // Column image mode: line spacing 16, then each 24-dot band as ESC * 33 (with LF after it when
    // ComLF), then the printer's line spacing again.
    std::string ComandoImprimirImagemColunas(const std::string& ARasterStr, int AWidth, int AHeight, bool ComLF);
    // The old FS q logo store, position 1 only: throws EPosPrinterException otherwise.
    std::string ComandoGravarLogoLegado(const std::string& ARasterStr, int AWidth, int AHeight);

    std::string m_modeloStr = "Texto";

private:
    TREVuPosPrinter* m_posPrinter;
};

// Byte helpers of the command sets.
namespace posbytes {
// The byte of value n (0..255).
inline std::string B(int n) { return std::string(1, static_cast<char>(n & 0xFF)); }
// n as two little-endian bytes.
inline std::string LE16(int n) { return B(n) + B(n >> 8); }
// n as four little-endian bytes.
inline std::string LE32(long long n) { return LE16(static_cast<int>(n & 0xFFFF)) + LE16(static_cast<int>((n >> 16) & 0xFFFF)); }
// Whether bit `bit` of the byte is set.
inline bool Bit(unsigned char byte, int bit) { return (byte >> bit) & 1u; }
} // namespace posbytes
