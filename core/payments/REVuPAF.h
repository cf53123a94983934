#pragma once
// The PAF-ECF register file writer of the central data module, as far as the program writes it: the
// N file, the list of the program's files with their MD5 digests (N1 the developer, N2 the
// program, N3 one line per file, N9 the totals). Lines are fixed-width, upper case, CR LF.

#include <string>
#include <vector>

struct TRegistroN1 {
  std::string UF, CNPJ, IE, IM, RAZAOSOCIAL;
};
struct TRegistroN2 {
  std::string LAUDO, NOME, VERSAO;
};
struct TRegistroN3 {
  std::string NOME_ARQUIVO, MD5;
};

class TREVuPAF {
public:
  TRegistroN1 RegistroN1;
  TRegistroN2 RegistroN2;
  std::vector<TRegistroN3> RegistroN3;

  // Folder of file names given without one; empty: the executable's folder.
  std::string Path;

  // The N file's text: N1 (CNPJ zero-padded to 14, IE and IM 14, RAZAOSOCIAL 50), every text without accents,
  // N2 (LAUDO 10, NOME 50, VERSAO 10), the N3 lines sorted by file name without regard to case
  // (the file-name part, 50 characters, and the digest zero-padded to 32), and N9 with the count.
  std::string ArquivoN() const;
  // Writes ArquivoN() to `arquivo` (under Path when it names no folder) (plain ASCII). Throws
  // when it cannot be written.
  void SaveToFile_N(const std::string& arquivo) const;
};
