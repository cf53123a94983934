#pragma once

#include "platform/rtl/Encoding.h"

#include <string>
#include <string_view>
#include <vector>

// What Add does with a text already in a sorted list.
enum class TDuplicates { dupIgnore, dupAccept, dupError };

// An ordered list of texts, also read as NAME=VALUE pairs, as the program's run-time offers it.
// Comparisons ignore case unless CaseSensitive is set.
class TStringList {
public:
    TStringList() = default;

    // Settings of the list (public fields, as the program sets them directly).
    char Delimiter = ',';             // DelimitedText separator
    char QuoteChar = '"';             // DelimitedText / CommaText quote
    char NameValueSeparator = '=';    // Names / Values
    bool StrictDelimiter = false;     // false: blanks also separate in DelimitedText
    bool CaseSensitive = false;
    TDuplicates Duplicates = TDuplicates::dupIgnore;
    std::string LineBreak = "\r\n";   // used by Text and SaveToFile

    // The count of lines.
    int Count() const noexcept { return static_cast<int>(m_items.size()); }
    // Line i (0-based); throws EListError when out of range.
    const std::string& operator[](int i) const;
    std::string& operator[](int i);
    const std::string& Strings(int i) const { return (*this)[i]; }

    // Appends s (in its place when Sorted) and returns its index; with Sorted and a duplicate,
    // dupIgnore returns the existing index, dupError throws EListError.
    int Add(std::string s);
    // Adds every line of `lines`.
    void AddStrings(const TStringList& lines);
    // Inserts at i (0..Count); throws EListError when out of range or when the list is Sorted.
    void Insert(int i, std::string s);
    // Removes line i; throws EListError when out of range.
    void Delete(int i);
    void Clear() noexcept { m_items.clear(); }
    // Exchanges two lines; throws EListError when out of range.
    void Exchange(int a, int b);
    // The index of the first line equal to s, or -1.
    int IndexOf(std::string_view s) const;

    // Keeps the list ordered (setting it sorts now).
    bool Sorted() const noexcept { return m_sorted; }
    void SetSorted(bool sorted);
    // Sorts the lines (ignoring case unless CaseSensitive).
    void Sort();

    // The lines joined by LineBreak, a LineBreak after each (Delphi style).
    std::string Text() const;
    // Replaces the lines with those of `text` (split at CR LF, LF or CR; a last empty line is not kept).
    void SetText(std::string_view text);

    // The lines separated by "," with quoted items where they hold a blank, "," or a quote.
    std::string CommaText() const;
    // Replaces the lines with the items of `text` read with "," and '"' (blanks separate too).
    void SetCommaText(std::string_view text);
    // Like CommaText with Delimiter, QuoteChar and StrictDelimiter.
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);

    // The NAME part of line i (the text before NameValueSeparator; "" when there is none).
    std::string Names(int i) const;
    // The VALUE part of line i.
    std::string ValueFromIndex(int i) const;
    // The index of the first line whose NAME is `name`, or -1.
    int IndexOfName(std::string_view name) const;
    // The VALUE of the first line named `name`; "" when absent.
    std::string Values(std::string_view name) const;
    // Sets the VALUE of `name` (adding NAME=VALUE when absent); an empty value removes the line.
    void SetValue(std::string_view name, std::string_view value);

    // Reads the file (UTF-8 with or without mark, otherwise Windows-1252); throws EFOpenError.
    void LoadFromFile(const std::string& path);
    // Writes Text() to the file in `encoding`; throws EFCreateError.
    void SaveToFile(const std::string& path, TTextEncoding encoding = TTextEncoding::Utf8) const;
    // The encoding of the last file read.
    TTextEncoding LoadedEncoding() const noexcept { return m_loadedEncoding; }

    // Direct access for range loops.
    const std::vector<std::string>& Items() const noexcept { return m_items; }
    std::vector<std::string>::const_iterator begin() const noexcept { return m_items.begin(); }
    std::vector<std::string>::const_iterator end() const noexcept { return m_items.end(); }

private:
    int Compare(std::string_view a, std::string_view b) const;
    bool Find(std::string_view s, int& index) const;
    void Check(int i, int limit) const;
    std::string Quote(const std::string& s, char delimiter, bool strict) const;
    void ParseDelimited(std::string_view text, char delimiter, bool strict);

    std::vector<std::string> m_items;
    bool m_sorted = false;
    TTextEncoding m_loadedEncoding = TTextEncoding::Utf8;
};
