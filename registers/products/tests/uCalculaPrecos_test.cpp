// The price and cost rules as the user types: each row starts a product's values, types and leaves
// edits (or calls a rule as the adjustment does) and checks the stored values. The expected values
// come from uCalculaPrecos_ref.py (Python's decimal, halves to even, quotients to 10 places).

#include "registers/products/uCalculaPrecos.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace calcula_precos_teste {

namespace {

struct Caso {
  const char* nome;
  TVariantePreco variante;
  TRegrasPreco regras;
  const char* inicio;    // "CAMPO=valor ..." loaded as stored
  const char* passos;    // "digita CAMPO texto; sai CAMPO [PROXIMO]; calcula|prazo|atacado [Campo]; mva"
  const char* esperado;  // "CAMPO=valor ..." stored at the end
};

constexpr TRegrasPreco kCompra{};
constexpr TRegrasPreco kVenda{.CustoSobreVenda = true};
constexpr TRegrasPreco kAVistaFixa{.MargemAVistaFixa = true};
constexpr TRegrasPreco kPrazoFixa{.MargemAPrazoFixa = true};

const Caso kCasos[] = {
    {"custos na compra: 100 + 18 % + 5 % + 2 % = 125", TVariantePreco::vpProduto, kCompra, "CUSTOREPOSICAO=100",
     "digita CUSTOICMS 18; sai CUSTOICMS CUSTOIPI; digita CUSTOIPI 5; sai CUSTOIPI CUSTOOUTROS; digita CUSTOOUTROS 2; "
     "sai CUSTOOUTROS",
     "MVAENTRADA=25 CUSTOVENDA=125 PRECO=0"},
    {"o custo digitado na compra vira o custo de venda", TVariantePreco::vpProduto, kCompra, "",
     "digita CUSTOREPOSICAO 1.234,5; sai CUSTOREPOSICAO", "CUSTOREPOSICAO=1234,5 CUSTOVENDA=1234,5"},
    {"margem 1 de 40 sobre 125: preço 175 e margem 2 28,571429 guardada 28,57", TVariantePreco::vpProduto, kCompra,
     "CUSTOVENDA=125", "digita MARGEMLUCRO 40", "PRECO=175 MARGEMLUCRO2=28,57 MARGEMLUCRO=0"},
    {"a margem digitada é guardada ao sair", TVariantePreco::vpProduto, kCompra, "CUSTOVENDA=125",
     "digita MARGEMLUCRO 40; sai MARGEMLUCRO", "PRECO=175 MARGEMLUCRO2=28,57 MARGEMLUCRO=40"},
    {"um preço guardado a 0,01 fica", TVariantePreco::vpProduto, kCompra, "CUSTOVENDA=125 PRECO=175,01",
     "digita MARGEMLUCRO 40", "PRECO=175,01 MARGEMLUCRO2=28,58"},
    {"a 0,02 ainda fica", TVariantePreco::vpProduto, kCompra, "CUSTOVENDA=125 PRECO=175,02", "digita MARGEMLUCRO 40",
     "PRECO=175,02"},
    {"a 0,03 o preço é o da margem", TVariantePreco::vpProduto, kCompra, "CUSTOVENDA=125 PRECO=175,03",
     "digita MARGEMLUCRO 40", "PRECO=175 MARGEMLUCRO2=28,57"},
    {"margem 2 de 30 sobre 10: preço 14,29 e margem 1 42,90", TVariantePreco::vpProduto, kCompra, "CUSTOVENDA=10",
     "digita MARGEMLUCRO2 30", "PRECO=14,29 MARGEMLUCRO=42,9"},
    {"custos na venda: 100 com 25 % e margem 2 de 15 dá 166,6667 e margem 1 25", TVariantePreco::vpProduto, kVenda,
     "CUSTOVENDA=100 MVAENTRADA=25", "digita MARGEMLUCRO2 15", "PRECO=166,6667 MARGEMLUCRO=25"},
    {"custos na venda: margem 1 de 40 sobre 100 com 25 %", TVariantePreco::vpProduto, kVenda,
     "CUSTOVENDA=100 MVAENTRADA=25", "digita MARGEMLUCRO 40", "PRECO=186,6716 MARGEMLUCRO2=21,43"},
    {"sem custo nem preço: margem 1 de 25 dá margem 2 de 20 (custo fictício de 5)", TVariantePreco::vpProduto, kCompra,
     "", "digita MARGEMLUCRO 25", "MARGEMLUCRO2=20 PRECO=0"},
    {"sem custo nem preço: margem 2 de 20 dá margem 1 de 25", TVariantePreco::vpProduto, kCompra, "",
     "digita MARGEMLUCRO2 20", "MARGEMLUCRO=25 PRECO=0"},
    {"margem 2 de 100 com custo: preço 0", TVariantePreco::vpProduto, kCompra, "CUSTOVENDA=125 PRECO=175",
     "digita MARGEMLUCRO2 100", "PRECO=0 MARGEMLUCRO=0"},
    {"margem 2 de 120 com custo: preço 0, margem 1 do preço calculado", TVariantePreco::vpProduto, kCompra,
     "CUSTOVENDA=125 PRECO=175", "digita MARGEMLUCRO2 120", "PRECO=0 MARGEMLUCRO=-600"},
    {"preço digitado 0 com custo 125: margem 1 -100, margem 2 0", TVariantePreco::vpProduto, kCompra,
     "CUSTOVENDA=125 PRECO=175 MARGEMLUCRO=40 MARGEMLUCRO2=28,57", "digita PRECO 0",
     "MARGEMLUCRO=-100 MARGEMLUCRO2=0"},
    {"um texto que não é número conta 0", TVariantePreco::vpProduto, kCompra, "CUSTOVENDA=125 PRECO=175",
     "digita PRECO abc", "MARGEMLUCRO=-100 MARGEMLUCRO2=0"},
    {"preço digitado: as margens seguem", TVariantePreco::vpProduto, kCompra, "CUSTOVENDA=125 PRECO=1",
     "digita PRECO 250", "MARGEMLUCRO=100 MARGEMLUCRO2=50"},
    {"fora da edição nada muda", TVariantePreco::vpProduto, kCompra, "CUSTOVENDA=125 EDITANDO=0",
     "digita MARGEMLUCRO 40", "PRECO=0 MARGEMLUCRO2=0"},
    {"margem a prazo 1 de 10 sobre 100: prazo 110 e margem 2 9,09", TVariantePreco::vpProduto, kCompra, "PRECO=100",
     "digita MARGEM1PP 10", "PRECOPRAZO=110 MARGEM2PP=9,09"},
    {"margem a prazo 1 de 0: prazo 0", TVariantePreco::vpProduto, kCompra, "PRECO=100 PRECOPRAZO=110 MARGEM1PP=10",
     "digita MARGEM1PP 0", "PRECOPRAZO=0 MARGEM2PP=0"},
    {"atacado margem 2 de 20 sobre 125: 156,25 e margem 1 25", TVariantePreco::vpProduto, kCompra, "CUSTOVENDA=125",
     "digita MARGEM2PA 20", "PRECOATACADO=156,25 MARGEM1PA=25"},
    {"novo preço com margem a prazo fixa: o prazo segue", TVariantePreco::vpProduto, kPrazoFixa,
     "CUSTOVENDA=50 PRECO=100 PRECOPRAZO=110 MARGEM1PP=10", "digita PRECO 200; sai PRECO",
     "PRECO=200 PRECOPRAZO=220 MARGEM1PP=10 MARGEM2PP=9,09"},
    {"novo preço com margem a prazo livre: o prazo fica e as margens andam", TVariantePreco::vpProduto, kCompra,
     "CUSTOVENDA=50 PRECO=100 PRECOPRAZO=110 MARGEM1PP=10", "digita PRECO 200; sai PRECO",
     "PRECO=200 PRECOPRAZO=110 MARGEM1PP=-45 MARGEM2PP=-81,82"},
    {"sem preço a prazo nem atacado: um preço novo deixa as suas margens em 0", TVariantePreco::vpProduto, kCompra,
     "CUSTOVENDA=10", "digita PRECO 15; sai PRECO",
     "PRECO=15 PRECOPRAZO=0 MARGEM1PP=0 MARGEM2PP=0 PRECOATACADO=0 MARGEM1PA=0 MARGEM2PA=0"},
    {"montagem do custo com preço: as margens seguem (r10)", TVariantePreco::vpProduto, kCompra,
     "CUSTOREPOSICAO=100 PRECO=200", "digita CUSTOICMS 10; sai CUSTOICMS",
     "CUSTOVENDA=110 MARGEMLUCRO2=45 MARGEMLUCRO=81,82"},
    {"montagem do custo na venda com preço", TVariantePreco::vpProduto, kVenda,
     "CUSTOREPOSICAO=100 CUSTOVENDA=100 PRECO=200", "digita CUSTOICMS 25; sai CUSTOICMS",
     "CUSTOVENDA=100 MVAENTRADA=25 MARGEMLUCRO2=25 MARGEMLUCRO=50"},
    {"margem à vista fixa: um custo novo move o preço", TVariantePreco::vpProduto, kAVistaFixa,
     "CUSTOREPOSICAO=100 CUSTOVENDA=100 PRECO=140 MARGEMLUCRO=40", "digita CUSTOREPOSICAO 200; sai CUSTOREPOSICAO",
     "CUSTOVENDA=200 PRECO=280 MARGEMLUCRO=40"},
    {"painel: margem 1 de 40 sobre 125", TVariantePreco::vpPainel, kCompra, "CUSTOVENDA=125 MARGEMLUCRO=40",
     "calcula MARGEM1",
     "PRECO=175 MARGEMLUCRO2=28,57"},
    {"painel: sem tolerância", TVariantePreco::vpPainel, kCompra, "CUSTOVENDA=125 PRECO=175,01 MARGEMLUCRO=40",
     "calcula MARGEM1", "PRECO=175"},
    {"painel: margem 1 de 25 sobre 80 com preço e custo em 2 casas", TVariantePreco::vpPainel, kCompra,
     "CUSTOVENDA=80,5 MARGEMLUCRO=33,3", "calcula MARGEM1", "PRECO=107,31 MARGEMLUCRO2=24,98"},
    {"item: o preço guardado a 0,15 fica (tolerância de 0,20)", TVariantePreco::vpItem, kCompra,
     "CUSTOVENDA=125 PRECO=175,15 MARGEMLUCRO=40", "calcula MARGEM1", "PRECO=175,15 MARGEMLUCRO2=28,63"},
    {"item: margem 2 calculada 0 fica como está", TVariantePreco::vpItem, kCompra,
     "CUSTOVENDA=100 PRECO=100 MARGEMLUCRO2=12", "calcula PRECO", "MARGEMLUCRO2=12 MARGEMLUCRO=0"},
    {"item: um custo negativo conta 0", TVariantePreco::vpItem, kCompra, "CUSTOVENDA=-5 PRECO=100",
     "calcula PRECO", "MARGEMLUCRO=0 MARGEMLUCRO2=100"},
    {"item: montagem na venda copia o custo de compra", TVariantePreco::vpItem, kVenda,
     "CUSTOREPOSICAO=80 CUSTOICMS=10 PRECO=100", "mva", "MVAENTRADA=10 CUSTOVENDA=80 MARGEMLUCRO2=10 MARGEMLUCRO=12,5"},
};

std::vector<std::string> Partes(const std::string& s, char sep)
{
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string p; std::getline(in, p, sep);) {
    const size_t b = p.find_first_not_of(' ');
    if (b == std::string::npos) continue;
    out.push_back(p.substr(b, p.find_last_not_of(' ') - b + 1));
  }
  return out;
}

TCampoPreco Campo(const std::string& nome)
{
  const TCampoPreco c = CampoPrecoPorNome(nome);
  EXPECT_NE(c, TCampoPreco::Nenhum) << nome;
  return c;
}

TEST(CalculaPrecos, TypedEditsGiveThePricesAndMarginsOfTheRules)
{
  for (const Caso& caso : kCasos) {
    SCOPED_TRACE(caso.nome);
    TCalculaPrecos calc(caso.variante, caso.regras);
    for (const std::string& par : Partes(caso.inicio, ' ')) {
      const size_t igual = par.find('=');
      if (par.substr(0, igual) == "EDITANDO") calc.Editando = par.substr(igual + 1) == "1";
      else calc.Carrega(Campo(par.substr(0, igual)), TDecimal::DeTexto(par.substr(igual + 1)));
    }
    for (const std::string& passo : Partes(caso.passos, ';')) {
      const std::vector<std::string> p = Partes(passo, ' ');
      const std::string arg = p.size() > 1 ? p[1] : std::string();
      if (p[0] == "digita") calc.Digita(Campo(p[1]), p.size() > 2 ? p[2] : "");
      else if (p[0] == "sai") calc.Sai(Campo(p[1]), p.size() > 2 ? Campo(p[2]) : TCampoPreco::Nenhum);
      else if (p[0] == "calcula") calc.Calcula(arg);
      else if (p[0] == "prazo") calc.CalculaPPrazo(arg);
      else if (p[0] == "atacado") calc.CalculaAtacado(arg);
      else if (p[0] == "mva") calc.CalculaMVA();
      else ADD_FAILURE() << "passo " << passo;
    }
    for (const std::string& par : Partes(caso.esperado, ' ')) {
      const size_t igual = par.find('=');
      const TCampoPreco c = Campo(par.substr(0, igual));
      const TDecimal esperado = TDecimal::DeTexto(par.substr(igual + 1));
      EXPECT_TRUE(calc.Valor(c) == esperado)
          << par.substr(0, igual) << " = " << calc.Valor(c).Texto() << ", esperado " << esperado.Texto();
    }
  }
}

TEST(Decimal, ExactArithmeticWithQuotientsToTenPlaces)
{
  struct Conta {
    TDecimal valor;
    const char* texto;
  };
  const Conta contas[] = {
      {TDecimal::DeTexto("0,1") + TDecimal::DeTexto("0,2"), "0.3"},
      {TDecimal(1) / TDecimal(3), "0.3333333333"},
      {TDecimal(2) / TDecimal(3), "0.6666666667"},
      {TDecimal::DeTexto("0,125").Arredonda(2), "0.12"},
      {TDecimal::DeTexto("0,135").Arredonda(2), "0.14"},
      {TDecimal::DeTexto("-0,125").Arredonda(2), "-0.12"},
      {TDecimal::DeTexto("1.234.567,891"), "1234567.891"},
      {TDecimal::DeTexto("12a"), "0"},
      {TDecimal::DeTexto(""), "0"},
      {TDecimal(5) / TDecimal(0), "NaN"},
      {(TDecimal(5) / TDecimal(0)) + TDecimal(1), "NaN"},
      {TDecimal::DeTexto("99999999999999999999") * TDecimal::DeTexto("99999999999999999999"), "NaN"},
  };
  for (const Conta& c : contas) EXPECT_EQ(c.valor.Texto(), c.texto);
  EXPECT_FALSE(TDecimal(5) / TDecimal(0) == TDecimal(0));
  EXPECT_EQ(TDecimal::DeTexto("175,0150").Moeda(), Currency::FromRaw(1750150));
}

} // namespace

}  // namespace calcula_precos_teste
