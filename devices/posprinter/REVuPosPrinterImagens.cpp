// The receipt printer's images, logos and page-mode helpers.

#include "devices/posprinter/REVuPosPrinter.h"

#include "devices/posprinter/REVuImage.h"
#include "platform/crypto/Digest.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cctype>

namespace {

// Whether the whole text is Base64: a length that is a multiple of 4, only Base64 characters, at
// most two "=" and only at the end.
bool EhBase64(const std::string& s)
{
    if (s.empty() || s.size() % 4 != 0)
        return false;
    size_t iguais = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '=') {
            ++iguais;
            continue;
        }
        if (iguais > 0)
            return false;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/')
            return false;
    }
    return iguais <= 2;
}

// The alphanumeric capacities of QR versions 1 to 15 at level M, with their module counts.
struct TCapacidadeQR {
    int Limite;
    int Modulos;
};
constexpr TCapacidadeQR kCapacidadesQR[] = {
    {20, 21},  {38, 25},  {61, 29},  {90, 33},  {122, 37}, {154, 41}, {178, 45}, {221, 49},
    {262, 53}, {311, 57}, {366, 61}, {419, 65}, {483, 69}, {528, 73}, {600, 77},
};

} // namespace

bool TREVuPosPrinter::ValidaLogoBmp(const std::string& APathLogo)
{
    const std::string nome = Trim(APathLogo);
    if (nome.empty())
        return false;
    const std::string caminho = ResolvePath(nome);
    if (!FileExists(caminho))
        return false;
    try {
        return CheckMonoBMPStream(ReadFileBytes(caminho), true);
    } catch (const std::exception&) {
        return false;
    }
}

void TREVuPosPrinter::ImprimirImagemArquivo(const std::string& ArquivoBMP)
{
    if (!ValidaLogoBmp(ArquivoBMP)) {
        GravarLog("ImprimirImagemArquivo( " + ArquivoBMP + " ) é inválido");
        return;
    }
    GravarLog("ImprimirImagemArquivo( " + ArquivoBMP + " )");
    ImprimirCmd(m_posPrinter->ComandoImprimirImagemArquivo(ArquivoBMP));
}

void TREVuPosPrinter::ImprimirImagemStream(const std::string& ABMPStream)
{
    GravarLog("ImprimirImagemStream( " + IntToStr(static_cast<int>(ABMPStream.size())) + " bytes )");
    ImprimirCmd(m_posPrinter->ComandoImprimirImagemStream(ABMPStream));
}

void TREVuPosPrinter::ImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight)
{
    GravarLog("ImprimirImagemRasterStr( " + IntToStr(static_cast<int>(ARasterStr.size())) + " bytes, " +
              IntToStr(AWidth) + ", " + IntToStr(AHeight) + " )");
    ImprimirCmd(m_posPrinter->ComandoImprimirImagemRasterStr(ARasterStr, AWidth, AHeight));
}

void TREVuPosPrinter::DefinirKeyCodes(int AKC1, int AKC2)
{
    if (AKC1 >= 0)
        ConfigLogo.KeyCode1 = static_cast<uint8_t>(AKC1);
    if (AKC2 >= 0)
        ConfigLogo.KeyCode2 = static_cast<uint8_t>(AKC2);
}

void TREVuPosPrinter::ImprimirLogo(int AKC1, int AKC2, int AFatorX, int AFatorY)
{
    GravarLog("ImprimirLogo( " + IntToStr(AKC1) + ", " + IntToStr(AKC2) + ", " + IntToStr(AFatorX) + ", " +
              IntToStr(AFatorY) + " )");
    DefinirKeyCodes(AKC1, AKC2);
    if (AFatorX >= 0)
        ConfigLogo.FatorX = static_cast<uint8_t>(AFatorX);
    if (AFatorY >= 0)
        ConfigLogo.FatorY = static_cast<uint8_t>(AFatorY);
    ImprimirCmd(m_posPrinter->ComandoLogo());
}

void TREVuPosPrinter::GravarLogoArquivo(const std::string& ArquivoBMP, int AKC1, int AKC2)
{
    GravarLog("GravarLogoArquivo( " + ArquivoBMP + ", " + IntToStr(AKC1) + ", " + IntToStr(AKC2) + " )");
    DefinirKeyCodes(AKC1, AKC2);
    ImprimirCmd(m_posPrinter->ComandoGravarLogoArquivo(ArquivoBMP));
}

void TREVuPosPrinter::GravarLogoStream(const std::string& ABMPStream, int AKC1, int AKC2)
{
    GravarLog("GravarLogoStream( " + IntToStr(static_cast<int>(ABMPStream.size())) + " bytes, " + IntToStr(AKC1) +
              ", " + IntToStr(AKC2) + " )");
    DefinirKeyCodes(AKC1, AKC2);
    ImprimirCmd(m_posPrinter->ComandoGravarLogoStream(ABMPStream));
}

void TREVuPosPrinter::ApagarLogo(int AKC1, int AKC2)
{
    GravarLog("ApagarLogo( " + IntToStr(AKC1) + ", " + IntToStr(AKC2) + " )");
    DefinirKeyCodes(AKC1, AKC2);
    ImprimirCmd(m_posPrinter->ComandoApagarLogo());
}

std::string TREVuPosPrinter::ComandoImprimirImagemTag(const std::string& AConteudo)
{
    const std::string conteudo = Trim(AConteudo);
    if (conteudo.empty())
        return {};
    const std::string inicio = conteudo.substr(0, 10);
    if (inicio.find_first_not_of("01") == std::string::npos) {
        TStringList linhas;
        linhas.SetText(conteudo);
        int w = 0, h = 0;
        std::string raster;
        AscIIRowsToRasterStr(linhas, w, h, raster);
        if (raster.empty() || w == 0 || h == 0)
            return {};
        return m_posPrinter->ComandoImprimirImagemRasterStr(raster, w, h);
    }
    if (EhBase64(conteudo))
        return m_posPrinter->ComandoImprimirImagemStream(crypto::Base64Decode(conteudo));
    return m_posPrinter->ComandoImprimirImagemArquivo(conteudo);
}

std::string TREVuPosPrinter::ConfigurarRegiaoModoPagina(int AEsquerda, int ATopo, int AAltura, int ALargura,
                                                        TREVuPosDirecao ADirecao)
{
    const auto bloco = [](const char* tag, int valor) {
        return std::string("<") + tag + ">" + IntToStr(valor) + "</" + tag + ">";
    };
    return bloco("mp_direcao", static_cast<int>(ADirecao)) + bloco("mp_esquerda", AEsquerda) +
           bloco("mp_topo", ATopo) + bloco("mp_altura", AAltura) + bloco("mp_largura", ALargura) +
           bloco("mp_espaco", EspacoEntreLinhas) + "</mp_configurar>";
}

int TREVuPosPrinter::CalcularAlturaTexto(int ALinhas) const
{
    const int e = EspacoEntreLinhas == 0 ? 60 : EspacoEntreLinhas;
    return ALinhas * (e + 2);
}

int TREVuPosPrinter::CalcularLinhasAltura(int AAltura) const
{
    // Halves go to the even neighbour, computed in integers so no rounding mode is involved.
    const int d = EspacoEntreLinhas + 2;
    int q = AAltura / d;
    int r = AAltura % d;
    if (r < 0) {
        --q;
        r += d;
    }
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        ++q;
    return q;
}

int TREVuPosPrinter::CalcularAlturaQRCodeAlfaNumM(const std::string& QRCodeData) const
{
    const int n = static_cast<int>(QRCodeData.size());
    for (const auto& c : kCapacidadesQR)
        if (n < c.Limite)
            return (c.Modulos + 10) * 8;
    throw EPosPrinterException("QRCode muito grande");
}
