// The models register on screen, worked from the keyboard as a new user would: it searches as one
// types, adds an NFC-e (the CSC group appears for "65" and hides for "55", keeping what was typed),
// alters it without ever showing the stored CSC, picks the print template from a file, prints the
// lost documents and deletes after the question; a user without the right to alter opens no row.
// PNGs of both pages are kept.

#include "fiscal/edocs/uModelo.h"

#include "fiscal/edocs/tests/uEdocsTestSupport.h"

#include "platform/crypto/SecretStore.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/ui/DBGrid.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace edocs_test;
using quelvar::testing::TFormDriver;
using quelvar::testing::TKeyboardWalk;

namespace {

class Modelo : public TEdocsBase {
protected:
  Modelo()
  {
    quelvar::testing::EnsureApplication();
    Run("INSERT INTO MODELO (MODELO, DESCRICAO, SERIE, DOC_PRODUCAO, DOC_TESTE, IDEMPRESA, ATIVO) "
        "VALUES ('02', 'VENDA A CONSUMIDOR', 1, 10, 0, 1, 1)");
    Run("INSERT INTO MODELO (MODELO, DESCRICAO, SERIE, DOC_PRODUCAO, DOC_TESTE, IDEMPRESA, ATIVO) "
        "VALUES ('55', 'NOTA FISCAL ELETRONICA', 1, 120, 3, 1, 1)");
  }
  static std::string Lista(const QWidget& form)
  {
    auto* g = form.findChild<ui::TDBGrid*>("dbgConsulta");
    std::string out;
    for (int r = 0; g && r < g->Model().rowCount(); ++r)
      out += (out.empty() ? "" : ",") + g->Model().CellText(r, 0).toStdString();
    return out;
  }
  static bool Visivel(const QWidget& form, const char* nome)
  {
    const QWidget* w = form.findChild<QWidget*>(nome);
    return w && w->isVisible();
  }
};

TEST_F(Modelo, AUserSearchesAddsAnNFCeAltersItAndDeletesIt)
{
  std::string pasta;
  auto form = std::make_unique<TfrmModelo>(nullptr, Tela(), [&](const std::string& p) {
    pasta = p;
    return std::string("/mnt/c/Relatorios/DANFE_NFCE_LOJA.fr3");
  });
  EXPECT_EQ(form->Caption(), "Cadastro de Modelos");
  const std::string linha = "SELECT MODELO || '|' || DESCRICAO || '|' || SERIE || '|' || COALESCE(IDCSC, '') || '|' || "
                            "COALESCE(ARQ_RELATORIO, '') FROM MODELO WHERE MODELO = '65'";
  TKeyboardWalk walk(*form, Sondas(linha), "fiscal/edocs/Modelo/walk");
  const std::string pergunta = "CONF_OTHER Deseja realmente excluir o cadastro?";
  walk.Run({
      {.Do = "nota", .Focus = "edPesquisa", .Page = "pnConsulta"},
  });
  EXPECT_EQ(Lista(*form), "55");
  walk.Run({
      {.Do = "<Ctrl+A><Backspace>", .Focus = "edPesquisa", .Png = "01-lista.png"},
      {.Do = "<F4>", .Focus = "dbeModelo", .Page = "pnCadastro"},
      // Nothing typed: the description is asked for first, then the code.
      {.Do = "<Alt+G>", .Focus = "dbeDescricao", .Message = "INF_OTHER O campo DESCRIÇÃO é obrigatório!", .Row = ""},
      {.Do = "nfc-e da loja<Alt+G>", .Focus = "dbeModelo", .Message = "INF_OTHER O campo CODIGO é obrigatório!",
       .Row = ""},
  });
  EXPECT_FALSE(Visivel(*form, "gbToken"));
  walk.Run({
      // The CSC group appears as " 65" is typed.
      {.Do = " 65", .Focus = "dbeModelo", .Page = "gbToken"},
      {.Do = "<Enter><Enter>1<Enter><Enter><Enter>", .Focus = "chkServico"},
      {.Do = "<Enter><Enter><Enter><Enter><Enter>", .Focus = "dbeIDCSC"},
      {.Do = "000001<Enter>", .Focus = "edTokenCSC"},
      {.Do = "AbCdEf123456GhIj<Enter>", .Png = "02-cadastro-nfce.png"},
  });
  // Back on the code, "55" hides the group but keeps what was typed in it.
  walk.Run({
      {.Do = "<Shift+Tab*12>", .Focus = "dbeModelo"},
      {.Do = "55", .Focus = "dbeModelo"},
  });
  EXPECT_FALSE(Visivel(*form, "gbToken"));
  EXPECT_EQ(form->Modelo().cdsCad.FieldByName("IDCSC").AsString(), "000001");
  EXPECT_EQ(form->findChild<QLineEdit*>("edTokenCSC")->text(), "AbCdEf123456GhIj");
  walk.Run({
      {.Do = "<Ctrl+A> 65", .Focus = "dbeModelo", .Page = "gbToken"},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "65|NFC-E DA LOJA|1|000001|"},
  });
  const std::string guardado = Le("SELECT TOKENCSC FROM MODELO WHERE MODELO = '65'");
  EXPECT_TRUE(crypto::TSecretStore::IsEncrypted(guardado)) << guardado;

  // Altered: the stored CSC is never shown; the template comes from the file dialog.
  walk.Run({
      {.Do = "loja<F5>", .Focus = "dbeModelo", .Page = "gbToken"},
  });
  EXPECT_EQ(form->findChild<QLineEdit*>("edTokenCSC")->text(), "");
  EXPECT_FALSE(form->findChild<QLineEdit*>("edTokenCSC")->placeholderText().isEmpty());
  walk.Run({
      {.Do = "<Tab*13>", .Focus = "btnArqRelatorio"},
      {.Do = "<Space>", .Focus = "btnArqRelatorio", .Png = "03-alterando.png"},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro alterado com sucesso!",
       .Row = "65|NFC-E DA LOJA|1|000001|DANFE_NFCE_LOJA"},
  });
  EXPECT_EQ(Le("SELECT TOKENCSC FROM MODELO WHERE MODELO = '65'"), guardado);
  EXPECT_EQ(pasta, PastaArquivoRelatorio(m_dm->configini.get()));

  // The list, the lost documents and the details print; then the row is deleted after the question.
  walk.Run({
      {.Do = "loja<F9>", .Focus = "edPesquisa"},
      {.Do = "<F8>", .Focus = "edPesquisa"},
      {.Do = "<F7>", .Answer = "Não", .Focus = "edPesquisa", .Message = pergunta, .Row = "65|NFC-E DA LOJA|1|000001|DANFE_NFCE_LOJA"},
      {.Do = "<F7>", .Answer = "Sim", .Focus = "edPesquisa",
       .Message = pergunta + " | INF_OTHER Registro excluído com sucesso!", .Row = ""},
      {.Do = "<Esc>"},
  });
  ASSERT_EQ(m_rel.Impressos.size(), 2u);
  EXPECT_EQ(m_rel.Impressos[0].first, "doc_perdidos");
  EXPECT_EQ(m_rel.Impressos[1].first, "detalhe_modelos");
  EXPECT_FALSE(form->isVisible());
}

TEST_F(Modelo, AUserWithoutTheRightToAlterOpensNoRow)
{
  Run("INSERT INTO USUARIOS (CODIGO, USUARIO) VALUES (30, 'CONSULTA')");
  Direitos(30, kModelos, "1, 0, 1, 1, 1, 1");
  auto form = std::make_unique<TfrmModelo>(nullptr, Tela(30));
  TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM MODELO"), "fiscal/edocs/Modelo/sem-alterar");
  walk.Run({
      {.Do = "<F5>", .Focus = "edPesquisa", .Page = "pnConsulta"},
      {.Do = "<Down><Enter>", .Focus = "dbgConsulta", .Page = "pnConsulta", .Row = "2"},
  });
  EXPECT_FALSE(Visivel(*form, "btnAlterar"));
  auto& grid = *form->findChild<ui::TDBGrid*>("dbgConsulta");
  grid.setCurrentIndex(grid.model()->index(0, 1));
  Q_EMIT grid.doubleClicked(grid.model()->index(0, 1));
  TFormDriver::Process();
  EXPECT_FALSE(Visivel(*form, "pnCadastro"));
  EXPECT_TRUE(m_msg.Shown.empty());
  // A user with no rights row sees none of the buttons the rights govern, F9 included.
  auto sem = std::make_unique<TfrmModelo>(nullptr, Tela(cadastro_test::kUsuarioSemDireitos));
  TFormDriver d(*sem);
  for (const char* b : {"btnIncluir", "btnAlterar", "btnDelete", "btnImprimir", "btnInformacao", "btnRelatorios"})
    EXPECT_FALSE(d.Control(b).isVisible()) << b;
}

} // namespace
