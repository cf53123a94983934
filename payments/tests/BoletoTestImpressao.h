#pragma once

// Printing in the bank layout tests: the boleto of a test printed by the standard template and
// its barcode read back from the page.

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/print/REVuBoletoFCFR.h"
#include "payments/boleto/print/REVuBoletoImpressao.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <string>

namespace BoletoTeste {

// The application the report engine draws in, made once (offscreen unless a platform is set).
inline void GarantirApp() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nome[] = "quelvar_payments_tests";
    static char* argv[] = {nome, nullptr};
    new QGuiApplication(argc, argv);
}

// Prints the first title of `boleto` with the standard template to `nome`.pdf in the output
// folder of `teste` (kept there with its page as `nome`_pagina.png) and returns what zbarimg reads on the page,
// interleaved 2 of 5 only; empty when no PDF was made (the test fails then).
inline std::string BarrasDoPDF(TREVuBoleto& boleto, const std::string& teste, const std::string& nome) {
    GarantirApp();
    report::TReportService service;
    TREVuBoletoFCFR fc{service};
    fc.FastReportFile = std::string(QUELVAR_SOURCE_DIR) + "/payments/boleto/print/templates/Boleto.qrt";
    fc.SetREVuBoleto(&boleto);
    const std::string pasta = Saida(teste) + "/";
    fc.SetNomeArquivo(pasta + nome + ".pdf");
    const std::string pdf = GerarPDF(boleto, 0);
    fc.SetREVuBoleto(nullptr);
    EXPECT_TRUE(FileExists(pdf)) << pdf;
    if (!FileExists(pdf)) return {};
    // The page is named after the print: two cases of one test may share the folder at once.
    const std::string pagina = pasta + nome + "_pagina";
    quelvar::testing::Run("pdftoppm -r 300 -png -singlefile " + pdf + " " + pagina);
    return quelvar::testing::Run("zbarimg --quiet --raw -Sdisable -Si25.enable " + pagina + ".png");
}

}  // namespace BoletoTeste
