#include "platform/report/ReportTemplate.h"

#include "platform/report/ReportExpression.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cctype>
#include <cstdio>
#include <map>

namespace report {

namespace {

constexpr size_t kMaxTemplateBytes = 16u * 1024u * 1024u;
constexpr int kMaxBandNesting = 32;

struct TKindName {
    TBandKind Kind;
    const char* Name;
};
constexpr TKindName kBandNames[] = {
    {TBandKind::ReportTitle, "reportTitle"}, {TBandKind::PageHeader, "pageHeader"},
    {TBandKind::MasterData, "masterData"},   {TBandKind::DetailData, "detailData"},
    {TBandKind::GroupHeader, "groupHeader"}, {TBandKind::GroupFooter, "groupFooter"},
    {TBandKind::Footer, "footer"},           {TBandKind::Summary, "summary"},
    {TBandKind::PageFooter, "pageFooter"},
};

struct TObjectName {
    TObjectKind Kind;
    const char* Name;
};
constexpr TObjectName kObjectNames[] = {
    {TObjectKind::Text, "text"},       {TObjectKind::Line, "line"},     {TObjectKind::Rect, "rect"},
    {TObjectKind::Image, "image"},     {TObjectKind::Barcode, "barcode"}, {TObjectKind::QRCode, "qrcode"},
    {TObjectKind::SubReport, "subreport"},
};

struct TBarcodeName {
    TBarcodeKind Kind;
    const char* Name;
};
constexpr TBarcodeName kBarcodeNames[] = {
    {TBarcodeKind::ITF, "itf"}, {TBarcodeKind::Code128, "code128"}, {TBarcodeKind::EAN13, "ean13"}};

struct TPageSize {
    const char* Name;
    double Width, Height;
};
constexpr TPageSize kPageSizes[] = {{"A4", 210, 297}, {"A5", 148, 210}, {"Letter", 215.9, 279.4},
                                    {"Legal", 215.9, 355.6}, {"Receipt80", 80, 0}, {"Receipt48", 48, 0}};

std::string S(const QString& q) { return q.toStdString(); }

class TReader {
public:
    explicit TReader(std::string_view xml) : m_xml(QByteArray(xml.data(), static_cast<qsizetype>(xml.size()))) {}

    TReportTemplate Read()
    {
        TReportTemplate t;
        while (!m_xml.atEnd()) {
            auto tok = m_xml.readNext();
            if (tok == QXmlStreamReader::DTD || tok == QXmlStreamReader::EntityReference) Fail("DTDs and entities are not accepted");
            if (tok == QXmlStreamReader::StartElement) {
                if (m_xml.name() != QLatin1String("report")) Fail("the root element must be <report>");
                t.Name = Attr("name");
                t.Caption = Attr("caption");
                ReadReport(t);
                break;
            }
        }
        if (m_xml.hasError()) Fail(S(m_xml.errorString()));
        return t;
    }

private:
    [[noreturn]] void Fail(const std::string& what)
    {
        throw EReportError("Modelo de relatório inválido (linha " + std::to_string(m_xml.lineNumber()) + ", coluna " +
                           std::to_string(m_xml.columnNumber()) + "): " + what);
    }
    std::string Attr(const char* name, const std::string& def = "")
    {
        auto a = m_xml.attributes();
        return a.hasAttribute(QLatin1String(name)) ? S(a.value(QLatin1String(name)).toString()) : def;
    }
    double Num(const char* name, double def)
    {
        std::string v = Attr(name);
        if (v.empty()) return def;
        double d = 0;
        if (!TryStrToFloat(StringReplace(v, ".", ",", 0), d)) Fail(std::string("attribute ") + name + "=\"" + v + "\" is not a number");
        return d;
    }
    bool Bool(const char* name, bool def)
    {
        std::string v = Attr(name);
        if (v.empty()) return def;
        if (SameText(v, "true") || v == "1") return true;
        if (SameText(v, "false") || v == "0") return false;
        Fail(std::string("attribute ") + name + "=\"" + v + "\" is not true or false");
    }
    uint32_t Color(const char* name, uint32_t def)
    {
        std::string v = Attr(name);
        if (v.empty()) return def;
        if (v.size() != 7 || v[0] != '#' || v.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            Fail(std::string("attribute ") + name + "=\"" + v + "\" must be #RRGGBB");
        uint32_t rgb = 0;
        for (size_t i = 1; i < v.size(); ++i)
            rgb = rgb * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(v[i])) ? v[i] - '0' : (v[i] | 0x20) - 'a' + 10);
        return rgb;
    }
    bool NextChild()
    {
        for (;;) {
            auto tok = m_xml.readNext();
            if (tok == QXmlStreamReader::StartElement) return true;
            if (tok == QXmlStreamReader::EndElement) return false;
            if (tok == QXmlStreamReader::DTD || tok == QXmlStreamReader::EntityReference) Fail("DTDs and entities are not accepted");
            if (tok == QXmlStreamReader::Invalid) Fail(S(m_xml.errorString()));
            if (m_xml.atEnd()) Fail("the text ends inside an element");
        }
    }
    void ReadReport(TReportTemplate& t)
    {
        while (NextChild()) {
            std::string el = S(m_xml.name().toString());
            if (el == "page") { ReadPage(t.Page); m_xml.skipCurrentElement(); }
            else if (el == "dataset") {
                TTemplateDataSet d;
                d.Name = Attr("name");
                if (d.Name.empty()) Fail("<dataset> needs a name");
                d.Sql = Attr("sql");
                while (NextChild()) {
                    if (m_xml.name() == QLatin1String("sql")) d.Sql = S(m_xml.readElementText());
                    else Fail("unknown element <" + S(m_xml.name().toString()) + "> in <dataset>");
                }
                t.DataSets.push_back(std::move(d));
            } else if (el == "variable") {
                TTemplateVariable v{Attr("name"), Attr("type", "String"), Attr("value")};
                if (v.Name.empty()) Fail("<variable> needs a name");
                t.Variables.push_back(std::move(v));
                m_xml.skipCurrentElement();
            } else {
                TBandKind k;
                if (!BandKind(el, k)) Fail("unknown element <" + el + ">");
                t.Bands.push_back(ReadBand(k));
            }
        }
    }
    void ReadPage(TReportPage& p)
    {
        std::string size = Attr("size");
        if (!size.empty()) {
            bool found = false;
            for (const auto& s : kPageSizes)
                if (SameText(size, s.Name)) { p.Width = s.Width; p.Height = s.Height; found = true; }
            if (!found) Fail("unknown page size \"" + size + "\"");
        }
        p.Width = Num("width", p.Width);
        p.Height = Num("height", p.Height);
        if (SameText(Attr("orientation"), "landscape") && p.Height > 0) std::swap(p.Width, p.Height);
        std::string m = Attr("margins");
        if (!m.empty()) {
            auto parts = SplitString(m, ',');
            if (parts.size() != 4) Fail("margins must be left,top,right,bottom");
            double v[4];
            for (int i = 0; i < 4; ++i)
                if (!TryStrToFloat(StringReplace(Trim(parts[static_cast<size_t>(i)]), ".", ",", 0), v[i])) Fail("margins must be numbers");
            p.MarginLeft = v[0]; p.MarginTop = v[1]; p.MarginRight = v[2]; p.MarginBottom = v[3];
        }
        p.MarginLeft = Num("marginLeft", p.MarginLeft);
        p.MarginTop = Num("marginTop", p.MarginTop);
        p.MarginRight = Num("marginRight", p.MarginRight);
        p.MarginBottom = Num("marginBottom", p.MarginBottom);
        if (p.Width <= p.MarginLeft + p.MarginRight) Fail("the page is narrower than its margins");
    }
    static bool BandKind(const std::string& el, TBandKind& k)
    {
        for (const auto& b : kBandNames)
            if (el == b.Name) { k = b.Kind; return true; }
        return false;
    }
    TReportBand ReadBand(TBandKind kind)
    {
        // Bands hold bands (and sub-reports bands again): a template nested deeper than any report
        // needs is refused before the reading runs out of stack.
        if (++m_depth > kMaxBandNesting) Fail("bands nested more than " + std::to_string(kMaxBandNesting) + " deep");
        struct TLeave {
            int& depth;
            ~TLeave() { --depth; }
        } leave{m_depth};
        TReportBand b;
        b.Kind = kind;
        b.Name = Attr("name");
        b.Height = Num("height", 0);
        b.Stretch = Bool("stretch", false);
        b.Visible = Bool("visible", true);
        b.PrintIf = Attr("printIf");
        b.DataSet = Attr("dataset");
        b.MasterLink = Attr("link");
        b.Condition = Attr("condition");
        b.StartNewPage = Bool("startNewPage", false);
        if ((kind == TBandKind::MasterData || kind == TBandKind::DetailData) && b.DataSet.empty()) Fail("a data band needs a dataset");
        if (kind == TBandKind::GroupHeader && b.Condition.empty()) Fail("a group header needs a condition");
        while (NextChild()) {
            std::string el = S(m_xml.name().toString());
            TBandKind ck;
            if (BandKind(el, ck)) {
                bool allowed = (kind == TBandKind::MasterData || kind == TBandKind::DetailData)
                                   ? (ck == TBandKind::GroupHeader || ck == TBandKind::DetailData || ck == TBandKind::Footer)
                                   : (kind == TBandKind::GroupHeader && ck == TBandKind::GroupFooter);
                if (!allowed) Fail("<" + el + "> cannot be inside this band");
                b.Children.push_back(ReadBand(ck));
            } else {
                b.Objects.push_back(ReadObject(el));
            }
        }
        return b;
    }
    TReportObject ReadObject(const std::string& el)
    {
        TReportObject o;
        bool found = false;
        for (const auto& n : kObjectNames)
            if (el == n.Name) { o.Kind = n.Kind; found = true; }
        if (!found) Fail("unknown element <" + el + ">");
        o.Name = Attr("name");
        o.Left = Num("left", 0);
        o.Top = Num("top", 0);
        o.Width = Num("width", 0);
        o.Height = Num("height", 0);
        o.Font.Family = Attr("font", o.Font.Family);
        o.Font.Size = Num("size", o.Font.Size);
        o.Font.Bold = Bool("bold", false);
        o.Font.Italic = Bool("italic", false);
        o.Font.Underline = Bool("underline", false);
        std::string a = Attr("align", "left");
        if (a == "left") o.HAlign = THAlign::Left;
        else if (a == "center") o.HAlign = THAlign::Center;
        else if (a == "right") o.HAlign = THAlign::Right;
        else Fail("align must be left, center or right");
        std::string va = Attr("valign", "top");
        if (va == "top") o.VAlign = TVAlign::Top;
        else if (va == "center") o.VAlign = TVAlign::Center;
        else if (va == "bottom") o.VAlign = TVAlign::Bottom;
        else Fail("valign must be top, center or bottom");
        o.WordWrap = Bool("wrap", true);
        o.Stretch = Bool("stretch", false);
        o.DisplayFormat = Attr("format");
        o.Frame = Bool("frame", false);
        o.LineWidth = Num("pen", 0.2);
        o.Color = Color("color", 0);
        o.Visible = Bool("visible", true);
        o.PrintIf = Attr("printIf");
        o.ShowText = Bool("showText", false);
        o.KeepAspect = Bool("keepAspect", true);
        if (o.Kind == TObjectKind::Barcode) {
            std::string k = Attr("kind");
            bool ok = false;
            for (const auto& n : kBarcodeNames)
                if (SameText(k, n.Name)) { o.Barcode = n.Kind; ok = true; }
            if (!ok) Fail("barcode kind must be itf, code128 or ean13");
        }
        if (o.Kind == TObjectKind::Image) o.Text = Attr("file");
        else if (o.Kind == TObjectKind::Barcode || o.Kind == TObjectKind::QRCode) o.Text = Attr("text");
        if (o.Kind == TObjectKind::SubReport) {
            while (NextChild()) {
                std::string cl = S(m_xml.name().toString());
                TBandKind ck;
                if (!BandKind(cl, ck) || (ck != TBandKind::MasterData && ck != TBandKind::ReportTitle && ck != TBandKind::Summary))
                    Fail("a sub-report holds reportTitle, masterData and summary bands");
                o.Bands.push_back(ReadBand(ck));
            }
        } else if (o.Kind == TObjectKind::Text) {
            o.Text = S(m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
            if (m_xml.hasError()) Fail(S(m_xml.errorString()));
        } else {
            m_xml.skipCurrentElement();
        }
        return o;
    }

    QXmlStreamReader m_xml;
    int m_depth = 0;
};

std::string Fmt(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

class TWriter {
public:
    explicit TWriter(QString* out) : m_xml(out) { m_xml.setAutoFormatting(true); }

    void Write(const TReportTemplate& t)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement("report");
        A("name", t.Name);
        if (!t.Caption.empty()) A("caption", t.Caption);
        m_xml.writeEmptyElement("page");
        A("width", Fmt(t.Page.Width));
        A("height", Fmt(t.Page.Height));
        A("margins", Fmt(t.Page.MarginLeft) + "," + Fmt(t.Page.MarginTop) + "," + Fmt(t.Page.MarginRight) + "," + Fmt(t.Page.MarginBottom));
        for (const auto& d : t.DataSets) {
            m_xml.writeStartElement("dataset");
            A("name", d.Name);
            if (!d.Sql.empty()) m_xml.writeTextElement("sql", QString::fromStdString(d.Sql));
            m_xml.writeEndElement();
        }
        for (const auto& v : t.Variables) {
            m_xml.writeEmptyElement("variable");
            A("name", v.Name);
            A("type", v.Type);
            A("value", v.Value);
        }
        for (const auto& b : t.Bands) Band(b);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    void A(const char* n, const std::string& v) { m_xml.writeAttribute(QLatin1String(n), QString::fromStdString(v)); }
    void Band(const TReportBand& b)
    {
        const char* name = "masterData";
        for (const auto& k : kBandNames)
            if (k.Kind == b.Kind) name = k.Name;
        m_xml.writeStartElement(name);
        if (!b.Name.empty()) A("name", b.Name);
        A("height", Fmt(b.Height));
        if (b.Stretch) A("stretch", "true");
        if (!b.Visible) A("visible", "false");
        if (!b.PrintIf.empty()) A("printIf", b.PrintIf);
        if (!b.DataSet.empty()) A("dataset", b.DataSet);
        if (!b.MasterLink.empty()) A("link", b.MasterLink);
        if (!b.Condition.empty()) A("condition", b.Condition);
        if (b.StartNewPage) A("startNewPage", "true");
        for (const auto& o : b.Objects) Object(o);
        for (const auto& c : b.Children) Band(c);
        m_xml.writeEndElement();
    }
    void Object(const TReportObject& o)
    {
        const char* name = "text";
        for (const auto& k : kObjectNames)
            if (k.Kind == o.Kind) name = k.Name;
        m_xml.writeStartElement(name);
        if (!o.Name.empty()) A("name", o.Name);
        A("left", Fmt(o.Left));
        A("top", Fmt(o.Top));
        A("width", Fmt(o.Width));
        A("height", Fmt(o.Height));
        A("font", o.Font.Family);
        A("size", Fmt(o.Font.Size));
        if (o.Font.Bold) A("bold", "true");
        if (o.Font.Italic) A("italic", "true");
        if (o.Font.Underline) A("underline", "true");
        A("align", o.HAlign == THAlign::Left ? "left" : o.HAlign == THAlign::Center ? "center" : "right");
        A("valign", o.VAlign == TVAlign::Top ? "top" : o.VAlign == TVAlign::Center ? "center" : "bottom");
        if (!o.WordWrap) A("wrap", "false");
        if (o.Stretch) A("stretch", "true");
        if (!o.DisplayFormat.empty()) A("format", o.DisplayFormat);
        if (o.Frame) A("frame", "true");
        A("pen", Fmt(o.LineWidth));
        char color[8];
        std::snprintf(color, sizeof color, "#%06X", o.Color & 0xFFFFFFu);
        A("color", color);
        if (!o.Visible) A("visible", "false");
        if (!o.PrintIf.empty()) A("printIf", o.PrintIf);
        if (o.ShowText) A("showText", "true");
        if (!o.KeepAspect) A("keepAspect", "false");
        if (o.Kind == TObjectKind::Barcode)
            for (const auto& k : kBarcodeNames)
                if (k.Kind == o.Barcode) A("kind", k.Name);
        if (o.Kind == TObjectKind::Image) A("file", o.Text);
        if (o.Kind == TObjectKind::Barcode || o.Kind == TObjectKind::QRCode) A("text", o.Text);
        if (o.Kind == TObjectKind::Text) m_xml.writeCharacters(QString::fromStdString(o.Text));
        for (const auto& b : o.Bands) Band(b);
        m_xml.writeEndElement();
    }

    QXmlStreamWriter m_xml;
};

TReportObject* FindIn(std::vector<TReportBand>& bands, std::string_view name)
{
    for (auto& b : bands) {
        for (auto& o : b.Objects) {
            if (SameText(o.Name, name)) return &o;
            if (auto* inner = FindIn(o.Bands, name)) return inner;
        }
        if (auto* inner = FindIn(b.Children, name)) return inner;
    }
    return nullptr;
}

TReportBand* FindBandIn(std::vector<TReportBand>& bands, std::string_view name)
{
    for (auto& b : bands) {
        if (SameText(b.Name, name)) return &b;
        if (auto* inner = FindBandIn(b.Children, name)) return inner;
        for (auto& o : b.Objects)
            if (auto* sub = FindBandIn(o.Bands, name)) return sub;
    }
    return nullptr;
}

} // namespace

TReportTemplate TReportTemplate::Parse(std::string_view xml)
{
    if (xml.size() > kMaxTemplateBytes) throw EReportError("Modelo de relatório maior que 16 MB");
    return TReader(xml).Read();
}

TReportTemplate TReportTemplate::LoadFromFile(const std::string& path)
{
    CountOutsideRead();
    if (!FileExists(path)) throw EReportNotFound("Arquivo de relatório não encontrado!", path);
    std::string text = ReadTextFile(path);
    try {
        TReportTemplate t = Parse(text);
        if (t.Name.empty()) t.Name = ChangeFileExt(ExtractFileName(path), "");
        return t;
    } catch (const EReportError& e) {
        throw EReportError(path + ": " + e.Message());
    }
}

std::string TReportTemplate::ToXml() const
{
    QString out;
    TWriter(&out).Write(*this);
    return out.toStdString();
}

TReportObject* TReportTemplate::FindObject(std::string_view name) { return FindIn(Bands, name); }
TReportBand* TReportTemplate::FindBand(std::string_view name) { return FindBandIn(Bands, name); }

TReportTemplate LoadTemplateSetting(std::string_view setting)
{
    std::string t = Trim(setting);
    if (t.empty()) throw EReportError("Modelo de relatório não informado.");
    if (t[0] == '<') return TReportTemplate::Parse(t);
    return TReportTemplate::LoadFromFile(ResolvePath(t));
}

} // namespace report
