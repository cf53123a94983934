#include "platform/ui/EditMask.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <cctype>

namespace ui {

TEditMask::TEditMask(std::string_view mask)
{
    // The picture ends at the first ';' that is not escaped.
    std::string_view picture = mask;
    std::vector<std::string_view> parts;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '\\') {
            ++i;
            continue;
        }
        if (mask[i] == ';') {
            picture = mask.substr(0, i);
            std::string_view rest = mask.substr(i + 1);
            size_t semi = rest.find(';');
            parts.push_back(rest.substr(0, semi));
            if (semi != std::string_view::npos) parts.push_back(rest.substr(semi + 1));
            break;
        }
    }
    if (!parts.empty()) {
        if (parts[0] != "0" && parts[0] != "1") throw EConvertError("Edit mask '" + std::string(mask) + "': the second part must be 0 or 1");
        m_saveLiterals = parts[0] == "1";
    }
    if (parts.size() > 1) {
        if (parts[1].size() != 1) throw EConvertError("Edit mask '" + std::string(mask) + "': the blank must be one character");
        m_blank = parts[1][0];
    }
    TCase kase = TCase::None;
    for (size_t i = 0; i < picture.size(); ++i) {
        char c = picture[i];
        if (i == 0 && c == '!') continue;
        if (c == '<' && i + 1 < picture.size() && picture[i + 1] == '>') {
            kase = TCase::None;
            ++i;
            continue;
        }
        if (c == '>') { kase = TCase::Upper; continue; }
        if (c == '<') { kase = TCase::Lower; continue; }
        TPlace p;
        p.Case = kase;
        switch (c) {
        case '0': p.Slot = TSlot::Digit; p.Required = true; break;
        case '9': p.Slot = TSlot::Digit; break;
        case '#': p.Slot = TSlot::DigitOrSign; break;
        case 'L': p.Slot = TSlot::Letter; p.Required = true; break;
        case 'l': p.Slot = TSlot::Letter; break;
        case 'A': p.Slot = TSlot::AlphaNum; p.Required = true; break;
        case 'a': p.Slot = TSlot::AlphaNum; break;
        case 'C': p.Slot = TSlot::Any; p.Required = true; break;
        case 'c': p.Slot = TSlot::Any; break;
        case '\\':
            if (i + 1 < picture.size()) c = picture[++i];
            [[fallthrough]];
        default: p.Slot = TSlot::Literal; p.Literal = c; break;
        }
        m_places.push_back(p);
    }
    bool anySlot = false;
    for (const TPlace& p : m_places) anySlot |= p.Slot != TSlot::Literal;
    if (!m_places.empty() && !anySlot) throw EConvertError("Edit mask '" + std::string(mask) + "' has no place to type into");
}

bool TEditMask::Suits(const TPlace& p, char c) noexcept
{
    const auto u = static_cast<unsigned char>(c);
    switch (p.Slot) {
    case TSlot::Digit: return std::isdigit(u);
    case TSlot::DigitOrSign: return std::isdigit(u) || c == '+' || c == '-';
    case TSlot::Letter: return std::isalpha(u) || u >= 0x80;
    case TSlot::AlphaNum: return std::isalnum(u) || u >= 0x80;
    case TSlot::Any: return true;
    case TSlot::Literal: return c == p.Literal;
    }
    return false;
}

bool TEditMask::Fill(std::string_view text, std::vector<char>& out) const
{
    out.assign(m_places.size(), 0);
    // A text as long as the mask with every literal in its place is the shown form.
    bool shaped = text.size() == m_places.size();
    for (size_t i = 0; shaped && i < m_places.size(); ++i)
        if (m_places[i].Slot == TSlot::Literal && text[i] != m_places[i].Literal) shaped = false;
    if (shaped) {
        for (size_t i = 0; i < m_places.size(); ++i) {
            const TPlace& p = m_places[i];
            if (p.Slot == TSlot::Literal) continue;
            char c = text[i];
            if (c == m_blank || c == ' ') continue;
            if (!Suits(p, c)) return false;
            out[i] = c;
        }
        return true;
    }
    // Otherwise the characters typed fill the places in order.
    size_t k = 0;
    for (size_t i = 0; i < m_places.size() && k < text.size(); ++i) {
        const TPlace& p = m_places[i];
        if (p.Slot == TSlot::Literal) continue;
        if (!Suits(p, text[k])) return false;
        out[i] = text[k++];
    }
    return k == text.size();
}

std::string TEditMask::Format(std::string_view value) const
{
    if (Empty()) return std::string(value);
    std::vector<char> filled;
    if (!Fill(value, filled)) {
        // A stored value that does not fit is shown as far as it goes.
        filled.assign(m_places.size(), 0);
        size_t k = 0;
        for (size_t i = 0; i < m_places.size() && k < value.size(); ++i) {
            if (m_places[i].Slot == TSlot::Literal) continue;
            while (k < value.size() && !Suits(m_places[i], value[k])) ++k;
            if (k < value.size()) filled[i] = value[k++];
        }
    }
    std::string out;
    for (size_t i = 0; i < m_places.size(); ++i)
        out += m_places[i].Slot == TSlot::Literal ? m_places[i].Literal : (filled[i] ? filled[i] : m_blank);
    return out;
}

bool TEditMask::Accepts(std::string_view text) const
{
    if (Empty()) return true;
    std::vector<char> filled;
    if (!Fill(text, filled)) return false;
    bool any = false;
    for (char c : filled) any |= c != 0;
    if (!any) {
        for (const TPlace& p : m_places)
            if (p.Required) return false;
        return true;
    }
    for (size_t i = 0; i < m_places.size(); ++i)
        if (m_places[i].Required && !filled[i]) return false;
    return true;
}

std::string TEditMask::Value(std::string_view text) const
{
    if (Empty()) return std::string(text);
    std::vector<char> filled;
    if (!Fill(text, filled)) return {};
    bool any = false;
    for (char c : filled) any |= c != 0;
    if (!any) return {};
    std::string out;
    for (size_t i = 0; i < m_places.size(); ++i) {
        const TPlace& p = m_places[i];
        if (p.Slot == TSlot::Literal) {
            if (m_saveLiterals) out += p.Literal;
            continue;
        }
        char c = filled[i];
        if (!c) {
            if (m_saveLiterals) out += ' ';
            continue;
        }
        if (p.Case == TCase::Upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (p.Case == TCase::Lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string TEditMask::QtInputMask() const
{
    if (Empty()) return {};
    std::string out;
    TCase kase = TCase::None;
    for (const TPlace& p : m_places) {
        if (p.Case != kase) {
            out += p.Case == TCase::Upper ? ">" : p.Case == TCase::Lower ? "<" : "!";
            kase = p.Case;
        }
        switch (p.Slot) {
        case TSlot::Digit: out += p.Required ? '9' : '0'; break;
        case TSlot::DigitOrSign: out += '#'; break;
        case TSlot::Letter: out += p.Required ? 'A' : 'a'; break;
        case TSlot::AlphaNum: out += p.Required ? 'N' : 'n'; break;
        case TSlot::Any: out += p.Required ? 'X' : 'x'; break;
        case TSlot::Literal:
            if (std::string_view("AaNnXx90Dd#HhBb><!\\{}[]").find(p.Literal) != std::string_view::npos) out += '\\';
            out += p.Literal;
            break;
        }
    }
    out += ';';
    out += m_blank;
    return out;
}

bool IsValidMaskedDate(std::string_view text)
{
    static const TEditMask mask(masks::Date);
    bool anyDigit = false;
    for (char c : text) anyDigit |= std::isdigit(static_cast<unsigned char>(c)) != 0;
    if (!anyDigit) return text.empty() || mask.Format(text) == mask.Format("");
    if (!mask.Accepts(text)) return false;
    const std::string shown = mask.Format(text);
    auto number = [&](size_t from, size_t len, int& out) {
        out = 0;
        for (size_t i = from; i < from + len; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(shown[i]))) return false;
            out = out * 10 + (shown[i] - '0');
        }
        return true;
    };
    int d = 0, m = 0, y = 0;
    if (!number(0, 2, d) || !number(3, 2, m) || !number(6, 4, y)) return false;
    TDateTime out;
    return TryEncodeDate(y, m, d, out);
}

} // namespace ui
