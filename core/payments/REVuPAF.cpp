#include "core/payments/REVuPAF.h"

#include "core/routines/uFuncoes.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

// A text field: accents removed, upper case, cut or padded with blanks to `largura`.
std::string Texto(const std::string& valor, std::size_t largura)
{
  std::string v = UpperCase(TiraAcentos(valor));
  for (char& c : v)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = ' ';
  v.resize(largura, ' ');
  return v;
}

// A code field: its last `largura` characters, zero-padded on the left.
std::string Codigo(const std::string& valor, std::size_t largura)
{
  std::string v = UpperCase(Trim(valor));
  if (v.size() > largura) v = v.substr(v.size() - largura);
  return std::string(largura - v.size(), '0') + v;
}

} // namespace

std::string TREVuPAF::ArquivoN() const
{
  std::string out;
  const std::string cnpj = SomenteNumeros(RegistroN1.CNPJ);
  out += "N1" + Codigo(cnpj, 14) + Texto(RegistroN1.IE, 14) + Texto(RegistroN1.IM, 14) +
         Texto(RegistroN1.RAZAOSOCIAL, 50) + "\r\n";
  out += "N2" + Texto(RegistroN2.LAUDO, 10) + Texto(RegistroN2.NOME, 50) + Texto(RegistroN2.VERSAO, 10) + "\r\n";
  std::vector<TRegistroN3> n3 = RegistroN3;
  std::stable_sort(n3.begin(), n3.end(), [](const TRegistroN3& a, const TRegistroN3& b) {
    return UpperCase(a.NOME_ARQUIVO) < UpperCase(b.NOME_ARQUIVO);
  });
  for (const TRegistroN3& r : n3)
    out += "N3" + Texto(ExtractFileName(r.NOME_ARQUIVO), 50) + Codigo(r.MD5, 32) + "\r\n";
  out += "N9" + Codigo(cnpj, 14) + Texto(RegistroN1.IE, 14) + Codigo(std::to_string(n3.size()), 6) + "\r\n";
  return out;
}

void TREVuPAF::SaveToFile_N(const std::string& arquivo) const
{
  std::string caminho = arquivo;
  if (ExtractFilePath(arquivo).empty())
    caminho = IncludeTrailingPathDelimiter(Path.empty() ? ExecutableDir() : Path) + arquivo;
  WriteFileBytes(caminho, ArquivoN());
}
