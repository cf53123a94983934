// The tax relations register on screen, from the keyboard: the codes are picked from the lists of the
// ICMS, IPI and PIS/COFINS panels (the tab boxes bring each to front), a half-filled pair and an
// origin already related are refused, and a relation is deleted after the question. PNGs of both
// pages are kept.

#include "fiscal/edocs/uRelacaoTributos.h"

#include "fiscal/edocs/tests/uEdocsTestSupport.h"

#include "platform/testing/ui/FormDriver.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace edocs_test;
using quelvar::testing::TKeyboardWalk;

namespace {

class RelacaoTributos : public TEdocsBase {
protected:
  RelacaoTributos() { quelvar::testing::EnsureApplication(); }
};

TEST_F(RelacaoTributos, AUserPicksTheCodesOfARelationFromTheLists)
{
  Run("INSERT INTO TRIBUTACAO_RELACAO (CST_ICMS_ORIGEM, CST_ICMS_DESTINO) VALUES ('260', '090')");
  auto form = std::make_unique<TfrmRelacaoTributos>(nullptr, Tela(cadastro_test::kUsuarioSemDireitos));
  EXPECT_EQ(form->Caption(), "Cadastro de Relação de Tributos");
  TKeyboardWalk walk(*form,
                     Sondas("SELECT COALESCE(CST_ICMS_ORIGEM, '-') || '|' || COALESCE(CST_ICMS_DESTINO, '-') || '|' || "
                            "COALESCE(CST_IPI_ORIGEM, '-') || '|' || COALESCE(CST_IPI_DESTINO, '-') || '|' || ZERAIPI "
                            "FROM TRIBUTACAO_RELACAO WHERE ID > 1"),
                     "fiscal/edocs/RelacaoTributos/walk");
  walk.Run({
      {.Do = "<F4>", .Focus = "lsCSTOrigem", .Page = "pnICMS"},
      // The CST first (its two digits alone), then the origin in front of it.
      {.Do = "<Home><Down><Down><Down><Down><Down><Down><Down><Down>", .Focus = "lsCSTOrigem"},
  });
  auto* codigo = form->findChild<QLineEdit*>("dbeICMSOrigem");
  EXPECT_EQ(codigo->text(), "60");
  walk.Run({
      {.Do = "<Tab><Home><Down><Down>", .Focus = "lsOrigemOrigem"},
  });
  EXPECT_EQ(codigo->text(), "260");
  walk.Run({
      {.Do = "<Alt+G>", .Message = "INF_OTHER Já existe essa combinação de ICMS", .Row = ""},
      {.Do = "<Up>", .Message = "", .Row = ""},
  });
  EXPECT_EQ(codigo->text(), "160");
  walk.Run({
      {.Do = "<Alt+G>", .Message = "INF_OTHER Preencha o CST de ICMS corretamente.", .Row = "", .Png = "01-icms.png"},
  });
  // The entry side: CSOSN 500 of origin 0.
  walk.Run({
      {.Do = "<Tab*3><Space>", .Focus = "chkCSOSNEntrada", .Page = "lsCSOSNEntrada"},
      {.Do = "<Tab><Home><Down*8>", .Focus = "lsCSOSNEntrada"},
      {.Do = "<Tab><Home>", .Focus = "lsOrigemEntrada"},
  });
  EXPECT_EQ(form->findChild<QLineEdit*>("dbeICMSEntrada")->text(), "0500");
  // The IPI panel: an exit code without its entry code is refused.
  walk.Run({{.Do = "<Shift+Tab*10><Space>", .Focus = "chkIPI", .Page = "pnIPI"}});
  EXPECT_FALSE(form->findChild<QWidget*>("pnICMS")->isVisible());
  walk.Run({
      {.Do = "<Tab*2><Home>", .Focus = "lsIPIOrigem"},
      {.Do = "<Alt+G>", .Message = "INF_OTHER Preencha o CST de IPI corretamente.", .Row = ""},
  });
  walk.Run({
      {.Do = "<Tab*2><Home>", .Focus = "lsIPIEntrada"},
      {.Do = "<Tab*2><Space>", .Focus = "chkZeraIPI", .Png = "02-ipi.png"},
      {.Do = "<Alt+G>", .Focus = "dbgConsulta", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "160|0500|50|00|1"},
  });
  // Deleted after the question.
  walk.Run({
      {.Do = "<Down><F7>", .Answer = "Sim",
       .Message = "CONF_OTHER Deseja realmente excluir o cadastro? | INF_OTHER Registro excluído com sucesso!", .Row = ""},
      {.Do = "<Esc>"},
  });
  EXPECT_EQ(Le("SELECT CST_ICMS_ORIGEM FROM TRIBUTACAO_RELACAO"), "260");
}

} // namespace
