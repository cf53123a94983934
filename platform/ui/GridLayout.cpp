#include "platform/ui/GridLayout.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace ui {

namespace {

void CheckPlainName(const std::string& what, const std::string& name)
{
    if (name.empty()) throw EConvertError("The " + what + " of a grid layout file is empty");
    if (name.find("..") != std::string::npos || name.find_first_of("/\\:*?\"<>|") != std::string::npos)
        throw EConvertError("'" + name + "' cannot be part of a grid layout file name");
    for (unsigned char c : name)
        if (c < 0x20) throw EConvertError("'" + name + "' cannot be part of a grid layout file name");
}

} // namespace

std::string GridLayoutFileName(const std::string& userCode, const std::string& formName, const std::string& gridName)
{
    CheckPlainName("user", userCode);
    CheckPlainName("form name", formName);
    CheckPlainName("grid name", gridName);
    return ResolvePath("Config\\" + userCode + formName + gridName + ".ini");
}

void SaveGridLayout(const std::string& path, const std::vector<TGridColumn>& columns)
{
    ForceDirectories(ExtractFilePath(path));
    // A fresh file each time: a column dropped from the grid leaves no section behind.
    if (FileExists(path)) DeleteFile(path);
    TMemIniFile ini(path);
    ini.WriteInteger("COLUMNS", "COUNT", static_cast<int>(columns.size()));
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string section = "COLUMN" + std::to_string(i);
        const TGridColumn& c = columns[i];
        ini.WriteString(section, "FIELDNAME", c.FieldName);
        ini.WriteString(section, "TITLE", c.Title);
        ini.WriteInteger(section, "WIDTH", c.Width);
        ini.WriteBool(section, "VISIBLE", c.Visible);
    }
    ini.UpdateFile();
}

std::vector<TGridColumn> LoadGridLayout(const std::string& path, const std::vector<TGridColumn>& columns)
{
    if (!FileExists(path)) return columns;
    TMemIniFile ini(path);
    std::vector<TGridColumn> out;
    std::vector<bool> taken(columns.size(), false);
    const int count = ini.ReadInteger("COLUMNS", "COUNT", 0);
    for (int i = 0; i < count; ++i) {
        const std::string section = "COLUMN" + std::to_string(i);
        const std::string field = ini.ReadString(section, "FIELDNAME", "");
        auto it = std::find_if(columns.begin(), columns.end(), [&](const TGridColumn& c) {
            return UpperCase(c.FieldName) == UpperCase(field);
        });
        if (field.empty() || it == columns.end()) continue;
        const size_t k = static_cast<size_t>(it - columns.begin());
        if (taken[k]) continue;
        taken[k] = true;
        TGridColumn c = *it;
        c.Title = ini.ReadString(section, "TITLE", c.Title);
        c.Width = std::max(0, ini.ReadInteger(section, "WIDTH", c.Width));
        c.Visible = ini.ReadBool(section, "VISIBLE", c.Visible);
        out.push_back(std::move(c));
    }
    for (size_t k = 0; k < columns.size(); ++k)
        if (!taken[k]) out.push_back(columns[k]);
    return out;
}

} // namespace ui
