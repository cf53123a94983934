#include "platform/ui/Form.h"

#include "platform/ui/Controls.h"
#include "platform/testing/ui/FormDriver.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using quelvar::testing::TFormDriver;

// A small form with three edits, a memo and the handlers the base dispatches to.
class TfrmTeste : public ui::TForm {
public:
    explicit TfrmTeste(QWidget* owner = nullptr) : TForm(owner, QStringLiteral("frmTeste"))
    {
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"edUm", "edDois", "mmObs", "edTres"}) {
            QWidget* w = std::string(name) == "mmObs" ? static_cast<QWidget*>(new QPlainTextEdit(this)) : new ui::TEdit(this, QString());
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
        }
        OnKey(Qt::Key_F4, [this] { ++F4; });
        OnKey(Qt::Key_F5, [this] { ++ShiftF5; }, Qt::ShiftModifier);
    }
    int F4 = 0, ShiftF5 = 0, Shows = 0, Closes = 0;
    bool RefuseClose = false;

protected:
    void FormShow() override { ++Shows; }
    bool FormCloseQuery() override { return !RefuseClose; }
    void FormClose() override { ++Closes; }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override { quelvar::testing::EnsureApplication(); }
};

TEST_F(FormTest, EnterMovesToTheNextControlExceptInAMemo)
{
    TfrmTeste form;
    form.SetEnterMovesFocus(true);
    TFormDriver driver(form, 300, 200);
    struct {
        const char* From;
        const char* To;
    } cases[] = {{"edUm", "edDois"}, {"edDois", "mmObs"}, {"mmObs", "mmObs"}, {"edTres", "edUm"}};
    for (const auto& c : cases) {
        driver.PressOn(c.From, Qt::Key_Return);
        EXPECT_EQ(driver.FocusedName().toStdString(), c.To) << "Enter on " << c.From;
    }
    EXPECT_EQ(driver.Control<QPlainTextEdit>("mmObs").toPlainText(), "\n") << "the memo keeps its Enter";
    form.SetEnterMovesFocus(false);
    driver.PressOn("edUm", Qt::Key_Return);
    EXPECT_EQ(driver.FocusedName(), "edUm");
    EXPECT_TRUE(form.isVisible()) << "Enter must not close the form like a dialog's default button";
}

TEST_F(FormTest, KeysReachTheFormsHandlersWhateverHasTheFocus)
{
    TfrmTeste form;
    TFormDriver driver(form, 300, 200);
    driver.PressOn("edDois", Qt::Key_F4);
    driver.PressOn("mmObs", Qt::Key_F4);
    driver.PressOn("edUm", Qt::Key_F5); // without Shift: not the handler's key
    driver.PressOn("edUm", Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(form.F4, 2);
    EXPECT_EQ(form.ShiftF5, 1);
    EXPECT_EQ(form.Shows, 1);

    form.RefuseClose = true;
    driver.PressOn("edUm", Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "FormCloseQuery refused";
    form.RefuseClose = false;
    driver.PressOn("edUm", Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.ModalResult(), ui::mrCancel);
    EXPECT_EQ(form.Closes, 1);
}

TEST_F(FormTest, ShowModalReturnsTheResultSetByTheForm)
{
    struct {
        int Set;
        int Returned;
    } cases[] = {{ui::mrOk, ui::mrOk}, {ui::mrYes, ui::mrYes}, {ui::mrNone, ui::mrCancel}};
    for (const auto& c : cases) {
        TfrmTeste form;
        QTimer::singleShot(0, &form, [&] {
            if (c.Set == ui::mrNone) form.Close();
            else form.SetModalResult(c.Set);
        });
        EXPECT_EQ(form.ShowModal(), c.Returned) << "result set " << c.Set;
        EXPECT_EQ(form.Closes, 1);
    }
}

TEST_F(FormTest, WindowStateFollowsTheUsersPreference)
{
    struct {
        ui::TWindowState Designed;
        bool OpenMaximized;
        ui::TWindowState Expected;
    } cases[] = {
        {ui::TWindowState::wsMaximized, true, ui::TWindowState::wsMaximized},
        {ui::TWindowState::wsMaximized, false, ui::TWindowState::wsNormal},
        {ui::TWindowState::wsNormal, true, ui::TWindowState::wsNormal},
        {ui::TWindowState::wsNormal, false, ui::TWindowState::wsNormal},
    };
    for (const auto& c : cases) {
        TfrmTeste form;
        form.SetDesignedWindowState(c.Designed);
        form.ApplyUserWindowState(c.OpenMaximized);
        EXPECT_EQ(form.WindowState(), c.Expected) << "designed " << static_cast<int>(c.Designed) << ", maximised " << c.OpenMaximized;
    }
}

TEST_F(FormTest, ReleaseClearsTheVariableBeforeTheFormGoes)
{
    auto* form = new TfrmTeste;
    QPointer<TfrmTeste> watch(form);
    form->Show();
    ui::ReleaseForm(form);
    EXPECT_EQ(form, nullptr);
    EXPECT_FALSE(watch.isNull()) << "the form lives until its pending events ran";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    ui::ReleaseForm(form); // null is accepted
}

} // namespace
