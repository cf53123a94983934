#include "devices/posprinter/REVuEscCustomPos.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "devices/posprinter/REVuPosPrinterTags.h"

#include <algorithm>

using namespace posbytes;
using F = TREVuPosTipoFonte;

TREVuEscCustomPos::TREVuEscCustomPos(TREVuPosPrinter& APosPrinter) : TREVuEscPosEpson(APosPrinter)
{
    m_modeloStr = "EscCustomPos";
    Cmd.CorteTotal = "\x1B\x69";
    Cmd.CorteParcial = "\x1B\x6D";
    Cmd.Beep.clear();
    Cmd.ImprimePagina.clear();
    Cmd.LigaModoPagina.clear();
    Cmd.DesligaModoPagina.clear();
    Cmd.LigaItalico.clear();
    Cmd.DesligaItalico.clear();
    Cmd.LigaCondensado.clear();
    Cmd.DesligaCondensado.clear();
    TagsNaoSuportadas.Add("</beep>");
    for (const auto& t : TagsModoPagina())
        TagsNaoSuportadas.Add(t);
}

std::string TREVuEscCustomPos::ComandoFonte(TREVuPosTipoFonte TipoFonte, bool Ligar)
{
    switch (TipoFonte) {
    case F::ftCondensado:
    case F::ftExpandido:
    case F::ftNegrito:
    case F::ftSublinhado:
    case F::ftItalico:
    case F::ftAlturaDupla: {
        const TREVuPosFonte f = FonteResultante(PosPrinter().FonteStatus, TipoFonte, Ligar);
        int n = 0;
        n |= f.Has(F::ftCondensado) ? 1 : 0;
        n |= f.Has(F::ftNegrito) ? 8 : 0;
        n |= f.Has(F::ftAlturaDupla) ? 16 : 0;
        n |= f.Has(F::ftExpandido) ? 32 : 0;
        n |= f.Has(F::ftItalico) ? 64 : 0;
        n |= f.Has(F::ftSublinhado) ? 128 : 0;
        std::string out = "\x1B\x21" + B(n);
        if (f.Has(F::ftInvertido))
            out += Cmd.LigaInvertido;
        return out;
    }
    default:
        return TREVuEscPosEpson::ComandoFonte(TipoFonte, Ligar);
    }
}

std::string TREVuEscCustomPos::ComandoQrCode(const std::string& ACodigo)
{
    const auto& q = PosPrinter().ConfigQRCode;
    const std::string k = "\x1D\x28\x6B";
    return k + std::string("\x03\x00\x31\x41", 4) + B(q.Tipo() == 2 ? 0 : 1) +
           k + std::string("\x03\x00\x31\x42", 4) + B(std::max(2, q.LarguraModulo())) +
           k + std::string("\x03\x00\x31\x45", 4) + B(q.ErrorLevel()) +
           k + LE16(static_cast<int>(ACodigo.size()) + 3) + "\x31\x50\x31" + ACodigo +
           k + std::string("\x03\x00\x31\x51\x31", 5);
}

std::string TREVuEscCustomPos::ComandoConfiguraModoPagina() { return {}; }

void TREVuEscCustomPos::VerificarKeyCodes()
{
    const auto& l = PosPrinter().ConfigLogo;
    if (l.KeyCode1 != 1 || l.KeyCode2 != 0)
        throw EPosPrinterException("Custom apenas aceitas KeyCode1=1, KeyCode2=0");
}

std::string TREVuEscCustomPos::LerInfo()
{
    Info.Clear();
    AdicionarInfo("Fabricante", "CUSTOM");
    AdicionarInfo("Firmware", Perguntar("\x1D\x49\x03", 4));
    std::string last = Perguntar("\x1D\x49\x01", 1);
    std::string nome;
    const unsigned char r = last.empty() ? 0 : static_cast<unsigned char>(last[0]);
    if (r == 0x8E || r == 0xFF) {
        last = Perguntar("\x1D\x49\xFF", 2);
        if (last == "\x02\x0A")
            nome = "K3";
        else if (last == "\x02\x29")
            nome = "Q3X";
        else if (last == "\x02\x4F")
            nome = "Q3X ETH";
    } else if (r == '_' || r == 'e') {
        last = Perguntar("\x1D\x49\x05", 1);
        if (last == "\xBC")
            nome = "KUBE II";
        else if (last == "\xA6")
            nome = "KUBE II ETH";
    }
    AdicionarInfo("Modelo", nome.empty() ? TranslateControlBytes(last) : nome);
    const std::string g = Perguntar("\x1D\x49\x02", 1);
    if (!g.empty())
        AdicionarInfoBool("Guilhotina", Bit(static_cast<unsigned char>(g[0]), 1));
    return Info.Text();
}

std::string TREVuEscCustomPos::ComandoImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight)
{
    return ComandoImprimirImagemColunas(ARasterStr, AWidth, AHeight, true);
}

std::string TREVuEscCustomPos::ComandoGravarLogoRasterStr(const std::string&, int, int)
{
    throw EPosPrinterException("Comando GravarLogoRasterStr ainda não suportado na CustomPos");
}

std::string TREVuEscCustomPos::ComandoApagarLogo()
{
    throw EPosPrinterException("Comando ApagarLogo ainda não suportado na CustomPos");
}
