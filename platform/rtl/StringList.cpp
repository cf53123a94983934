#include "platform/rtl/StringList.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <utility>

void TStringList::Check(int i, int limit) const {
    if (i < 0 || i >= limit) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
}

const std::string& TStringList::operator[](int i) const {
    Check(i, Count());
    return m_items[static_cast<size_t>(i)];
}

std::string& TStringList::operator[](int i) {
    Check(i, Count());
    return m_items[static_cast<size_t>(i)];
}

int TStringList::Compare(std::string_view a, std::string_view b) const {
    if (CaseSensitive) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return CompareText(a, b);
}

// Binary search of a sorted list: true and the index when found, else the insertion place.
bool TStringList::Find(std::string_view s, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = Compare(m_items[static_cast<size_t>(mid)], s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) found = true;  // keep going left to the first equal
        }
    }
    index = lo;
    return found;
}

int TStringList::Add(std::string s) {
    if (!m_sorted) {
        m_items.push_back(std::move(s));
        return Count() - 1;
    }
    int index;
    if (Find(s, index)) {
        if (Duplicates == TDuplicates::dupIgnore) return index;
        if (Duplicates == TDuplicates::dupError) throw EListError("String list does not allow duplicates ('" + s + "')");
        while (index < Count() && Compare(m_items[static_cast<size_t>(index)], s) == 0) ++index;
    }
    m_items.insert(m_items.begin() + index, std::move(s));
    return index;
}

void TStringList::AddStrings(const TStringList& lines) {
    for (const std::string& s : lines.m_items) Add(s);
}

void TStringList::Insert(int i, std::string s) {
    if (m_sorted) throw EListError("Operation not allowed on sorted list");
    Check(i, Count() + 1);
    m_items.insert(m_items.begin() + i, std::move(s));
}

void TStringList::Delete(int i) {
    Check(i, Count());
    m_items.erase(m_items.begin() + i);
}

void TStringList::Exchange(int a, int b) {
    Check(a, Count());
    Check(b, Count());
    std::swap(m_items[static_cast<size_t>(a)], m_items[static_cast<size_t>(b)]);
}

int TStringList::IndexOf(std::string_view s) const {
    if (m_sorted) {
        int index;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (Compare(m_items[static_cast<size_t>(i)], s) == 0) return i;
    return -1;
}

void TStringList::SetSorted(bool sorted) {
    if (sorted && !m_sorted) Sort();
    m_sorted = sorted;
}

void TStringList::Sort() {
    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
}

std::string TStringList::Text() const {
    std::string out;
    for (const std::string& s : m_items) {
        out += s;
        out += LineBreak;
    }
    return out;
}

void TStringList::SetText(std::string_view text) {
    m_items.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            m_items.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) m_items.emplace_back(text.substr(start));
    if (m_sorted) Sort();
}

std::string TStringList::Quote(const std::string& s, char delimiter, bool strict) const {
    bool needs = s.empty();
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == delimiter || c == QuoteChar || (!strict && u <= ' ')) needs = true;
    }
    if (!needs) return s;
    std::string out(1, QuoteChar);
    for (char c : s) {
        out += c;
        if (c == QuoteChar) out += QuoteChar;
    }
    out += QuoteChar;
    return out;
}

void TStringList::ParseDelimited(std::string_view text, char delimiter, bool strict) {
    m_items.clear();
    size_t i = 0;
    const size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && static_cast<unsigned char>(text[i]) <= ' ' && text[i] != delimiter) ++i;
    };
    if (!strict) skipBlanks();
    while (i < n) {
        std::string item;
        if (text[i] == QuoteChar) {
            ++i;
            while (i < n) {
                if (text[i] == QuoteChar) {
                    if (i + 1 < n && text[i + 1] == QuoteChar) { item += QuoteChar; i += 2; continue; }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Text after the closing quote up to the separator belongs to the item.
            while (i < n && text[i] != delimiter && (strict || static_cast<unsigned char>(text[i]) > ' ')) item += text[i++];
        } else {
            while (i < n && text[i] != delimiter && (strict || static_cast<unsigned char>(text[i]) > ' ')) item += text[i++];
        }
        Add(std::move(item));
        if (!strict) skipBlanks();
        if (i < n && text[i] == delimiter) {
            ++i;
            if (!strict) skipBlanks();
            if (i == n) Add("");  // a trailing separator ends with an empty item
        }
    }
}

std::string TStringList::CommaText() const {
    std::string out;
    for (size_t k = 0; k < m_items.size(); ++k) {
        if (k) out += ',';
        out += Quote(m_items[k], ',', false);
    }
    return out;
}

void TStringList::SetCommaText(std::string_view text) { ParseDelimited(text, ',', false); }

std::string TStringList::DelimitedText() const {
    std::string out;
    for (size_t k = 0; k < m_items.size(); ++k) {
        if (k) out += Delimiter;
        out += Quote(m_items[k], Delimiter, StrictDelimiter);
    }
    return out;
}

void TStringList::SetDelimitedText(std::string_view text) { ParseDelimited(text, Delimiter, StrictDelimiter); }

std::string TStringList::Names(int i) const {
    const std::string& s = (*this)[i];
    const size_t at = s.find(NameValueSeparator);
    return at == std::string::npos ? "" : s.substr(0, at);
}

std::string TStringList::ValueFromIndex(int i) const {
    const std::string& s = (*this)[i];
    const size_t at = s.find(NameValueSeparator);
    return at == std::string::npos ? "" : s.substr(at + 1);
}

int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = m_items[static_cast<size_t>(i)];
        const size_t at = s.find(NameValueSeparator);
        if (at != std::string::npos && Compare(std::string_view(s).substr(0, at), name) == 0) return i;
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const {
    const int i = IndexOfName(name);
    return i < 0 ? "" : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line = std::string(name) + NameValueSeparator + std::string(value);
    if (i >= 0) m_items[static_cast<size_t>(i)] = std::move(line);
    else Add(std::move(line));
}

void TStringList::LoadFromFile(const std::string& path) {
    SetText(ReadTextFile(path, &m_loadedEncoding));
}

void TStringList::SaveToFile(const std::string& path, TTextEncoding encoding) const {
    WriteTextFile(path, Text(), encoding);
}
