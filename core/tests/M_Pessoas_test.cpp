#include "core/persistence/M_Pessoas.h"

#include "core/tests/uDocumentosTestSupport.h"

#include "core/persistence/M_Produtos.h"
#include "core/persistence/uFDConnectionMorv.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace documentos_test;

namespace {

class PadroesTest : public TDocumentosTest {};

// The product type of a new product from the setting: one character gets a leading 0, 11 is 99,
// anything else 10.
TEST(TipoProdutoPadrao, FromTheSettingsText)
{
  const std::pair<const char*, const char*> casos[] = {{"7", "07"}, {"0", "00"}, {"10", "10"}, {"11", "99"},
                                                       {"", "10"}, {"123", "10"}};
  for (const auto& [config, esperado] : casos)
    EXPECT_EQ(TipoProdutoPadrao(config), esperado) << config;
}

// A new product takes the company's settings and fixed defaults; the NCM default is the code of the
// NCM row still valid (one ended yesterday counts as none); a product inserted with only its
// description and code stores a complete row.
TEST_F(PadroesTest, NewProductTakesTheCompanysDefaultsAndStores)
{
  Exec(leitura, "INSERT INTO NCM (CODIGO, NCM, VIGENCIAF) VALUES (41, '22021000', NULL)");
  Exec(leitura, "INSERT INTO NCM (CODIGO, NCM, VIGENCIAF) VALUES (42, '11111111', CURRENT_DATE - 1)");
  Exec(leitura, "INSERT INTO NCM (CODIGO, NCM, VIGENCIAF) VALUES (43, '33333333', CURRENT_DATE)");
  const std::pair<const char*, int> ncms[] = {{"22021000", 41}, {"11111111", 0}, {"33333333", 43}, {"", 0}};
  for (const auto& [ncm, esperado] : ncms) {
    CriaConfig(config, {{"CAD_UNENTRADA", Variant(std::string("CX"))},
                        {"CAD_UNSAIDA", Variant(std::string("UN"))},
                        {"CAD_UNTRIBUTADA", Variant(std::string("KG"))},
                        {"PROD_NCM", Variant(std::string(ncm))},
                        {"PROD_TIPOPRODUTO", Variant(7)},
                        {"CAD_TRIBUTACAOPADRAO", Variant(3)},
                        {"CAD_MARGEMLUCRO1", Variant(Currency::Parse("35,5"))},
                        {"PROD_GMAXIMO", Variant(Currency::Parse("9,25"))}});
    MPRODUTOS p(&conexao, {&config, 2});
    EXPECT_EQ(p.NCM.Value(), esperado) << ncm;
    EXPECT_FALSE(p.NCM.isNull()) << ncm;
  }
  MPRODUTOS p(&conexao, {&config, 2});
  EXPECT_EQ(p.UNIDADE.Value(), "CX");
  EXPECT_EQ(p.UNSAIDA.Value(), "UN");
  EXPECT_EQ(p.UNTRIBUTADA.Value(), "KG");
  EXPECT_EQ(p.TIPOPRODUTO.Value(), "07");
  EXPECT_EQ(p.TRIBUTACAO.Value(), 3);
  EXPECT_EQ(p.MARGEMLUCRO.Value(), Currency::Parse("35,5"));
  EXPECT_EQ(p.G_MAXIMO.Value(), Currency::Parse("9,25"));
  EXPECT_EQ(p.G_MINIMO.Value(), Currency()) << "a setting the record lacks reads as 0";
  EXPECT_FALSE(p.G_MINIMO.isNull());
  EXPECT_EQ(p.EMPRESA.Value(), 2);
  EXPECT_EQ(p.TIPAGEM.Value(), "OU");
  EXPECT_EQ(p.ENQUADRAMENTOIPI.Value(), "999");
  EXPECT_EQ(p.FATORCONVERSAO.Value(), Currency(1));
  EXPECT_TRUE(p.CODIGOBARRAS.isNull());
  EXPECT_FALSE(p.DATA_ATUALIZACAO.isNull());

  p.DESCRICAO.SetValue("REFRIGERANTE");
  p.Insert(0);
  ASSERT_FALSE(p.CODIGO.isNull());
  EXPECT_EQ(Scalar(leitura, "SELECT DESCRICAO || '|' || UNIDADE || '|' || TIPOPRODUTO || '|' || ATIVO || '|' || "
                            "CLONE || '|' || COALESCE(CODIGOBARRAS, 'NULL') FROM PRODUTOS"),
            "REFRIGERANTE|CX|07|1|0|NULL");
}

// Without the configuration module a product has no defaults, so its not-null columns refuse the
// insert; a product read whose GRUPO is null in the base shows the default 0.
TEST_F(PadroesTest, ProductWithoutSettingsRefusesAndReadRowKeepsDefaults)
{
  MPRODUTOS semConfig(&conexao);
  EXPECT_TRUE(semConfig.GRUPO.isNull());
  semConfig.DESCRICAO.SetValue("X");
  try {
    semConfig.Insert(0);
    ADD_FAILURE() << "inserted without its units";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message().rfind("Campo CODIGOPRODUTO não pode ser nulo!", 0), 0u) << e.Message();
  }
  Exec(leitura, "INSERT INTO PRODUTOS (CODIGOPRODUTO, DESCRICAO, UNIDADE, UNSAIDA, UNTRIBUTADA, GRUPO) "
                "VALUES ('', 'LIDO', 'UN', 'UN', 'UN', NULL)");
  CriaConfig(config, {{"CAD_UNSAIDA", Variant(std::string("UN"))}});
  MPRODUTOS lista(&conexao, {&config, 1});
  lista.SelectAll("DESCRICAO = 'LIDO'");
  ASSERT_EQ(lista.Count(), 1);
  EXPECT_FALSE(lista.Item(0).GRUPO.isNull());
  EXPECT_EQ(lista.Item(0).GRUPO.Value(), 0);
  EXPECT_EQ(lista.Item(0).DESCRICAO.Value(), "LIDO");
}

// The defaults of a new person that depend on a setting, by its value.
TEST_F(PadroesTest, PersonDefaultsFromTheSettings)
{
  struct TCaso {
    int FisicaJuridica, ContribuinteIPI, Sexo;
    const char* Pessoa;  // nullptr: null
    int IPI;             // -1: null
    const char* SexoEsperado;
  } casos[] = {{0, 0, 0, "F", 1, "M"}, {1, 1, 1, "J", 0, "F"}, {2, 2, 2, nullptr, -1, "O"}, {0, 0, 3, "F", 1, nullptr}};
  for (const auto& c : casos) {
    CriaConfig(config, {{"PESSOA_FISICAJURIDICA", Variant(c.FisicaJuridica)},
                        {"PESSOA_CONTRIBUINTEIPI", Variant(c.ContribuinteIPI)},
                        {"PESSOA_SEXO", Variant(c.Sexo)}});
    MPESSOAS p(&conexao, {&config, 1});
    const std::string rotulo = std::to_string(c.FisicaJuridica) + "/" + std::to_string(c.ContribuinteIPI) + "/" +
                               std::to_string(c.Sexo);
    EXPECT_EQ(p.PESSOAFISICAJURIDICA.isNull(), c.Pessoa == nullptr) << rotulo;
    if (c.Pessoa) {
      EXPECT_EQ(p.PESSOAFISICAJURIDICA.Value(), c.Pessoa) << rotulo;
    }
    EXPECT_EQ(p.CONTRIBUINTEIPI.isNull(), c.IPI < 0) << rotulo;
    if (c.IPI >= 0) {
      EXPECT_EQ(p.CONTRIBUINTEIPI.Value(), c.IPI) << rotulo;
    }
    EXPECT_EQ(p.SEXO.isNull(), c.SexoEsperado == nullptr) << rotulo;
    if (c.SexoEsperado) {
      EXPECT_EQ(p.SEXO.Value(), c.SexoEsperado) << rotulo;
    }
  }
}

// A person inserted with only the name stores every defaulted column, the empty text in APELIDO and
// ENDERECO and null where there is no default; with pre-registration the address, the company's city
// and postal code and the blank document come too.
TEST_F(PadroesTest, PersonWithOnlyTheNameStoresACompleteRow)
{
  for (int pre : {0, 1}) {
    CriaConfig(config, {{"CLI_PRECADASTRO", Variant(pre)},
                        {"CIDADE", Variant(4106902)},
                        {"CEP", Variant(std::string("80000-000"))},
                        {"PESSOA_CONTRIBUINTEICMS", Variant(9)},
                        {"FIN_DIASBLOQUEIO", Variant(15)},
                        {"FID_FIDELIDADEPADRAO", Variant(4)}});
    MPESSOAS p(&conexao, {&config, 1});
    p.NOME.SetValue("MARIA " + std::to_string(pre));
    p.Insert(0);
    ASSERT_FALSE(p.CODIGO.isNull());
    const std::string onde = " FROM PESSOAS WHERE CODIGO = " + std::to_string(p.CODIGO.Value());
    EXPECT_EQ(Scalar(leitura, "SELECT '[' || APELIDO || ']' || ENDERECO || '|' || CONTRIBUINTEICMS || '|' || "
                              "DIASAPOSVENCIDO || '|' || IDFIDELIDADE || '|' || ESTADOCIVIL || '|' || ATIVO || '|' || "
                              "HORA1 || '|' || COALESCE(EMAIL, 'NULL') || '|' || COALESCE(NUMERORUA, 'NULL') || '|' || "
                              "COALESCE(BAIRRO, 'NULL') || '|' || COALESCE(CIDADE, 0) || '|' || COALESCE(CEP, 'NULL') "
                              "|| '|' || COALESCE(CPFCNPJ, 'NULL')" + onde),
              pre ? "[]RUA|9|15|4|S|1|00:00:00.0000|NULL|SN|CENTRO|4106902|80000-000|00000000000"
                  : "[]|9|15|4|S|1|00:00:00.0000|NULL|NULL|NULL|0|NULL|NULL")
        << "pre-registration " << pre;
  }
}

} // namespace
