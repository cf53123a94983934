#pragma once

// Barcode and QR code encoders. They give module patterns only; the report draws them.

#include "platform/report/ReportTemplate.h"

#include <string>
#include <string_view>
#include <vector>

namespace report {

// A linear barcode: one entry per module from left to right, true for a bar. Quiet zones are not
// included.
struct TBarcodePattern {
    std::vector<bool> Modules;
    // The text written under the bars (an EAN-13 with its check digit).
    std::string HumanText;
};

// Interleaved 2 of 5 (narrow 1, wide 3 modules), as boletos print their 44 digits. Throws
// EReportError for an empty text, a character that is not a digit or an odd count of digits.
TBarcodePattern EncodeITF(std::string_view digits);
// Code 128: runs of four or more digits in set C, everything else in set B. Throws EReportError
// for an empty text or a character outside printable ASCII (32 to 126).
TBarcodePattern EncodeCode128(std::string_view text);
// EAN-13 from 12 digits (the check digit is added) or 13 digits (the check digit must match).
// Throws EReportError otherwise.
TBarcodePattern EncodeEAN13(std::string_view digits);
// The check digit of the first 12 digits of an EAN-13.
int EAN13CheckDigit(std::string_view twelveDigits);
// Encodes by kind.
TBarcodePattern EncodeBarcode(TBarcodeKind kind, std::string_view text);

// A QR code: Size x Size modules, row by row, true for a dark module; no quiet zone.
struct TQRMatrix {
    int Size = 0;
    std::vector<bool> Modules;
    bool Dark(int x, int y) const { return Modules[static_cast<size_t>(y) * static_cast<size_t>(Size) + static_cast<size_t>(x)]; }
};

enum class TQRLevel { L, M, Q, H };

// Encodes UTF-8 text (as bytes, no byte-order mark) at the smallest version that holds it.
// Throws EReportError for an empty text or one too long for a QR code.
TQRMatrix EncodeQRCode(std::string_view text, TQRLevel level = TQRLevel::M);

} // namespace report
