// The observations register on screen, from the keyboard: the memo raises only the letters a to z
// and Enter leaves it, an empty text is refused, the flags are ticked with Space, and a text found
// by any word it holds is altered. PNGs of both pages are kept.

#include "fiscal/edocs/uCadObservacoes.h"

#include "fiscal/edocs/tests/uEdocsTestSupport.h"

#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

using namespace edocs_test;
using quelvar::testing::TKeyboardWalk;

namespace {

class CadObservacoes : public TEdocsBase {
protected:
  CadObservacoes() { quelvar::testing::EnsureApplication(); }
};

TEST_F(CadObservacoes, AUserTypesATextTicksItsFlagsAndAltersIt)
{
  Run("INSERT INTO OBSERVACOES (OBSERVACAO, SAIDANF) VALUES ('DOCUMENTO EMITIDO POR ME OU EPP', 1)");
  auto form = std::make_unique<TfrmCadObservacoes>(nullptr, Tela(cadastro_test::kUsuarioSemDireitos));
  EXPECT_EQ(form->Caption(), "Cadastro de Observações");
  TKeyboardWalk walk(*form,
                     Sondas("SELECT OBSERVACAO || '|' || SAIDANF || PDV || DAVOS || AUTOMATICO FROM OBSERVACOES "
                            "WHERE ID > 1"),
                     "fiscal/edocs/CadObservacoes/walk");
  const std::string salvo = "INF_OTHER As informações foram salvas com sucesso!";
  walk.Run({
      {.Do = "<F4>", .Focus = "mmObservacao", .Page = "pnCadastro"},
      {.Do = "<Alt+G>", .Focus = "mmObservacao", .Message = "INF_OTHER O campo Observação é obrigatório!", .Row = ""},
      {.Do = "troca em até 7 dias, só com nota: abcçã<Enter>", .Focus = "chkSAIDANF"},
      {.Do = "<Space><Tab><Tab><Tab><Tab><Space>", .Focus = "chkPDV", .Png = "01-cadastro.png"},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = salvo,
       .Row = "TROCA EM ATé 7 DIAS, Só COM NOTA: ABCçã|1100"},
      {.Do = "nota", .Focus = "edPesquisa", .Png = "02-lista.png"},
  });
  EXPECT_EQ(form->Observacoes().cdsPesquisa.RecordCount(), 1);
  walk.Run({
      {.Do = "<F5>", .Focus = "mmObservacao", .Page = "pnCadastro"},
      {.Do = "<End> ok<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = salvo,
       .Row = "TROCA EM ATé 7 DIAS, Só COM NOTA: ABCçã OK|1100"},
      {.Do = "<F7><F8>", .Focus = "edPesquisa"},
      {.Do = "<Esc>"},
  });
  EXPECT_TRUE(m_rel.Impressos.empty());
  EXPECT_FALSE(form->isVisible());
}

} // namespace
