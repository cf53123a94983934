// Format(): the run-time's printf-like text builder.
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Invalid(std::string_view format) {
    throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

std::string Digits(std::string_view pattern, int prec) {
    std::string p(pattern);
    if (prec > 0) p += "." + std::string(static_cast<size_t>(prec), '0');
    return p;
}

// Fixed text of a number argument: exact for Integer and Currency.
std::string Fixed(const Variant& v, std::string_view pattern, int prec, const TFormatSettings& fs) {
    const std::string p = Digits(pattern, prec);
    switch (v.Type()) {
    case TVarType::Currency: return FormatCurr(p, v.AsCurrency(), fs);
    case TVarType::Integer: {
        const int64_t n = v.AsInt64();
        if (n <= 922337203685477 && n >= -922337203685477) return FormatCurr(p, Currency(static_cast<long>(n)), fs);
        return FormatFloat(p, static_cast<double>(n), fs);
    }
    default: return FormatFloat(p, v.AsFloat(), fs);
    }
}

bool IsNumber(const Variant& v) {
    return v.Type() == TVarType::Integer || v.Type() == TVarType::Double || v.Type() == TVarType::Currency;
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<Variant> args, const TFormatSettings& fs) {
    return Format(format, std::vector<Variant>(args), fs);
}

std::string Format(std::string_view format, const std::vector<Variant>& args, const TFormatSettings& fs) {
    std::string out;
    size_t next = 0;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[index:][-][width][.prec]type
        auto readNumber = [&](int& value) {
            bool any = false;
            value = 0;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
                value = value * 10 + (format[i] - '0');
                if (value > 100000) Invalid(format);
                ++i;
                any = true;
            }
            return any;
        };
        int number = 0;
        const size_t mark = i;
        if (readNumber(number) && i < format.size() && format[i] == ':') {
            next = static_cast<size_t>(number);
            ++i;
        } else {
            i = mark;
        }
        bool left = false;
        if (i < format.size() && format[i] == '-') { left = true; ++i; }
        int width = 0;
        readNumber(width);
        int prec = -1;
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (!readNumber(prec)) prec = 0;
        }
        if (i >= format.size()) Invalid(format);
        const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        ++i;
        if (next >= args.size()) Invalid(format);
        const Variant& v = args[next++];
        std::string piece;
        try {
            switch (type) {
            case 's':
                piece = v.AsString(fs);
                if (prec >= 0) piece = Copy(piece, 1, prec);
                break;
            case 'd':
            case 'u':
            case 'x': {
                if (v.Type() != TVarType::Integer) Invalid(format);
                const int64_t n = v.AsInt64();
                if (type == 'x') piece = IntToHex(static_cast<uint64_t>(n), prec > 0 ? prec : 1);
                else {
                    const bool neg = type == 'd' && n < 0;
                    const uint64_t mag = type == 'u' ? static_cast<uint64_t>(n)
                                                     : (neg ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n));
                    std::string digits = std::to_string(mag);
                    if (prec > static_cast<int>(digits.size())) digits.insert(0, static_cast<size_t>(prec) - digits.size(), '0');
                    piece = neg ? "-" + digits : digits;
                }
                break;
            }
            case 'f':
                if (!IsNumber(v)) Invalid(format);
                piece = Fixed(v, "0", prec < 0 ? 2 : prec, fs);
                break;
            case 'n':
                if (!IsNumber(v)) Invalid(format);
                piece = Fixed(v, "#,##0", prec < 0 ? 2 : prec, fs);
                break;
            case 'm': {
                if (!IsNumber(v)) Invalid(format);
                piece = Fixed(v, "#,##0", prec < 0 ? 2 : prec, fs);
                const bool neg = !piece.empty() && piece[0] == '-';
                piece = (neg ? "-" : "") + fs.CurrencyString + " " + (neg ? piece.substr(1) : piece);
                break;
            }
            case 'e': {
                if (!IsNumber(v)) Invalid(format);
                const int digits = prec <= 0 ? 15 : std::min(prec, 18);
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.*E", digits - 1, v.AsFloat());
                std::string s = buf;
                const size_t e = s.find('E');
                std::string exp = s.substr(e + 2);
                while (exp.size() < 3) exp.insert(0, "0");
                s = s.substr(0, e + 2) + exp;
                for (char& ch : s)
                    if (ch == '.') ch = fs.DecimalSeparator;
                piece = s;
                break;
            }
            case 'g':
                if (!IsNumber(v)) Invalid(format);
                piece = FloatToStr(v.AsFloat(), fs);
                break;
            default: Invalid(format);
            }
        } catch (const EConvertError&) {
            Invalid(format);
        }
        const int len = Length(piece);
        if (width > len) {
            const std::string pad(static_cast<size_t>(width - len), ' ');
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return out;
}
