#pragma once
// What the product register's tests share: the register tests' database with a company, its CONFIG
// row, groups, brands, NCM codes, tax rules, two stock locations and a small catalogue of products
// chosen to show the search's faults (a quote, a "%", an extra code, grade children, an inactive
// product, a product of another location, one of an item type the counters do not sell).

#include "registers/products/uProdutosLogic.h"

#include "registers/tests/uCadastroTestSupport.h"

#include "core/screens/uSenhaConfiguracao.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace produtos_test {

using namespace cadastro_test;

// The products: code, management code, barcode, description, active, item type, grade child,
// last sale (days ago, -1 never), stock location(s).
struct TProdutoFixture {
  int Codigo;
  const char* Gerencial;
  const char* Barras;
  const char* Descricao;
  int Ativo = 1;
  const char* Tipo = "00";
  int GradeFilho = 0;
  int UltimaVenda = -1;
  const char* Item = "P";
  bool OutroLocal = false;  // only in location 2
};

inline const TProdutoFixture kProdutos[] = {
    {1, "A100", "7891000100103", "ARROZ TIPO 1", 1, "00", 0, 3},
    {2, "A101", "", "ARROZ INTEGRAL", 1, "00", 0, 1},
    {3, "F200", "", "FEIJAO D'AGUA", 1, "00", 0, 10},
    {4, "B300", "", "BOLACHA 100% INTEGRAL"},
    {5, "B301", "", "BOLACHA 1000 GRAMAS"},
    {6, "C400", "", "CAMISA AZUL P", 1, "00", 1},
    {7, "C401", "", "CAMISA AZUL", 1, "00", 0, 5},
    {8, "A102", "", "ARROZ VELHO", 0},
    {9, "A103", "", "ARROZ DE USO", 1, "07"},
    {10, "A104", "", "ARROZ DA FILIAL", 1, "00", 0, -1, "P", true},
    {123, "X1", "", "PARAFUSO", 1, "00", 0, 2},
    {124, "123", "", "PORCA"},
    {125, "1234", "", "123 ARRUELAS"},
    {200, "S1", "", "INSTALACAO", 1, "09", 0, -1, "S"},
};

class TProdutosBase : public TCadastroBase {
protected:
  TProdutosBase()
  {
    startup_test::AddEmpresa(m_base.Params(), 1, "LOJA");
    std::vector<std::string> sql;
    for (int registro : {5, 6, 7})
      sql.push_back("INSERT INTO USUARIOS_CADASTRO (IDUSUARIOS, IDCONFIGCAD, INCLUIR, ALTERAR, DELETAR, RELATORIO, "
                    "DETALHES, OUTROS) VALUES (1, " + std::to_string(registro) + ", 1, 1, 1, 1, 1, 1)");
    sql.push_back("UPDATE USUARIOS SET IDPESSOA = 1 WHERE CODIGO = 1");
    sql.push_back("INSERT INTO PESSOAS (CODIGO, NOME, FORNECEDOR) VALUES (1, 'GERENTE', 0)");
    sql.push_back("INSERT INTO PESSOAS (CODIGO, NOME, FORNECEDOR) VALUES (50, 'DISTRIBUIDORA SUL', 1)");
    sql.push_back("INSERT INTO GRUPO (ID, DESCRICAO) VALUES (0, 'GERAL')");
    sql.push_back("INSERT INTO GRUPO (ID, DESCRICAO) VALUES (1, 'CEREAIS')");
    sql.push_back("INSERT INTO \"SUB-GRUPO\" (ID, DESCRICAO) VALUES (0, 'GERAL')");
    sql.push_back("INSERT INTO MARCA (ID, DESCRICAO) VALUES (0, 'GERAL')");
    sql.push_back("INSERT INTO NCM (CODIGO, DESCRICAO, NCM) VALUES (1, 'ARROZ', '10063021')");
    sql.push_back("INSERT INTO NCM (CODIGO, DESCRICAO, NCM) VALUES (2, 'SERVICOS', '00')");
    sql.push_back("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST) VALUES (1, 'TRIBUTADO', '000')");
    sql.push_back("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO) VALUES (1, 1, 'LOJA')");
    sql.push_back("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO) VALUES (2, 1, 'FILIAL')");
    sql.push_back("UPDATE CONFIG SET PROD_DELAYBUSCA = 0, PROD_NCM = '10063021', CAD_UNSAIDA = 'UN', CAD_UNENTRADA = 'CX', "
        "CAD_UNTRIBUTADA = 'UN', CAD_MARGEMLUCRO1 = 30, CAD_MARGEMLUCRO2 = 23, CAD_MARGEMLUCRO1PRAZO = 35, "
        "PROD_GMINIMO = 2 WHERE IDEMPRESA = 1");
    for (const TProdutoFixture& p : kProdutos) {
      sql.push_back("INSERT INTO PRODUTOS (CODIGO, CODIGOGERENCIAL, CODIGOBARRAS, DESCRICAO, ATIVO, TIPOPRODUTO, GRADE_FILHO, "
          "GRADE_PAI, ITEM, GRUPO, SUBGRUPO, MARCA, NCM, TRIBUTACAO, PRECO, UNIDADE, ULTIMAVENDA, IDPESSOA) VALUES (" +
          std::to_string(p.Codigo) + ", '" + p.Gerencial + "', '" + p.Barras + "', '" + Aspas(p.Descricao) + "', " +
          std::to_string(p.Ativo) + ", '" + p.Tipo + "', " + std::to_string(p.GradeFilho) + ", " +
          (p.Codigo == 7 ? "1" : "0") + ", '" + p.Item + "', " + (p.Codigo <= 3 ? "1" : "0") + ", 0, 0, " +
          (p.Item[0] == 'S' ? "2" : "1") + ", 1, " + std::to_string(p.Codigo) + ".5, 'UN', " +
          (p.UltimaVenda < 0 ? std::string("NULL") : "CURRENT_DATE - " + std::to_string(p.UltimaVenda)) + ", " +
          (p.Codigo == 2 ? "50" : "0") + ")");
      sql.push_back("INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) VALUES (" + std::to_string(p.Codigo) +
          ", " + (p.OutroLocal ? "2" : "1") + ", 10)");
    }
    // Product 2 is also stocked in the other location; an extra code of an active and of an inactive one.
    sql.push_back("INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) VALUES (2, 2, 4)");
    sql.push_back("INSERT INTO PRODUTO_CODIGOS (ID, IDPRODUTO, TEXTOCODIGO) VALUES (1, 2, 'XYZ-99')");
    sql.push_back("INSERT INTO PRODUTO_CODIGOS (ID, IDPRODUTO, TEXTOCODIGO) VALUES (2, 8, 'XYZ-99')");
    db::Connection c(m_base.Params());
    c.Connect();
    for (const std::string& s : sql) Exec(c, s);
    m_ini = std::filesystem::path(m_base.Path()).parent_path().string() + "/produtos_" +
            std::filesystem::path(m_base.Path()).stem().string() + ".ini";
    std::filesystem::remove(m_ini);
  }
  ~TProdutosBase() override { std::filesystem::remove(m_ini); }

  static std::string Aspas(const std::string& s)
  {
    std::string out;
    for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out;
  }
  // The company's configuration row as the program holds it (read again after changes).
  db::ClientDataSet& Config()
  {
    m_config.Close();
    db::Connection c(m_base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL("SELECT * FROM CONFIG WHERE IDEMPRESA = 1");
    m_config.Open(q);
    return m_config;
  }
  void EscreveIni(const std::string& texto)
  {
    std::ofstream(m_ini) << texto;
  }
  TProdutosSetup Produtos()
  {
    TProdutosSetup s;
    s.dm = m_dm.get();
    s.Mensagem = &m_msg;
    s.Relatorio = &m_rel;
    s.Config = &Config();
    s.Usuario = kUsuarioTotal;
    s.IDFuncionario = 1;
    s.Empresa = 1;
    s.LocalEstoque = 1;
    s.CaminhoIni = m_ini;
    return s;
  }

  TRelatorioGravado m_rel;
  db::ClientDataSet m_config;
  std::string m_ini;
};

// The codes of the list's rows, in order, joined with ",".
inline std::string Codigos(const db::ClientDataSet& lista)
{
  std::string s;
  for (int r = 1; r <= lista.RecordCount(); ++r)
    s += (s.empty() ? "" : ",") + lista.ValueAt(r, "CODIGO").AsString();
  return s;
}

} // namespace produtos_test
