#include "platform/rtl/Encoding.h"

#include <cstdint>
#include <cstring>

namespace {

// Code points of bytes 0x80..0x9F; the rest of 0xA0..0xFF are Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void Put(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one code point at s[i]; returns its length, 0 when the bytes are not valid UTF-8.
size_t Next(std::string_view s, size_t i, char32_t& cp) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) { cp = c; return 1; }
    size_t n;
    char32_t min;
    if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// The Windows-1252 byte of cp, or -1.
int ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

}  // namespace

bool IsValidUtf8(std::string_view s) noexcept {
    for (size_t i = 0; i < s.size();) {
        // Text is mostly ASCII (a return file of many megabytes is all of it): eight bytes at a time.
        if (i + 8 <= s.size()) {
            std::uint64_t oito;
            std::memcpy(&oito, s.data() + i, 8);
            if ((oito & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        char32_t cp;
        const size_t n = Next(s, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Win1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) out += ch;
        else if (c < 0xA0) Put(out, kHigh[c - 0x80]);
        else Put(out, c);
    }
    return out;
}

std::string Utf8ToWin1252(std::string_view s, char replacement) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        const size_t n = Next(s, i, cp);
        if (n == 0) { out += replacement; ++i; continue; }
        const int b = ByteOf(cp);
        out += b < 0 ? replacement : static_cast<char>(b);
        i += n;
    }
    return out;
}

bool FitsWin1252(std::string_view s) noexcept {
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        const size_t n = Next(s, i, cp);
        if (n == 0 || ByteOf(cp) < 0) return false;
        i += n;
    }
    return true;
}
