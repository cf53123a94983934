#include "devices/posprinter/REVuEscPosEpson.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

using namespace posbytes;
using F = TREVuPosTipoFonte;
using S = TREVuPosTipoStatus;

TREVuEscPosEpson::TREVuEscPosEpson(TREVuPosPrinter& APosPrinter) : TREVuPosPrinterClass(APosPrinter)
{
    m_modeloStr = "EscPosEpson";
    Cmd.Zera = "\x1B\x40";
    Cmd.PuloDeLinha = "\x0A";
    Cmd.PuloDePagina = "\x0C";
    Cmd.EspacoEntreLinhasPadrao = "\x1B\x32";
    Cmd.EspacoEntreLinhas = "\x1B\x33";
    Cmd.FonteNormal = std::string("\x1B\x21\x00", 3);
    Cmd.FonteA = std::string("\x1B\x4D\x00", 3);
    Cmd.FonteB = "\x1B\x4D\x01";
    Cmd.LigaNegrito = "\x1B\x45\x01";
    Cmd.DesligaNegrito = std::string("\x1B\x45\x00", 3);
    Cmd.LigaExpandido = "\x1D\x21\x10";
    Cmd.DesligaExpandido = std::string("\x1D\x21\x00", 3);
    Cmd.LigaAlturaDupla = "\x1D\x21\x01";
    Cmd.DesligaAlturaDupla = std::string("\x1D\x21\x00", 3);
    Cmd.LigaSublinhado = "\x1B\x2D\x01";
    Cmd.DesligaSublinhado = std::string("\x1B\x2D\x00", 3);
    Cmd.LigaInvertido = "\x1D\x42\x01";
    Cmd.DesligaInvertido = std::string("\x1D\x42\x00", 3);
    Cmd.LigaCondensado = "\x0F";
    Cmd.DesligaCondensado = "\x12";
    Cmd.AlinhadoEsquerda = std::string("\x1B\x61\x00", 3);
    Cmd.AlinhadoCentro = "\x1B\x61\x01";
    Cmd.AlinhadoDireita = "\x1B\x61\x02";
    Cmd.CorteTotal = std::string("\x1D\x56\x00", 3);
    Cmd.CorteParcial = "\x1D\x56\x01";
    Cmd.Beep = std::string("\x1B\x28\x41\x05\x00\x61\x64\x01\x32\x32", 10);
    Cmd.LigaModoPagina = "\x1B\x4C";
    Cmd.DesligaModoPagina = "\x1B\x53";
    Cmd.ImprimePagina = "\x1B\x0C";
    for (const char* t : {"<msi>", "<i>", "</i>"})
        TagsNaoSuportadas.Add(t);
}

TREVuPosFonte FonteResultante(TREVuPosFonte AAtual, TREVuPosTipoFonte TipoFonte, bool Ligar)
{
    AAtual.Set(TipoFonte, Ligar);
    return AAtual;
}

std::string TREVuEscPosEpson::ComandoFonte(TREVuPosTipoFonte TipoFonte, bool Ligar)
{
    switch (TipoFonte) {
    case F::ftCondensado:
    case F::ftExpandido:
    case F::ftNegrito:
    case F::ftSublinhado:
    case F::ftAlturaDupla: {
        const TREVuPosFonte f = FonteResultante(PosPrinter().FonteStatus, TipoFonte, Ligar);
        int n = 0;
        n |= f.Has(F::ftCondensado) ? 1 : 0;
        n |= f.Has(F::ftNegrito) ? 8 : 0;
        n |= f.Has(F::ftAlturaDupla) ? 16 : 0;
        n |= f.Has(F::ftExpandido) ? 32 : 0;
        n |= f.Has(F::ftSublinhado) ? 128 : 0;
        std::string out = "\x1B\x21" + B(n);
        if (f.Has(F::ftInvertido))
            out += Cmd.LigaInvertido;
        if (f.Has(F::ftItalico))
            out += Cmd.LigaItalico;
        return out;
    }
    default:
        return TREVuPosPrinterClass::ComandoFonte(TipoFonte, Ligar);
    }
}

std::string TREVuEscPosEpson::ComandoPaginaCodigo(TREVuPosPaginaCodigo APagCodigo)
{
    using P = TREVuPosPaginaCodigo;
    int n;
    switch (APagCodigo) {
    case P::pc437: n = 0; break;
    case P::pc850: n = 2; break;
    case P::pc852: n = 18; break;
    case P::pc860: n = 3; break;
    case P::pc1252: n = 16; break;
    default: return {};
    }
    return "\x1B\x74" + B(n);
}

std::string TREVuEscPosEpson::ComandoGaveta(int NumGaveta)
{
    const auto& g = PosPrinter().ConfigGaveta;
    return "\x1B\x70" + B(NumGaveta < 2 ? 0 : 1) + B(g.TempoON) + B(g.TempoOFF);
}

namespace {

struct TSistemaBarras {
    const char* Tag;
    int Sistema;
    const char* Prefixo;
};

constexpr TSistemaBarras kSistemas[] = {
    {"<upca>", 0x41, ""},       {"<upce>", 0x42, ""},       {"<ean13>", 0x43, ""},      {"<ean8>", 0x44, ""},
    {"<code39>", 0x45, ""},     {"<inter>", 0x46, ""},      {"<codabar>", 0x47, ""},    {"<code93>", 0x48, ""},
    {"<code128>", 0x49, "{B"},  {"<code128b>", 0x49, "{B"}, {"<code128a>", 0x49, "{A"}, {"<code128c>", 0x49, "{C"},
    {"<msi>", 0x52, ""},
};

// Digits read in pairs, each pair one byte ("0512" → 05 0C); an odd count gets a leading zero.
std::string DigitosEmPares(const std::string& ACodigo)
{
    std::string d = OnlyNumber(ACodigo);
    if (d.size() % 2)
        d = "0" + d;
    std::string out;
    for (size_t i = 0; i < d.size(); i += 2)
        out += B((d[i] - '0') * 10 + (d[i + 1] - '0'));
    return out;
}

} // namespace

std::string ComandoCodBarrasEscPos(const std::string& ATag, const std::string& ACodigo, bool MostrarCodigo,
                                   int AAltura, int ALarguraLinha)
{
    const TSistemaBarras* s = nullptr;
    for (const auto& k : kSistemas)
        if (ATag == k.Tag)
            s = &k;
    if (s == nullptr)
        return ACodigo;
    std::string data = ATag == "<code128c>" ? DigitosEmPares(ACodigo) : ACodigo;
    if (s->Sistema == 0x49 && (data.empty() || data[0] != '{'))
        data = s->Prefixo + data;
    const int w = ALarguraLinha == 0 ? 2 : std::clamp(ALarguraLinha, 1, 4);
    const int h = AAltura == 0 ? 50 : std::clamp(AAltura, 1, 255);
    const int t = MostrarCodigo ? 2 : 0;
    return "\x1D\x77" + B(w) + "\x1D\x68" + B(h) + "\x1D\x48" + B(t) + "\x1D\x6B" + B(s->Sistema) +
           B(static_cast<int>(data.size())) + data;
}

std::string ComandoCodBarrasEscPosSemSubtipo(const std::string& ATag, const std::string& ACodigo,
                                             bool MostrarCodigo, int AAltura, int ALarguraLinha)
{
    const bool subtipo = ATag == "<code128a>" || ATag == "<code128b>" || ATag == "<code128c>";
    std::string out = ComandoCodBarrasEscPos(subtipo ? "<code128>" : ATag, ACodigo, MostrarCodigo, AAltura,
                                             ALarguraLinha);
    const std::string head = std::string("\x1D\x6B\x49", 3);
    const size_t at = out.find(head);
    if (at != std::string::npos && out.size() >= at + 6 && out.compare(at + 4, 1, "{") == 0) {
        out.erase(at + 4, 2);
        out[at + 3] = static_cast<char>(out.size() - (at + 4));
    }
    return out;
}

std::string TREVuEscPosEpson::ComandoCodBarras(const std::string& ATag, const std::string& ACodigo)
{
    const auto& c = PosPrinter().ConfigBarras;
    return ComandoCodBarrasEscPos(ATag, ACodigo, c.MostrarCodigo, c.Altura, c.LarguraLinha);
}

std::string ComandoQrCodeEscPos(char prefixo, const TREVuConfigQRCode& AConfig, const std::string& ACodigo)
{
    const std::string k = std::string(1, prefixo) + "\x28\x6B";
    return k + std::string("\x04\x00\x31\x41", 4) + B('0' + AConfig.Tipo()) + B(0) +
           k + std::string("\x03\x00\x31\x43", 4) + B(AConfig.LarguraModulo()) +
           k + std::string("\x03\x00\x31\x45", 4) + B('0' + AConfig.ErrorLevel()) +
           k + LE16(static_cast<int>(ACodigo.size()) + 3) + "\x31\x50\x30" + ACodigo +
           k + std::string("\x03\x00\x31\x51\x30", 5);
}

std::string TREVuEscPosEpson::ComandoQrCode(const std::string& ACodigo)
{
    return ComandoQrCodeEscPos('\x1D', PosPrinter().ConfigQRCode, ACodigo);
}

std::string TREVuEscPosEpson::ComandoConfiguraModoPagina()
{
    const auto& m = PosPrinter().ConfigModoPagina;
    int d = 0;
    switch (m.Direcao) {
    case TREVuPosDirecao::dirEsquerdaParaDireita: d = 0; break;
    case TREVuPosDirecao::dirTopoParaBaixo: d = 3; break;
    case TREVuPosDirecao::dirDireitaParaEsquerda: d = 2; break;
    case TREVuPosDirecao::dirBaixoParaTopo: d = 1; break;
    }
    return "\x1B\x54" + B(d) + ComandoEspacoEntreLinhas(m.EspacoEntreLinhas) + "\x1B\x57" + LE16(m.Esquerda) +
           LE16(m.Topo) + LE16(m.Largura) + LE16(m.Altura);
}

std::string TREVuEscPosEpson::ComandoPosicionaModoPagina(int X, int Y)
{
    return "\x1B\x24" + LE16(X) + "\x1D\x24" + LE16(Y);
}

uint8_t ConverterKeyCode(uint8_t AKeyCode)
{
    return AKeyCode >= '0' && AKeyCode <= '9' ? static_cast<uint8_t>(AKeyCode - '0') : AKeyCode;
}

int KeyCodesComoNumero(uint8_t KeyCode1, uint8_t KeyCode2, int def)
{
    return StrToIntDef(std::string(1, static_cast<char>(KeyCode1)) + static_cast<char>(KeyCode2), def);
}

void TREVuEscPosEpson::VerificarKeyCodes()
{
    const auto& l = PosPrinter().ConfigLogo;
    if (l.KeyCode1 < 32 || l.KeyCode1 > 126)
        throw EPosPrinterException("KeyCode1 deve estar entre 32 a 126");
    if (l.KeyCode2 < 32 || l.KeyCode2 > 126)
        throw EPosPrinterException("KeyCode2 deve estar entre 32 a 126");
}

std::string TREVuEscPosEpson::ComandoLogo()
{
    const auto& l = PosPrinter().ConfigLogo;
    if (l.KeyCode2 != 0) {
        VerificarKeyCodes();
        return std::string("\x1D\x28\x4C\x06\x00\x30\x45", 7) + B(l.KeyCode1) + B(l.KeyCode2) + B(l.FatorX) +
               B(l.FatorY);
    }
    return "\x1C\x70" + B(ConverterKeyCode(l.KeyCode1)) + B((l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0));
}

void TREVuEscPosEpson::LerStatus(TREVuPosPrinterStatus& AStatus)
{
    try {
        if (!PosPrinter().Ativo())
            PosPrinter().Ativar();
        const auto ask = [&](const std::string& cmd) -> int {
            const std::string r = PosPrinter().TxRx(cmd, 1, 500);
            return r.empty() ? -1 : static_cast<unsigned char>(r[0]);
        };
        if (const int b = ask("\x10\x04\x01"); b >= 0) {
            if (!Bit(b, 2)) AStatus.Include(S::stGavetaAberta);
            if (Bit(b, 3)) AStatus.Include(S::stOffLine);
            if (Bit(b, 5)) AStatus.Include(S::stErro);
            if (Bit(b, 6)) AStatus.Include(S::stImprimindo);
        }
        if (const int b = ask("\x10\x04\x02"); b >= 0) {
            if (Bit(b, 2)) AStatus.Include(S::stTampaAberta);
            if (Bit(b, 3)) AStatus.Include(S::stImprimindo);
            if (Bit(b, 5)) AStatus.Include(S::stSemPapel);
            if (Bit(b, 6)) AStatus.Include(S::stErro);
        }
        if (const int b = ask("\x10\x04\x04"); b >= 0) {
            if (Bit(b, 2) && Bit(b, 3)) AStatus.Include(S::stPoucoPapel);
            if (Bit(b, 5) && Bit(b, 6)) AStatus.Include(S::stSemPapel);
        }
        if (PosPrinter().TemChequeConhecido() == 1) {
            if (const int b = ask("\x10\x04\x05"); b >= 0) {
                if (!Bit(b, 2)) AStatus.Include(S::stSlip);
                if (Bit(b, 3)) AStatus.Include(S::stAguardandoSlip);
                if (!Bit(b, 5)) AStatus.Include(S::stTOF);
                if (!Bit(b, 6)) AStatus.Include(S::stBOF);
            }
            if (const int b = ask("\x10\x04\x08\x01"); b >= 0) {
                if (!Bit(b, 2)) AStatus.Include(S::stMICR);
                if (Bit(b, 3)) AStatus.Include(S::stAguardandoSlip);
                if (!Bit(b, 5)) AStatus.Include(S::stTOF);
                if (!Bit(b, 6)) AStatus.Include(S::stBOF);
            }
        }
    } catch (const std::exception&) {
        AStatus.Include(S::stErroLeitura);
    }
}

std::string TREVuEscPosEpson::LerInfo()
{
    Info.Clear();
    AdicionarInfo("Fabricante", Perguntar("\x1D\x49\x42", 0, 0, true));
    AdicionarInfo("Firmware", Perguntar("\x1D\x49\x41", 0, 0, true));
    AdicionarInfo("Modelo", Perguntar("\x1D\x49\x43", 0, 0, true));
    std::string serial = Perguntar("\x1D\x49\x44", 0, 0, true);
    if (serial.empty())
        serial = Perguntar("\x1D\x49\x44", 0, 0, false);
    AdicionarInfo("Serial", serial);
    const std::string r = Perguntar("\x1D\x49\x32", 1, 0, false);
    if (!r.empty()) {
        const unsigned char b = static_cast<unsigned char>(r[0]);
        AdicionarInfoBool("Guilhotina", Bit(b, 1));
        AdicionarInfoBool("Cheque", Bit(b, 3));
        AdicionarInfoBool(" MICR", Bit(b, 3));
        AdicionarInfoBool("Autenticacao", Bit(b, 6));
    }
    return Info.Text();
}

// --- Images, logos and cheques ---

std::string ComandoGraficoEscPos(const std::string& ACorpo)
{
    if (ACorpo.size() <= 65535)
        return std::string("\x1D\x28\x4C", 3) + LE16(static_cast<int>(ACorpo.size())) + ACorpo;
    return std::string("\x1D\x38\x4C", 3) + LE32(static_cast<long long>(ACorpo.size())) + ACorpo;
}

std::string TREVuEscPosEpson::ComandoImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight)
{
    if (PosPrinter().ConfigLogo.KeyCode2 == 0)
        return ComandoImprimirImagemColunas(ARasterStr, AWidth, AHeight, true);
    const std::string corpo = std::string("\x30\x70\x30\x01\x01\x31", 6) + LE16(AWidth) + LE16(AHeight) + ARasterStr;
    return ComandoGraficoEscPos(corpo) + std::string("\x1D\x28\x4C\x02\x00\x30\x32", 7);
}

std::string TREVuEscPosEpson::ComandoGravarLogoRasterStr(const std::string& ARasterStr, int AWidth, int AHeight)
{
    const auto& l = PosPrinter().ConfigLogo;
    if (l.KeyCode2 == 0)
        return ComandoGravarLogoLegado(ARasterStr, AWidth, AHeight);
    VerificarKeyCodes();
    const std::string corpo = std::string("\x30\x43\x30", 3) + B(l.KeyCode1) + B(l.KeyCode2) + B(1) + LE16(AWidth) +
                              LE16(AHeight) + B(0x31) + ARasterStr + B(1);
    return ComandoGraficoEscPos(corpo);
}

std::string TREVuEscPosEpson::ComandoApagarLogo()
{
    const auto& l = PosPrinter().ConfigLogo;
    if (l.KeyCode2 == 0)
        return ComandoGravarLogoLegado({}, 1, 1);
    VerificarKeyCodes();
    return std::string("\x1D\x28\x4C\x04\x00\x30\x42", 7) + B(l.KeyCode1) + B(l.KeyCode2);
}

std::string ComandoEsperaCheque(int SegundosEspera)
{
    return std::string("\x1B\x3D\x01\x1B\x66\x00", 6) + B(SegundosEspera * 10) + std::string("\x1B\x4A\x00", 3);
}

std::string TREVuEscPosEpson::ComandoLerCMC7(int SegundosEspera)
{
    return ComandoEsperaCheque(SegundosEspera) +
           std::string("\x1C\x28\x66\x08\x00\x00\xFF\x01\x01\x02\x01\x03\x00", 13) + std::string("\x1C\x61\x30\x01", 4);
}

std::string TREVuEscPosEpson::ComandoCarregaCheque(bool LerCMC7, int SegundosEspera)
{
    return (LerCMC7 ? ComandoLerCMC7(0) : ComandoEsperaCheque(SegundosEspera)) +
           std::string("\x1D\x28\x47\x02\x00\x30\x04", 7) + std::string("\x1D\x28\x47\x02\x00\x54\x01", 7);
}

std::string TREVuEscPosEpson::ComandoEjetarCheque()
{
    return std::string("\x10\x05\x03\x18", 4) + Cmd.DesligaModoPagina + "\x1C\x61\x32" + Cmd.PuloDePagina;
}

std::string TREVuEscPosEpson::LeituraCheque()
{
    const int timeOut = std::max(2000, PosPrinter().Device().TimeOutMilissegundos());
    const std::string r = PosPrinter().TxRx("\x1C\x62", 0, timeOut, true);
    size_t cabecalho = 0;
    if (StartsStr("_", r))
        cabecalho = 2;
    else if (StartsStr("7*", r))
        cabecalho = 3;
    else if (StartsStr("=", r))
        cabecalho = 1;
    else
        return {};
    std::string lido;
    if (cabecalho == 1)
        lido = r;
    else if (r.size() >= cabecalho && !Bit(static_cast<unsigned char>(r[cabecalho - 1]), 5))
        lido = r.substr(cabecalho);
    else
        return {};
    lido = Trim(lido);
    lido.erase(std::remove(lido.begin(), lido.end(), ' '), lido.end());
    const size_t igual = lido.find('=');
    return igual == std::string::npos ? lido : lido.substr(igual);
}
