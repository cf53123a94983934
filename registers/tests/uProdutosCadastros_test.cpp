// The small product registers on screen, each worked with the keyboard alone as a shop's clerk
// would: units (a code stored already, the protected "UN", the calculation boxes), brands, groups and
// sub-groups (one walk for the three), services (the unit chosen in its search) and stock locations
// (the protected location 0, no delete). PNGs of each are kept in the test output.

#include "registers/products/uDescricoes.h"
#include "registers/products/uLocalEstoque.h"
#include "registers/products/uServicos.h"
#include "registers/products/uUnidades.h"

#include "registers/tests/uCadastroTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <gtest/gtest.h>

using namespace cadastro_test;
using quelvar::testing::TKeyboardWalk;

namespace {

const std::string kPergunta = "CONF_OTHER Deseja cancelar este cadastro? O que foi digitado não será gravado.";
const std::string kExcluido = "CONF_OTHER Deseja realmente excluir o cadastro? | INF_OTHER Registro excluído com sucesso!";

class ProdutosTelas : public TCadastroBase {
protected:
  ProdutosTelas()
  {
    quelvar::testing::EnsureApplication();
    for (int registro : {6, 11, 12, 13, 15, 19}) Direitos(kUsuarioTotal, registro, "1, 1, 1, 1, 1, 1");
    Run("INSERT INTO UNIDADES (CODIGO, DESCRICAO) VALUES ('KG', 'QUILOGRAMA')");
    Run("INSERT INTO UNIDADES (CODIGO, DESCRICAO) VALUES ('CX', 'CAIXA')");
    Run("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO, ATIVO) VALUES (0, 1, 'LOJA', 1)");
    Run("SET GENERATOR GEN_LOCALESTOQUE_ID TO 10");
  }
  TCadastroTela Tela()
  {
    TCadastroTela t;
    t.dm = m_dm.get();
    t.Mensagem = &m_msg;
    t.Relatorio = &m_rel;
    t.Contexto.User = kUsuarioTotal;
    t.Contexto.Empresa = 1;
    return t;
  }
};

TEST_F(ProdutosTelas, AKeyboardWalkOfTheUnits)
{
  TfrmUnidades form(nullptr, Tela());
  TKeyboardWalk walk(form, Sondas("SELECT CODIGO || '|' || DESCRICAO || '|' || PERMITEFATORACAO || PERMITECALCULOM2 || "
                                  "PERMITECALCULOM3 FROM UNIDADES WHERE CODIGO NOT IN ('UN', 'KG', 'CX') ORDER BY CODIGO"),
                     "registers/Unidades/walk");
  walk.Run({
      {.Do = "<F4>", .Focus = "dbedDescricao", .Page = "pnCadastro"},
      {.Do = "<Alt+G>", .Focus = "dbedDescricao", .Message = "INF_OTHER O campo DESCRIÇÃO é obrigatório!", .Row = ""},
      {.Do = "litro<Enter><Alt+G>", .Focus = "dbedCodigo", .Message = "INF_OTHER O campo CODIGO é obrigatório!", .Row = ""},
      // The code of a unit stored already, and one longer than the column.
      {.Do = "kg<Alt+G>", .Focus = "dbedCodigo", .Message = "MSG_WAR Já existe um cadastro com CÓDIGO KG!", .Row = ""},
      {.Do = "<Ctrl+A>lt1234567<Esc>", .Answer = "Não", .Focus = "dbedCodigo", .Page = "pnCadastro", .Message = kPergunta},
      {.Do = "<Enter>", .Focus = "cbPermiteFatoracao"},
      {.Do = "<Enter><Space><Enter><Space>", .Focus = "cbPermiteCalcularM3", .Png = "01-unidade.png"},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "LT1234|LITRO|101"},
      // The unit UN is kept as it is.
      {.Do = "unid<Down><Enter>", .Focus = "edPesquisa", .Page = "pnConsulta",
       .Message = "ERR_OTHER Não pode modificar esse cadastro!!!"},
      {.Do = "lit<F5><End> (1000 ML)<Alt+G>", .Focus = "edPesquisa", .Message = "INF_OTHER Registro alterado com sucesso!",
       .Row = "LT1234|LITRO (1000 ML)|101"},
      {.Do = "lit<F7>", .Answer = "Sim", .Focus = "edPesquisa", .Message = kExcluido, .Row = ""},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form.isVisible());
}

// Brands, groups and sub-groups: one name each, the same walk.
TEST_F(ProdutosTelas, AKeyboardWalkOfEachRegisterOfANameAlone)
{
  struct Case {
    TCadastroDescricao tipo;
    const char* tabela;
    const char* pasta;
  };
  const Case cases[] = {{TCadastroDescricao::cdMarca, "MARCA", "Marca"},
                        {TCadastroDescricao::cdGrupo, "GRUPO", "Grupo"},
                        {TCadastroDescricao::cdSubGrupo, "\"SUB-GRUPO\"", "SubGrupo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabela);
    TfrmDescricao form(nullptr, c.tipo, Tela());
    TKeyboardWalk walk(form, Sondas(std::string("SELECT DESCRICAO FROM ") + c.tabela + " ORDER BY ID"),
                       std::string("registers/") + c.pasta + "/walk");
    walk.Run({
        {.Do = "<F5>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Não existem dados para alterar!"},
        {.Do = "<F7>", .Focus = "edPesquisa", .Message = "INF_OTHER Não existe registro para excluir!"},
        {.Do = "<F4><Alt+G>", .Focus = "dbedDescricao", .Page = "pnCadastro",
         .Message = "INF_OTHER O campo DESCRIÇÃO é obrigatório!", .Row = ""},
        {.Do = "acessórios<Esc>", .Answer = "Não", .Focus = "dbedDescricao", .Message = kPergunta, .Row = "",
         .Png = "01-cadastro.png"},
        {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
         .Row = "ACESSÓRIOS"},
        {.Do = "acessorios", .Focus = "edPesquisa", .Png = "02-lista.png"},
        {.Do = "<F5><End> DIVERSOS<Alt+G>", .Focus = "edPesquisa", .Message = "INF_OTHER Registro alterado com sucesso!",
         .Row = "ACESSÓRIOS DIVERSOS"},
        {.Do = "ACESS<F7>", .Answer = "Não", .Message = "CONF_OTHER Deseja realmente excluir o cadastro?", .Row = "ACESSÓRIOS DIVERSOS"},
        {.Do = "<F7>", .Answer = "Sim", .Message = kExcluido, .Row = ""},
        {.Do = "<Esc>"},
    });
    EXPECT_FALSE(form.isVisible());
  }
}

TEST_F(ProdutosTelas, AKeyboardWalkOfTheServices)
{
  TfrmServicos form(nullptr, Tela());
  TKeyboardWalk walk(form, Sondas("SELECT DESCRICAO || '|' || UNIDADE || '|' || CUSTO || '|' || VALOR FROM SERVICO ORDER BY CODIGO"),
                     "registers/Servicos/walk");
  walk.Run({
      {.Do = "<F4>", .Focus = "dbedDescricao", .Page = "pnCadastro"},
      {.Do = "instalação<Enter>", .Focus = "dbedCusto"},
      {.Do = "abc12,5<Enter><Alt+G>", .Focus = "dbedValor", .Message = "INF_OTHER O campo VALOR é obrigatório!", .Row = ""},
      {.Do = "40<Enter>", .Focus = "edUN"},
      // The unit is chosen in its search: F2 opens it filtered by what was typed; Esc only closes it.
      {.Do = "<Ctrl+A>cai<F2>", .Focus = "edBuscaCidade", .Page = "pnBuscaCidade", .Png = "01-unidades.png"},
      {.Do = "<Esc>", .Focus = "edUN", .Page = "pnCadastro"},
      {.Do = "<F2><Down><Enter>", .Focus = "edUN", .Page = "pnCadastro"},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "INSTALAÇÃO|CX|12.500|40.000"},
      // Enter in the search goes into the list, and on the list alters the row.
      {.Do = "inst<Enter>", .Focus = "dbgConsulta", .Page = "pnConsulta"},
      {.Do = "<Enter>", .Focus = "dbedDescricao", .Page = "pnCadastro"},
      {.Do = "<Esc>", .Answer = "Sim", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = kPergunta},
      {.Do = "inst<F7>", .Answer = "Sim", .Message = kExcluido, .Row = ""},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ProdutosTelas, AKeyboardWalkOfTheStockLocations)
{
  TfrmLocalEstoque form(nullptr, Tela());
  TKeyboardWalk walk(form, Sondas("SELECT DESCRICAO || '|' || IDEMPRESA || '|' || ATIVO FROM LOCALESTOQUE WHERE ID > 0"),
                     "registers/LocalEstoque/walk");
  walk.Run({
      {.Do = "<F4><Alt+G>", .Focus = "edDescricao", .Page = "pnCadastro", .Message = "INF_OTHER O campo DESCRIÇÃO é obrigatório!",
       .Row = ""},
      {.Do = "depósito dos fundos<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta",
       .Message = "INF_OTHER Registro inserido com sucesso!", .Row = "DEPÓSITO DOS FUNDOS|1|1"},
      // Found by a word anywhere in the name, accents or not.
      {.Do = "fundos<Down><Enter>", .Focus = "edDescricao", .Page = "pnCadastro"},
      {.Do = "<End> VELHO<Esc>", .Answer = "Sim", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = kPergunta,
       .Row = "DEPÓSITO DOS FUNDOS|1|1"},
      {.Do = "fundos<F5><End> NOVO<Alt+G>", .Focus = "edPesquisa", .Message = "INF_OTHER Registro alterado com sucesso!",
       .Row = "DEPÓSITO DOS FUNDOS NOVO|1|1"},
      // The location 0 is kept as it is; nothing is deleted here.
      {.Do = "loja<Enter><Enter>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "MSG_WAR Não é permitido alterar esse registro."},
      {.Do = "<F7><F8>", .Focus = "edPesquisa", .Row = "DEPÓSITO DOS FUNDOS NOVO|1|1", .Png = "01-lista.png"},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form.isVisible());
}

} // namespace
