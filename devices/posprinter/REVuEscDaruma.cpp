#include "devices/posprinter/REVuEscDaruma.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

using namespace posbytes;
using S = TREVuPosTipoStatus;

TREVuEscDaruma::TREVuEscDaruma(TREVuPosPrinter& APosPrinter) : TREVuPosPrinterClass(APosPrinter)
{
    m_modeloStr = "EscDaruma";
    Cmd.Zera = "\x1B\x40";
    Cmd.PuloDeLinha = "\x0A";
    Cmd.EspacoEntreLinhasPadrao = "\x1B\x32";
    Cmd.EspacoEntreLinhas = "\x1B\x33";
    Cmd.FonteNormal = std::string("\x1B\x21\x00\x12", 4);
    Cmd.FonteA = "\x14";
    Cmd.FonteB = "\x1B\x0F";
    Cmd.LigaNegrito = "\x1B\x45";
    Cmd.DesligaNegrito = "\x1B\x46";
    Cmd.LigaExpandido = "\x1B\x57\x01";
    Cmd.DesligaExpandido = std::string("\x1B\x57\x00", 3);
    Cmd.LigaAlturaDupla = "\x1B\x77\x01";
    Cmd.DesligaAlturaDupla = std::string("\x1B\x77\x00", 3);
    Cmd.LigaSublinhado = "\x1B\x2D\x01";
    Cmd.DesligaSublinhado = std::string("\x1B\x2D\x00", 3);
    Cmd.LigaItalico = "\x1B\x34\x01";
    Cmd.DesligaItalico = std::string("\x1B\x34\x00", 3);
    Cmd.LigaCondensado = "\x1B\x0F";
    Cmd.DesligaCondensado = "\x12";
    Cmd.AlinhadoEsquerda = std::string("\x1B\x6A\x00", 3);
    Cmd.AlinhadoCentro = "\x1B\x6A\x01";
    Cmd.AlinhadoDireita = "\x1B\x6A\x02";
    Cmd.CorteTotal = "\x1B\x6D";
    Cmd.CorteParcial = "\x1B\x6D";
    Cmd.Beep = "\x07";
    RazaoColunaFonte.Condensada = 0.8421;
    for (const char* t : {"<code128c>", "<mp>"})
        TagsNaoSuportadas.Add(t);
}

std::string TREVuEscDaruma::ComandoConfiguracaoDaruma(char c)
{
    return "\x1B\xC6" + std::string(30, 'X') + c + std::string(9, 'X');
}

void TREVuEscDaruma::Configurar()
{
    m_configurado = false;
    TREVuDevice& dev = PosPrinter().Device();
    if (!dev.IsSerialPort() && !dev.IsTCPPort() && !dev.IsDLLPort())
        return;
    LerInfo();
    PosPrinter().ColunasFonteNormal = StrToIntDef(Info.Values("Colunas"), PosPrinter().ColunasFonteNormal);
    const int modelo = StrToIntDef(Info.Values("Modelo"), 0);
    char c;
    if (modelo <= 20000) {
        RazaoColunaFonte.Condensada = 0.8421;
        c = '1';
    } else {
        RazaoColunaFonte.Condensada = 0.75;
        c = '0';
    }
    dev.EnviaString(ComandoConfiguracaoDaruma(c));
    m_configurado = true;
}

std::string TREVuEscDaruma::ComandoInicializa()
{
    std::string out = m_configurado ? std::string() : ComandoConfiguracaoDaruma('1');
    return out + TREVuPosPrinterClass::ComandoInicializa();
}

std::string TREVuEscDaruma::ComandoCodBarras(const std::string& ATag, const std::string& ACodigo)
{
    static const std::pair<const char*, int> tipos[] = {
        {"<ean13>", 1}, {"<ean8>", 2}, {"<std>", 3}, {"<inter>", 4}, {"<code128>", 5}, {"<code128a>", 5},
        {"<code128b>", 5}, {"<code128c>", 5}, {"<code39>", 6}, {"<code93>", 7}, {"<upca>", 8},
        {"<codabar>", 9}, {"<msi>", 10}, {"<code11>", 11}};
    int t = 0;
    for (const auto& [tag, n] : tipos)
        if (ATag == tag)
            t = n;
    if (t == 0)
        return ACodigo;
    const auto& c = PosPrinter().ConfigBarras;
    const int w = c.LarguraLinha == 0 ? 2 : std::clamp(c.LarguraLinha, 2, 5);
    const int h = c.Altura == 0 ? 50 : std::clamp(c.Altura, 50, 200);
    return "\x1B\x62" + B(t) + B(w) + B(h) + B(c.MostrarCodigo ? 1 : 0) + ACodigo + B(0);
}

std::string TREVuEscDaruma::ComandoQrCode(const std::string& ACodigo)
{
    TREVuConfigQRCode& q = PosPrinter().ConfigQRCode;
    const int w = q.LarguraModulo() == 0 ? 5 : std::clamp(q.LarguraModulo(), 3, 7);
    static const char levels[] = {'\0', 'M', 'Q', 'H'};
    char e = levels[q.ErrorLevel()];
    if (ACodigo.size() > 256) {
        if (q.LarguraModulo() < 4)
            q.SetLarguraModulo(4);
        if (e == '\0')
            e = 'M';
    }
    return "\x1B\x81" + LE16(static_cast<int>(ACodigo.size()) + 2) + B(w) + B(e) + ACodigo;
}

std::string TREVuEscDaruma::ComandoGaveta(int) { return "\x1B\x70"; }

std::string TREVuEscDaruma::ComandoLogo() { return "\x16\x08\x16\x09"; }

void TREVuEscDaruma::LerStatus(TREVuPosPrinterStatus& AStatus)
{
    try {
        std::string r = PosPrinter().TxRx("\x05", 1, 500);
        if (r.empty())
            throw EPosPrinterException("Leitura Status, retorno inválido");
        unsigned char b = static_cast<unsigned char>(r[0]);
        if (Bit(b, 0)) AStatus.Include(S::stImprimindo);
        if (Bit(b, 3)) AStatus.Include(S::stErro);
        if (!Bit(b, 4)) AStatus.Include(S::stOffLine);
        if (Bit(b, 5)) AStatus.Include(S::stSemPapel);
        if (Bit(b, 7)) AStatus.Include(S::stTampaAberta);
        r = PosPrinter().TxRx("\x1D\x05", 1, 500);
        if (r.empty())
            throw EPosPrinterException("Leitura Status, retorno inválido");
        b = static_cast<unsigned char>(r[0]);
        if (Bit(b, 0)) AStatus.Include(S::stPoucoPapel);
        if (Bit(b, 1)) AStatus.Include(S::stSemPapel);
        if (Bit(b, 3)) AStatus.Include(S::stOffLine);
        if (!Bit(b, 4)) AStatus.Include(S::stTampaAberta);
        if (Bit(b, 6)) AStatus.Include(S::stErro);
        if (Bit(b, 7)) AStatus.Include(S::stGavetaAberta);
    } catch (const std::exception&) {
        AStatus.Include(S::stErroLeitura);
    }
}

std::string TREVuEscDaruma::LerInfo()
{
    Info.Clear();
    AdicionarInfo("Fabricante", "Daruma");
    AdicionarInfo("Firmware", Perguntar("\x1B\xC7", 0x0D, 0, true));
    AdicionarInfo("Modelo", Perguntar("\x1B\xC3", 0x0D, 0, true));
    const std::string a = Perguntar("\x1B\xE5", 0x0D, 0, true);
    if (!a.empty()) {
        // Positions of the answer are counted from 1.
        const auto at = [&](size_t pos) { return pos <= a.size() ? std::string(1, a[pos - 1]) : std::string(); };
        AdicionarInfo("Guilhotina", at(9));
        const std::string col = at(12);
        AdicionarInfo("Colunas", col == "1" ? "48" : col == "2" ? "34" : "52");
        AdicionarInfo("CodPage", at(40));
    }
    return Info.Text();
}
