// The procedure that taxes a document item: which rule and which of its items apply to a product, a
// person and a company, and the columns the document screens read.

#include "registers/tests/uCadastroTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Cidade(const char* nome)
{
  return std::string("(SELECT CODIGO FROM CIDADE WHERE CIDADE = '") + nome + "')";
}

// A company in Curitiba (PR); three rules: 1 for resale with items per state and profile, 2 linked
// from an NCM row, 3 a person's special rule; products that take each; people of PR, SP and SC.
class BuscaTributos : public cadastro_test::TCadastroBase {
protected:
  BuscaTributos()
  {
    Run("INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE, CREDITOICMS) VALUES (1, 'LOJA', 'LOJA', " +
        Cidade("CURITIBA") + ", 'Normal')");
    Run("INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE, CREDITOICMS) VALUES (2, 'FILIAL', 'FILIAL', " +
        Cidade("SANTOS") + ", 'Normal')");
    Run("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST, ORIGEM) VALUES (1, 'REVENDA', '00', '0')");
    Run("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST, ORIGEM) VALUES (2, 'BEBIDAS', '60', '1')");
    Run("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST, ORIGEM) VALUES (3, 'ESPECIAL', '40', '0')");
    const std::string item =
      "INSERT INTO TRIBUTACAO_ITENS (CODIGO, IDTRIBUTACAO, ESTADO, CST_ICMSSAIDA, ORIGEM, ALIQUOTA_ICMSSAIDA, "
      "REDUCAO_ICMSSAIDA, ALIQUOTA_IPISAIDA, TIPO_PESSOACONTRIBUINTE, TIPO_DIFAL, ALIQUOTAUFDESTINO, "
      "CST_PISSAIDA, CST_COFINSSAIDA, FORMULA_BASEICMS, FORMULA_VALORICMS) VALUES ";
    Run(item + "(101, 1, 'PR', '00', '0', 18, 0, 0, 0, 0, 0, '01', '01', 'VLP', '( BCICMS * ( ALICMS / 100))')");
    Run(item + "(102, 1, 'PR', '20', '0', 18, 33.33, 5, 1, 0, 0, '01', '01', 'VLP', NULL)");
    Run(item + "(103, 1, 'SP', '00', '0', 12, 0, 0, 1, 0, 0, '01', '01', NULL, NULL)");
    Run(item + "(104, 1, 'SP', '00', '0', 12, 0, 0, 2, 1, 18, '01', '01', NULL, NULL)");
    Run(item + "(201, 2, 'PR', '60', NULL, 0, 0, 0, 0, 0, 0, '04', '04', NULL, NULL)");
    Run(item + "(301, 3, 'PR', '40', '2', 0, 0, 10, 0, 0, 0, '07', '07', NULL, NULL)");
    Run("INSERT INTO NCM (CODIGO, DESCRICAO, NCM, TRIBUTACAO, TRIBUTOESTIMADONAC, TRIBUTOESTIMADOIMP, "
        "TRIBUTOESTIMADOEST, TRIBUTOESTIMADOMUN, VERSAOTABELA, UFTABELA) VALUES (1, 'CERVEJA', '22030000', 2, 4.2, "
        "7.5, 18, 0, '24.1.A', 'PR')");
    const std::string produto =
      "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, NCM, TRIBUTACAO, TIPOPRODUTO, LUBRIFICANTE, TRIBUTACAOSUPERIOR, "
      "ISENTOIPI) VALUES ";
    Run(produto + "(1, 'ARROZ', 1, 1, '00', 1, 1, 0)");
    Run(produto + "(2, 'CERVEJA', 1, 0, '00', 1, 1, 0)");       // no rule of its own: the NCM's
    Run(produto + "(3, 'OLEO', 1, 1, '04', 0, 0, 1)");          // takes a person's special rule
    const std::string pessoa =
      "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, PESSOAFISICAJURIDICA, CONTRIBUINTEICMS, CONSUMIDORFINAL, "
      "CIDADE, TRIBUTACAO) VALUES ";
    Run(pessoa + "(20, 'MERCADO PR', 'MPR', 'J', 1, 0, " + Cidade("CURITIBA") + ", NULL)");
    Run(pessoa + "(21, 'CONSUMIDOR PR', 'CPR', 'F', 0, 1, " + Cidade("LONDRINA") + ", 3)");
    Run(pessoa + "(22, 'MERCADO SP', 'MSP', 'J', 1, 0, " + Cidade("SAO PAULO") + ", NULL)");
    Run(pessoa + "(23, 'CONSUMIDOR SP', 'CSP', 'F', 0, 1, " + Cidade("SANTOS") + ", NULL)");
    Run(pessoa + "(24, 'CLIENTE SC', 'CSC', 'F', 0, 1, " + Cidade("SAO JOSE") + ", NULL)");
    Run(pessoa + "(25, 'SEM CIDADE', 'SC', 'J', 1, 0, NULL, NULL)");
  }
};

TEST_F(BuscaTributos, PicksTheRuleItemForProductPersonAndState)
{
  struct Caso {
    const char* argumentos;  // product, person, company, document type, entry CST
    const char* esperado;    // item | CST | ICMS rate | reduction | person's UF | company's UF | contributor | origin
  };
  const Caso casos[] = {
    {"1, 0, 1, 0, ''", "101|00|18.00|0.00|PR|PR|0|0"},     // no party: the most general item
    {"1, 20, 1, 0, ''", "102|20|18.00|33.33|PR|PR|1|0"},   // a contributor: the item that asks for one
    {"1, 21, 1, 0, ''", "101|00|18.00|0.00|PR|PR|0|0"},    // the product keeps to its own rule
    {"1, 22, 1, 0, ''", "103|00|12.00|0.00|SP|PR|1|0"},    // another state's contributor
    {"1, 23, 1, 0, ''", "104|00|12.00|0.00|SP|PR|0|0"},    // another state's consumer: the DIFAL item
    {"1, 24, 1, 0, ''", "-|-|-|-|SC|PR|0|-"},              // no item for the state: no rule
    {"1, 25, 1, 0, ''", "102|20|18.00|33.33|PR|PR|1|0"},   // no city: the company's state
    {"1, 20, 0, 0, ''", "102|20|18.00|33.33|PR|PR|1|0"},   // company 0: the first company
    {"1, 23, 2, 0, ''", "-|-|-|-|SP|SP|0|-"},              // within SP a consumer meets no DIFAL item
    {"1, 0, 1, 1, '%20'", "102|20|18.00|33.33|PR|PR|0|0"}, // the entry CST pattern comes first
    {"2, 20, 1, 0, ''", "201|60|0.00|0.00|PR|PR|1|1"},     // the NCM's rule; origin of the rule's header
    {"3, 21, 1, 0, ''", "301|40|0.00|0.00|PR|PR|0|2"},     // the person's special rule
    {"3, 20, 1, 0, ''", "102|20|18.00|33.33|PR|PR|1|0"},   // a person without a rule: the product's
    {"99, 20, 1, 0, ''", "-|-|-|-|PR|PR|1|-"},             // an unknown product
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos);
    std::string campos;
    for (const char* c : {"R_IDTRIBUTACAO_ITENS", "R_CSTICMS", "R_ALIQUOTAICMS", "R_REDUCAOBC", "R_UF", "R_UFEMPRESA",
                          "R_CONTRIBUINTE", "R_ORIGEM_CST"})
      campos += (campos.empty() ? "" : " || '|' || ") + std::string("COALESCE(CAST(") + c + " AS VARCHAR(30)), '-')";
    EXPECT_EQ(Le("SELECT " + campos + " FROM BUSCA_TRIBUTOS(" + c.argumentos + ")"), c.esperado);
    // The invoice form's sixth argument, the CFOP, does not change the answer.
    EXPECT_EQ(Le("SELECT " + campos + " FROM BUSCA_TRIBUTOS(" + c.argumentos + ", '5102')"), c.esperado);
  }
}

TEST_F(BuscaTributos, CarriesTheItemsFormulasCodesAndTheProductsNcmFigures)
{
  EXPECT_EQ(Le("SELECT R_FBCICMS || '|' || R_FICMS || '|' || R_CSTPISSAIDA || '|' || R_CSTCOFINSSAIDA || '|' || "
               "R_IMPOSTOESTIMADON || '|' || R_IMPOSTOESTIMADOI || '|' || R_IMPOSTOESTIMADOE || '|' || "
               "R_IMPOSTOESTIMADOM || '|' || R_VERSAO || '|' || R_TIPOPRODUTO || '|' || R_LUBRIFICANTE "
               "FROM BUSCA_TRIBUTOS(1, 0, 1, 0, '')"),
            "VLP|( BCICMS * ( ALICMS / 100))|01|01|4.20|7.50|18.00|0.00|24.1.A|00|1");
  EXPECT_EQ(Le("SELECT R_ALIQUOTAIPISAIDA || '|' || R_PERCENTUALUFDEST FROM BUSCA_TRIBUTOS(1, 23, 1, 0, '')"), "0.00|18.00");
  EXPECT_EQ(Le("SELECT R_ALIQUOTAIPISAIDA FROM BUSCA_TRIBUTOS(1, 20, 1, 0, '')"), "5");
  // The special rule of an IPI-exempt product drops the IPI rate.
  EXPECT_EQ(Le("SELECT R_ALIQUOTAIPISAIDA || '|' || R_CSTPISSAIDA || '|' || R_TIPOPRODUTO || '|' || R_LUBRIFICANTE "
               "FROM BUSCA_TRIBUTOS(3, 21, 1, 0, '')"),
            "0.00|07|04|0");
  // With no rule the product's and NCM's columns still come.
  EXPECT_EQ(Le("SELECT R_TIPOPRODUTO || '|' || R_VERSAO || '|' || COALESCE(R_FBCICMS, 'null') FROM BUSCA_TRIBUTOS(1, 24, 1, 0, '')"),
            "00|24.1.A|null");

  const char* documentadas[] = {
    "R_ALIQUOTACOFINSENTRADA", "R_ALIQUOTACOFINSSAIDA", "R_ALIQUOTAICMS", "R_ALIQUOTAICMSST", "R_ALIQUOTAIPISAIDA",
    "R_ALIQUOTAPISENTRADA", "R_ALIQUOTAPISSAIDA", "R_BASEFUNDO", "R_BASEUFDEST", "R_CARGAICMS", "R_CONTRIBUINTE",
    "R_CSTCOFINSENTRADA", "R_CSTCOFINSSAIDA", "R_CSTICMS", "R_CSTIPIENTRADA", "R_CSTIPISAIDA", "R_CSTPISENTRADA",
    "R_CSTPISSAIDA", "R_ENQUADRAMENTOIPI", "R_FBCICMS", "R_FBCICMSST", "R_FBCIPI", "R_FICMS", "R_FICMSST",
    "R_IDTRIBUTACAO_ITENS", "R_IMPOSTOESTIMADOE", "R_IMPOSTOESTIMADOI", "R_IMPOSTOESTIMADOM", "R_IMPOSTOESTIMADON",
    "R_LUBRIFICANTE", "R_MODICMS", "R_MODICMSST", "R_ORIGEM_CST", "R_PAUTAICMS", "R_PAUTAICMSST",
    "R_PERCENTUALFUNDO", "R_PERCENTUALUFDEST", "R_REDUCAOBC", "R_SOMAPISCOFINS", "R_TIPOPRODUTO", "R_UF",
    "R_UFEMPRESA", "R_VERSAO"};
  std::string esperado;
  for (const char* c : documentadas) esperado += (esperado.empty() ? "" : ",") + std::string(c);
  EXPECT_EQ(Le("SELECT TRIM(RDB$PARAMETER_NAME) FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = 'BUSCA_TRIBUTOS' "
               "AND RDB$PARAMETER_TYPE = 1 ORDER BY 1"),
            esperado);
}

} // namespace
