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

// The index form of a section or key name: trimmed and upper-cased as SameText compares.
std::string IndexName(std::string_view name) { return AnsiUpperCase(Trim(name)); }

}  // namespace

TMemIniFile::TMemIniFile(std::string path, const TFormatSettings& fs) : m_path(std::move(path)), m_fs(fs) {
    if (FileExists(m_path)) Parse(ReadTextFile(m_path, &m_encoding));
    else m_blocks.resize(1);
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::SetStrings(std::string_view text) {
    Parse(DecodeText(text, &m_encoding));
    Touch();
}

void TMemIniFile::Block::Index() {
    keys.clear();
    keyEnd = 1;
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].kind == 2) {
            keys.try_emplace(IndexName(lines[i].name), i);
            keyEnd = i + 1;
        }
}

void TMemIniFile::IndexSections() {
    m_sections.clear();
    for (size_t b = 1; b < m_blocks.size(); ++b) m_sections.try_emplace(IndexName(m_blocks[b].lines[0].name), b);
}

void TMemIniFile::Parse(const std::string& text) {
    m_blocks.assign(1, Block{});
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
        if (l.kind == 1) m_blocks.emplace_back();
        m_blocks.back().lines.push_back(std::move(l));
    }
    // The lines before the first header are no section: their keys are never looked up.
    for (size_t b = 1; b < m_blocks.size(); ++b) m_blocks[b].Index();
    IndexSections();
}

void TMemIniFile::Touch() {
    m_dirty = true;
    Changed();
}

const TMemIniFile::Block* TMemIniFile::FindSection(std::string_view section) const {
    const auto it = m_sections.find(IndexName(section));
    return it == m_sections.end() ? nullptr : &m_blocks[it->second];
}

TMemIniFile::Block* TMemIniFile::FindSection(std::string_view section) {
    return const_cast<Block*>(std::as_const(*this).FindSection(section));
}

const TMemIniFile::Line* TMemIniFile::FindKey(const Block& block, std::string_view key) {
    const auto it = block.keys.find(IndexName(key));
    return it == block.keys.end() ? nullptr : &block.lines[it->second];
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const Block* b = FindSection(section);
    const Line* l = b ? FindKey(*b, key) : nullptr;
    return l ? l->value : std::string(def);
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
    Block* b = FindSection(sec);
    if (!b) {
        // A new section goes at the end, after a blank line when the file has content.
        for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it)
            if (!it->lines.empty()) {
                if (!Trim(it->lines.back().raw).empty()) it->lines.push_back({"", 0, {}, {}});
                break;
            }
        m_blocks.emplace_back().lines.push_back({"[" + sec + "]", 1, sec, {}});
        m_sections.try_emplace(IndexName(sec), m_blocks.size() - 1);
        b = &m_blocks.back();
    }
    if (const auto it = b->keys.find(IndexName(k)); it != b->keys.end()) {
        Line& l = b->lines[it->second];
        if (l.value == v) return;
        l.raw = l.name + "=" + v;
        l.value = v;
    } else {
        // After the section's last entry, before the blank lines and comments that close it: only
        // lines without keys follow, so no key moves.
        b->lines.insert(b->lines.begin() + static_cast<std::ptrdiff_t>(b->keyEnd), Line{k + "=" + v, 2, k, v});
        b->keys.emplace(IndexName(k), b->keyEnd++);
    }
    Touch();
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
    for (size_t b = 1; b < m_blocks.size(); ++b)
        if (m_sections.at(IndexName(m_blocks[b].lines[0].name)) == b) out.Add(m_blocks[b].lines[0].name);
}

void TMemIniFile::ReadSection(std::string_view section, TStringList& out) const {
    out.Clear();
    if (const Block* b = FindSection(section))
        for (size_t i = 1; i < b->lines.size(); ++i)
            if (b->lines[i].kind == 2 && b->keys.at(IndexName(b->lines[i].name)) == i) out.Add(b->lines[i].name);
}

void TMemIniFile::ReadSectionValues(std::string_view section, TStringList& out) const {
    out.Clear();
    if (const Block* b = FindSection(section))
        for (size_t i = 1; i < b->lines.size(); ++i) {
            const Line& l = b->lines[i];
            if (l.kind == 2 && b->keys.at(IndexName(l.name)) == i) out.Add(l.name + "=" + l.value);
        }
}

bool TMemIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
    const Block* b = FindSection(section);
    return b && FindKey(*b, key);
}

void TMemIniFile::EraseSection(std::string_view section) {
    const auto it = m_sections.find(IndexName(section));
    if (it == m_sections.end()) return;
    m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(it->second));
    IndexSections();
    Touch();
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
    Block* b = FindSection(section);
    if (!b) return;
    const auto it = b->keys.find(IndexName(key));
    if (it == b->keys.end()) return;
    b->lines.erase(b->lines.begin() + static_cast<std::ptrdiff_t>(it->second));
    b->Index();
    Touch();
}

std::string TMemIniFile::ToText() const {
    std::string out;
    bool first = true;
    for (const Block& b : m_blocks)
        for (const Line& l : b.lines) {
            if (!first) out += m_lineBreak;
            out += l.raw;
            first = false;
        }
    if (!first && m_endsWithBreak) out += m_lineBreak;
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
