// The string helpers of SysUtils.h.
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Length in bytes of the UTF-8 sequence starting at s[i]; 1 for a byte that does not start a
// valid sequence, so broken text still counts and cuts sensibly.
size_t SeqLen(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (n == 1) return 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

char32_t Decode(std::string_view s, size_t i, size_t n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (n == 1) return c < 0x80 ? c : 0xFFFD;
    char32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Byte offset of the character `index` (0-based); s.size() when past the end.
size_t ByteOffset(std::string_view s, size_t index) {
    size_t i = 0;
    while (i < s.size() && index > 0) {
        i += SeqLen(s, i);
        --index;
    }
    return i;
}

char32_t UpperCp(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    return c;
}

char32_t LowerCp(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    return c;
}

template <class F>
std::string MapCodePoints(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t n = SeqLen(s, i);
        const char32_t cp = Decode(s, i, n);
        if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) out += s[i];  // keep a broken byte as it is
        else out += CodePointToUtf8(f(cp));
        i += n;
    }
    return out;
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Base letters of U+00C0..U+00FF and U+0100..U+017F, one character per code point; '*' where the
// letter has no base letter (ligatures, stroked letters, signs).
constexpr std::string_view kLatin1Bases = "AAAAAA*CEEEEIIII*NOOOOO**UUUUY**aaaaaa*ceeeeiiii*nooooo**uuuuy*y";
constexpr std::string_view kLatinExtABases =
    "AaAaAaCc" "CcCcCcDd" "**EeEeEe" "EeEeGgGg"  // U+0100
    "GgGgHh**" "IiIiIiIi" "I***JjKk" "*LlLlLl*"  // U+0120
    "***NnNnN" "n***OoOo" "Oo**RrRr" "RrSsSsSs"  // U+0140
    "SsTtTt**" "UuUuUuUu" "UuUuWwYy" "YZzZzZz*";  // U+0160
static_assert(kLatin1Bases.size() == 0x40 && kLatinExtABases.size() == 0x80);

char32_t BaseLetterCp(char32_t c) {
    char base = '*';
    if (c >= 0xC0 && c <= 0xFF) base = kLatin1Bases[c - 0xC0];
    else if (c >= 0x100 && c <= 0x17F) base = kLatinExtABases[c - 0x100];
    return base == '*' ? c : static_cast<char32_t>(base);
}

}  // namespace

std::string CodePointToUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::u32string Utf8ToCodePoints(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const size_t n = SeqLen(s, i);
        out += Decode(s, i, n);
        i += n;
    }
    return out;
}

std::string Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

std::string TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return std::string(s);
}

std::string TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

std::string AnsiUpperCase(std::string_view s) { return MapCodePoints(s, UpperCp); }
std::string AnsiLowerCase(std::string_view s) { return MapCodePoints(s, LowerCp); }

int CompareText(std::string_view a, std::string_view b) {
    const std::u32string x = Utf8ToCodePoints(a), y = Utf8ToCodePoints(b);
    const size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        const char32_t p = UpperCp(x[i]), q = UpperCp(y[i]);
        if (p != q) return p < q ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

int Length(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size();) {
        // Eight ASCII bytes are eight characters.
        if (i + 8 <= s.size()) {
            std::uint64_t oito;
            std::memcpy(&oito, s.data() + i, 8);
            if ((oito & 0x8080808080808080ULL) == 0) {
                i += 8;
                n += 8;
                continue;
            }
        }
        // The short texts of most fields end here, a byte at a time.
        i += static_cast<unsigned char>(s[i]) < 0x80 ? 1 : SeqLen(s, i);
        ++n;
    }
    return n;
}

std::string Copy(std::string_view s, int index, int count) {
    if (index < 1) index = 1;
    if (count <= 0) return "";
    const size_t b = ByteOffset(s, static_cast<size_t>(index - 1));
    if (b >= s.size()) return "";
    const size_t e = b + ByteOffset(s.substr(b), static_cast<size_t>(count));
    return std::string(s.substr(b, e - b));
}

int Pos(std::string_view sub, std::string_view s, int offset) {
    if (sub.empty() || offset < 1) return 0;
    const size_t start = ByteOffset(s, static_cast<size_t>(offset - 1));
    if (start >= s.size()) return 0;
    const size_t at = s.find(sub, start);
    if (at == std::string_view::npos) return 0;
    return Length(s.substr(0, at)) + 1;
}

std::string LeftStr(std::string_view s, int count) { return Copy(s, 1, count); }

std::string RightStr(std::string_view s, int count) {
    const int len = Length(s);
    if (count >= len) return std::string(s);
    return Copy(s, len - count + 1, count);
}

std::string Delete(std::string_view s, int index, int count) {
    if (index < 1 || count <= 0) return std::string(s);
    const size_t b = ByteOffset(s, static_cast<size_t>(index - 1));
    if (b >= s.size()) return std::string(s);
    const size_t e = b + ByteOffset(s.substr(b), static_cast<size_t>(count));
    return std::string(s.substr(0, b)) + std::string(s.substr(e));
}

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, unsigned flags) {
    if (from.empty()) return std::string(s);
    const bool all = flags & rfReplaceAll;
    const bool nocase = flags & rfIgnoreCase;
    // Searching the upper-cased text keeps byte offsets because the case pairs of the Latin
    // letters have the same UTF-8 length.
    const std::string hay = nocase ? AnsiUpperCase(s) : std::string(s);
    const std::string needle = nocase ? AnsiUpperCase(from) : std::string(from);
    std::string out;
    size_t i = 0;
    while (i <= s.size()) {
        const size_t at = hay.find(needle, i);
        if (at == std::string::npos) break;
        out.append(s.substr(i, at - i));
        out.append(to);
        i = at + needle.size();
        if (!all) break;
    }
    if (i < s.size()) out.append(s.substr(i));
    return out;
}

std::string PadLeft(std::string_view s, int width, char fill) {
    const int len = Length(s);
    if (len >= width) return Copy(s, 1, width);
    return std::string(static_cast<size_t>(width - len), fill) + std::string(s);
}

std::string PadRight(std::string_view s, int width, char fill) {
    const int len = Length(s);
    if (len >= width) return Copy(s, 1, width);
    return std::string(s) + std::string(static_cast<size_t>(width - len), fill);
}

std::string OnlyNumber(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string RemoveAccents(std::string_view s) {
    // Only the replaced letters change: every other sequence is copied byte for byte, so text that
    // is not UTF-8 comes out exactly as it came in.
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t n = SeqLen(s, i);
        const char32_t cp = Decode(s, i, n);
        const char32_t base = n == 2 ? BaseLetterCp(cp) : cp;
        if (base != cp) out += static_cast<char>(base);
        else out.append(s, i, n);
        i += n;
    }
    return out;
}

std::string StringOfChar(char c, int count) { return count > 0 ? std::string(static_cast<size_t>(count), c) : ""; }

std::string DupeString(std::string_view s, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out.append(s);
    return out;
}

std::string QuotedStr(std::string_view s) {
    std::string out = "'";
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

bool StartsStr(std::string_view prefix, std::string_view s) { return s.substr(0, prefix.size()) == prefix; }

bool EndsStr(std::string_view suffix, std::string_view s) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool StartsText(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view s) {
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

bool ContainsText(std::string_view s, std::string_view sub) {
    return AnsiUpperCase(s).find(AnsiUpperCase(sub)) != std::string::npos;
}

std::vector<std::string> SplitString(std::string_view s, char delimiter) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == delimiter) {
            out.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}
