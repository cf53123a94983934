#include "core/documents/uRetornaCadastros.h"

#include "core/tests/uEscolheListaPrecoFake.h"
#include "core/tests/uEstoqueTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace retorna_cadastros_teste {

using namespace estoque_test;

namespace {

Currency C(const char* texto) { return Currency::Parse(texto); }

// The records as text, every field shown, so that a field a lookup must not touch shows too.
std::string Mostra(const TMetDiversos& r)
{
  return std::to_string(r.ID) + "|" + r.Codigo + "|" + r.Descricao + "|" + (r.OutroBoolean ? "T" : "F") + "|" +
         std::to_string(r.OutroInteger) + "|" + r.OutroCurrency.ToString() + "|" + r.OutroString;
}
std::string Mostra(const TvarROTAS& r)
{
  return std::to_string(r.ID) + "|" + std::to_string(r.IDCOMANDA) + "|" + r.DESCRICAO + "|" + r.FRETE.ToString() + "|" +
         r.TIPO;
}
// Records as a caller leaves them before the lookup.
TMetDiversos Diversos() { return {77, "c", "d", true, 55, 5, "s"}; }

class CadastrosFixture : public TEstoqueFixture {
public:
  CadastrosFixture()
  {
    for (const char* sql : {
             "INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO) VALUES (3, 'TRIBUTADO 18')",
             "INSERT INTO NCM (CODIGO, NCM, DESCRICAO, VIGENCIAF) VALUES (9, '22030000', 'CERVEJA ANTIGA', "
             "'2020-01-01')",
             "INSERT INTO NCM (CODIGO, NCM, DESCRICAO) VALUES (10, '22030000', 'CERVEJA')",
             "INSERT INTO NCM (CODIGO, NCM, DESCRICAO, VIGENCIAF) VALUES (11, '22030000', 'CERVEJA NOVA', "
             "'2999-01-01')",
             "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (7, '65', 'NFC-E')",
             "INSERT INTO CCLASS_TRIB (ID, CCLASS_COD, CCLASS_DESC) VALUES (200001, '000001', 'TRIBUTACAO INTEGRAL')",
             "INSERT INTO TIPO_DFE (ID, CODIGO, DESCRICAO) VALUES (4, 'NFE', 'NOTA FISCAL')",
             "INSERT INTO ROTAS (ID, DESCRICAO, FRETE) VALUES (0, 'GERAL', 1)",
             "INSERT INTO ROTAS (ID, DESCRICAO, FRETE) VALUES (3, 'CENTRO', 5.5)",
             "INSERT INTO ROTAS (ID, DESCRICAO, FRETE) VALUES (2, 'BAIRRO', 7)",
             "INSERT INTO GRUPO (ID, DESCRICAO) VALUES (1, 'BEBIDAS')",
             "INSERT INTO \"SUB-GRUPO\" (ID, DESCRICAO) VALUES (1, 'CERVEJAS')",
             "INSERT INTO MARCA (ID, DESCRICAO) VALUES (1, 'MARCA X')",
             "INSERT INTO ESPECIE (ID, DESCRICAO) VALUES (1, 'CANINA')",
             "INSERT INTO RACA (ID, DESCRICAO, IDESPECIE, PELOS) VALUES (1, 'LABRADOR', 1, 1)",
             "INSERT INTO ANIMAIS (ID, NOME, PESO, IDPESSOAS) VALUES (1, 'REX', 12.5, 10)",
             "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, EXAME, IDVACINA) VALUES (1, 'CONSULTA', 1, NULL)",
             "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, EXAME, IDVACINA, CODIGOGERENCIAL) VALUES (2, 'V10 DOSE', 0, 4, "
             "'G-2')",
             "INSERT INTO VACINAS (ID, DESCRICAO, ATIVO) VALUES (4, 'V10', 1)",
             "INSERT INTO VACINAS (ID, DESCRICAO, ATIVO) VALUES (5, 'V8', 0)",
             "INSERT INTO TAB_DCB (ID, NUMDCB, DESCRICAODCB) VALUES (1, '01234', 'PARACETAMOL')",
             "INSERT INTO PESSOAS (CODIGO, NOME, CIDADE, VENDEDOR) VALUES (10, 'JOAO', 1, 0)",
             "INSERT INTO PESSOAS (CODIGO, NOME, CIDADE, VENDEDOR) VALUES (11, 'MARIA', 1, 1)",
             "INSERT INTO PESSOAS (CODIGO, NOME, CIDADE, VENDEDOR) VALUES (12, 'SEM CIDADE', 999, 1)",
         })
      Sql(sql);
  }
};

}  // namespace

TEST(RetornaCadastros, EachLookupFillsItsFieldsForAPresentKeyAndItsMissingValuesForAnAbsentOne)
{
  using TChamada = std::function<std::string(TdmConnection&, bool presente)>;
  auto diversos = [](void (*f)(TdmConnection&, int, TMetDiversos&), int presente, int ausente) -> TChamada {
    return [=](TdmConnection& dm, bool p) {
      TMetDiversos r = Diversos();
      f(dm, p ? presente : ausente, r);
      return Mostra(r);
    };
  };
  auto porTexto = [](void (*f)(TdmConnection&, const std::string&, TMetDiversos&), std::string presente,
                     std::string ausente) -> TChamada {
    return [=](TdmConnection& dm, bool p) {
      TMetDiversos r = Diversos();
      f(dm, p ? presente : ausente, r);
      return Mostra(r);
    };
  };
  auto porIdOuCodigo = [](void (*f)(TdmConnection&, int, const std::string&, TMetDiversos&), int id,
                          std::string codigo) -> TChamada {
    return [=](TdmConnection& dm, bool p) {
      TMetDiversos r = Diversos();
      f(dm, id, p ? codigo : std::string("NAO"), r);
      return Mostra(r);
    };
  };
  auto pessoa = [](void (*f)(TdmConnection&, int, TMetPessoas&), int presente, int ausente) -> TChamada {
    return [=](TdmConnection& dm, bool p) {
      TMetPessoas r{77, "x"};
      f(dm, p ? presente : ausente, r);
      return std::to_string(r.ID) + "|" + r.Nome;
    };
  };
  struct Caso {
    const char* nome;
    TChamada chamada;
    const char* presente;
    const char* ausente;
  };
  const Caso casos[] = {
      {"tax rule", [](TdmConnection& dm, bool p) {TMetTributacao r{77, "x"}; RetornaTributacao(dm, p ? 3 : 4,
       r); return std::to_string(r.ID) + "|" + r.Descricao;}, "77|TRIBUTADO 18", "77|"},
      {"NCM in force", porTexto(RetornaNCMVigente, "22030000", "99999999"), "10|c|CERVEJA|T|55|5|s", "0|c||T|55|5|s"},
      {"model", porTexto(RetornaModelo, "7", "8"), "7|65|NFC-E|T|55|5|s", "0|02||T|55|5|s"},
      {"IBS/CBS class by id", porIdOuCodigo(RetornaCClassTrib, 200001, ""),
       "200001|000001|TRIBUTACAO INTEGRAL|T|55|5|s", "200001|000001|TRIBUTACAO INTEGRAL|T|55|5|s"},
      {"IBS/CBS class by code", porIdOuCodigo(RetornaCClassTrib, 0, "000001"),
       "200001|000001|TRIBUTACAO INTEGRAL|T|55|5|s", "0|||T|55|5|s"},
      {"document kind by id", porIdOuCodigo(RetornaTipoDFe, 4, ""), "4|NFE|NOTA FISCAL|T|55|5|s",
       "4|NFE|NOTA FISCAL|T|55|5|s"},
      {"document kind by code", porIdOuCodigo(RetornaTipoDFe, -1, "NFE"), "4|NFE|NOTA FISCAL|T|55|5|s", "0|||T|55|5|s"},
      {"unit", porTexto(RetornaUnidade, "UN", "ZZ"), "77|c|UNIDADE|T|55|5|s", "77|c||T|55|5|s"},
      {"NCM holding the text", [](TdmConnection& dm, bool p) {TMetNCM r{"x", "y"}; RetornaNCM(dm, p ? "0300" : "2%",
       r); return r.Codigo + "|" + r.Descricao;}, "22030000|CERVEJA ANTIGA", "|"},
      {"route", [](TdmConnection& dm, bool p) {TvarROTAS r; r.IDCOMANDA = 8; r.TIPO = "D"; RetornaRota(dm, p ? 3 : 9,
       r); return Mostra(r);}, "3|8|CENTRO|5.5|D", "-1|8||0|D"},
      {"first route for route 0", [](TdmConnection& dm, bool p) {TvarROTAS r; RetornaRota(dm, p ? 0 : -5,
       r); return Mostra(r);}, "2|0|BAIRRO|7|", "2|0|BAIRRO|7|"},
      {"group", diversos(RetornaGrupo, 1, 2), "77|c|BEBIDAS|T|55|5|s", "77|c||T|55|5|s"},
      {"sub-group", diversos(RetornaSubGrupo, 1, 2), "77|c|CERVEJAS|T|55|5|s", "77|c||T|55|5|s"},
      {"brand", diversos(RetornaMarca, 1, 2), "77|c|MARCA X|T|55|5|s", "77|c||T|55|5|s"},
      {"species", diversos(RetornaEspecie, 1, 2), "77|c|CANINA|T|55|5|s", "77|c||T|55|5|s"},
      {"breed", diversos(RetornaRaca, 1, 2), "1|c|LABRADOR|T|1|5|s", "-1|c||F|-1|5|s"},
      {"animal", diversos(RetornaAnimal, 1, 2), "1|c|REX|T|10|12.5|s", "-1|c||T|0|0|s"},
      {"exam (a product that is no exam counts as missing)", diversos(RetornaExame, 1, 2), "1|c|CONSULTA|T|55|5|s",
       "-1|c||T|55|5|s"},
      {"product of a vaccine", diversos(RetornaProdutoVacina, 2, 99), "2|c|V10 DOSE|T|4|5|s", "-1|c||T|-1|5|s"},
      {"product without a vaccine", diversos(RetornaProdutoVacina, 1, 99), "1|c|CONSULTA|T|-1|5|s", "-1|c||T|-1|5|s"},
      {"vaccine (an inactive one counts as missing)", diversos(RetornaVacina, 4, 5), "4|c|V10|T|55|5|s",
       "-1|c||T|55|5|s"},
      {"DCB", [](TdmConnection& dm, bool p) {TMetDCB r{77, "x", "y"}; RetornaDCB(dm, p ? 1 : 2,
       r); return std::to_string(r.ID) + "|" + r.Code + "|" + r.Nome;}, "1|01234|PARACETAMOL", "-1||"},
      {"person (without a registered city counts as missing)", pessoa(RetornaPessoa, 10, 12), "77|JOAO", "77|"},
      {"seller", pessoa(RetornaVendedor, 11, 10), "77|MARIA", "77|"},
      {"product", [](TdmConnection& dm, bool p) {TMetProdutos r{77, "x", "y"}; RetornaProduto(dm, p ? 2 : 99,
       r); return std::to_string(r.ID) + "|" + r.CodigoGerencial + "|" + r.Descricao;}, "77|G-2|V10 DOSE", "77||"},
      {"product without a management code", [](TdmConnection& dm, bool p) {TMetProdutos r{77, "x",
       "y"}; RetornaProduto(dm, p ? 1 : 99,
       r); return std::to_string(r.ID) + "|" + r.CodigoGerencial + "|" + r.Descricao;}, "77||CONSULTA", "77||"},
  };
  CadastrosFixture f;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(c.chamada(*f.dm, true), c.presente);
    EXPECT_EQ(c.chamada(*f.dm, false), c.ausente);
  }
}

TEST(VerificaLoteProduto, ControlledAndLotTrackedProductsNeedLotStock)
{
  struct Caso {
    const char* nome;
    int produto;
    int obrigaLote;
    bool resultado;
  };
  const Caso casos[] = {
      {"controlled drug whose lots sum to 0", 20, 0, false},
      {"controlled drug with lot stock", 21, 0, true},
      {"controlled drug without lots", 22, 0, false},
      {"lot-tracked without lots, lots not obliged", 23, 0, true},
      {"lot-tracked without lots, lots obliged", 23, 1, false},
      {"lot-tracked with lot stock, lots obliged", 24, 1, true},
      {"neither, without lots", 25, 1, true},
      {"missing product", 99, 0, false},
  };
  TEstoqueFixture f;
  f.Produto(20, "DRUG_CONTROLADO", {Variant(1)});
  f.Produto(21, "DRUG_CONTROLADO", {Variant(1)});
  f.Produto(22, "DRUG_CONTROLADO", {Variant(1)});
  f.Produto(23, "CONTROLELOTE", {Variant(1)});
  f.Produto(24, "CONTROLELOTE", {Variant(1)});
  f.Produto(25);
  for (const char* lote : {"20, 3", "20, -3", "21, 0", "21, 5", "24, 1"})
    f.Sql(std::string("INSERT INTO PRODUTO_CONTROLE (IDPRODUTO, ESTOQUE) VALUES (") + lote + ")");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Ajusta("NF_OBRIGALOTE = " + std::to_string(c.obrigaLote));
    EXPECT_EQ(VerificaLoteProduto(*f.dm, *f.config, c.produto), c.resultado);
  }
  EXPECT_TRUE(f.seam.Shown().empty());

  // A database error is shown and refuses the item: lot stock too large to sum.
  f.Produto(26, "DRUG_CONTROLADO", {Variant(1)});
  f.Sql("INSERT INTO PRODUTO_CONTROLE (IDPRODUTO, ESTOQUE) VALUES (26, 900000000000000)");
  f.Sql("INSERT INTO PRODUTO_CONTROLE (IDPRODUTO, ESTOQUE) VALUES (26, 900000000000000)");
  EXPECT_FALSE(VerificaLoteProduto(*f.dm, *f.config, 26));
  ASSERT_EQ(f.seam.Shown().size(), 1u);
  EXPECT_EQ(f.seam.Shown()[0].Kind, ui::TMessageKind::mkError);
}

TEST(RetornaPrecoLista, TheListThatAppliesGivesItsPriceOrItsPercentage)
{
  struct Caso {
    const char* nome;
    int ativas, exibe;  // PROD_LISTADEPRECOATIVA, PROD_EXIBELISTADELISTAS
    int cliente, produto;
    bool comEscolha;
    std::optional<int> escolhida;
    bool falha;                  // the chooser fails
    std::vector<int> mostradas;  // the lists the chooser showed (empty: not shown)
    int lista;                   // Var_ListaIDLista afterwards
    const char* valor;
    const char* percentual;
  };
  const Caso casos[] = {
      {"the customer's list: its percentage beats its value", 0, 0, 40, 30, false, {}, false, {}, 2, "0", "10"},
      {"a customer without a list", 0, 0, 41, 30, false, {}, false, {}, -1, "0", "0"},
      {"the customer's list is past its date", 0, 0, 42, 30, false, {}, false, {}, -1, "0", "0"},
      {"the customer's list is inactive", 0, 0, 43, 30, false, {}, false, {}, -1, "0", "0"},
      {"the customer's list lacks the product", 0, 0, 44, 30, false, {}, false, {}, -1, "0", "0"},
      {"active lists: the first applies", 1, 0, 41, 30, true, 2, false, {}, 1, "9.5", "0"},
      {"active lists shown: the one chosen", 1, 1, 41, 30, true, 2, false, {1, 2}, 2, "0", "10"},
      {"active lists shown, closed without a choice", 1, 1, 41, 30, true, std::nullopt, false, {1, 2}, 1, "9.5", "0"},
      {"active lists shown, the chooser fails", 1, 1, 41, 30, true, 2, true, {1, 2}, 1, "0", "0"},
      {"active lists to show without a chooser", 1, 1, 41, 30, false, {}, false, {}, 1, "9.5", "0"},
      {"a product on no list", 1, 1, 41, 32, true, 2, false, {}, -1, "0", "0"},
  };
  TEstoqueFixture f;
  f.Produto(30);
  f.Produto(31);
  f.Produto(32);
  for (const char* sql : {
           "INSERT INTO LISTAPRECO (ID, DESCRICAO, DATA, ATIVO) VALUES (1, 'VAREJO', '2999-01-01', 1)",
           "INSERT INTO LISTAPRECO (ID, DESCRICAO, DATA, ATIVO) VALUES (2, 'ATACADO', '2999-01-01', 1)",
           "INSERT INTO LISTAPRECO (ID, DESCRICAO, DATA, ATIVO) VALUES (3, 'VENCIDA', '2000-01-01', 1)",
           "INSERT INTO LISTAPRECO (ID, DESCRICAO, DATA, ATIVO) VALUES (4, 'INATIVA', '2999-01-01', 0)",
           "INSERT INTO LISTAPRECO (ID, DESCRICAO, DATA, ATIVO) VALUES (5, 'OUTROS', '2999-01-01', 1)",
           "INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (2, 30, 8, 10)",
           "INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (1, 30, 9.5, 0)",
           "INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (3, 30, 1, 0)",
           "INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (4, 30, 2, 0)",
           "INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (5, 31, 3, 0)",
           "INSERT INTO PESSOAS (CODIGO, NOME, IDLISTAPRECO) VALUES (40, 'CLIENTE ATACADO', 2)",
           "INSERT INTO PESSOAS (CODIGO, NOME) VALUES (41, 'SEM LISTA')",
           "INSERT INTO PESSOAS (CODIGO, NOME, IDLISTAPRECO) VALUES (42, 'LISTA VENCIDA', 3)",
           "INSERT INTO PESSOAS (CODIGO, NOME, IDLISTAPRECO) VALUES (43, 'LISTA INATIVA', 4)",
           "INSERT INTO PESSOAS (CODIGO, NOME, IDLISTAPRECO) VALUES (44, 'OUTRA LISTA', 5)",
       })
    f.Sql(sql);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Ajusta("PROD_LISTADEPRECOATIVA = " + std::to_string(c.ativas) +
             ", PROD_EXIBELISTADELISTAS = " + std::to_string(c.exibe));
    TEscolheListaPrecoFake escolhe;
    escolhe.Resposta = c.escolhida;
    escolhe.Falha = c.falha;
    TPrecoLista preco{7, 3, 4};
    f.dm->Var_ListaIDLista = 99;
    RetornaPrecoLista(*f.dm, *f.config, c.cliente, c.produto, preco,
                      {c.comEscolha ? &escolhe : nullptr, TRetornoListaPreco::trDAV});
    EXPECT_EQ(preco.IDLista, -1);
    EXPECT_EQ(preco.Valor, C(c.valor));
    EXPECT_EQ(preco.Percentual, C(c.percentual));
    EXPECT_EQ(f.dm->Var_ListaIDLista, c.lista);
    EXPECT_EQ(f.dm->Var_ListaIDProduto, std::to_string(c.produto));
    EXPECT_EQ(escolhe.Mostradas, c.mostradas);
    EXPECT_EQ(escolhe.Chamadas, c.mostradas.empty() ? 0 : 1);
    if (escolhe.Chamadas) { EXPECT_EQ(escolhe.Retorno, TRetornoListaPreco::trDAV); }
  }
  EXPECT_TRUE(f.seam.Shown().empty()) << "a failure is swallowed";
}

}  // namespace retorna_cadastros_teste
