// The demonstration base: the company of demo.sql with the IBGE's states and municipalities read in
// place, the person "DIVERSOS" and the administrator linked to a person; the registers' names found
// without regard to case or accents.

#include "core/demo/uDemo.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace startup_test;
using quelvar::testing::TTestDatabase;

namespace {

const std::string kIBGE = std::string(QUELVAR_SHARED_DIR) + "/data/ibge";

void Demo(db::Connection& c)
{
  TSchema(c).Upgrade();
  ExecuteSqlScript(c, ReadTextFile(std::string(QUELVAR_SOURCE_DIR) + "/core/demo/demo.sql"));
}

std::string Le(const db::TConnectionParams& p, const std::string& sql)
{
  db::Connection c(p);
  c.Connect();
  db::Query q(c);
  q.SQL(sql);
  std::string out;
  for (q.Open(); !q.Eof(); q.Next()) out += (out.empty() ? "" : ",") + q.Fields(0).AsString();
  return out;
}

TEST(Demo, HoldsEveryStateAndMunicipalityOnceAndItsPeople)
{
  TTestDatabase base("demo-ibge", Demo);
  db::Connection c(base.Params());
  c.Connect();
  const TCargaIBGE carga = CarregaEstadosMunicipios(c, kIBGE);
  // São Paulo, state and city, came with the company. The table has every municipality installed,
  // Boa Esperança do Norte (2025) the latest.
  EXPECT_EQ(carga.Estados, 26);
  EXPECT_EQ(carga.Cidades, 5570);
  EXPECT_EQ(Le(base.Params(), "SELECT COUNT(*) FROM ESTADO"), "27");
  EXPECT_EQ(Le(base.Params(), "SELECT COUNT(*) FROM CIDADE"), "5571");
  EXPECT_EQ(Le(base.Params(), "SELECT COUNT(DISTINCT IBGE) FROM CIDADE"), "5571");
  // Names in capitals with their accents; the long ones whole.
  EXPECT_EQ(Le(base.Params(), "SELECT CIDADE || '/' || ESTADO FROM CIDADE WHERE IBGE = '2209658'"),
            "SÃO FRANCISCO DE ASSIS DO PIAUÍ/PI");
  EXPECT_EQ(Le(base.Params(), "SELECT DESCRICAO FROM ESTADO WHERE SIGLA = 'RO'"), "RONDÔNIA");
  EXPECT_EQ(Le(base.Params(), "SELECT C.CIDADE FROM EMPRESA E JOIN CIDADE C ON C.CODIGO = E.CIDADE"), "SÃO PAULO");

  // A second load adds nothing, and a state added later gets a key of its own.
  const TCargaIBGE outra = CarregaEstadosMunicipios(c, kIBGE);
  EXPECT_EQ(outra.Estados + outra.Cidades, 0);
  Exec(c, "INSERT INTO ESTADO (SIGLA, DESCRICAO) VALUES ('EX', 'EXTERIOR')");
  EXPECT_EQ(Le(base.Params(), "SELECT CODIGO FROM ESTADO WHERE SIGLA = 'EX'"), "54");

  EXPECT_EQ(Le(base.Params(), "SELECT P.NOME FROM USUARIOS U JOIN PESSOAS P ON P.CODIGO = U.IDPESSOA WHERE U.USUARIO = 'ADMIN'"),
            "ADMINISTRADOR");
  // One consumer who gives no name, person 0: the counter's sale without a customer and the party a
  // new invoice starts with (its items are priced for it); and one customer identified by CPF, whom
  // an NF-e may be issued to.
  EXPECT_EQ(Le(base.Params(), "SELECT LIST(CODIGO || ' ' || NOME || ' ' || COALESCE(CPFCNPJ, '-')) FROM (SELECT * FROM "
                              "PESSOAS WHERE CLIENTE = 1 ORDER BY CODIGO)"),
            "0 DIVERSOS -,4 MARIA DA SILVA DEMONSTRAÇÃO 26815173461");
  EXPECT_EQ(Le(base.Params(), "SELECT NOME FROM PESSOAS WHERE CODIGO = 0 AND ATIVO = 1 AND CONSUMIDORFINAL = 1"),
            "DIVERSOS");
}

TEST(Demo, RegisterNamesAreFoundWithoutCaseOrAccents)
{
  TTestDatabase base("demo-ibge", Demo);
  db::Connection c(base.Params());
  c.Connect();
  CarregaEstadosMunicipios(c, kIBGE);
  struct Case {
    const char* busca;
    const char* achadas;
  };
  const Case cases[] = {
      {"SAO PAULO", "SÃO PAULO,SÃO PAULO DAS MISSÕES,SÃO PAULO DE OLIVENÇA,SÃO PAULO DO POTENGI"},
      {"sao paulo d", "SÃO PAULO DAS MISSÕES,SÃO PAULO DE OLIVENÇA,SÃO PAULO DO POTENGI"},
      {"GOIANI", "GOIÂNIA,GOIANINHA,GOIANIRA"},
      {"são paulo de o", "SÃO PAULO DE OLIVENÇA"},
      {"XYZ", ""}};
  for (const Case& k : cases) {
    db::Query q(c);
    q.SQL("SELECT CIDADE FROM CIDADE WHERE CIDADE STARTING :CIDADE ORDER BY CIDADE");
    q.ParamByName("CIDADE").AsString(k.busca);
    std::string out;
    for (q.Open(); !q.Eof(); q.Next()) out += (out.empty() ? "" : ",") + q.Fields(0).AsString();
    EXPECT_EQ(out, k.achadas) << k.busca;
  }
}

// The counter needs the company's active CFOP 5102 with its payment operations, and the documents
// their models.
TEST(Demo, TheCompanyHasItsModelsAndTheCFOPOfTheCounterWithACashSale)
{
  TTestDatabase base("demo-modelos", Demo);
  EXPECT_EQ(Le(base.Params(), "SELECT MODELO || ':' || SERIE || ':' || ATIVO FROM MODELO WHERE IDEMPRESA = 1 ORDER BY MODELO"),
            "02:1:1,55:1:1,65:1:1");
  EXPECT_EQ(Le(base.Params(), "SELECT O.DESCRICAO || ':' || T.GRUPOOP || ':' || CO.IDORDEM FROM CFOP C "
                              "JOIN CFOP_OPERACOES CO ON CO.IDCFOP = C.CODIGO AND CO.EMPRESA = C.IDEMPRESA "
                              "JOIN OPERACOES O ON O.CODIGO = CO.IDOPERACAO AND O.ATIVO = 1 "
                              "JOIN OPERACOES_TIPO T ON T.ID = O.TIPO "
                              "WHERE C.CFOP = '5102' AND C.ATIVO = 1 AND C.IDEMPRESA = 1 ORDER BY CO.IDORDEM"),
            "VENDA A VISTA:1:1,PIX:1:2,CARTAO DE DEBITO:1:3,CARTAO DE CREDITO:1:4,VENDA A PRAZO:1:5");
  // The cards go to the card operator without TEF; the term sale has its plan of three instalments.
  EXPECT_EQ(Le(base.Params(), "SELECT O.DESCRICAO || ':' || O.REALIZATEF || ':' || P.CPFCNPJ FROM OPERACOES O "
                              "JOIN PESSOAS P ON P.CODIGO = O.IDOPERADORA ORDER BY O.CODIGO"),
            "CARTAO DE DEBITO:0:34028316000103,CARTAO DE CREDITO:0:34028316000103");
  EXPECT_EQ(Le(base.Params(), "SELECT P.PARCELAS || 'x' || P.INTERVALO FROM OPERACOES_PLANOVENDA OP "
                              "JOIN PLANOVENDA P ON P.ID = OP.IDPLANOVENDA WHERE OP.IDOPERACAO = 5"),
            "3x30");
  // The recorded NF-e and NFC-e are built and sent at once, in the normal form.
  EXPECT_EQ(Le(base.Params(), "SELECT C.NFE_GERAAUT || C.NFCE_GERAAUTOMATICO || E.EMISSAO || E.EMISSAO_NFCE "
                              "FROM CONFIG C JOIN CONFIG_EMISSORELETRONICO E ON E.EMPRESA = C.IDEMPRESA"),
            "1100");
  // Ten products, each filed with its group, sub-group, brand, exit unit and NCM.
  EXPECT_EQ(Le(base.Params(), "SELECT COUNT(*) FROM PRODUTOS P JOIN GRUPO G ON G.ID = P.GRUPO "
                              "JOIN \"SUB-GRUPO\" S ON S.ID = P.SUBGRUPO JOIN MARCA M ON M.ID = P.MARCA "
                              "JOIN UNIDADES U ON U.CODIGO = P.UNSAIDA JOIN NCM N ON N.CODIGO = P.NCM "
                              "WHERE CHAR_LENGTH(N.NCM) = 8"),
            "10");
  // The counter opens on the NFC-e, and the consumer's invoice prints the counter's receipt.
  EXPECT_EQ(Le(base.Params(), "SELECT E.NFE_MODELOPADRAO || ':' || C.NFE_CONTROLE FROM CONFIG_EMISSORELETRONICO E "
                              "JOIN CONFIG C ON C.IDEMPRESA = E.EMPRESA WHERE E.EMPRESA = 1"),
            "65:venda_pdv");
  // The next rows the registers add take keys of their own.
  EXPECT_EQ(Le(base.Params(), "SELECT GEN_ID(GEN_MODELO_ID, 1) || '/' || GEN_ID(GEN_CFOP_ID, 1) || '/' || "
                              "GEN_ID(GEN_CFOP_OPERACOES_ID, 1) || '/' || GEN_ID(GEN_CONFIG_EMISSORELETRONICO_ID, 1) "
                              "FROM RDB$DATABASE"),
            "4/2/6/2");
}

TEST(Demo, ATableThatIsNoIBGETableStoresNothing)
{
  struct Case {
    const char* nome;
    const char* estados;
    const char* municipios; // null: the file is missing
  };
  const Case cases[] = {
      {"missing table", "codigo_uf,uf,nome\n33,RJ,Rio de Janeiro\n", nullptr},
      {"short line", "codigo_uf,uf,nome\n33,RJ,Rio de Janeiro\n", "codigo_ibge,nome,codigo_uf\n3304557,Rio de Janeiro\n"},
      {"unknown state", "codigo_uf,uf,nome\n33,RJ,Rio de Janeiro\n", "codigo_ibge,nome,codigo_uf\n3304557,Rio de Janeiro,99\n"},
      {"no such column", "uf,nome\nRJ,Rio de Janeiro\n", "codigo_ibge,nome,codigo_uf\n3304557,Rio de Janeiro,33\n"},
  };
  for (const Case& k : cases) {
    TTestDatabase base("demo-ibge", Demo);
    TTempExeDir pasta;
    WriteTextFile(pasta.Dir() + "/estados.csv", k.estados);
    if (k.municipios) WriteTextFile(pasta.Dir() + "/municipios.csv", k.municipios);
    db::Connection c(base.Params());
    c.Connect();
    EXPECT_THROW(CarregaEstadosMunicipios(c, pasta.Dir()), Exception) << k.nome;
    EXPECT_EQ(Le(base.Params(), "SELECT COUNT(*) FROM ESTADO") + "/" + Le(base.Params(), "SELECT COUNT(*) FROM CIDADE"), "1/1")
        << k.nome;
  }
}

} // namespace
