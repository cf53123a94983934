#pragma once

// The columns of a data grid and the per-user layout of them (order, widths, visibility, titles)
// kept in a file in the folder Config beside the executable, one file per user, form and grid.
// Plain C++: the grid applies the result.

#include <string>
#include <vector>

namespace ui {

// One column of a grid, by field.
struct TGridColumn {
    std::string FieldName;
    std::string Title;          // the caption; empty shows the field name
    int Width = 100;            // pixels
    bool Visible = true;
    std::string DisplayFormat;  // numbers: a FormatCurr/FormatFloat pattern; dates: a FormatDateTime pattern
    bool ReadOnly = false;
};

// The layout file of `gridName` on `formName` for the user `userCode`: the folder Config beside the
// executable, the three names joined without separators, ".ini" (user 7, form frmPessoas, grid
// DBGrid1 gives Config/7frmPessoasDBGrid1.ini). Throws EConvertError when a name is empty or holds a
// path separator, "..", or a character that a file name cannot hold.
std::string GridLayoutFileName(const std::string& userCode, const std::string& formName, const std::string& gridName);

// Writes `columns` (in their order) to `path`, creating its folder, replacing an older file. Throws
// EFCreateError when the file cannot be written.
void SaveGridLayout(const std::string& path, const std::vector<TGridColumn>& columns);

// The designed `columns` with the layout of `path` applied: the columns the file names come first in
// its order with its widths, visibility and titles; designed columns the file does not name follow
// as designed; columns of the file that are no longer designed are dropped. A missing file, or one
// that names no designed column, gives the designed columns unchanged. Throws EFOpenError when the
// file exists but cannot be read.
std::vector<TGridColumn> LoadGridLayout(const std::string& path, const std::vector<TGridColumn>& columns);

} // namespace ui
