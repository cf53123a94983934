#pragma once
// The grid columns of a read-only query screen, from the columns its logic lists, and the saving of
// its grid layouts when it closes.

#include "stock/uColunasConsulta.h"

#include "core/screens/uFormSetup.h"

#include "platform/ui/GridLayout.h"

#include <vector>

// One grid column per column of `colunas`, titled by its caption, as wide as the caption or its
// values (at least `largura` characters), whichever is wider.
std::vector<ui::TGridColumn> ColunasGrade(const TColunasConsulta& colunas, int largura = 8);

// Saves the user's grid layouts of `form`; a failure is shown and the form closes all the same.
void GravaLayoutConsulta(ui::TForm& form, const TContextoTela& ctx);
