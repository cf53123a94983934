#include "platform/report/ReportOutput.h"

#include "platform/report/ReportPaint.h"

#include "platform/rtl/Paths.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace report {

namespace {

constexpr int kPdfResolution = 1200;
constexpr double kMeasureDpi = 720;

QColor ToColor(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

Qt::Alignment ToAlign(THAlign h, TVAlign v)
{
    Qt::Alignment a = h == THAlign::Left ? Qt::AlignLeft : h == THAlign::Center ? Qt::AlignHCenter : Qt::AlignRight;
    a |= v == TVAlign::Top ? Qt::AlignTop : v == TVAlign::Center ? Qt::AlignVCenter : Qt::AlignBottom;
    return a;
}

class TFontMeasurer : public ITextMeasurer {
public:
    TFontMeasurer() : m_device(1, 1, QImage::Format_RGB32)
    {
        int dpm = static_cast<int>(kMeasureDpi / 0.0254 + 0.5);
        m_device.setDotsPerMeterX(dpm);
        m_device.setDotsPerMeterY(dpm);
    }
    double TextHeight(const std::string& text, const TReportFont& font, double width, bool wordWrap) override
    {
        QFontMetricsF fm(MakeFont(font), &m_device);
        double k = kMeasureDpi / 25.4;
        int flags = wordWrap ? Qt::TextWordWrap : 0;
        QRectF r = fm.boundingRect(QRectF(0, 0, width * k, 1e7), flags, QString::fromStdString(text));
        return r.height() / k;
    }

private:
    QImage m_device;
};

QPageSize PageSizeOf(const TPreparedPage& p)
{
    return QPageSize(QSizeF(p.Width, std::max(p.Height, 1.0)), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

void DrawBars(QPainter& painter, const TDrawItem& it, const QRectF& r, double k)
{
    const auto& m = it.Bars->Modules;
    if (m.empty()) return;
    double textH = 0;
    if (!it.Text.empty()) {
        QFont f = MakeFont(it.Font);
        painter.setFont(f);
        textH = QFontMetricsF(f, painter.device()).height();
    }
    double barsH = std::max(r.height() - textH, 1.0);
    double mw = r.width() / static_cast<double>(m.size());
    for (size_t i = 0; i < m.size();) {
        if (!m[i]) { ++i; continue; }
        size_t j = i;
        while (j < m.size() && m[j]) ++j;
        painter.fillRect(QRectF(r.left() + static_cast<double>(i) * mw, r.top(), static_cast<double>(j - i) * mw, barsH), Qt::black);
        i = j;
    }
    if (!it.Text.empty()) {
        painter.setPen(Qt::black);
        painter.drawText(QRectF(r.left(), r.top() + barsH, r.width(), textH), Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(it.Text));
    }
    (void)k;
}

void DrawQR(QPainter& painter, const TQRMatrix& q, const QRectF& r)
{
    if (q.Size == 0) return;
    double side = std::min(r.width(), r.height());
    double mw = side / q.Size;
    double x0 = r.left() + (r.width() - side) / 2, y0 = r.top() + (r.height() - side) / 2;
    for (int y = 0; y < q.Size; ++y) {
        for (int x = 0; x < q.Size;) {
            if (!q.Dark(x, y)) { ++x; continue; }
            int e = x;
            while (e < q.Size && q.Dark(e, y)) ++e;
            painter.fillRect(QRectF(x0 + x * mw, y0 + y * mw, (e - x) * mw, mw), Qt::black);
            x = e;
        }
    }
}

void PaintPages(const TPreparedReport& report, QPagedPaintDevice& device, QPainter& painter, double k)
{
    for (size_t i = 0; i < report.Pages.size(); ++i) {
        if (i > 0) {
            device.setPageSize(PageSizeOf(report.Pages[i]));
            device.newPage();
        }
        PaintPage(report.Pages[i], painter, k);
    }
}

void RequirePages(const TPreparedReport& report)
{
    if (report.Pages.empty()) throw EReportError("O relatório não foi preparado (nenhuma página)");
}

void WritePdf(const TPreparedReport& report, QPdfWriter& writer, const TPdfInfo& info, const std::string& target)
{
    writer.setResolution(kPdfResolution);
    writer.setTitle(QString::fromStdString(info.Title.empty() ? report.Name : info.Title));
    writer.setCreator(QString::fromStdString(info.Author.empty() ? std::string("Quelvar") : info.Author));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(PageSizeOf(report.Pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) throw EReportError("Não foi possível gravar o PDF " + target);
    PaintPages(report, writer, painter, kPdfResolution / 25.4);
    painter.end();
}

} // namespace

void RequireGuiApplication()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw EReportError("O relatório precisa de uma QGuiApplication para desenhar textos");
}

std::shared_ptr<ITextMeasurer> MakeFontMeasurer()
{
    RequireGuiApplication();
    return std::make_shared<TFontMeasurer>();
}

QFont MakeFont(const TReportFont& font)
{
    QFont f(QString::fromStdString(font.Family));
    f.setPointSizeF(font.Size > 0 ? font.Size : 9);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    // No ligatures: the text of a PDF must read back as written ("fila", not the "fi" glyph).
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

void PaintPage(const TPreparedPage& page, QPainter& painter, double k)
{
    painter.save();
    for (const TDrawItem& it : page.Items) {
        QRectF r(it.X * k, it.Y * k, it.W * k, it.H * k);
        QColor color = ToColor(it.Color);
        QPen pen(color);
        pen.setWidthF(std::max(it.LineWidth * k, 1.0));
        switch (it.Kind) {
        case TDrawKind::Text:
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setFont(MakeFont(it.Font));
            painter.setPen(color);
            painter.drawText(r, static_cast<int>(ToAlign(it.HAlign, it.VAlign)) | (it.WordWrap ? Qt::TextWordWrap : 0),
                             QString::fromStdString(it.Text));
            if (it.Frame) {
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
            break;
        case TDrawKind::Line:
            painter.setPen(pen);
            painter.drawLine(r.topLeft(), QPointF(r.left() + r.width(), r.top() + r.height()));
            break;
        case TDrawKind::Rect:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        case TDrawKind::Image: {
            QImage img;
            if (!it.Image || !img.loadFromData(reinterpret_cast<const uchar*>(it.Image->data()), static_cast<int>(it.Image->size()))) break;
            QRectF target = r;
            if (it.KeepAspect && img.width() > 0 && img.height() > 0) {
                QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2, s.width(), s.height());
            }
            painter.drawImage(target, img);
            break;
        }
        case TDrawKind::Barcode:
            painter.setRenderHint(QPainter::Antialiasing, false);
            if (it.Bars) DrawBars(painter, it, r, k);
            break;
        case TDrawKind::QRCode:
            painter.setRenderHint(QPainter::Antialiasing, false);
            if (it.QR) DrawQR(painter, *it.QR, r);
            break;
        }
    }
    painter.restore();
}

void ExportPdf(const TPreparedReport& report, const std::string& fileName, const TPdfInfo& info)
{
    RequirePages(report);
    RequireGuiApplication();
    std::string folder = ExtractFilePath(fileName);
    if (!folder.empty()) ForceDirectories(folder);
    {
        QPdfWriter writer(QString::fromStdString(fileName));
        WritePdf(report, writer, info, fileName);
    }
    if (!FileExists(fileName)) throw EReportError("Não foi possível gravar o PDF " + fileName);
}

std::string ExportPdfBytes(const TPreparedReport& report, const TPdfInfo& info)
{
    RequirePages(report);
    RequireGuiApplication();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        WritePdf(report, writer, info, "(memória)");
    }
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::vector<std::string> ExportPng(const TPreparedReport& report, const std::string& baseName, int dpi)
{
    RequirePages(report);
    RequireGuiApplication();
    std::string folder = ExtractFilePath(baseName);
    if (!folder.empty()) ForceDirectories(folder);
    std::vector<std::string> files;
    double k = dpi / 25.4;
    for (size_t i = 0; i < report.Pages.size(); ++i) {
        const TPreparedPage& p = report.Pages[i];
        QImage img(static_cast<int>(p.Width * k + 0.5), static_cast<int>(std::max(p.Height, 1.0) * k + 0.5), QImage::Format_RGB32);
        int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        img.fill(Qt::white);
        {
            QPainter painter(&img);
            PaintPage(p, painter, k);
        }
        std::string name = baseName + "-" + std::to_string(i + 1) + ".png";
        if (!img.save(QString::fromStdString(name), "PNG")) throw EReportError("Não foi possível gravar a imagem " + name);
        files.push_back(name);
    }
    return files;
}

std::vector<std::string> PrinterNames()
{
    std::vector<std::string> out;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
    return out;
}

std::string DefaultPrinterName() { return QPrinterInfo::defaultPrinterName().toStdString(); }

void PrintReport(const TPreparedReport& report, const TPrintOptions& options)
{
    RequirePages(report);
    RequireGuiApplication();
    QPrinter printer(QPrinter::HighResolution);
    if (!options.OutputFile.empty()) {
        std::string folder = ExtractFilePath(options.OutputFile);
        if (!folder.empty()) ForceDirectories(folder);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(options.OutputFile));
    } else {
        std::string name = options.Printer.empty() ? DefaultPrinterName() : options.Printer;
        if (name.empty()) throw EReportError("Nenhuma impressora instalada");
        auto names = PrinterNames();
        if (std::find(names.begin(), names.end(), name) == names.end()) throw EReportError("Impressora " + name + " não encontrada");
        printer.setPrinterName(QString::fromStdString(name));
    }
    printer.setCopyCount(std::max(options.Copies, 1));
    PrintOn(report, printer);
}

void PrintOn(const TPreparedReport& report, QPrinter& printer)
{
    RequirePages(report);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setPageSize(PageSizeOf(report.Pages.front()));
    printer.setDocName(QString::fromStdString(report.Name));
    QPainter painter;
    if (!painter.begin(&printer)) {
        std::string where = printer.outputFileName().isEmpty() ? printer.printerName().toStdString() : printer.outputFileName().toStdString();
        throw EReportError("Não foi possível imprimir em " + where);
    }
    PaintPages(report, printer, painter, printer.resolution() / 25.4);
    painter.end();
}

} // namespace report
