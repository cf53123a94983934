#pragma once

#include <string>
#include <string_view>

// The text encodings of the program's files.
enum class TTextEncoding { Utf8, Utf8Bom, Win1252 };

// True when s is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view s) noexcept;
// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, so nothing is lost.
std::string Win1252ToUtf8(std::string_view s);
// UTF-8 to Windows-1252. A character the code page lacks becomes `replacement` (and a broken
// UTF-8 byte too).
std::string Utf8ToWin1252(std::string_view s, char replacement = '?');
// True when every character of s has a Windows-1252 byte.
bool FitsWin1252(std::string_view s) noexcept;
