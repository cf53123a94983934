// Writing and reading dates and times as text.
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exception.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool StartsNoCase(std::string_view s, size_t i, std::string_view what) {
    if (s.size() - i < what.size()) return false;
    for (size_t k = 0; k < what.size(); ++k)
        if (Lower(s[i + k]) != Lower(what[k])) return false;
    return true;
}

void AppendNumber(std::string& out, int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    out += buf;
}

struct Parts {
    int y, mo, d, h, mi, s, ms, dow;
    bool midnight;
};

void FormatInto(std::string& out, std::string_view p, const Parts& v, const TFormatSettings& fs, int depth);

// True when the pattern asks for a 12-hour clock.
bool HasAmPm(std::string_view p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '\'' || c == '"') {
            const size_t e = p.find(c, i + 1);
            if (e == std::string_view::npos) return false;
            i = e;
        } else if (StartsNoCase(p, i, "am/pm") || StartsNoCase(p, i, "a/p") || StartsNoCase(p, i, "ampm")) {
            return true;
        }
    }
    return false;
}

void FormatInto(std::string& out, std::string_view p, const Parts& v, const TFormatSettings& fs, int depth) {
    if (depth > 2) return;  // "c" inside ShortDateFormat must not loop
    const bool twelve = HasAmPm(p);
    bool lastWasHour = false;
    size_t i = 0;
    auto run = [&](char letter) {
        size_t n = 0;
        while (i + n < p.size() && Lower(p[i + n]) == letter) ++n;
        return n;
    };
    while (i < p.size()) {
        const char c = p[i];
        const char lc = Lower(c);
        if (c == '\'' || c == '"') {
            const size_t e = p.find(c, i + 1);
            if (e == std::string_view::npos) { out.append(p.substr(i + 1)); break; }
            out.append(p.substr(i + 1, e - i - 1));
            i = e + 1;
            continue;
        }
        if (c == '/') { out += fs.DateSeparator; ++i; continue; }
        if (c == ':') { out += fs.TimeSeparator; ++i; continue; }
        if (lc == 'a' && (StartsNoCase(p, i, "am/pm") || StartsNoCase(p, i, "a/p") || StartsNoCase(p, i, "ampm"))) {
            const bool pm = v.h >= 12;
            if (StartsNoCase(p, i, "am/pm")) {
                // The case of the pattern's letters is kept.
                const std::string_view w = pm ? p.substr(i + 3, 2) : p.substr(i, 2);
                out.append(w);
                i += 5;
            } else if (StartsNoCase(p, i, "a/p")) {
                out += pm ? p[i + 2] : p[i];
                i += 3;
            } else {
                out += pm ? fs.TimePMString : fs.TimeAMString;
                i += 4;
            }
            continue;
        }
        switch (lc) {
        case 'd': {
            const size_t n = run('d');
            i += n;
            if (n == 1) AppendNumber(out, v.d, 1);
            else if (n == 2) AppendNumber(out, v.d, 2);
            else if (n == 3) out += fs.ShortDayNames[v.dow - 1];
            else if (n == 4) out += fs.LongDayNames[v.dow - 1];
            else if (n == 5) FormatInto(out, fs.ShortDateFormat, v, fs, depth + 1);
            else FormatInto(out, fs.LongDateFormat, v, fs, depth + 1);
            lastWasHour = false;
            continue;
        }
        case 'm': {
            const size_t n = run('m');
            i += n;
            if (lastWasHour && n <= 2) AppendNumber(out, v.mi, static_cast<int>(n));
            else if (n == 1) AppendNumber(out, v.mo, 1);
            else if (n == 2) AppendNumber(out, v.mo, 2);
            else if (n == 3) out += fs.ShortMonthNames[v.mo - 1];
            else out += fs.LongMonthNames[v.mo - 1];
            lastWasHour = false;
            continue;
        }
        case 'y': {
            const size_t n = run('y');
            i += n;
            if (n <= 2) AppendNumber(out, v.y % 100, 2);
            else AppendNumber(out, v.y, 4);
            lastWasHour = false;
            continue;
        }
        case 'h': {
            const size_t n = run('h');
            i += n;
            int h = v.h;
            if (twelve) { h %= 12; if (h == 0) h = 12; }
            AppendNumber(out, h, n >= 2 ? 2 : 1);
            lastWasHour = true;
            continue;
        }
        case 'n': {
            const size_t n = run('n');
            i += n;
            AppendNumber(out, v.mi, n >= 2 ? 2 : 1);
            lastWasHour = false;
            continue;
        }
        case 's': {
            const size_t n = run('s');
            i += n;
            AppendNumber(out, v.s, n >= 2 ? 2 : 1);
            lastWasHour = false;
            continue;
        }
        case 'z': {
            const size_t n = run('z');
            i += n;
            AppendNumber(out, v.ms, n >= 3 ? 3 : 1);
            lastWasHour = false;
            continue;
        }
        case 't': {
            const size_t n = run('t');
            i += n;
            FormatInto(out, n >= 2 ? fs.LongTimeFormat : fs.ShortTimeFormat, v, fs, depth + 1);
            lastWasHour = false;
            continue;
        }
        case 'c': {
            ++i;
            FormatInto(out, fs.ShortDateFormat, v, fs, depth + 1);
            if (!v.midnight) {
                out += ' ';
                FormatInto(out, fs.LongTimeFormat, v, fs, depth + 1);
            }
            lastWasHour = false;
            continue;
        }
        default:
            out += c;
            ++i;
        }
    }
}

std::string_view TrimDateTimeText(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// Reads 1..maxDigits digits at s[i]; false when there is none.
bool ReadInt(std::string_view s, size_t& i, int maxDigits, int& value, int& digits) {
    value = 0;
    digits = 0;
    while (i < s.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    return digits > 0;
}

bool ParseDate(std::string_view text, const TFormatSettings& fs, TDateTime& out) {
    const std::string_view s = TrimDateTimeText(text);
    // Order of the fields from the settings' short date pattern.
    std::string order;
    for (char c : fs.ShortDateFormat) {
        const char l = Lower(c);
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
    }
    if (order.size() != 3) order = "dmy";
    std::vector<int> values;
    std::vector<int> widths;
    size_t i = 0;
    while (i < s.size()) {
        int v, w;
        if (!ReadInt(s, i, 4, v, w)) return false;
        values.push_back(v);
        widths.push_back(w);
        if (i == s.size()) break;
        const char sep = s[i];
        if (sep != fs.DateSeparator && sep != '/' && sep != '-' && sep != '.') return false;
        ++i;
        if (i == s.size()) return false;
    }
    int y = 0, m = 0, d = 0, yearWidth = 4;
    if (values.size() == 3) {
        for (size_t k = 0; k < 3; ++k) {
            if (order[k] == 'd') d = values[k];
            else if (order[k] == 'm') m = values[k];
            else { y = values[k]; yearWidth = widths[k]; }
        }
    } else if (values.size() == 2) {
        // Day and month in the pattern's order; the current year.
        std::string dm;
        for (char c : order) if (c != 'y') dm += c;
        d = dm[0] == 'd' ? values[0] : values[1];
        m = dm[0] == 'd' ? values[1] : values[0];
        y = YearOf(Date());
    } else {
        return false;
    }
    if (yearWidth <= 2) y += y < 50 ? 2000 : 1900;
    return TryEncodeDate(y, m, d, out);
}

bool ParseTime(std::string_view text, const TFormatSettings& fs, TDateTime& out) {
    const std::string_view s = TrimDateTimeText(text);
    size_t i = 0;
    int h, mi = 0, sec = 0, ms = 0, w;
    if (!ReadInt(s, i, 2, h, w)) return false;
    auto isSep = [&](char c) { return c == fs.TimeSeparator || c == ':'; };
    if (i < s.size() && isSep(s[i])) {
        ++i;
        if (!ReadInt(s, i, 2, mi, w)) return false;
        if (i < s.size() && isSep(s[i])) {
            ++i;
            if (!ReadInt(s, i, 2, sec, w)) return false;
            if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
                ++i;
                if (!ReadInt(s, i, 3, ms, w)) return false;
                while (w < 3) { ms *= 10; ++w; }
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;  // finer digits dropped
            }
        }
    } else {
        return false;  // a bare number is not a time
    }
    if (i != s.size()) return false;
    return TryEncodeTime(h, mi, sec, ms, out);
}

bool ParseDateTime(std::string_view text, const TFormatSettings& fs, TDateTime& out) {
    const std::string_view s = TrimDateTimeText(text);
    const size_t blank = s.find(' ');
    TDateTime d, t;
    if (blank == std::string_view::npos) {
        if (!ParseDate(s, fs, d)) return false;
        out = d;
        return true;
    }
    if (!ParseDate(s.substr(0, blank), fs, d) || !ParseTime(s.substr(blank + 1), fs, t)) return false;
    int h, mi, sec, ms;
    DecodeTime(t, h, mi, sec, ms);
    int y, mo, dd;
    DecodeDate(d, y, mo, dd);
    out = EncodeDateTime(y, mo, dd, h, mi, sec, ms);
    return true;
}

[[noreturn]] void Bad(std::string_view text, const char* kind) {
    throw EConvertError("'" + std::string(text) + "' is not a valid " + kind);
}

}  // namespace

std::string FormatDateTime(std::string_view pattern, TDateTime t, const TFormatSettings& fs) {
    Parts v{};
    DecodeDateTime(t, v.y, v.mo, v.d, v.h, v.mi, v.s, v.ms);
    v.dow = DayOfWeek(t);
    v.midnight = v.h == 0 && v.mi == 0 && v.s == 0 && v.ms == 0;
    std::string out;
    FormatInto(out, pattern.empty() ? std::string_view("c") : pattern, v, fs, 0);
    return out;
}

std::string DateToStr(TDateTime t, const TFormatSettings& fs) { return FormatDateTime(fs.ShortDateFormat, t, fs); }
std::string TimeToStr(TDateTime t, const TFormatSettings& fs) { return FormatDateTime(fs.LongTimeFormat, t, fs); }
std::string DateTimeToStr(TDateTime t, const TFormatSettings& fs) { return FormatDateTime("c", t, fs); }

bool TryStrToDate(std::string_view text, TDateTime& out, const TFormatSettings& fs) { return ParseDate(text, fs, out); }
bool TryStrToTime(std::string_view text, TDateTime& out, const TFormatSettings& fs) { return ParseTime(text, fs, out); }
bool TryStrToDateTime(std::string_view text, TDateTime& out, const TFormatSettings& fs) {
    return ParseDateTime(text, fs, out);
}

TDateTime StrToDate(std::string_view text, const TFormatSettings& fs) {
    TDateTime t;
    if (!ParseDate(text, fs, t)) Bad(text, "date");
    return t;
}

TDateTime StrToTime(std::string_view text, const TFormatSettings& fs) {
    TDateTime t;
    if (!ParseTime(text, fs, t)) Bad(text, "time");
    return t;
}

TDateTime StrToDateTime(std::string_view text, const TFormatSettings& fs) {
    TDateTime t;
    if (!ParseDateTime(text, fs, t)) Bad(text, "date and time");
    return t;
}

TDateTime StrToDateDef(std::string_view text, TDateTime def, const TFormatSettings& fs) {
    TDateTime t;
    return ParseDate(text, fs, t) ? t : def;
}

TDateTime StrToDateTimeDef(std::string_view text, TDateTime def, const TFormatSettings& fs) {
    TDateTime t;
    return ParseDateTime(text, fs, t) ? t : def;
}

bool TryISO8601ToDate(std::string_view text, TDateTime& out) noexcept {
    const std::string_view s = TrimDateTimeText(text);
    size_t i = 0;
    int y, mo, d, w;
    if (!ReadInt(s, i, 4, y, w) || w != 4 || i >= s.size() || s[i] != '-') return false;
    ++i;
    if (!ReadInt(s, i, 2, mo, w) || w != 2 || i >= s.size() || s[i] != '-') return false;
    ++i;
    if (!ReadInt(s, i, 2, d, w) || w != 2) return false;
    int h = 0, mi = 0, sec = 0, ms = 0;
    if (i < s.size() && (s[i] == 'T' || s[i] == 't' || s[i] == ' ')) {
        ++i;
        if (!ReadInt(s, i, 2, h, w) || w != 2 || i >= s.size() || s[i] != ':') return false;
        ++i;
        if (!ReadInt(s, i, 2, mi, w) || w != 2) return false;
        if (i < s.size() && s[i] == ':') {
            ++i;
            if (!ReadInt(s, i, 2, sec, w) || w != 2) return false;
            if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
                ++i;
                if (!ReadInt(s, i, 3, ms, w)) return false;
                while (w < 3) { ms *= 10; ++w; }
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            }
        }
        // The zone is read and ignored: the program keeps the wall time written.
        if (i < s.size() && (s[i] == 'Z' || s[i] == 'z')) {
            ++i;
        } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
            int zh, zm = 0;
            if (!ReadInt(s, i, 2, zh, w) || w != 2) return false;
            if (i < s.size() && s[i] == ':') ++i;
            if (i < s.size() && (!ReadInt(s, i, 2, zm, w) || w != 2)) return false;
            if (zh > 23 || zm > 59) return false;
        }
    }
    if (i != s.size()) return false;
    TDateTime date, time;
    if (!TryEncodeDate(y, mo, d, date) || !TryEncodeTime(h, mi, sec, ms, time)) return false;
    out = EncodeDateTime(y, mo, d, h, mi, sec, ms);
    return true;
}

TDateTime ISO8601ToDate(std::string_view text) {
    TDateTime t;
    if (!TryISO8601ToDate(text, t)) Bad(text, "ISO 8601 date");
    return t;
}

std::string DateToISO8601(TDateTime t, bool withMs) {
    return FormatDateTime(withMs ? "yyyy-mm-dd'T'hh:nn:ss.zzz" : "yyyy-mm-dd'T'hh:nn:ss", t, TFormatSettings::Invariant());
}
