#pragma once

// A report template: the page, the datasets it names, its variables and its bands with their
// objects, as read from the program's own XML template files (extension ".qrt"). Sizes are
// millimetres, font sizes points. The format:
//
//   <report name="Lotes" caption="Lotes de Produtos">                  (caption: the preview's title)
//     <page size="A4" orientation="portrait" margins="10,10,10,10"/>   (or width="80" height="0":
//                                                                      a receipt roll, height grows)
//     <dataset name="LOTES"/>                                          (handed in by the caller)
//     <dataset name="ITENS"><sql>SELECT ... WHERE EMPRESA = :MORV_IDEMPRESA</sql></dataset>
//     <variable name="TITULO" type="String" value="'Lotes'"/>          (value is an expression)
//     <reportTitle height="12"> objects </reportTitle>
//     <pageHeader height="8"> ... </pageHeader>
//     <masterData dataset="LOTES" height="6">
//       <groupHeader condition='[LOTES."GRUPO"]' height="7"> ...
//         <groupFooter height="6"> ... </groupFooter>
//       </groupHeader>
//       objects
//       <detailData dataset="ITENS" link="IDLOTE=ID" height="5"> objects <footer height="5"/> </detailData>
//       <footer height="6"> ... </footer>
//     </masterData>
//     <summary height="8"> ... </summary>
//     <pageFooter height="8"> ... </pageFooter>
//   </report>
//
// Objects: <text>, <line>, <rect>, <image>, <barcode kind="itf|code128|ean13">, <qrcode>,
// <subreport> (bands laid out inside the object), each with name, left, top, width, height. A band
// or object with printIf="[expression]" prints only when the expression is true.

#include "platform/report/ReportService.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

enum class TBandKind {
    ReportTitle, PageHeader, MasterData, DetailData, GroupHeader, GroupFooter, Footer, Summary, PageFooter
};

enum class TObjectKind { Text, Line, Rect, Image, Barcode, QRCode, SubReport };

enum class THAlign { Left, Center, Right };
enum class TVAlign { Top, Center, Bottom };

enum class TBarcodeKind { ITF, Code128, EAN13 };

struct TReportFont {
    std::string Family = "DejaVu Sans";
    double Size = 9;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

struct TReportBand;

// One object of a band. Text, image file names and barcode data may hold [expressions].
struct TReportObject {
    TObjectKind Kind = TObjectKind::Text;
    std::string Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    // The text (with [expressions]); for an image the file name, for a barcode or QR code the data.
    std::string Text;
    TReportFont Font;
    THAlign HAlign = THAlign::Left;
    TVAlign VAlign = TVAlign::Top;
    bool WordWrap = true;
    // The object grows to fit its text (and its band with it).
    bool Stretch = false;
    // A number or date pattern applied to each expression's value ("#,##0.00", "dd/mm/yyyy").
    std::string DisplayFormat;
    bool Frame = false;
    double LineWidth = 0.2;
    uint32_t Color = 0x000000; // RGB
    bool Visible = true;
    std::string PrintIf;
    TBarcodeKind Barcode = TBarcodeKind::Code128;
    // A barcode shows its text under the bars.
    bool ShowText = false;
    // Image bytes set by the program at run time (over the file name).
    std::string Picture;
    bool KeepAspect = true;
    // The bands of a sub-report object.
    std::vector<TReportBand> Bands;
};

// A band and what it holds. A data band's children are its group headers (each holding its
// group footer), its detail data bands and its footer.
struct TReportBand {
    TBandKind Kind = TBandKind::MasterData;
    std::string Name;
    double Height = 0;
    bool Stretch = false;
    bool Visible = true;
    std::string PrintIf;
    // Data bands: the dataset whose rows the band repeats.
    std::string DataSet;
    // Detail bands: "DETAILFIELD=MASTERFIELD;..." - the detail rows whose fields equal the
    // current master row's.
    std::string MasterLink;
    // Group headers: the expression whose change starts a new group.
    std::string Condition;
    // The band starts on a new page (not on the first band of a page).
    bool StartNewPage = false;
    std::vector<TReportObject> Objects;
    std::vector<TReportBand> Children;
};

struct TReportPage {
    double Width = 210;
    // 0: a receipt roll, one page as long as its content.
    double Height = 297;
    double MarginLeft = 10, MarginTop = 10, MarginRight = 10, MarginBottom = 10;
};

// A dataset named by the template: handed in by the caller (no SQL) or read with SQL whose
// :NAME parameters take the report variables of the same names.
struct TTemplateDataSet {
    std::string Name;
    std::string Sql;
};

struct TTemplateVariable {
    std::string Name;
    // "String", "Integer", "Currency", "Float", "Date", "Boolean" (as written; informative).
    std::string Type;
    // An expression ("'S'", "0", "[OTHER]").
    std::string Value;
};

struct TReportTemplate {
    std::string Name;
    // What the report is called before a person (the preview window's title); empty: the text the
    // report title band prints largest.
    std::string Caption;
    TReportPage Page;
    std::vector<TTemplateDataSet> DataSets;
    std::vector<TTemplateVariable> Variables;
    std::vector<TReportBand> Bands;

    // Reads a template from its XML text. Throws EReportError with the line and column of the
    // fault, or naming an unknown element, band kind or attribute value. DTDs and entities are
    // not read; a text above 16 MB is refused.
    static TReportTemplate Parse(std::string_view xml);
    // Reads the template file `path`. Throws EReportNotFound when there is no such file and
    // EReportError (naming the file) as Parse does.
    static TReportTemplate LoadFromFile(const std::string& path);
    // The XML text of the template (Parse(ToXml()) gives the same template).
    std::string ToXml() const;

    // The object named `name` (any case) in any band, or nullptr.
    TReportObject* FindObject(std::string_view name);
    // The band named `name` (any case), or nullptr.
    TReportBand* FindBand(std::string_view name);
};

// The extension of template files.
inline constexpr const char* kTemplateExtension = ".qrt";

// Reads a template from a setting that holds either its text (starting with "<" after blanks)
// or a file path. Throws as Parse or LoadFromFile.
TReportTemplate LoadTemplateSetting(std::string_view setting);

} // namespace report
