#pragma once

// Barcode checks of the bank layout tests: a title's barcode and digitable line against values
// worked out by hand, and a boleto printed to PDF through the standard template whose barcode is
// read back with zbarimg.

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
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

// Sets `t` due on `vencimento` for `valor` and expects its barcode and digitable line to be
// `barras` and `linha`, the line to decode back to the barcode, and a cent more than the ten
// digits of the amount to make no barcode.
inline void ConferirCodigoDeBarras(TREVuBoleto& boleto, TREVuTitulo& t, TDateTime vencimento, const char* valor,
                                   const std::string& barras, const std::string& linha) {
    t.SetVencimento(vencimento);
    t.SetValorDocumento(Currency::Parse(valor));
    const std::string feito = boleto.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(feito, barras);
    const std::string digitavel = boleto.Banco().MontarLinhaDigitavel(feito, &t);
    EXPECT_EQ(digitavel, linha);
    EXPECT_EQ(DecodificarLinha(digitavel), feito);
    t.SetValorDocumento(Currency::Parse("100000000.00"));
    EXPECT_THROW(boleto.Banco().MontarCodigoBarras(t), EREVuBoleto);
}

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
