#pragma once

// Edit masks in the notation the program's forms use: "!99/99/0000;1;_" is the picture, then
// whether the stored value keeps the literals (1) or only the typed characters (0), then the
// character shown in empty places. In the picture: 0 a required digit, 9 an optional digit, # an
// optional digit or sign, L/l a required/optional letter, A/a a required/optional letter or digit,
// C/c a required/optional character, > upper case from here, < lower case, <> neither, \ makes the
// next character a literal, a leading ! is accepted and ignored; anything else is a literal.
// Plain C++: the edits use it for their checks and to build Qt's input mask.

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TEditMask {
public:
    // An empty mask: every text is accepted as it is.
    TEditMask() = default;
    // Parses `mask`; throws EConvertError when it has no place to type into or a ';' part is
    // not 0/1 and one character.
    explicit TEditMask(std::string_view mask);

    bool Empty() const noexcept { return m_places.empty(); }
    // True when the stored value keeps the literals.
    bool SaveLiterals() const noexcept { return m_saveLiterals; }
    char Blank() const noexcept { return m_blank; }
    // The length of the shown text.
    size_t Length() const noexcept { return m_places.size(); }

    // The shown text for `value`: either a text already shaped like the mask (literals in place) or
    // the typed characters alone, which fill the places in order. Empty places show Blank().
    std::string Format(std::string_view value) const;
    // True when `text` (either form above) fits: every character suits its place, no character is
    // left over, and every required place is filled. An empty text fits when no place is required.
    bool Accepts(std::string_view text) const;
    // The value to store for the shown or typed `text`: with or without the literals as the mask
    // says, empty places dropped, upper or lower case applied. All places empty gives "".
    std::string Value(std::string_view text) const;
    // The same mask in Qt's input-mask notation (for QLineEdit::setInputMask).
    std::string QtInputMask() const;

private:
    enum class TSlot { Literal, Digit, DigitOrSign, Letter, AlphaNum, Any };
    enum class TCase { None, Upper, Lower };
    struct TPlace {
        TSlot Slot = TSlot::Literal;
        bool Required = false;
        char Literal = 0;
        TCase Case = TCase::None;
    };
    static bool Suits(const TPlace& p, char c) noexcept;
    // Places `text` into the places; false when it does not fit the shape.
    bool Fill(std::string_view text, std::vector<char>& out) const;

    std::vector<TPlace> m_places;
    bool m_saveLiterals = true;
    char m_blank = '_';
};

// The masks the program's forms use for Brazilian documents and dates.
namespace masks {
inline constexpr std::string_view CPF = "000.000.000-00;0;_";
inline constexpr std::string_view CNPJ = "00.000.000/0000-00;0;_";
inline constexpr std::string_view CEP = "00000-000;0;_";
inline constexpr std::string_view Phone = "(00) 0000-0000;0;_";
inline constexpr std::string_view CellPhone = "(00) 00000-0000;0;_";
inline constexpr std::string_view Date = "!99/99/0000;1;_";
} // namespace masks

// True when `text` fits the date mask and is a real date of the calendar (dd/mm/yyyy); an empty
// date (no digit typed) is accepted as "no date".
bool IsValidMaskedDate(std::string_view text);

} // namespace ui
