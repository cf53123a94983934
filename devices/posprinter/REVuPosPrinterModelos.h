#pragma once

#include "devices/posprinter/REVuPosPrinterClass.h"

#include <memory>

// A new command set of a model for the printer (the plain-text set, with both column ratios 1.0,
// for ppTexto and for ppExterno, which the printer takes from its caller instead).
std::unique_ptr<TREVuPosPrinterClass> CriarComandosPosPrinter(TREVuPosPrinterModelo AModelo, TREVuPosPrinter& APosPrinter);
