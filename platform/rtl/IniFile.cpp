#include "platform/rtl/IniFile.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <utility>

namespace {

std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

std::string OneLine(std::string_view v) {
    std::string out(v);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

TMemIniFile::TMemIniFile(std::string path, const TFormatSettings& fs) : m_path(std::move(path)), m_fs(fs) {
    if (FileExists(m_path)) Parse(ReadTextFile(m_path, &m_encoding));
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Parse(const std::string& text) {
    m_lines.clear();
    const size_t crlf = text.find("\r\n"), lf = text.find('\n');
    if (lf != std::string::npos) m_lineBreak = (crlf != std::string::npos && crlf + 1 == lf) ? "\r\n" : "\n";
    m_endsWithBreak = text.empty() || text.back() == '\n' || text.back() == '\r';
    TStringList lines;
    lines.SetText(text);
    for (const std::string& raw : lines) {
        Line l{raw, 0, {}, {}};
        const std::string t = Trim(raw);
        if (!t.empty() && t[0] == '[') {
            const size_t close = t.find(']');
            if (close != std::string::npos) {
                l.kind = 1;
                l.name = Trim(std::string_view(t).substr(1, close - 1));
            }
        } else if (!t.empty() && t[0] != ';' && t[0] != '#') {
            const size_t eq = t.find('=');
            if (eq != std::string::npos && eq > 0) {
                l.kind = 2;
                l.name = Trim(std::string_view(t).substr(0, eq));
                l.value = Unquote(Trim(std::string_view(t).substr(eq + 1)));
            }
        }
        m_lines.push_back(std::move(l));
    }
}

int TMemIniFile::FindSection(std::string_view section) const {
    const std::string s = Trim(section);
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == 1 && SameText(m_lines[i].name, s)) return static_cast<int>(i);
    return -1;
}

int TMemIniFile::SectionEnd(int header) const {
    size_t i = static_cast<size_t>(header) + 1;
    while (i < m_lines.size() && m_lines[i].kind != 1) ++i;
    return static_cast<int>(i);
}

int TMemIniFile::FindKey(int header, std::string_view key) const {
    const std::string k = Trim(key);
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[static_cast<size_t>(i)].kind == 2 && SameText(m_lines[static_cast<size_t>(i)].name, k)) return i;
    return -1;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const int h = FindSection(section);
    if (h < 0) return std::string(def);
    const int k = FindKey(h, key);
    return k < 0 ? std::string(def) : m_lines[static_cast<size_t>(k)].value;
}

int TMemIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    return StrToIntDef(ReadString(section, key, ""), def);
}

bool TMemIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    const std::string v = Trim(ReadString(section, key, ""));
    int64_t n;
    if (TryStrToInt64(v, n)) return n != 0;
    if (SameText(v, "true")) return true;
    if (SameText(v, "false")) return false;
    return def;
}

double TMemIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
    const std::string v = ReadString(section, key, "");
    double d;
    if (TryStrToFloat(v, d, m_fs) || TryStrToFloat(v, d, TFormatSettings::Invariant())) return d;
    return def;
}

TDateTime TMemIniFile::ReadDate(std::string_view section, std::string_view key, TDateTime def) const {
    const std::string v = ReadString(section, key, "");
    TDateTime t;
    if (TryStrToDate(v, t, m_fs) || TryISO8601ToDate(v, t)) return DateOf(t);
    return def;
}

TDateTime TMemIniFile::ReadDateTime(std::string_view section, std::string_view key, TDateTime def) const {
    const std::string v = ReadString(section, key, "");
    TDateTime t;
    if (TryStrToDateTime(v, t, m_fs) || TryISO8601ToDate(v, t)) return t;
    return def;
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string sec = Trim(section), k = Trim(key), v = OneLine(value);
    int h = FindSection(sec);
    if (h < 0) {
        // A new section goes at the end, after a blank line when the file has content.
        if (!m_lines.empty() && !Trim(m_lines.back().raw).empty()) m_lines.push_back({"", 0, {}, {}});
        m_lines.push_back({"[" + sec + "]", 1, sec, {}});
        h = static_cast<int>(m_lines.size()) - 1;
    }
    const int at = FindKey(h, k);
    if (at >= 0) {
        Line& l = m_lines[static_cast<size_t>(at)];
        if (l.value == v) return;
        l.raw = l.name + "=" + v;
        l.value = v;
    } else {
        // After the section's last entry, before the blank lines and comments that close it.
        int pos = h + 1;
        const int end = SectionEnd(h);
        for (int i = h + 1; i < end; ++i)
            if (m_lines[static_cast<size_t>(i)].kind == 2) pos = i + 1;
        m_lines.insert(m_lines.begin() + pos, Line{k + "=" + v, 2, k, v});
    }
    m_dirty = true;
    Changed();
}

void TMemIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, IntToStr(value));
}

void TMemIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TMemIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    WriteString(section, key, FloatToStr(value, m_fs));
}

void TMemIniFile::WriteDate(std::string_view section, std::string_view key, TDateTime value) {
    WriteString(section, key, DateToStr(value, m_fs));
}

void TMemIniFile::WriteDateTime(std::string_view section, std::string_view key, TDateTime value) {
    WriteString(section, key, FormatDateTime(m_fs.ShortDateFormat + " " + m_fs.LongTimeFormat, value, m_fs));
}

void TMemIniFile::ReadSections(TStringList& out) const {
    out.Clear();
    for (const Line& l : m_lines)
        if (l.kind == 1 && FindSection(l.name) == static_cast<int>(&l - m_lines.data())) out.Add(l.name);
}

void TMemIniFile::ReadSection(std::string_view section, TStringList& out) const {
    out.Clear();
    const int h = FindSection(section);
    if (h < 0) return;
    const int end = SectionEnd(h);
    for (int i = h + 1; i < end; ++i) {
        const Line& l = m_lines[static_cast<size_t>(i)];
        if (l.kind == 2 && FindKey(h, l.name) == i) out.Add(l.name);
    }
}

void TMemIniFile::ReadSectionValues(std::string_view section, TStringList& out) const {
    out.Clear();
    const int h = FindSection(section);
    if (h < 0) return;
    const int end = SectionEnd(h);
    for (int i = h + 1; i < end; ++i) {
        const Line& l = m_lines[static_cast<size_t>(i)];
        if (l.kind == 2 && FindKey(h, l.name) == i) out.Add(l.name + "=" + l.value);
    }
}

bool TMemIniFile::SectionExists(std::string_view section) const { return FindSection(section) >= 0; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
    const int h = FindSection(section);
    return h >= 0 && FindKey(h, key) >= 0;
}

void TMemIniFile::EraseSection(std::string_view section) {
    const int h = FindSection(section);
    if (h < 0) return;
    m_lines.erase(m_lines.begin() + h, m_lines.begin() + SectionEnd(h));
    m_dirty = true;
    Changed();
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
    const int h = FindSection(section);
    if (h < 0) return;
    const int k = FindKey(h, key);
    if (k < 0) return;
    m_lines.erase(m_lines.begin() + k);
    m_dirty = true;
    Changed();
}

std::string TMemIniFile::ToText() const {
    std::string out;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].raw;
        if (i + 1 < m_lines.size() || m_endsWithBreak) out += m_lineBreak;
    }
    return out;
}

void TMemIniFile::UpdateFile() {
    if (!m_dirty && FileExists(m_path)) return;
    const std::string folder = ExtractFilePath(m_path);
    if (!folder.empty() && !DirectoryExists(folder)) ForceDirectories(folder);
    WriteTextFile(m_path, ToText(), m_encoding);
    m_dirty = false;
}

void TMemIniFile::Changed() {}

void TIniFile::Changed() { UpdateFile(); }
