#pragma once
// The people table's rules that every screen keeps: the reserved rows, the placeholders of a missing
// CPF or CNPJ, the pairing of the ICMS taxpayer code with the exempt flag, and the company record
// downloaded from the federal revenue service that the people register and the CNPJ lookup share.

#include <string>
#include <vector>

// A company registration as the federal revenue service gives it; every field is text.
struct TCadPessoasReceitaFederal {
  std::string CPFCNPJ;
  std::string RazaoSocial;
  std::string Fantasia;
  std::string Endereco;
  std::string Numero;
  std::string Complemento;
  std::string Bairro;
  std::string Cep;
  std::string Email;
  std::string Telefone;
  std::string Abertura;  // opening date as the service writes it
  // Empties every field.
  void Clear();
};

// The one list the people register empties before a CNPJ lookup and reads the first record of
// afterwards, filled by the CNPJ lookup form. Lives for the whole run; main thread only.
std::vector<TCadPessoasReceitaFederal>& ListaCadPessoasReceitaFederal();

// The unnamed consumer ("Diversos") that documents without a person use.
inline constexpr int kPessoaDiversos = 0;

// The CPFCNPJ stored for a person without a document: "00000000000000" for a company ("J"),
// "00000000000" otherwise.
std::string CPFCNPJVazio(const std::string& pessoaFisicaJuridica);

// The ISENTO flag that goes with an ICMS taxpayer code (CONTRIBUINTEICMS): 1 for 2 (exempt), 0 for
// 1 (taxpayer), 0 (not a taxpayer) or any other code.
int IsentoDoContribuinte(int contribuinteICMS);

// False for the rows the register never alters: 0 (the unnamed consumer), 2, and the row whose
// nickname is "ADMIN" in any case.
bool PessoaAlteravel(int codigo, const std::string& apelido);

// False for rows 0 and 1, which stay active.
bool PessoaDesativavel(int codigo);
