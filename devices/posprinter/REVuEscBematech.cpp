#include "devices/posprinter/REVuEscBematech.h"

#include "devices/posprinter/REVuEscPosEpson.h"
#include "devices/posprinter/REVuPosPrinter.h"

#include <algorithm>

using namespace posbytes;
using S = TREVuPosTipoStatus;

TREVuEscBematech::TREVuEscBematech(TREVuPosPrinter& APosPrinter) : TREVuPosPrinterClass(APosPrinter)
{
    m_modeloStr = "EscBematech";
    Cmd.Zera = "\x1B\x40";
    Cmd.PuloDeLinha = "\x0A";
    Cmd.EspacoEntreLinhasPadrao = "\x1B\x32";
    Cmd.EspacoEntreLinhas = "\x1B\x33";
    Cmd.LigaNegrito = "\x1B\x45";
    Cmd.DesligaNegrito = "\x1B\x46";
    Cmd.LigaExpandido = "\x1B\x57\x01";
    Cmd.DesligaExpandido = std::string("\x1B\x57\x00", 3);
    Cmd.LigaAlturaDupla = "\x1B\x64\x01";
    Cmd.DesligaAlturaDupla = std::string("\x1B\x64\x00", 3);
    Cmd.LigaSublinhado = "\x1B\x2D\x01";
    Cmd.DesligaSublinhado = std::string("\x1B\x2D\x00", 3);
    Cmd.LigaItalico = "\x1B\x34";
    Cmd.DesligaItalico = "\x1B\x35";
    Cmd.LigaCondensado = "\x1B\x0F";
    Cmd.DesligaCondensado = "\x1B\x48";
    Cmd.AlinhadoEsquerda = std::string("\x1B\x61\x00", 3);
    Cmd.AlinhadoCentro = "\x1B\x61\x01";
    Cmd.AlinhadoDireita = "\x1B\x61\x02";
    Cmd.CorteTotal = "\x1B\x77";
    Cmd.CorteParcial = "\x1B\x6D";
    Cmd.FonteNormal = std::string("\x1B\x21\x00\x1B\x48\x1B\x35", 7);
    Cmd.FonteA = "\x1B\x48";
    Cmd.FonteB = "\x1B\x0F";
    Cmd.Beep = std::string("\x1B\x28\x41\x04\x00\x01\x02\x01\x00", 9);
    for (const char* t : {"<msi>", "<code128c>", "<mp>"})
        TagsNaoSuportadas.Add(t);
}

std::string TREVuEscBematech::ComandoCodBarras(const std::string& ATag, const std::string& ACodigo)
{
    const auto& c = PosPrinter().ConfigBarras;
    return ComandoCodBarrasEscPosSemSubtipo(ATag, ACodigo, c.MostrarCodigo, c.Altura, c.LarguraLinha);
}

std::string TREVuEscBematech::ComandoQrCode(const std::string& ACodigo)
{
    const auto& q = PosPrinter().ConfigQRCode;
    return "\x1D\x6B\x51" + B(q.ErrorLevel()) + B(q.LarguraModulo() * 2) + std::string("\x00\x01", 2) +
           LE16(static_cast<int>(ACodigo.size())) + ACodigo;
}

std::string TREVuEscBematech::ComandoPaginaCodigo(TREVuPosPaginaCodigo APagCodigo)
{
    using P = TREVuPosPaginaCodigo;
    switch (APagCodigo) {
    case P::pc437: return "\x1B\x74\x03";
    case P::pc850: return "\x1B\x74\x02";
    case P::pc860: return "\x1B\x74\x04";
    case P::pcUTF8: return "\x1B\x74\x08";
    default: return {};
    }
}

std::string TREVuEscBematech::ComandoGaveta(int NumGaveta)
{
    const auto& g = PosPrinter().ConfigGaveta;
    const int t = std::max(g.TempoON, g.TempoOFF);
    return (NumGaveta < 2 ? "\x1B\x76" : "\x1B\x80") + B(t);
}

std::string TREVuEscBematech::ComandoInicializa()
{
    return std::string("\x1D\xF9\x20\x00", 4) + TREVuPosPrinterClass::ComandoInicializa();
}

std::string TREVuEscBematech::ComandoLogo()
{
    const auto& l = PosPrinter().ConfigLogo;
    const int n = l.KeyCode2 != 0 ? KeyCodesComoNumero(l.KeyCode1, l.KeyCode2, 1) : ConverterKeyCode(l.KeyCode1);
    return "\x1C\x70" + B(n) + B((l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0));
}

void TREVuEscBematech::LerStatus(TREVuPosPrinterStatus& AStatus)
{
    try {
        const std::string r = PosPrinter().TxRx("\x1D\xF8\x31", 5, 500);
        if (r.size() < 2)
            throw EPosPrinterException("Leitura Status, retorno inválido");
        const unsigned char b1 = static_cast<unsigned char>(r[0]);
        const unsigned char b2 = static_cast<unsigned char>(r[1]);
        if (Bit(b1, 2)) AStatus.Include(S::stImprimindo);
        if (Bit(b1, 3)) AStatus.Include(S::stOffLine);
        if (Bit(b1, 4)) AStatus.Include(S::stImprimindo);
        if (Bit(b2, 1)) AStatus.Include(S::stPoucoPapel);
        if (Bit(b2, 2)) AStatus.Include(S::stSemPapel);
        if (!Bit(b2, 4)) AStatus.Include(S::stGavetaAberta);
        if (Bit(b2, 5)) AStatus.Include(S::stSemPapel);
        if (Bit(b2, 6)) AStatus.Include(S::stErro);
        if (!Bit(b2, 7)) AStatus.Include(S::stTampaAberta);
    } catch (const std::exception&) {
        AStatus.Include(S::stErroLeitura);
    }
}

std::string TREVuEscBematech::LerInfo()
{
    Info.Clear();
    AdicionarInfo("Modelo", Perguntar(std::string("\x1D\xF9\x27\x00", 4), 10));
    AdicionarInfo("Serial", Perguntar("\x1D\xF9\x27\x01", 0));
    AdicionarInfo("Firmware", Perguntar("\x1D\xF9\x27\x03", 3));
    const std::string r = Perguntar("\x1D\xF8\x31", 5);
    if (r.size() > 2)
        AdicionarInfoBool("Guilhotina", !Bit(static_cast<unsigned char>(r[2]), 2));
    return Info.Text();
}

namespace {

void VerificarPosicaoBematech(const TREVuConfigLogo& l)
{
    if (l.KeyCode1 != 1 || l.KeyCode2 != 0)
        throw EPosPrinterException("Bematech apenas aceitas KeyCode1=1, KeyCode2=0");
}

} // namespace

std::string TREVuEscBematech::ComandoImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight)
{
    return ComandoImprimirImagemColunas(ARasterStr, AWidth, AHeight, true);
}

std::string TREVuEscBematech::ComandoGravarLogoRasterStr(const std::string& ARasterStr, int AWidth, int AHeight)
{
    VerificarPosicaoBematech(PosPrinter().ConfigLogo);
    return ComandoGravarLogoLegado(ARasterStr, AWidth, AHeight);
}

std::string TREVuEscBematech::ComandoApagarLogo()
{
    VerificarPosicaoBematech(PosPrinter().ConfigLogo);
    return ComandoGravarLogoLegado({}, 1, 1);
}
