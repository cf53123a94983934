#include "devices/posprinter/REVuPosPrinterModelos.h"

#include "devices/posprinter/REVuEscBematech.h"
#include "devices/posprinter/REVuEscCustomPos.h"
#include "devices/posprinter/REVuEscDaruma.h"
#include "devices/posprinter/REVuEscDatecs.h"
#include "devices/posprinter/REVuEscDiebold.h"
#include "devices/posprinter/REVuEscElgin.h"
#include "devices/posprinter/REVuEscEpsonP2.h"
#include "devices/posprinter/REVuEscGPrinter.h"
#include "devices/posprinter/REVuEscPosEpson.h"
#include "devices/posprinter/REVuEscPosStar.h"
#include "devices/posprinter/REVuEscSunmi.h"
#include "devices/posprinter/REVuEscZJiang.h"

namespace {

using TCriar = std::unique_ptr<TREVuPosPrinterClass> (*)(TREVuPosPrinter&);

template <class T>
std::unique_ptr<TREVuPosPrinterClass> Criar(TREVuPosPrinter& p)
{
    return std::make_unique<T>(p);
}

// One line per command set: adding a printer family is its files and one line here.
const std::pair<TREVuPosPrinterModelo, TCriar> kModelos[] = {
    {TREVuPosPrinterModelo::ppEscPosEpson, Criar<TREVuEscPosEpson>},
    {TREVuPosPrinterModelo::ppEscBematech, Criar<TREVuEscBematech>},
    {TREVuPosPrinterModelo::ppEscDaruma, Criar<TREVuEscDaruma>},
    {TREVuPosPrinterModelo::ppEscVox, Criar<TREVuEscElgin>},
    {TREVuPosPrinterModelo::ppEscDiebold, Criar<TREVuEscDiebold>},
    {TREVuPosPrinterModelo::ppEscEpsonP2, Criar<TREVuEscEpsonP2>},
    {TREVuPosPrinterModelo::ppCustomPos, Criar<TREVuEscCustomPos>},
    {TREVuPosPrinterModelo::ppEscPosStar, Criar<TREVuEscPosStar>},
    {TREVuPosPrinterModelo::ppEscZJiang, Criar<TREVuEscZJiang>},
    {TREVuPosPrinterModelo::ppEscGPrinter, Criar<TREVuEscGPrinter>},
    {TREVuPosPrinterModelo::ppEscDatecs, Criar<TREVuEscDatecs>},
    {TREVuPosPrinterModelo::ppEscSunmi, Criar<TREVuEscSunmi>},
};

} // namespace

std::unique_ptr<TREVuPosPrinterClass> CriarComandosPosPrinter(TREVuPosPrinterModelo AModelo, TREVuPosPrinter& APosPrinter)
{
    for (const auto& [modelo, criar] : kModelos)
        if (modelo == AModelo)
            return criar(APosPrinter);
    auto texto = std::make_unique<TREVuPosPrinterClass>(APosPrinter);
    texto->RazaoColunaFonte.Condensada = 1.0;
    texto->RazaoColunaFonte.Expandida = 1.0;
    return texto;
}
