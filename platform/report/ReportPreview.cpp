#include "platform/report/ReportPreview.h"

#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPaint.h"

#include "platform/ui/MessageDialog.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace report {

namespace {

QPushButton* Button(QWidget* parent, QHBoxLayout* bar, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    bar->addWidget(b);
    return b;
}

// Screen pixels per millimetre at 100 %.
constexpr double kScreenDotsPerMm = 96.0 / 25.4;

} // namespace

TfrmReportPreview::TfrmReportPreview(const TPreparedReport& report, const TPrintOptions& options, QWidget* owner)
    : ui::TForm(owner, "frmReportPreview"), m_report(report), m_options(options),
      m_logic(static_cast<int>(report.Pages.size()))
{
    // Titled by what the report calls itself, never by its file's name.
    SetCaption(report.Caption.empty() ? QStringLiteral("Visualização de impressão") : QString::fromStdString(report.Caption));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    QPushButton* print = Button(this, bar, "btnImprimir", "Imprimir");
    QPushButton* save = Button(this, bar, "btnSalvar", "Salvar PDF");
    QPushButton* first = Button(this, bar, "btnPrimeira", "|<");
    QPushButton* prior = Button(this, bar, "btnAnterior", "<");
    QPushButton* next = Button(this, bar, "btnProxima", ">");
    QPushButton* last = Button(this, bar, "btnUltima", ">|");
    QPushButton* zoomOut = Button(this, bar, "btnZoomMenos", "-");
    QPushButton* zoomIn = Button(this, bar, "btnZoomMais", "+");
    m_caption = new QLabel(this);
    m_caption->setObjectName("lblPagina");
    bar->addWidget(m_caption);
    bar->addStretch();
    m_scroll = new QScrollArea(this);
    m_page = new QLabel;
    m_page->setObjectName("imgPagina");
    m_scroll->setWidget(m_page);
    m_scroll->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_scroll);
    // 900x700, or less on a smaller screen: it fits a 1024x768 screen, and the page scrolls in it.
    QSize tamanho(900, 700);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) tamanho = tamanho.boundedTo(tela->availableGeometry().size());
    resize(tamanho);

    connect(print, &QPushButton::clicked, this, [this] { Print(true); });
    connect(save, &QPushButton::clicked, this, [this] { AskSave(); });
    connect(first, &QPushButton::clicked, this, [this] { m_logic.First(); Refresh(); });
    connect(prior, &QPushButton::clicked, this, [this] { m_logic.Prior(); Refresh(); });
    connect(next, &QPushButton::clicked, this, [this] { m_logic.Next(); Refresh(); });
    connect(last, &QPushButton::clicked, this, [this] { m_logic.Last(); Refresh(); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { m_logic.ZoomIn(); Refresh(); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { m_logic.ZoomOut(); Refresh(); });
    OnKey(Qt::Key_PageDown, [this] { m_logic.Next(); Refresh(); });
    OnKey(Qt::Key_PageUp, [this] { m_logic.Prior(); Refresh(); });
    Refresh();
}

TfrmReportPreview::~TfrmReportPreview() = default;

void TfrmReportPreview::Refresh()
{
    m_caption->setText(QString::fromStdString(m_logic.PageCaption()));
    Find<QPushButton>("btnPrimeira")->setEnabled(m_logic.CanGoBack());
    Find<QPushButton>("btnAnterior")->setEnabled(m_logic.CanGoBack());
    Find<QPushButton>("btnProxima")->setEnabled(m_logic.CanGoForward());
    Find<QPushButton>("btnUltima")->setEnabled(m_logic.CanGoForward());
    if (m_logic.CurrentPage() == 0) {
        m_page->clear();
        return;
    }
    const TPreparedPage& p = m_report.Pages[static_cast<size_t>(m_logic.CurrentPage() - 1)];
    double k = kScreenDotsPerMm * m_logic.Zoom() / 100.0;
    QImage img(static_cast<int>(p.Width * k + 0.5), static_cast<int>(std::max(p.Height, 1.0) * k + 0.5), QImage::Format_RGB32);
    int dpm = static_cast<int>(k * 1000 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    {
        QPainter painter(&img);
        PaintPage(p, painter, k);
    }
    m_page->setPixmap(QPixmap::fromImage(img));
    m_page->resize(img.size());
}

void TfrmReportPreview::SavePdf(const std::string& fileName) { ExportPdf(m_report, fileName); }

void TfrmReportPreview::AskSave()
{
    QString name = QFileDialog::getSaveFileName(this, "Salvar como PDF",
                                                QString::fromStdString(TReportPreviewLogic::SuggestedFileName(m_report.Name)),
                                                "PDF (*.pdf)");
    if (name.isEmpty()) return;
    try {
        SavePdf(name.toStdString());
    } catch (const Exception& e) {
        ui::TDialogMessageSeam(this).ShowMessage({ui::TMessageKind::mkError, e.Message(), "Relatório", ""});
    }
}

void TfrmReportPreview::Print(bool dialog)
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        if (!m_options.Printer.empty()) printer.setPrinterName(QString::fromStdString(m_options.Printer));
        printer.setCopyCount(std::max(m_options.Copies, 1));
        if (!m_options.OutputFile.empty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(m_options.OutputFile));
        }
        if (dialog) {
            QPrintDialog dlg(&printer, this);
            if (dlg.exec() != QDialog::Accepted) return;
        }
        PrintOn(m_report, printer);
    } catch (const Exception& e) {
        ui::TDialogMessageSeam(this).ShowMessage({ui::TMessageKind::mkError, e.Message(), "Relatório", ""});
    }
}

void ShowReportWindow(const TPreparedReport& report, const TPrintOptions& options)
{
    if (options.Preview) {
        TfrmReportPreview form(report, options);
        form.ShowModal();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!options.Printer.empty()) printer.setPrinterName(QString::fromStdString(options.Printer));
    printer.setCopyCount(std::max(options.Copies, 1));
    QPrintDialog dlg(&printer);
    if (dlg.exec() != QDialog::Accepted) return;
    PrintOn(report, printer);
}

} // namespace report
