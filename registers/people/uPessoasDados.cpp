#include "registers/people/uPessoasDados.h"

#include <algorithm>
#include <cctype>

void TCadPessoasReceitaFederal::Clear()
{
  *this = TCadPessoasReceitaFederal{};
}

std::vector<TCadPessoasReceitaFederal>& ListaCadPessoasReceitaFederal()
{
  static std::vector<TCadPessoasReceitaFederal> lista;
  return lista;
}

std::string CPFCNPJVazio(const std::string& pessoaFisicaJuridica)
{
  const bool juridica = !pessoaFisicaJuridica.empty() && std::toupper(static_cast<unsigned char>(pessoaFisicaJuridica[0])) == 'J';
  return std::string(juridica ? 14 : 11, '0');
}

int IsentoDoContribuinte(int contribuinteICMS)
{
  return contribuinteICMS == 2 ? 1 : 0;
}

bool PessoaAlteravel(int codigo, const std::string& apelido)
{
  if (codigo == kPessoaDiversos || codigo == 2) return false;
  std::string upper = apelido;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // Blanks around the nickname do not make another person of the administrator.
  const auto first = upper.find_first_not_of(' ');
  const auto last = upper.find_last_not_of(' ');
  upper = first == std::string::npos ? std::string() : upper.substr(first, last - first + 1);
  return upper != "ADMIN";
}

bool PessoaDesativavel(int codigo)
{
  return codigo != 0 && codigo != 1;
}
