#pragma once
// The reading of the sale-in-progress file VendaPDV.ini: the counter writes it as a sale grows and
// takes the sale up from it at the next opening. The file is plain text that a crash may cut and a
// person may edit, so it is read strictly: every value in the form the counter writes it, or a
// problem naming its line.

#include "platform/rtl/Currency.h"

#include <string>
#include <string_view>
#include <vector>

// One item section ([ITEM==n]) of the file, in the form the counter writes it.
struct TItemVendaPDV {
  int Linha = 0;  // the line of the section's header
  int Ordem = 0;  // n of [ITEM==n]
  int IDProduto = 0;
  std::string Quantidade;  // as written ("2", "1,5"), above 0
  Currency ValorUnitario;  // 0 when the file has none
  Currency Desconto;
};

// What the file holds: the header values of [VendaPDV] (IDPESSOA -1 when absent) and the items in
// the order of their numbers.
struct TVendaPDVArquivo {
  int IDNF = 0;
  int IDPessoa = -1;
  int LinhaPessoa = 0;
  std::string Nome, CpfCnpj, Modelo;
  int LinhaModelo = 0;
  int RecordCount = -1;
  std::vector<TItemVendaPDV> Itens;
};

// The file read and what is wrong with it.
struct TLeituraVendaPDV {
  TVendaPDVArquivo Venda;
  // One Portuguese text a problem, each naming its line ("Linha 7: ..."); empty when the file may be
  // taken up.
  std::vector<std::string> Problemas;
};

// The largest quantity and amount a line of the file may hold.
inline constexpr int64_t kQuantidadeMaximaVendaPDV = 999999;
inline constexpr int64_t kValorMaximoVendaPDV = 99999999;

// Reads the bytes of a sale-in-progress file (Windows-1252 text with CR LF or LF lines, an UTF-8 mark
// allowed). Only the sections the file has are visited, whatever their numbers. Problems: text that
// is not single-byte (UTF-16, NUL bytes), a file above 1 MB or with more than 5,000 items, a line that
// is neither a section, a key=value pair, a comment nor blank, a section [ITEM==n] whose n is not a
// number from 1 to 2147483647 or that comes twice, an integer with anything but digits or out of
// range, an item without a product, a quantity or amount not in the form "123" or "123,4567" (no sign,
// no point, no exponent), a quantity of 0 or above kQuantidadeMaximaVendaPDV, an amount above
// kValorMaximoVendaPDV. Unknown keys and sections are ignored. Never throws.
TLeituraVendaPDV LeVendaPDV(std::string_view bytes);
