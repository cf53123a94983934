#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringList.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A settings file with the rules of Windows INI files:
//  - "[SECTION]" lines open sections; "KEY=VALUE" lines inside them hold values; blanks around
//    names and values are dropped and a value wrapped in matching quotes loses them;
//  - section and key names are compared ignoring case; the first of duplicated names wins;
//  - sections and keys are indexed, so a lookup costs the same in a file of thousands of sections;
//  - every other line (comments with ";" or "#", blank lines, text) is kept as it is;
//  - writes change the line in place or add the key after the section's last entry, so a file
//    saved keeps its order, its comments and the spelling of the names;
//  - the file is UTF-8 when its bytes are valid UTF-8 (with or without mark), otherwise
//    Windows-1252, and it is saved back in the same encoding (a new file is UTF-8) and with the
//    same line ends (a new file uses CR LF). Characters Windows-1252 lacks are saved as "?".
// TMemIniFile keeps changes in memory until UpdateFile(); TIniFile writes the file at each change,
// as the program expects of its settings file.
class TMemIniFile {
public:
    // Reads `path` when it exists (a missing file is an empty one); throws EFOpenError when the
    // file exists but cannot be read. Floats and dates are read and written with `fs`.
    explicit TMemIniFile(std::string path, const TFormatSettings& fs = TFormatSettings::PtBR());
    virtual ~TMemIniFile();

    // Replaces the whole content with `text` (file bytes: UTF-8, or Windows-1252 when they are not
    // valid UTF-8), as if it had been read from the file; nothing is written anywhere. This is how a
    // settings text received in memory is read without a temporary file.
    void SetStrings(std::string_view text);

    // The path given to the constructor.
    const std::string& FileName() const noexcept { return m_path; }

    // The value of KEY in SECTION, or `def` when the key is absent (an empty value is returned as "").
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // The value as an integer (decimal or "0x"/"$" hexadecimal); `def` when absent or not a number.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // "1"/"0", any integer (not 0 = true) or "True"/"False"; `def` otherwise.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    // A float with the settings' decimal separator or "."; `def` otherwise.
    double ReadFloat(std::string_view section, std::string_view key, double def) const;
    // A date as dd/mm/yyyy (the settings' short date) or ISO 8601; `def` otherwise.
    TDateTime ReadDate(std::string_view section, std::string_view key, TDateTime def) const;
    // A date and time (dd/mm/yyyy hh:nn:ss or ISO 8601); `def` otherwise.
    TDateTime ReadDateTime(std::string_view section, std::string_view key, TDateTime def) const;

    // Sets KEY in SECTION (creating both when absent). Line breaks in the value are replaced
    // by blanks, since a value is one line.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    // Writes "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void WriteFloat(std::string_view section, std::string_view key, double value);
    void WriteDate(std::string_view section, std::string_view key, TDateTime value);
    void WriteDateTime(std::string_view section, std::string_view key, TDateTime value);

    // Section names in file order (first spelling of each).
    void ReadSections(TStringList& out) const;
    // Key names of a section in file order.
    void ReadSection(std::string_view section, TStringList& out) const;
    // "KEY=VALUE" lines of a section in file order.
    void ReadSectionValues(std::string_view section, TStringList& out) const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // Removes the section with all its lines; nothing when absent.
    void EraseSection(std::string_view section);
    // Removes the key's line; nothing when absent.
    void DeleteKey(std::string_view section, std::string_view key);

    // Writes the file when it has changes (creating its folder); throws EFCreateError.
    void UpdateFile();
    // The encoding the file was read in (and will be saved in).
    TTextEncoding Encoding() const noexcept { return m_encoding; }
    // The file's text as it would be saved (UTF-8).
    std::string ToText() const;

protected:
    // Called after each change; TIniFile saves there.
    virtual void Changed();

private:
    struct Line {
        std::string raw;      // the line as read or written
        int kind;             // 0 other, 1 section header, 2 key
        std::string name;     // section or key name (as spelled)
        std::string value;    // key value, unquoted
    };
    // A section header with the lines up to the next one (block 0: the lines before any header,
    // which belong to no section). Its keys are indexed by their upper-case name, first one wins.
    struct Block {
        std::vector<Line> lines;
        std::unordered_map<std::string, size_t> keys;
        size_t keyEnd = 1;    // one past the last key line: where a new key goes
        void Index();
    };

    // The block of the first section named `section`, or nullptr.
    const Block* FindSection(std::string_view section) const;
    Block* FindSection(std::string_view section);
    // The first line of KEY in `block`, or nullptr.
    static const Line* FindKey(const Block& block, std::string_view key);
    void IndexSections();
    void Parse(const std::string& text);
    void Touch();

    std::string m_path;
    TFormatSettings m_fs;
    std::vector<Block> m_blocks;
    std::unordered_map<std::string, size_t> m_sections;   // upper-case name -> block, first one wins
    TTextEncoding m_encoding = TTextEncoding::Utf8;
    std::string m_lineBreak = "\r\n";
    bool m_endsWithBreak = true;
    bool m_dirty = false;
};

// The settings file that writes itself at each change (see TMemIniFile for the rules).
class TIniFile : public TMemIniFile {
public:
    using TMemIniFile::TMemIniFile;

protected:
    void Changed() override;
};
