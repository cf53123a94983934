// Renders a list of 5,000 rows to PDF: the layout and the PDF writing of the report engine.

#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

QGuiApplication* App()
{
    static int argc = 1;
    static char name[] = "quelvar_bench_report";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app;
}

report::TReportTable Rows(int count)
{
    report::TReportTable t{"PRODUTOS", {"CODIGO", "DESCRICAO", "GRUPO", "PRECO"}, {}};
    for (int i = 1; i <= count; ++i)
        t.AddRow({Variant(i), Variant("Produto de teste número " + std::to_string(i)), Variant(i / 250),
                  Variant(Currency::FromRaw(int64_t{i} * 12345))});
    return t;
}

const char* kList = R"(<report name="Lista"><page size="A4" margins="10,10,10,10"/>
  <pageHeader height="7"><text width="30" height="5" bold="true">Código</text><text left="30" width="110" height="5" bold="true">Descrição</text>
    <text left="140" width="50" height="5" bold="true" align="right">Preço</text></pageHeader>
  <masterData dataset="PRODUTOS" height="5">
    <groupHeader condition='[PRODUTOS."GRUPO"]' height="6"><text width="100" height="5" bold="true">Grupo [PRODUTOS."GRUPO"]</text>
      <groupFooter height="6"><text left="90" width="100" height="5" align="right">Soma [FormatFloat('#,##0.00', SUM(PRODUTOS."PRECO"))]</text></groupFooter></groupHeader>
    <text width="30" height="5">[PRODUTOS."CODIGO"]</text><text left="30" width="110" height="5">[PRODUTOS."DESCRICAO"]</text>
    <text left="140" width="50" height="5" align="right" format="#,##0.00">[PRODUTOS."PRECO"]</text>
  </masterData>
  <pageFooter height="8"><text width="190" height="6" align="center">Página [Page#] de [TotalPages#]</text></pageFooter></report>)";

void BM_List5000ToPdf(benchmark::State& state)
{
    App();
    report::TReportTable rows = Rows(5000);
    size_t pages = 0;
    for (auto _ : state) {
        report::TReport r;
        r.LoadFromText(kList);
        r.SetDataSet(rows);
        r.Prepare();
        pages = r.Prepared().Pages.size();
        std::string pdf = report::ExportPdfBytes(r.Prepared());
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_List5000ToPdf)->Unit(benchmark::kMillisecond);

void BM_List5000Layout(benchmark::State& state)
{
    App();
    report::TReportTable rows = Rows(5000);
    for (auto _ : state) {
        report::TReport r;
        r.LoadFromText(kList);
        r.SetDataSet(rows);
        benchmark::DoNotOptimize(r.Prepare().Pages.size());
    }
}
BENCHMARK(BM_List5000Layout)->Unit(benchmark::kMillisecond);

} // namespace
