#pragma once
// The columns a read-only query screen shows of its dataset: the field, the caption of the grid's
// title, for numbers the display mask, and the characters its values need (0: as its title).

#include <string>
#include <vector>

struct TColunaConsulta {
  std::string Campo;
  std::string Titulo;
  std::string Mascara;  // a FormatFloat pattern; empty shows the value as it is
  int Largura = 0;
};

using TColunasConsulta = std::vector<TColunaConsulta>;
