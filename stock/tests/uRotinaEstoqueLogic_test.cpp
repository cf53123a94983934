#include "stock/uRotinaEstoqueLogic.h"

#include "core/persistence/uDataSets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rotina_estoque_logic_teste {

namespace {

// One step on the form: a button and, before it, the text typed into the line's edit (nothing when
// null).
enum class TBotao { Abre, Adiciona, Exclui, Grava };

struct TPasso {
  const char* Digita;
  TBotao Botao;
};

struct TCasoRotina {
  const char* Nome;
  std::vector<TPasso> Passos;
  std::vector<std::string> Linhas;  // cdsItens after the last step
};

std::ostream& operator<<(std::ostream& os, const TCasoRotina& c)
{
  return os << c.Nome;
}

const TCasoRotina kCasosRotina[] = {
    {"duas_linhas_adicionadas",
     {{nullptr, TBotao::Abre}, {"7891000100103", TBotao::Adiciona}, {"PARAFUSO 1/4", TBotao::Adiciona},
      {nullptr, TBotao::Grava}},
     {"7891000100103", "PARAFUSO 1/4"}},
    {"linha_digitada_sem_adicionar_fica",
     {{nullptr, TBotao::Abre}, {"123", TBotao::Adiciona}, {"CHAVE DE FENDA", TBotao::Grava}}, {"123", "CHAVE DE FENDA"}},
    {"abrir_comeca_vazio",
     {{nullptr, TBotao::Abre}, {"123", TBotao::Adiciona}, {nullptr, TBotao::Grava}, {nullptr, TBotao::Abre},
      {nullptr, TBotao::Grava}},
     {}},
    {"excluir_na_lista_vazia_nada_faz",
     {{nullptr, TBotao::Abre}, {nullptr, TBotao::Exclui}, {nullptr, TBotao::Exclui}, {"55", TBotao::Grava}}, {"55"}},
    {"excluir_tira_a_ultima_linha_adicionada",
     {{nullptr, TBotao::Abre}, {"1", TBotao::Adiciona}, {"2", TBotao::Adiciona}, {"3", TBotao::Adiciona},
      {nullptr, TBotao::Exclui}, {nullptr, TBotao::Grava}},
     {"1", "2"}},
    {"excluir_com_texto_digitado_descarta_so_o_texto",
     {{nullptr, TBotao::Abre}, {"1", TBotao::Adiciona}, {"X", TBotao::Exclui}, {nullptr, TBotao::Grava}}, {"1"}},
    {"excluir_tudo_e_continuar_digitando",
     {{nullptr, TBotao::Abre}, {"1", TBotao::Adiciona}, {nullptr, TBotao::Exclui}, {nullptr, TBotao::Exclui},
      {"2", TBotao::Adiciona}, {nullptr, TBotao::Grava}},
     {"2"}},
    {"linhas_em_branco_nao_ficam",
     {{nullptr, TBotao::Abre}, {"  ", TBotao::Adiciona}, {nullptr, TBotao::Adiciona}, {"9", TBotao::Adiciona},
      {nullptr, TBotao::Adiciona}, {nullptr, TBotao::Grava}},
     {"9"}},
};

class RotinaEstoqueTest : public ::testing::TestWithParam<TCasoRotina> {};

} // namespace

TEST_P(RotinaEstoqueTest, TheListKeepsTheLinesTyped)
{
  TdmDataSets dm;
  dm.cdsItens.Append();
  dm.cdsItens.FieldByName("DESCRICAO").AsString("DA ULTIMA VEZ");
  dm.cdsItens.Post();
  TfrmRotinaEstoqueLogic logic(dm.cdsItens);
  for (const TPasso& p : GetParam().Passos) {
    if (p.Digita) {
      if (dm.cdsItens.State() == db::TDataSetState::dsBrowse) dm.cdsItens.Edit();
      dm.cdsItens.FieldByName("DESCRICAO").AsString(p.Digita);
    }
    switch (p.Botao) {
    case TBotao::Abre: logic.FormShow(); break;
    case TBotao::Adiciona: logic.btnAddProdutoClick(); break;
    case TBotao::Exclui: logic.btnDelProdutoClick(); break;
    case TBotao::Grava: logic.FormClose(); break;
    }
  }
  EXPECT_EQ(dm.cdsItens.State(), db::TDataSetState::dsBrowse);
  std::vector<std::string> linhas;
  for (dm.cdsItens.First(); !dm.cdsItens.Eof(); dm.cdsItens.Next())
    linhas.push_back(dm.cdsItens.FieldByName("DESCRICAO").AsString());
  EXPECT_EQ(linhas, GetParam().Linhas);
}

INSTANTIATE_TEST_SUITE_P(Listas, RotinaEstoqueTest, ::testing::ValuesIn(kCasosRotina),
                         [](const auto& info) { return std::string(info.param.Nome); });

// Going back in the list from the new line before typing in it (a click on a line) leaves no empty
// line behind, in the list the user sees.
TEST(RotinaEstoque, LeavingTheNewLineEmptyKeepsNoLine)
{
  TdmDataSets dm;
  TfrmRotinaEstoqueLogic logic(dm.cdsItens);
  logic.FormShow();
  dm.cdsItens.FieldByName("DESCRICAO").AsString("PARAFUSO");
  logic.btnAddProdutoClick();
  dm.cdsItens.First();
  EXPECT_EQ(dm.cdsItens.RecordCount(), 1);
  EXPECT_EQ(dm.cdsItens.FieldByName("DESCRICAO").AsString(), "PARAFUSO");
}

}  // namespace rotina_estoque_logic_teste
