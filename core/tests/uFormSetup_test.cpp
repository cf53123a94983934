#include "core/screens/uFormSetup.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/ui/DBGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace startup_test;
using quelvar::testing::TFormDriver;

namespace {

// A form with one grid of three columns, as the program's forms are built.
db::ClientDataSet& Criado(db::ClientDataSet& ds)
{
  ds.CreateDataSet({{"CODIGO", db::TFieldType::ftInteger}, {"NOME", db::TFieldType::ftString, 60},
                    {"CIDADE", db::TFieldType::ftString, 60}});
  return ds;
}

class TFormComGrid : public ui::TForm {
public:
  TFormComGrid() : ui::TForm(nullptr, "frmPessoas"), source(Criado(ds))
  {
    auto* l = new QVBoxLayout(this);
    grid = new ui::TDBGrid(this, "DBGrid1");
    l->addWidget(grid);
    grid->SetDataSource(&source);
    grid->SetColumns({{"CODIGO", "Código", 80}, {"NOME", "Nome", 200}, {"CIDADE", "Cidade", 120}});
  }
  db::ClientDataSet ds;
  ui::TDataSource source;
  ui::TDBGrid* grid;
};

TContextoTela Contexto(int user)
{
  TContextoTela c;
  c.User = user;
  c.Empresa = 1;
  c.CNPJ = "11222333000181";
  c.RazaoSocial = "EMPRESA DEMONSTRAÇÃO LTDA COM UM NOME BEM MAIS LONGO QUE QUARENTA";
  return c;
}

TEST(uFormSetup, TitlePanelAndLayoutFileNames)
{
  EXPECT_EQ(CaptionTitulo(Contexto(7)), "ID: 1 CNPJ: 11.222.333/0001-81 - EMPRESA DEMONSTRAÇÃO LTDA COM UM NOME BE");
  TTempExeDir exe;
  EXPECT_EQ(ArquivoLayoutGrid(Contexto(7), "frmPessoas", "DBGrid1"), exe.Dir() + "/Config/7frmPessoasDBGrid1.ini");
}

// Layouts are kept per user: user 7 narrows and hides columns, closes and opens the form again and
// finds them so; user 8 still sees the designed columns; deleting the layout closes without saving.
TEST(uFormSetup, GridLayoutsAreSavedPerUserAndRestored)
{
  quelvar::testing::EnsureApplication();
  TTempExeDir exe;
  {
    TFormComGrid f;
    ASSERT_TRUE(ConfiguraTela(f, true, false, true, true, Contexto(7)));
    TFormDriver d(f);
    EXPECT_NE(d.Control<QLabel>("lbTicket").text().toStdString().find("CNPJ: 11.222.333/0001-81"), std::string::npos);
    f.grid->setColumnWidth(1, 333);
    f.grid->horizontalHeader()->moveSection(2, 0);
    f.grid->setColumnHidden(0, true);
    GravaLayoutGrid(f, Contexto(7));
  }
  EXPECT_TRUE(FileExists(exe.Dir() + "/Config/7frmPessoasDBGrid1.ini"));
  auto nomes = [](const std::vector<ui::TGridColumn>& cols) {
    std::string out;
    for (const auto& c : cols) out += c.FieldName + ":" + std::to_string(c.Width) + (c.Visible ? "" : "(oculta)") + " ";
    return out;
  };
  {
    TFormComGrid f;
    ConfiguraTela(f, true, false, true, true, Contexto(7));
    EXPECT_EQ(nomes(f.grid->CurrentColumns()), "CIDADE:120 CODIGO:80(oculta) NOME:333 ");
  }
  {
    TFormComGrid f;
    ConfiguraTela(f, true, false, true, true, Contexto(8));
    EXPECT_EQ(nomes(f.grid->CurrentColumns()), "CODIGO:80 NOME:200 CIDADE:120 ");
  }
  {
    TFormComGrid f;
    ConfiguraTela(f, true, false, true, true, Contexto(7));
    TFormDriver d(f);
    d.Click("imDeleteConfig");
    EXPECT_TRUE(LayoutExcluido);
    GravaLayoutGrid(f, Contexto(7));  // the close handler's save does nothing now
    EXPECT_FALSE(FileExists(exe.Dir() + "/Config/7frmPessoasDBGrid1.ini"));
  }
  {
    TFormComGrid f;
    ConfiguraTela(f, true, false, true, true, Contexto(7));
    EXPECT_FALSE(LayoutExcluido);
    EXPECT_EQ(nomes(f.grid->CurrentColumns()), "CODIGO:80 NOME:200 CIDADE:120 ");
    // A second set-up finds the title panel and builds no other.
    ConfiguraTela(f, true, false, true, true, Contexto(7));
    EXPECT_EQ(f.findChildren<QWidget*>("pnTicket").size(), 1);
  }
}

TEST(uFormSetup, WindowStateFollowsTheUser)
{
  quelvar::testing::EnsureApplication();
  TTempExeDir exe;
  for (bool maximizadas : {true, false}) {
    TFormComGrid f;
    f.SetDesignedWindowState(ui::TWindowState::wsMaximized);
    TContextoTela c = Contexto(1);
    c.TelasMaximizadas = maximizadas;
    ConfiguraTela(f, false, false, false, false, c);
    EXPECT_EQ(f.WindowState(), maximizadas ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal) << maximizadas;
    EXPECT_EQ(f.findChild<QWidget*>("imCloseMenu"), nullptr);
    EXPECT_EQ(f.findChild<QWidget*>("imDeleteConfig"), nullptr);
  }
}

} // namespace
