#include "devices/posprinter/REVuPosPrinterClass.h"

#include "devices/posprinter/REVuEscPosEpson.h"
#include "devices/posprinter/REVuImage.h"
#include "devices/posprinter/REVuPosPrinter.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <vector>

TREVuPosPrinterClass::TREVuPosPrinterClass(TREVuPosPrinter& APosPrinter) : m_posPrinter(&APosPrinter) {}

TREVuPosPrinterClass::~TREVuPosPrinterClass() = default;

void TREVuPosPrinterClass::AntesDecodificar(std::string&) {}
void TREVuPosPrinterClass::AdicionarBlocoResposta(const std::string&) {}
void TREVuPosPrinterClass::DepoisDecodificar(std::string&) {}
bool TREVuPosPrinterClass::TraduzirTag(const std::string&, std::string&) { return false; }
bool TREVuPosPrinterClass::TraduzirTagBloco(const std::string&, const std::string&, std::string&) { return false; }
std::string TREVuPosPrinterClass::ComandoCodBarras(const std::string&, const std::string& ACodigo) { return ACodigo; }
std::string TREVuPosPrinterClass::ComandoQrCode(const std::string& ACodigo) { return ACodigo; }

std::string TREVuPosPrinterClass::ComandoEspacoEntreLinhas(uint8_t Espacos)
{
    if (Espacos == 0)
        return Cmd.EspacoEntreLinhasPadrao;
    if (Cmd.EspacoEntreLinhas.empty())
        return {};
    return Cmd.EspacoEntreLinhas + posbytes::B(Espacos);
}

std::string TREVuPosPrinterClass::ComandoPaginaCodigo(TREVuPosPaginaCodigo) { return {}; }
std::string TREVuPosPrinterClass::ComandoGaveta(int) { return {}; }

std::string TREVuPosPrinterClass::ComandoInicializa()
{
    return ComandoEspacoEntreLinhas(PosPrinter().EspacoEntreLinhas) + ComandoPaginaCodigo(PosPrinter().PaginaDeCodigo);
}

std::string TREVuPosPrinterClass::ComandoPuloLinhas(int NumLinhas)
{
    std::string out;
    for (int i = 0; i < NumLinhas; ++i)
        out += " " + Cmd.PuloDeLinha;
    return out;
}

std::string TREVuPosPrinterClass::ComandoFonte(TREVuPosTipoFonte TipoFonte, bool Ligar)
{
    using F = TREVuPosTipoFonte;
    switch (TipoFonte) {
    case F::ftCondensado: return Ligar ? Cmd.LigaCondensado : Cmd.DesligaCondensado;
    case F::ftExpandido: return Ligar ? Cmd.LigaExpandido : Cmd.DesligaExpandido;
    case F::ftNegrito: return Ligar ? Cmd.LigaNegrito : Cmd.DesligaNegrito;
    case F::ftSublinhado: return Ligar ? Cmd.LigaSublinhado : Cmd.DesligaSublinhado;
    case F::ftInvertido: return Ligar ? Cmd.LigaInvertido : Cmd.DesligaInvertido;
    case F::ftItalico: return Ligar ? Cmd.LigaItalico : Cmd.DesligaItalico;
    case F::ftFonteB: return Ligar ? Cmd.FonteB : Cmd.FonteA;
    case F::ftAlturaDupla: return Ligar ? Cmd.LigaAlturaDupla : Cmd.DesligaAlturaDupla;
    case F::ftNormal: break;
    }
    return {};
}

std::string TREVuPosPrinterClass::ComandoConfiguraModoPagina() { return {}; }
std::string TREVuPosPrinterClass::ComandoPosicionaModoPagina(int, int) { return {}; }
std::string TREVuPosPrinterClass::ComandoLogo() { return {}; }
void TREVuPosPrinterClass::Configurar() {}
void TREVuPosPrinterClass::LerStatus(TREVuPosPrinterStatus&) {}
std::string TREVuPosPrinterClass::LerInfo() { return {}; }

void TREVuPosPrinterClass::AdicionarInfo(const std::string& AChave, const std::string& AValor)
{
    std::string v = Trim(AValor);
    if (v.empty())
        return;
    if (v[0] == ':' || v[0] == '_')
        v.erase(0, 1);
    Info.SetValue(AChave, v);
}

void TREVuPosPrinterClass::AdicionarInfoBool(const std::string& AChave, bool AValor)
{
    Info.SetValue(AChave, AValor ? "1" : "0");
}

std::string TREVuPosPrinterClass::Perguntar(const std::string& ACmd, uint8_t BytesToRead, int ATimeOut,
                                            bool WaitForTerminator)
{
    try {
        return PosPrinter().TxRx(ACmd, BytesToRead, ATimeOut, WaitForTerminator);
    } catch (const std::exception&) {
        return {};
    }
}

// --- Images, logos and cheques ---

std::string TREVuPosPrinterClass::ComandoImprimirImagemRasterStr(const std::string&, int, int) { return {}; }
std::string TREVuPosPrinterClass::ComandoGravarLogoRasterStr(const std::string&, int, int) { return {}; }
std::string TREVuPosPrinterClass::ComandoApagarLogo() { return {}; }
std::string TREVuPosPrinterClass::ComandoCarregaCheque(bool, int) { return {}; }
std::string TREVuPosPrinterClass::ComandoEjetarCheque() { return {}; }
std::string TREVuPosPrinterClass::ComandoLerCMC7(int) { return {}; }
std::string TREVuPosPrinterClass::LeituraCheque() { return {}; }

void TREVuPosPrinterClass::ArquivoImagemToRasterStr(const std::string& ArquivoBMP, int& AWidth, int& AHeight,
                                                    std::string& ARasterStr)
{
    ARasterStr.clear();
    AWidth = AHeight = 0;
    const std::string nome = Trim(ArquivoBMP);
    if (nome.empty())
        return;
    const std::string caminho = ResolvePath(nome);
    if (!FileExists(caminho))
        throw EPosPrinterException(Format("Arquivo: %s não encontrado", {nome}));
    const TREVuBitmap bmp = TREVuBitmap::LoadFromBMP(ReadFileBytes(caminho));
    ImageToRasterStr(bmp, true, AWidth, AHeight, ARasterStr, 127);
}

std::string TREVuPosPrinterClass::ComandoImprimirImagemArquivo(const std::string& ArquivoBMP)
{
    int w = 0, h = 0;
    std::string raster;
    ArquivoImagemToRasterStr(ArquivoBMP, w, h, raster);
    return ComandoImprimirImagemRasterStr(raster, w, h);
}

std::string TREVuPosPrinterClass::ComandoImprimirImagemStream(const std::string& ABMPStream)
{
    int w = 0, h = 0;
    std::string raster;
    MonoBMPStreamToRasterStr(ABMPStream, true, w, h, raster);
    return ComandoImprimirImagemRasterStr(raster, w, h);
}

std::string TREVuPosPrinterClass::ComandoGravarLogoArquivo(const std::string& ArquivoBMP)
{
    int w = 0, h = 0;
    std::string raster;
    ArquivoImagemToRasterStr(ArquivoBMP, w, h, raster);
    return ComandoGravarLogoRasterStr(raster, w, h);
}

std::string TREVuPosPrinterClass::ComandoGravarLogoStream(const std::string& ABMPStream)
{
    int w = 0, h = 0;
    std::string raster;
    MonoBMPStreamToRasterStr(ABMPStream, true, w, h, raster);
    return ComandoGravarLogoRasterStr(raster, w, h);
}

std::string TREVuPosPrinterClass::ComandoImprimirImagemColunas(const std::string& ARasterStr, int AWidth, int,
                                                               bool ComLF)
{
    using namespace posbytes;
    std::vector<std::string> bandas;
    if (AWidth > 0)
        RasterStrToColumns(ARasterStr, AWidth, bandas, 3);
    std::string out = "\x1B\x33\x10";
    for (const std::string& banda : bandas) {
        // The count is the band's own columns: a width that is no multiple of 8 still has its
        // columns filled up to whole bytes, and the printer must take every one of them.
        out += "\x1B\x2A\x21" + LE16(static_cast<int>(banda.size() / 3)) + banda;
        if (ComLF)
            out += "\x0A";
    }
    return out + ComandoEspacoEntreLinhas(PosPrinter().EspacoEntreLinhas);
}

std::string TREVuPosPrinterClass::ComandoGravarLogoLegado(const std::string& ARasterStr, int AWidth, int AHeight)
{
    using namespace posbytes;
    if (ConverterKeyCode(PosPrinter().ConfigLogo.KeyCode1) != 1)
        throw EPosPrinterException("REVuPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\"");
    std::vector<std::string> bandas;
    if (AWidth > 0)
        RasterStrToColumns(ARasterStr, AWidth, bandas, 1);
    std::string dados;
    for (const std::string& b : bandas)
        dados += b;
    const int y = (AHeight + 7) / 8;
    const size_t total = static_cast<size_t>(std::max(AWidth, 0)) * static_cast<size_t>(std::max(y, 0)) * 8;
    if (dados.size() < total)
        dados.append(total - dados.size(), '\0');
    return std::string("\x1C\x71\x01", 3) + LE16(AWidth) + LE16(y) + dados;
}
