#pragma once

// Prints a boleto to PDF through the standard template and reads its barcode back with zbarimg,
// for the bank layout tests.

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

// The Qt application the report engine needs, made once (offscreen unless the run says otherwise).
inline void GarantirApp() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nome[] = "quelvar_payments_tests";
    static char* argv[] = {nome, nullptr};
    new QGuiApplication(argc, argv);
}

// Prints the first title of `boleto` to `nome`.pdf under the output folder of `teste`, renders the
// page at 300 dpi and returns what zbarimg reads of its interleaved 2 of 5 barcodes ("" when the
// PDF was not made, which fails the test).
inline std::string CodigoDeBarrasImpresso(TREVuBoleto& boleto, const std::string& teste, const std::string& nome) {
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
    quelvar::testing::Run("pdftoppm -r 300 -png -singlefile " + pdf + " " + pasta + nome);
    return quelvar::testing::Run("zbarimg --quiet --raw -Sdisable -Si25.enable " + pasta + nome + ".png");
}

}  // namespace BoletoTeste
