#pragma once
// The columns a read-only query screen shows of its dataset: the field, the caption of the grid's
// title and, for numbers, the display mask.

#include <string>
#include <vector>

struct TColunaConsulta {
  std::string Campo;
  std::string Titulo;
  std::string Mascara;  // a FormatFloat pattern; empty shows the value as it is
};

using TColunasConsulta = std::vector<TColunaConsulta>;
