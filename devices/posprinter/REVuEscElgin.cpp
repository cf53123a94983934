#include "devices/posprinter/REVuEscElgin.h"

#include "devices/posprinter/REVuPosPrinter.h"

#include <algorithm>

using namespace posbytes;
using S = TREVuPosTipoStatus;

TREVuEscElgin::TREVuEscElgin(TREVuPosPrinter& APosPrinter) : TREVuEscBematech(APosPrinter)
{
    m_modeloStr = "EscElgin";
}

std::string TREVuEscElgin::ComandoQrCode(const std::string& ACodigo)
{
    const auto& q = PosPrinter().ConfigQRCode;
    static const char levels[] = {'L', 'M', 'Q', 'H'};
    return std::string("\x1D\x6F\x00", 3) + B(q.LarguraModulo()) + B(0) + B(q.Tipo()) + "\x1D\x6B\x0B" +
           levels[q.ErrorLevel()] + "\x41\x2C" + ACodigo + B(0);
}

std::string TREVuEscElgin::ComandoGaveta(int)
{
    const auto& g = PosPrinter().ConfigGaveta;
    return "\x1B\x76\x6E" + B(std::max(g.TempoON, g.TempoOFF));
}

void TREVuEscElgin::LerStatus(TREVuPosPrinterStatus& AStatus)
{
    try {
        const std::string r = PosPrinter().TxRx("\x05", 1, 500);
        if (r.empty())
            throw EPosPrinterException("Leitura Status, retorno inválido");
        const unsigned char b = static_cast<unsigned char>(r[0]);
        if (!Bit(b, 0)) AStatus.Include(S::stOffLine);
        if (Bit(b, 1)) AStatus.Include(S::stSemPapel);
        if (Bit(b, 2)) AStatus.Include(S::stGavetaAberta);
        if (!Bit(b, 3)) AStatus.Include(S::stTampaAberta);
        if (Bit(b, 4)) AStatus.Include(S::stPoucoPapel);
    } catch (const std::exception&) {
        AStatus.Include(S::stErroLeitura);
    }
}
