// The people table's rules and the procedure through which other screens list people.

#include "registers/people/uPessoasDados.h"

#include "registers/tests/uCadastroTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(uPessoasDados, ReservedRowsPlaceholdersAndExemptFlag)
{
  struct Alteravel { int codigo; const char* apelido; bool esperado; };
  for (const Alteravel& c : {Alteravel{0, "DIVERSOS", false}, Alteravel{2, "QUALQUER", false},
                             Alteravel{5, "admin", false}, Alteravel{6, " Admin ", false},
                             Alteravel{1, "LOJA", true}, Alteravel{7, "ADMINISTRADORA", true}}) {
    SCOPED_TRACE(std::to_string(c.codigo) + " " + c.apelido);
    EXPECT_EQ(PessoaAlteravel(c.codigo, c.apelido), c.esperado);
  }
  for (int codigo : {0, 1}) EXPECT_FALSE(PessoaDesativavel(codigo)) << codigo;
  EXPECT_TRUE(PessoaDesativavel(2));
  EXPECT_EQ(CPFCNPJVazio("F"), "00000000000");
  EXPECT_EQ(CPFCNPJVazio("j"), "00000000000000");
  EXPECT_EQ(CPFCNPJVazio(""), "00000000000");
  // Taxpayer (1, 0), not a taxpayer (0, 0), exempt (2, 1).
  for (auto [contribuinte, isento] : {std::pair{1, 0}, std::pair{0, 0}, std::pair{2, 1}, std::pair{9, 0}})
    EXPECT_EQ(IsentoDoContribuinte(contribuinte), isento) << contribuinte;

  auto& lista = ListaCadPessoasReceitaFederal();
  lista.clear();
  lista.push_back({"12345678000195", "EMPRESA LTDA", "FANTASIA", "RUA A", "10", "", "CENTRO", "80000000", "a@b.com",
                   "4133334444", "01/02/2003"});
  EXPECT_EQ(&ListaCadPessoasReceitaFederal(), &lista);
  lista[0].Clear();
  EXPECT_EQ(lista[0].CPFCNPJ + lista[0].RazaoSocial + lista[0].Abertura, "");
  lista.clear();
}

// Four people of two cities: a customer, a customer and supplier known by a nickname, a deactivated
// driver and an employee without a city.
class BuscaPessoas : public cadastro_test::TCadastroBase {
protected:
  BuscaPessoas()
  {
    const std::string cols = "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, CPFCNPJ, FONE01, CIDADE, SEXO, BLOQUEARVENDA, "
                             "CLIENTE, FORNECEDOR, FUNCIONARIO, MOTORISTA, ATIVO) VALUES ";
    Run(cols + "(10, 'ANA SILVA', 'ANA', '12345678901', '4133330000', (SELECT CODIGO FROM CIDADE WHERE CIDADE = 'CURITIBA'), "
               "'F', 0, 1, 0, 0, 0, 1)");
    Run(cols + "(11, 'BRUNO COSTA', 'Beto', '98765432000110', '1144440000', (SELECT CODIGO FROM CIDADE WHERE CIDADE = 'SANTOS'), "
               "'M', 1, 1, 1, 0, 0, 1)");
    Run(cols + "(12, 'CARLA SOUZA', 'CARLA', '11122233344', NULL, NULL, 'F', 0, 0, 0, 0, 1, 0)");
    Run(cols + "(13, 'DANIEL SILVEIRA', 'DANI', '55566677788', NULL, NULL, NULL, 0, 0, 0, 1, 0, 1)");
  }
  // The codes the procedure lists for `sql`, joined with ",".
  std::string Codigos(const std::string& chamada) const { return Le("SELECT CODIGO FROM " + chamada); }
};

TEST_F(BuscaPessoas, ListsByCodeNameNicknameDocumentAndActiveFlag)
{
  struct Caso { const char* chamada; const char* esperado; };
  const Caso casos[] = {
    {"BUSCA_PESSOAS('%%', 1)", "10,11,13"},            // everyone active, in name order
    {"BUSCA_PESSOAS('%%')", "10,11,13"},               // the flag's default is active
    {"BUSCA_PESSOAS('%%', 0)", "12"},                  // the deactivated view
    {"BUSCA_PESSOAS('%SILV%', 1)", "10,13"},
    {"BUSCA_PESSOAS('%silva%', 1)", "10"},             // case aside
    {"BUSCA_PESSOAS('%BETO%', 1)", "11"},              // by nickname
    {"BUSCA_PESSOAS('%98765432%', 1)", "11"},          // by CNPJ
    {"BUSCA_PESSOAS('%41333%', 1)", "10"},             // by first telephone
    {"BUSCA_PESSOAS('11', 1)", "11"},                  // by code
    {"BUSCA_PESSOAS('12', 1)", ""},                    // a deactivated person is not active
    {"BUSCA_PESSOAS('12', 0)", "12"},
    {"BUSCA_PESSOAS('999', 1)", ""},
    {"BUSCA_PESSOAS('%%', 1) WHERE FORNECEDOR = 1", "11"},   // the role filters of the callers
    {"BUSCA_PESSOAS('%%', 1) WHERE CLIENTE = 1", "10,11"},
    {"BUSCA_PESSOAS('%%', 1) WHERE FUNCIONARIO = 1", "13"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.chamada);
    EXPECT_EQ(Codigos(c.chamada), c.esperado);
  }
}

TEST_F(BuscaPessoas, ReturnsTheDocumentedColumnsWithCityAndTexts)
{
  EXPECT_EQ(Le("SELECT TRIM(RDB$PARAMETER_NAME) FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = 'BUSCA_PESSOAS' "
               "AND RDB$PARAMETER_TYPE = 1 ORDER BY RDB$PARAMETER_NUMBER"),
            "CODIGO,NOME,APELIDO,ENDERECO,NUMERORUA,BAIRRO,CXPOSTAL,COMPLEMENTO,CIDADE,FONE01,FONE02,FONE03,FONE04,"
            "CONTATO,CELULAR,PESSOAFISICAJURIDICA,CPFCNPJ,RGIE,DATANASCIMENTO,EMAIL,HOMEPAGE,NOMEPAI,NOMEMAE,"
            "ESTADOCIVIL,SEXO,REFERENCIACOMERCIAL,CONJUGE,RESTRICAOMOTIVO,BLOQUEARVENDA,CEP,INSCRICAOMUNICIPAL,MSN,"
            "CONTRIBUINTEICMS,CONTRIBUINTEIPI,ORGAOEMISSORRG,DATAEMISSAORRG,SUFRAMA,DATAHORA_ATUALIZACAO,"
            "DATAULTCOMPRA,CLIENTE,FUNCIONARIO,FORNECEDOR,CTE_RNTRC,TRIBUTACAO,MOTORISTA,DESCRICAOCIDADE,ESTADO,ATIVO");
  EXPECT_EQ(Le("SELECT DESCRICAOCIDADE || '|' || ESTADO || '|' || SEXO || '|' || BLOQUEARVENDA "
               "FROM BUSCA_PESSOAS('%%', 1) WHERE CODIGO < 12 ORDER BY CODIGO"),
            "CURITIBA|PR|FEMININO|NÃO,SANTOS|SP|MASCULINO|SIM");
  EXPECT_EQ(Le("SELECT COALESCE(DESCRICAOCIDADE, '-') || '|' || COALESCE(ESTADO, '-') || '|' || SEXO "
               "FROM BUSCA_PESSOAS('13', 1)"),
            "-|-|");
}

TEST_F(BuscaPessoas, DatabaseKeepsTheChangeTimeAndTheCodeOfNewRows)
{
  Run("INSERT INTO PESSOAS (NOME, APELIDO) VALUES ('NOVA PESSOA', 'NOVA')");
  EXPECT_EQ(Le("SELECT IIF(CODIGO > 0 AND DATAHORA_ATUALIZACAO IS NOT NULL AND DATACADASTRO IS NOT NULL, 'ok', 'no') "
               "FROM PESSOAS WHERE NOME = 'NOVA PESSOA'"),
            "ok");
  // A time written by the writer (a replicated row) is kept; a later change without one moves it.
  Run("UPDATE PESSOAS SET DATAHORA_ATUALIZACAO = '2001-02-03 04:05:06' WHERE CODIGO = 10");
  EXPECT_EQ(Le("SELECT EXTRACT(YEAR FROM DATAHORA_ATUALIZACAO) FROM PESSOAS WHERE CODIGO = 10"), "2001");
  Run("UPDATE PESSOAS SET NOME = 'ANA SILVA SANTOS' WHERE CODIGO = 10");
  EXPECT_EQ(Le("SELECT IIF(DATAHORA_ATUALIZACAO > '2020-01-01', 'moved', 'kept') FROM PESSOAS WHERE CODIGO = 10"), "moved");
}

} // namespace
