#pragma once

// The preview window of a prepared report, on the program's form base: pages at a zoom, page
// navigation, print (with the print dialog) and save as PDF.

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPreviewLogic.h"
#include "platform/report/ReportService.h"

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace report {

// Component names: btnImprimir, btnSalvar, btnPrimeira, btnAnterior, btnProxima, btnUltima,
// btnZoomMais, btnZoomMenos, lblPagina, imgPagina.
class TfrmReportPreview : public ui::TForm {
public:
    // A preview of `report` (copied), printing with `options` (printer, copies).
    TfrmReportPreview(const TPreparedReport& report, const TPrintOptions& options, QWidget* owner = nullptr);
    ~TfrmReportPreview() override;

    TReportPreviewLogic& Logic() noexcept { return m_logic; }
    // Shows the page and captions the logic points at (after changing it from code).
    void Refresh();
    // Writes the report to `fileName` as PDF. Throws EReportError.
    void SavePdf(const std::string& fileName);
    // Prints with the options given; with `dialog` the print dialog comes first (cancel: nothing).
    void Print(bool dialog);

private:
    void AskSave();

    TPreparedReport m_report;
    TPrintOptions m_options;
    TReportPreviewLogic m_logic;
    QLabel* m_page = nullptr;
    QLabel* m_caption = nullptr;
    QScrollArea* m_scroll = nullptr;
};

// Shows the preview modally when options.Preview, otherwise the print dialog and then prints.
// Needs a QApplication. Throws EReportError as PrintReport does.
void ShowReportWindow(const TPreparedReport& report, const TPrintOptions& options);

} // namespace report
