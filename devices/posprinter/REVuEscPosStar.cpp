#include "devices/posprinter/REVuEscPosStar.h"

#include "devices/posprinter/REVuPosPrinter.h"

using namespace posbytes;
using S = TREVuPosTipoStatus;

TREVuEscPosStar::TREVuEscPosStar(TREVuPosPrinter& APosPrinter) : TREVuEscPosEpson(APosPrinter)
{
    m_modeloStr = "EscPosStar";
    Cmd.Beep = "\x1B\x1D\x07\x01\x02\x05";
}

std::string TREVuEscPosStar::ComandoPaginaCodigo(TREVuPosPaginaCodigo APagCodigo)
{
    return "\x1C\x2E" + TREVuEscPosEpson::ComandoPaginaCodigo(APagCodigo);
}

std::string TREVuEscPosStar::ComandoGaveta(int)
{
    const auto& g = PosPrinter().ConfigGaveta;
    return "\x10\x14\x01" + B(g.SinalInvertido ? 1 : 0) + B(g.TempoOFF / 31);
}

void TREVuEscPosStar::LerStatus(TREVuPosPrinterStatus& AStatus)
{
    try {
        if (!PosPrinter().Ativo())
            PosPrinter().Ativar();
        std::string r = PosPrinter().TxRx("\x1D\x72\x01", 1, 500);
        if (r.empty())
            throw EPosPrinterException("Leitura Status, retorno inválido");
        unsigned char b = static_cast<unsigned char>(r[0]);
        if (Bit(b, 0) || Bit(b, 1)) AStatus.Include(S::stPoucoPapel);
        if (Bit(b, 2) || Bit(b, 3)) AStatus.Include(S::stSemPapel);
        r = PosPrinter().TxRx("\x1D\x72\x02", 1, 500);
        if (r.empty())
            throw EPosPrinterException("Leitura Status, retorno inválido");
        b = static_cast<unsigned char>(r[0]);
        if (Bit(b, 0)) AStatus.Include(S::stGavetaAberta);
    } catch (const std::exception&) {
        AStatus.Include(S::stErroLeitura);
    }
}

std::string TREVuEscPosStar::ComandoImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight)
{
    return ComandoImprimirImagemColunas(ARasterStr, AWidth, AHeight, false);
}
