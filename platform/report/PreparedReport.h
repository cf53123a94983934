#pragma once

// A prepared report: pages of positioned things to draw, in millimetres from the page's top left
// corner. The layout writes it; the PDF, PNG, printer and preview outputs read it.

#include "platform/report/Barcode.h"
#include "platform/report/ReportTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace report {

enum class TDrawKind { Text, Line, Rect, Image, Barcode, QRCode };

struct TDrawItem {
    TDrawKind Kind = TDrawKind::Text;
    std::string Name; // the template object's name
    double X = 0, Y = 0, W = 0, H = 0;
    std::string Text;
    TReportFont Font;
    THAlign HAlign = THAlign::Left;
    TVAlign VAlign = TVAlign::Top;
    bool WordWrap = true;
    bool Frame = false;
    double LineWidth = 0.2;
    uint32_t Color = 0;
    bool KeepAspect = true;
    std::shared_ptr<const std::string> Image;         // image bytes
    std::shared_ptr<const TBarcodePattern> Bars;       // barcodes
    std::shared_ptr<const TQRMatrix> QR;               // QR codes
};

struct TPreparedPage {
    double Width = 210;
    double Height = 297;
    std::vector<TDrawItem> Items;
};

struct TPreparedReport {
    std::string Name;
    // The report's caption: the template's, or the text its title band printed largest on the first
    // page; empty when it has neither.
    std::string Caption;
    std::vector<TPreparedPage> Pages;
};

} // namespace report
