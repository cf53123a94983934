#pragma once

#include "platform/rtl/Encoding.h"

#include <string>
#include <string_view>

// The folder of the running program (no trailing "/"). Settings, grid layouts and reports that
// the program names by relative paths live under it.
std::string ExecutableDir();
// Replaces the folder ExecutableDir() returns, for the whole process (tests point it at a
// temporary folder). An empty text goes back to the real folder.
void SetExecutableDir(std::string dir);
// The folder a drive letter path is placed under (see ResolvePath); "/mnt" unless changed.
std::string DriveRoot();
void SetDriveRoot(std::string dir);

// True for "C:\x", "c:/x" or "C:" (a drive letter path of the settings).
bool IsDrivePath(std::string_view path) noexcept;

// Turns a path from the settings into a local path:
//  - blanks around are dropped and every "\" becomes "/";
//  - "C:\x\y.fdb" becomes DriveRoot() + "/c/x/y.fdb" (the letter in lower case), so the drive is
//    still recognisable and a folder per drive can be mounted there;
//  - "\\server\share\x" stays a network path ("//server/share/x");
//  - an absolute "/x/y" is kept;
//  - anything else ("Config\a.xml", ".\Config") starts at ExecutableDir();
//  - "." and ".." components are folded;
//  - when the result does not exist, each component is looked up ignoring case, as Windows does,
//    and the first match found on disk is used; otherwise the folded path is returned.
// An empty setting gives "".
std::string ResolvePath(std::string_view setting);

// Parts of a path, with "/" or "\" as separators: "a/b/c.txt" -> "a/b/", "c.txt", ".txt".
std::string ExtractFilePath(std::string_view path);
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);
// The file name without its extension.
std::string ChangeFileExt(std::string_view path, std::string_view ext);
// The path with one "/" at the end.
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its parents; throws EFCreateError naming the folder when it cannot.
void ForceDirectories(const std::string& path);
// Removes a file; false when there was none to remove.
bool DeleteFile(const std::string& path);

// The whole file as bytes; throws EFOpenError naming the file.
std::string ReadFileBytes(const std::string& path);
// Replaces the file with `bytes` through a temporary file and a rename, so a failure leaves the
// old file whole. Throws EFCreateError naming the file.
void WriteFileBytes(const std::string& path, std::string_view bytes);
// The file as UTF-8 text: a UTF-8 byte-order mark is dropped, valid UTF-8 is kept, anything else
// is read as Windows-1252. `encoding` (when given) receives what was found.
std::string ReadTextFile(const std::string& path, TTextEncoding* encoding = nullptr);
// Writes UTF-8 `text` in the given encoding (characters Windows-1252 lacks become "?").
void WriteTextFile(const std::string& path, std::string_view text, TTextEncoding encoding = TTextEncoding::Utf8);
// Detects the encoding of file bytes as ReadTextFile does and returns them as UTF-8.
std::string DecodeText(std::string_view bytes, TTextEncoding* encoding = nullptr);
// UTF-8 text as the bytes of `encoding`.
std::string EncodeText(std::string_view text, TTextEncoding encoding);
