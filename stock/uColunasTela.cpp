#include "stock/uColunasTela.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

std::vector<ui::TGridColumn> ColunasGrade(const TColunasConsulta& colunas, int largura)
{
  std::vector<ui::TGridColumn> r;
  for (const TColunaConsulta& c : colunas) {
    ui::TGridColumn g;
    g.FieldName = c.Campo;
    g.Title = c.Titulo;
    g.DisplayFormat = c.Mascara;
    g.Width = 16 + 8 * std::max({largura, c.Largura, Length(c.Titulo)});
    g.ReadOnly = true;
    r.push_back(g);
  }
  return r;
}

void GravaLayoutConsulta(ui::TForm& form, const TContextoTela& ctx)
{
  try {
    GravaLayoutGrid(form, ctx);
  } catch (const std::exception& e) {
    form.ReportaErro(e);
  }
}
