#include "platform/ui/DBControls.h"

#include "platform/ui/Application.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Form.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/testing/TestDatabase.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using quelvar::testing::TFormDriver;
using quelvar::testing::TTestDatabase;

void Exec(db::Connection& c, const std::string& sql)
{
    db::Query q(c);
    q.SQL(sql);
    q.ExecSQL();
}

void BuildProducts(db::Connection& c)
{
    Exec(c, "CREATE TABLE PRODUTO (CODIGO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(60), PRECO NUMERIC(15,2), "
            "CADASTRO DATE, CNPJ_CPF VARCHAR(14), CEP VARCHAR(8), ATIVO CHAR(1), OBS BLOB SUB_TYPE TEXT)");
    Exec(c, "INSERT INTO PRODUTO VALUES (1, 'CANETA AZUL', 2.50, '2024-01-10', '12345678909', '01310100', 'S', NULL)");
    Exec(c, "INSERT INTO PRODUTO VALUES (2, 'BORRACHA', 1.25, '2024-02-20', NULL, NULL, 'N', NULL)");
    Exec(c, "INSERT INTO PRODUTO VALUES (3, 'APONTADOR', 3.00, NULL, NULL, NULL, 'S', 'METAL')");
}

// A register-like test form: edits over the current row above, the list below.
class TfrmProdutoTeste : public ui::TForm {
public:
    TfrmProdutoTeste(ui::TDataSource& src) : TForm(nullptr, QStringLiteral("frmProdutoTeste"))
    {
        SetCaption(QStringLiteral("Cadastro de Produtos"));
        auto* top = new ui::TPanel(this, QStringLiteral("pnCadastro"));
        ui::SetAlign(top, ui::TAlign::alTop, 260);
        auto* form = new QFormLayout(top);
        auto add = [&](auto* w, const char* label, const char* field) {
            w->SetDataSource(&src);
            w->SetDataField(field);
            form->addRow(QString::fromUtf8(label), w);
            return w;
        };
        add(new ui::TDBEdit(top, QStringLiteral("dbedDescricao")), "Descrição", "DESCRICAO")->SetCharCase(ui::TEditCharCase::ecUpperCase);
        add(new ui::TDBEdit(top, QStringLiteral("dbedDescricao2")), "Descrição (cópia)", "DESCRICAO")->SetReadOnly(true);
        add(new ui::TDBEdit(top, QStringLiteral("dbedCodigo")), "Código", "CODIGO");
        add(new ui::TDBCurrencyEdit(top, QStringLiteral("dbedPreco")), "Preço", "PRECO");
        add(new ui::TDBDateEdit(top, QStringLiteral("dbedCadastro")), "Cadastro", "CADASTRO");
        add(new ui::TDBEdit(top, QStringLiteral("dbedCPF")), "CPF", "CNPJ_CPF")->SetEditMask(ui::masks::CPF);
        add(new ui::TDBEdit(top, QStringLiteral("dbedCEP")), "CEP", "CEP")->SetEditMask(ui::masks::CEP);
        add(new ui::TDBCheckBox(top, QStringLiteral("dbchkAtivo")), "Ativo", "ATIVO");
        add(new ui::TDBMemo(top, QStringLiteral("dbmmObs")), "Observação", "OBS");
        auto* grid = new ui::TDBGrid(this, QStringLiteral("dbgConsulta"));
        grid->SetColumns({{"CODIGO", "Código", 60}, {"DESCRICAO", "Descrição", 220}, {"PRECO", "Preço", 80},
                          {"CADASTRO", "Cadastro", 90}, {"ATIVO", "Ativo", 50}});
        grid->SetDataSource(&src);
        grid->SetEditable(true);
        ui::SetAlign(grid, ui::TAlign::alClient);
    }
};

class DBControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        quelvar::testing::EnsureApplication();
        m_db = std::make_unique<TTestDatabase>("ui-produto", BuildProducts);
        m_conn.Params() = m_db->Params();
        m_conn.Connect();
        db::Query q(m_conn);
        q.SQL("SELECT CODIGO, DESCRICAO, PRECO, CADASTRO, CNPJ_CPF, CEP, ATIVO, OBS FROM PRODUTO ORDER BY CODIGO");
        m_cds.Open(q);
        m_src = std::make_unique<ui::TDataSource>(m_cds);
    }

    // The table as it is now, one text per row.
    std::vector<std::string> Table()
    {
        db::Query q(m_conn);
        q.SQL("SELECT CODIGO, DESCRICAO, PRECO, CADASTRO, CNPJ_CPF, CEP, ATIVO FROM PRODUTO ORDER BY CODIGO");
        q.Open();
        std::vector<std::string> out;
        for (; !q.Eof(); q.Next()) {
            std::string row;
            for (int i = 0; i < q.FieldCount(); ++i) row += (i ? "|" : "") + (q.Fields(i).IsNull() ? std::string("null") : q.Fields(i).AsString());
            out.push_back(row);
        }
        return out;
    }

    std::unique_ptr<TTestDatabase> m_db;
    db::Connection m_conn;
    db::ClientDataSet m_cds;
    std::unique_ptr<ui::TDataSource> m_src;
};

TEST_F(DBControlsTest, FormShowsEditsPostsAndAppliesToTheTable)
{
    TfrmProdutoTeste form(*m_src);
    TFormDriver driver(form, 760, 520);

    // The grid shows the rows with pt-BR formats; the edits the current row.
    struct {
        int Row, Column;
        const char* Text;
    } cells[] = {{0, 1, "CANETA AZUL"}, {0, 2, "2,50"}, {0, 3, "10/01/2024"}, {1, 1, "BORRACHA"}, {2, 3, ""}, {2, 4, "S"}};
    for (const auto& c : cells) EXPECT_EQ(driver.Cell("dbgConsulta", c.Row, c.Column).toStdString(), c.Text) << c.Row << "," << c.Column;
    EXPECT_EQ(driver.Control<QLineEdit>("dbedCPF").displayText().toStdString(), "123.456.789-09");
    EXPECT_EQ(driver.Control<QLineEdit>("dbedPreco").text().toStdString(), "2,50");

    // Editing one widget changes the field and the second widget bound to it.
    driver.Retype("dbedDescricao", "caneta preta");
    EXPECT_EQ(m_cds.State(), db::TDataSetState::dsEdit);
    EXPECT_EQ(m_cds.FieldByName("DESCRICAO").AsString(), "CANETA PRETA");
    EXPECT_EQ(driver.Control<QLineEdit>("dbedDescricao2").text().toStdString(), "CANETA PRETA");
    EXPECT_EQ(driver.Cell("dbgConsulta", 0, 1).toStdString(), "CANETA PRETA");
    driver.Retype("dbedPreco", "1.234,5");
    driver.Retype("dbedCadastro", "05032024");
    driver.Retype("dbedCEP", "04567000");
    driver.Click("dbchkAtivo");
    m_src->Post();
    EXPECT_EQ(driver.Control<QLineEdit>("dbedPreco").text().toStdString(), "1.234,50");

    // A cell edit in the grid on another row moves the dataset there and writes the field.
    driver.EditCell("dbgConsulta", 1, 1, "BORRACHA BRANCA");
    EXPECT_EQ(m_cds.RecNo(), 2);
    EXPECT_EQ(driver.Control<QLineEdit>("dbedDescricao").text().toStdString(), "BORRACHA BRANCA");
    m_src->Post();
    driver.Grab(QUELVAR_TEST_OUTPUT "/ui.DBControls.FormShowsEditsPostsAndAppliesToTheTable/frmProdutoTeste.png");

    m_cds.ApplyUpdates(m_conn, "PRODUTO", {"CODIGO"});
    m_src->DataSetChanged();
    EXPECT_EQ(Table(), (std::vector<std::string>{"1|CANETA PRETA|1234,5|05/03/2024|12345678909|04567000|N",
                                                 "2|BORRACHA BRANCA|1,25|20/02/2024|null|null|N",
                                                 "3|APONTADOR|3|null|null|null|S"}));
}

TEST_F(DBControlsTest, ControlsFollowNavigationAndRespectReadOnly)
{
    TfrmProdutoTeste form(*m_src);
    TFormDriver driver(form, 760, 520);
    driver.SelectRow("dbgConsulta", 2);
    EXPECT_EQ(m_cds.RecNo(), 3);
    EXPECT_EQ(driver.Control<QLineEdit>("dbedDescricao").text().toStdString(), "APONTADOR");
    EXPECT_EQ(driver.Control<QPlainTextEdit>("dbmmObs").toPlainText().toStdString(), "METAL");
    EXPECT_EQ(driver.Control<QLineEdit>("dbedCadastro").text().toStdString(), "//") << "an empty date shows the bare mask";
    m_src->First();
    EXPECT_EQ(driver.Control<ui::TDBGrid>("dbgConsulta").currentIndex().row(), 0);
    EXPECT_EQ(driver.Control<QLineEdit>("dbedDescricao").text().toStdString(), "CANETA AZUL");

    // The read-only copy refuses typing and leaves the dataset browsing.
    driver.Type("dbedDescricao2", "X");
    EXPECT_EQ(m_cds.State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(m_cds.FieldByName("DESCRICAO").AsString(), "CANETA AZUL");
    // With AutoEdit off nothing can be typed until the screen starts the edit.
    m_src->SetAutoEdit(false);
    m_src->DataSetChanged();
    driver.Type("dbedDescricao", "Y");
    EXPECT_EQ(m_cds.FieldByName("DESCRICAO").AsString(), "CANETA AZUL");
    m_src->Edit();
    driver.Type("dbedDescricao", "Y");
    EXPECT_EQ(m_cds.FieldByName("DESCRICAO").AsString(), "YCANETA AZUL");
    m_src->Cancel();
    EXPECT_EQ(driver.Control<QLineEdit>("dbedDescricao").text().toStdString(), "CANETA AZUL");

    // A field the dataset holds read-only is locked in every control bound to it, editing or not.
    m_src->SetAutoEdit(true);
    m_cds.FieldByName("DESCRICAO").ReadOnly(true);
    m_src->Edit();
    driver.Type("dbedDescricao", "Z");
    EXPECT_EQ(m_cds.FieldByName("DESCRICAO").AsString(), "CANETA AZUL");
    EXPECT_TRUE(driver.Control<QLineEdit>("dbedDescricao").isReadOnly());
    m_src->Cancel();
    const QAbstractItemModel& grade = *driver.Control<ui::TDBGrid>("dbgConsulta").model();
    EXPECT_FALSE(grade.flags(grade.index(0, 1)) & Qt::ItemIsEditable) << "the description's cell";
    EXPECT_TRUE(grade.flags(grade.index(0, 2)) & Qt::ItemIsEditable) << "the price's cell";
    m_cds.FieldByName("DESCRICAO").ReadOnly(false);
}

TEST_F(DBControlsTest, MaskedEditsStoreOnlyWhatFits)
{
    TfrmProdutoTeste form(*m_src);
    TFormDriver driver(form, 760, 520);
    m_src->SetRecNo(2);
    struct {
        const char* Control;
        const char* Field;
        const char* Typed;
        bool Posts;
        const char* Stored;
    } cases[] = {
        {"dbedCPF", "CNPJ_CPF", "98765432100", true, "98765432100"},
        {"dbedCPF", "CNPJ_CPF", "9876543", false, ""},
        {"dbedCPF", "CNPJ_CPF", "abc12", false, ""},
        {"dbedCEP", "CEP", "01001000", true, "01001000"},
        {"dbedCEP", "CEP", "0100", false, ""},
        {"dbedCadastro", "CADASTRO", "29022024", true, "29/02/2024"},
        {"dbedCadastro", "CADASTRO", "31022024", false, ""},
        {"dbedCadastro", "CADASTRO", "1312", false, ""},
        {"dbedPreco", "PRECO", "7,5", true, "7,5"},
        {"dbedPreco", "PRECO", "1.234,5", true, "1234,5"},
        {"dbedPreco", "PRECO", "-", false, ""},
        {"dbedPreco", "PRECO", "sete", true, ""}, // letters are not taken
    };
    for (const auto& c : cases) {
        m_src->Cancel();
        driver.Retype(c.Control, c.Typed);
        if (c.Posts) {
            EXPECT_NO_THROW(m_src->Post()) << c.Control << " <- " << c.Typed;
            EXPECT_EQ(m_cds.FieldByName(c.Field).AsString(), c.Stored) << c.Control << " <- " << c.Typed;
        } else {
            EXPECT_THROW(m_src->Post(), EConvertError) << c.Control << " <- " << c.Typed;
        }
    }
    m_src->Cancel();
}

// What can be typed comes from the field's column, and a text the field cannot take stays on screen,
// also when the focus leaves the edit (the way out of a form), to be named when the row is posted.
TEST_F(DBControlsTest, TheColumnDecidesWhatCanBeTypedAndARefusedTextStays)
{
    TfrmProdutoTeste form(*m_src);
    TFormDriver driver(form, 760, 560);
    m_src->SetRecNo(2);
    struct {
        const char* Control;
        const char* Typed;
        const char* Shown;
    } cases[] = {
        {"dbedDescricao", "LAPIS DE COR COM SESSENTA CORES EM ESTOJO DE MADEIRA E APONTADOR", "LAPIS DE COR COM SESSENTA CORES EM ESTOJO DE MADEIRA E APONT"},
        {"dbedCodigo", "12a3-", "123"},
        {"dbedPreco", "1x2,5", "12,5"},
        {"dbedCEP", "0131abc", "0131_-___"},
    };
    for (const auto& c : cases) {
        driver.Retype(c.Control, c.Typed);
        EXPECT_EQ(driver.Control<QLineEdit>(c.Control).displayText().toStdString(), c.Shown) << c.Control;
    }
    // The half-typed postal code: leaving it ends nothing and keeps it; the post names its field.
    const int antes = ui::UnhandledCount();
    driver.PressOn("dbedCEP", Qt::Key_Tab);
    form.hide();
    EXPECT_EQ(ui::UnhandledCount(), antes);
    EXPECT_EQ(driver.Control<QLineEdit>("dbedCEP").displayText().toStdString(), "0131_-___");
    try {
        m_src->Post();
        ADD_FAILURE() << "the post took a half-typed postal code";
    } catch (const ui::EFieldValueError& e) {
        EXPECT_EQ(e.FieldName(), "CEP");
        EXPECT_EQ(e.Text(), "0131_-___");
    }
    m_src->Cancel();
}

TEST_F(DBControlsTest, GridSortsSearchesAndKeepsTheCurrentRowInStep)
{
    TfrmProdutoTeste form(*m_src);
    TFormDriver driver(form, 760, 520);
    ui::TDBGrid& grid = driver.Control<ui::TDBGrid>("dbgConsulta");
    grid.SetEditable(false);
    grid.Model().SortBy(1); // by description
    EXPECT_EQ(driver.Cell("dbgConsulta", 0, 1).toStdString(), "APONTADOR");
    EXPECT_EQ(driver.Cell("dbgConsulta", 2, 1).toStdString(), "CANETA AZUL");
    EXPECT_EQ(grid.currentIndex().row(), 2) << "the current row stays on the dataset's row";
    // The grid sorts the dataset itself: the current row stays current at its new place.
    EXPECT_EQ(m_cds.IndexFieldNames(), "DESCRICAO");
    EXPECT_EQ(m_cds.FieldByName("DESCRICAO").AsString(), "CANETA AZUL");
    EXPECT_EQ(m_cds.RecNo(), 3);

    struct {
        const char* Typed;
        const char* Current;
    } searches[] = {{"b", "BORRACHA"}, {"bx", "BORRACHA"}, {"A", "APONTADOR"}};
    for (const auto& s : searches) {
        driver.Control<ui::TDBGrid>("dbgConsulta").setFocus();
        QTest::qWait(1100); // a pause starts a new search
        QTest::keyClicks(&grid, QString::fromLatin1(s.Typed));
        EXPECT_EQ(m_cds.FieldByName("DESCRICAO").AsString(), s.Current) << "typed " << s.Typed;
        EXPECT_EQ(grid.Model().CellText(grid.currentIndex().row(), 1).toStdString(), s.Current);
    }
    grid.Model().SortBy(-1);
    EXPECT_EQ(driver.Cell("dbgConsulta", 0, 1).toStdString(), "CANETA AZUL");
    EXPECT_EQ(m_cds.IndexFieldNames(), "");
}

// A column designed narrower than its title opens wide enough to read the title; a wider one keeps
// its width, and so does a narrow width the user saved.
TEST_F(DBControlsTest, ATitleIsNeverCutByTheDesignedWidth)
{
    ui::TDBGrid grid(nullptr, QStringLiteral("dbgTitulos"));
    grid.SetColumns({{"DOC_PRODUCAO", "DOCUMENTO OFICIAL", 40}, {"DESCRICAO", "DESCRIÇÃO", 400}, {"CODIGO", "", 10}});
    const QFontMetrics fm(grid.horizontalHeader()->font());
    EXPECT_GT(grid.columnWidth(0), fm.horizontalAdvance(QStringLiteral("DOCUMENTO OFICIAL")));
    EXPECT_EQ(grid.columnWidth(1), 400);
    EXPECT_GT(grid.columnWidth(2), fm.horizontalAdvance(QStringLiteral("CODIGO")));

    const std::string path =
        (std::filesystem::temp_directory_path() / ("quelvar-titulos-" + std::to_string(::getpid()) + ".ini")).string();
    ui::SaveGridLayout(path, {{"DOC_PRODUCAO", "DOCUMENTO OFICIAL", 30}});
    grid.LoadLayout(path);
    std::filesystem::remove(path);
    EXPECT_EQ(grid.columnWidth(0), 30);
}

TEST_F(DBControlsTest, ScreenRulesOnTheDataSetReachEveryControlAndTitlesSort)
{
    // The screen's own rules, set on the dataset after the form bound its controls.
    m_cds.OnChange("DESCRICAO", [](db::TClientField& f) { f.DataSet().FieldByName("OBS").AsString("rule: " + f.AsString()); });
    m_cds.BeforePost([](db::ClientDataSet& ds) {
        if (ds.FieldByName("PRECO").AsCurrency() <= Currency()) throw Exception("Informe o preço");
    });
    TfrmProdutoTeste form(*m_src);
    TFormDriver driver(form, 760, 520);
    ui::TDBGrid& grid = driver.Control<ui::TDBGrid>("dbgConsulta");

    driver.Retype("dbedDescricao", "lapis");
    EXPECT_EQ(driver.Control<QPlainTextEdit>("dbmmObs").toPlainText().toStdString(), "rule: LAPIS");
    // The price typed but not yet written reaches the check when the dataset itself posts.
    driver.Retype("dbedPreco", "0");
    EXPECT_THROW(m_cds.Post(), Exception);
    EXPECT_EQ(m_cds.State(), db::TDataSetState::dsEdit);
    driver.Retype("dbedPreco", "4,75");
    m_cds.Post();
    EXPECT_EQ(m_cds.FieldByName("PRECO").AsCurrency(), Currency::FromRaw(47500));
    EXPECT_EQ(driver.Cell("dbgConsulta", 0, 2).toStdString(), "4,75");

    // A title click sorts the dataset; the grid shows the new order and keeps the current row.
    struct {
        int Column;
        const char* Index;
        const char* FirstRow;
        int CurrentRow;
    } clicks[] = {{2, "PRECO", "BORRACHA", 2}, {1, "DESCRICAO", "APONTADOR", 2}, {0, "CODIGO", "LAPIS", 0}};
    for (const auto& c : clicks) {
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid.horizontalHeader()->sectionViewportPosition(c.Column) + 5, 5));
        EXPECT_EQ(m_cds.IndexFieldNames(), c.Index) << "column " << c.Column;
        EXPECT_EQ(driver.Cell("dbgConsulta", 0, 1).toStdString(), c.FirstRow) << "column " << c.Column;
        EXPECT_EQ(grid.currentIndex().row(), c.CurrentRow) << "column " << c.Column;
        EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), c.Column);
        EXPECT_EQ(m_cds.FieldByName("DESCRICAO").AsString(), "LAPIS");
    }
    // A click while an edit cannot be posted leaves the order and reports why.
    std::string reported;
    grid.Model().OnError([&](const Exception& e) { reported = e.Message(); });
    driver.Retype("dbedPreco", "0");
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid.horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(reported, "Informe o preço");
    EXPECT_EQ(m_cds.IndexFieldNames(), "CODIGO");
    m_cds.Cancel();
}

TEST_F(DBControlsTest, GridLayoutChangedInOneRunComesBackInTheNextPerUser)
{
    const std::string old = ExecutableDir();
    const auto dir = std::filesystem::temp_directory_path() / ("quelvar-ui-layout-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SetExecutableDir(dir.string());
    const std::string path7 = ui::GridLayoutFileName("7", "frmProdutoTeste", "dbgConsulta");
    {
        TfrmProdutoTeste form(*m_src);
        TFormDriver driver(form, 760, 520);
        ui::TDBGrid& grid = driver.Control<ui::TDBGrid>("dbgConsulta");
        grid.horizontalHeader()->moveSection(2, 0); // PRECO first
        grid.setColumnWidth(1, 333);
        grid.setColumnHidden(4, true);
        grid.SaveLayout(path7);
    }
    {
        TfrmProdutoTeste form(*m_src);
        TFormDriver driver(form, 760, 520);
        ui::TDBGrid& grid = driver.Control<ui::TDBGrid>("dbgConsulta");
        grid.LoadLayout(path7);
        const auto cols = grid.CurrentColumns();
        ASSERT_EQ(cols.size(), 5u);
        EXPECT_EQ(cols[0].FieldName, "PRECO");
        EXPECT_EQ(cols[2].FieldName, "DESCRICAO");
        EXPECT_EQ(cols[2].Width, 333);
        EXPECT_FALSE(cols[4].Visible);
        EXPECT_EQ(driver.Cell("dbgConsulta", 0, 0).toStdString(), "2,50");
        // User 8 has no layout: the designed columns.
        grid.LoadLayout(ui::GridLayoutFileName("8", "frmProdutoTeste", "dbgConsulta"));
        EXPECT_EQ(grid.CurrentColumns()[0].FieldName, "CODIGO");
        EXPECT_TRUE(grid.CurrentColumns()[4].Visible);
    }
    SetExecutableDir(old);
    std::filesystem::remove_all(dir);
}

// A form with the edits of a value page: a description on the first page; on the second a note,
// then money, a quantity, a percentage and a date, each holding a value already. F2 and F4 show the
// pages, F6 puts the focus where the program sends it (`alvo`), Enter moves on.
class TfrmValoresTeste : public ui::TForm {
public:
    // alvoPrimeiro makes the field under test the values page's first field, where its page key puts the focus.
    TfrmValoresTeste(ui::TDataSource& src, QString alvo, bool alvoPrimeiro)
        : TForm(nullptr, QStringLiteral("frmValoresTeste"))
    {
        SetCaption(QStringLiteral("Valores"));
        SetEnterMovesFocus(true);
        auto* paginas = new ui::TPageControl(this, QStringLiteral("pcDados"));
        ui::SetAlign(paginas, ui::TAlign::alClient);
        ui::TTabSheet* geral = paginas->AddPage(QStringLiteral("tsGeral"), QStringLiteral("[F2] Geral"));
        ui::TTabSheet* valores = paginas->AddPage(QStringLiteral("tsValores"), QStringLiteral("[F4] Valores"));
        auto* fg = new QFormLayout(geral);
        auto* descricao = new ui::TDBEdit(geral, QStringLiteral("dbedDescricao"));
        descricao->SetDataSource(&src);
        descricao->SetDataField("DESCRICAO");
        fg->addRow(QStringLiteral("Descrição"), descricao);
        auto* fv = new QFormLayout(valores);
        fv->addRow(QStringLiteral("Nota"), new ui::TEdit(valores, QStringLiteral("edNota")));
        auto liga = [&](ui::TDBEdit* e, const char* rotulo, const char* campo) {
            e->SetDataSource(&src);
            e->SetDataField(campo);
            fv->addRow(QString::fromUtf8(rotulo), e);
        };
        liga(new ui::TDBCurrencyEdit(valores, QStringLiteral("dbedCusto")), "Custo Compra", "CUSTO");
        liga(new ui::TDBEdit(valores, QStringLiteral("dbedQtde")), "Quantidade", "QTDE");
        liga(new ui::TDBCurrencyEdit(valores, QStringLiteral("dbedPerc")), "% Desconto", "PERC");
        liga(new ui::TDBDateEdit(valores, QStringLiteral("dbedData")), "Validade", "DATA");
        QWidget* primeiro = Find<QWidget>(alvoPrimeiro ? alvo : QStringLiteral("edNota"));
        // As the registers do: a page key shows the page and puts the focus on its first field.
        OnKey(Qt::Key_F2, [paginas, geral, descricao] {
            paginas->SetActivePage(geral);
            descricao->setFocus();
        });
        OnKey(Qt::Key_F4, [paginas, valores, primeiro] {
            paginas->SetActivePage(valores);
            primeiro->setFocus();
        });
        OnKey(Qt::Key_F6, [this, paginas, valores, alvo] {
            paginas->SetActivePage(valores);
            Find<QWidget>(alvo)->setFocus();
        });
    }
};

// Typing into a number, money or date edit replaces what it showed, however the focus came to it:
// by Tab, by Enter, by the page it is on being shown again, or put there by the program. ("15,50"
// typed into a cost showing "0,00" once gave 0,0015.)
TEST(DBControlsValores, TypingIntoAValueReplacesItHoweverTheFocusCame)
{
    quelvar::testing::EnsureApplication();
    const struct {
        const char* Edit;
        const char* Campo;
        int Posicao; // after the note on the values page
        const char* Digitado;
        const char* Valor; // the field afterwards
    } campos[] = {
        {"dbedCusto", "CUSTO", 1, "15,50", "15,5"},
        {"dbedQtde", "QTDE", 2, "2,5", "2,5"},
        {"dbedPerc", "PERC", 3, "12,5", "12,5"},
        {"dbedData", "DATA", 4, "15052024", "15/05/2024"},
    };
    for (const auto& c : campos) {
        const struct {
            const char* Como;
            std::string Teclas;
        } chegadas[] = {
            {"Tab", "<F4><Tab*" + std::to_string(c.Posicao) + ">"},
            {"Enter", "<F4><Enter*" + std::to_string(c.Posicao) + ">"},
            {"página", "<F2><F4>"},
            {"programa", "<F6>"},
        };
        for (const auto& chegada : chegadas) {
            SCOPED_TRACE(std::string(c.Edit) + " by " + chegada.Como);
            db::ClientDataSet cds;
            cds.CreateDataSet({{"DESCRICAO", db::TFieldType::ftString, 40},
                               {"CUSTO", db::TFieldType::ftBCD, 0, 4},
                               {"QTDE", db::TFieldType::ftBCD, 0, 3},
                               {"PERC", db::TFieldType::ftBCD, 0, 2},
                               {"DATA", db::TFieldType::ftDate}});
            cds.Append();
            cds.FieldByName("DESCRICAO").SetValue(Variant("CANETA"));
            cds.FieldByName("CUSTO").SetValue(Variant(Currency()));
            cds.FieldByName("QTDE").SetValue(Variant(Currency(1)));
            cds.FieldByName("PERC").SetValue(Variant(Currency()));
            cds.FieldByName("DATA").SetValue(Variant::Date(EncodeDate(2020, 1, 1)));
            cds.Post();
            ui::TDataSource src(cds);
            TfrmValoresTeste form(src, QString::fromLatin1(c.Edit), chegada.Como == std::string("página"));
            quelvar::testing::TKeyboardWalk walk(form, {}, "ui/DBControls/valores", 600, 400);
            EXPECT_TRUE(walk.Run({
                {.Do = chegada.Teclas, .Focus = c.Edit},
                {.Do = std::string(c.Digitado) + "<Tab>"},
            }));
            EXPECT_EQ(cds.FieldByName(c.Campo).AsString(), c.Valor);
        }
    }
}

} // namespace
