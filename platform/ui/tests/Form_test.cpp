#include "platform/ui/Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowActivation.h"
#include "platform/rtl/StopSignals.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include <signal.h>
#include <unistd.h>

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

TEST_F(FormTest, AShownFormMadeResizableStaysOnScreen)
{
    // Screens set themselves resizable as they are shown; a window flag changed on a visible window
    // hides it, and the user would be left with no window and the focus elsewhere.
    for (bool resizable : {true, false, true}) {
        TfrmTeste form;
        form.show();
        form.SetResizable(resizable);
        EXPECT_TRUE(form.isVisible()) << "resizable " << resizable;
        EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint), resizable);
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

namespace {

// A register-like form: a list page with a search box, its list and buttons that print their keys,
// and an edit page; what it tells the user is kept in Ditas.
class TfrmChaves : public ui::TForm {
public:
    TfrmChaves() : TForm(nullptr, QStringLiteral("frmChaves"))
    {
        auto* raiz = new QVBoxLayout(this);
        pnLista = new QWidget(this);
        pnLista->setObjectName("pnLista");
        auto* vl = new QVBoxLayout(pnLista);
        auto* edPesquisa = new ui::TEdit(pnLista, "edPesquisa");
        lista = new QListWidget(pnLista);
        lista->setObjectName("lsLista");
        lista->addItems({"UM", "DOIS"});
        auto* incluir = new ui::TBitBtn(pnLista, "btnIncluir", "&Incluir [F4]");
        apagar = new ui::TBitBtn(pnLista, "btnApagar", "A&pagar [F7]");
        auto* falha = new ui::TBitBtn(pnLista, "btnFalha", "&Falha");
        for (QWidget* w : {static_cast<QWidget*>(edPesquisa), static_cast<QWidget*>(lista), static_cast<QWidget*>(incluir),
                           static_cast<QWidget*>(apagar), static_cast<QWidget*>(falha)})
            vl->addWidget(w);
        pnEdicao = new QWidget(this);
        pnEdicao->setObjectName("pnEdicao");
        auto* ve = new QVBoxLayout(pnEdicao);
        auto* edNome = new ui::TEdit(pnEdicao, "edNome");
        ve->addWidget(edNome);
        pnEdicao->hide();
        raiz->addWidget(pnLista);
        raiz->addWidget(pnEdicao);
        SetEnterMovesFocus(true);
        LigaPesquisa(edPesquisa, lista);
        connect(incluir, &QPushButton::clicked, this, Guarda([this, edNome] {
            pnLista->hide();
            pnEdicao->show();
            edNome->setFocus();
        }));
        connect(apagar, &QPushButton::clicked, this, Guarda([this] { Ditas.push_back("apagou"); }));
        connect(falha, &QPushButton::clicked, this, Guarda([] { throw Exception("sem conexão"); }));
        connect(lista, &QAbstractItemView::activated, this, Guarda([this](const QModelIndex& i) {
            Ditas.push_back("abriu " + i.data().toString().toStdString());
        }));
    }
    std::vector<std::string> Ditas;
    std::vector<bool> Respostas;
    QWidget* pnLista;
    QWidget* pnEdicao;
    QListWidget* lista;
    ui::TBitBtn* apagar;

protected:
    bool EmEdicao() const override { return pnEdicao->isVisible(); }
    bool ConfirmaAbandono() override
    {
        Ditas.push_back("pergunta");
        const bool sim = !Respostas.empty() && Respostas.front();
        if (!Respostas.empty()) Respostas.erase(Respostas.begin());
        return sim;
    }
    void AbandonaEdicao() override
    {
        pnEdicao->hide();
        pnLista->show();
        findChild<QWidget*>("edPesquisa")->setFocus();
    }
    void ReportaErro(const std::exception& e) noexcept override { Ditas.push_back(std::string("erro ") + e.what()); }
};

quelvar::testing::TWalkProbes Sondas(TfrmChaves& f)
{
    quelvar::testing::TWalkProbes p;
    p.Messages = [&f] { return std::exchange(f.Ditas, {}); };
    p.Answer = [&f](const std::vector<std::string>& r) {
        for (const std::string& a : r) f.Respostas.push_back(a == "Sim");
    };
    p.PendingAnswers = [&f] { return std::exchange(f.Respostas, {}).size(); };
    return p;
}

} // namespace

// What every screen inherits from the form: the keys printed on the buttons answer (only while the
// button is shown), Enter presses a focused button, the search box hands over to its list, Enter
// activates a list's row, Esc asks while an edit is open, and a handler's exception is shown.
TEST_F(FormTest, AKeyboardWalkOfWhatEveryFormDoesWithItsKeys)
{
    TfrmChaves form;
    quelvar::testing::TKeyboardWalk walk(form, Sondas(form), "ui/Form/walk", 400, 400);
    walk.Run({
        {.Do = "<F7>", .Message = "apagou"},
        {.Do = "<F4>", .Focus = "edNome", .Page = "pnEdicao"},
        {.Do = "<F7>", .Focus = "edNome"},
        {.Do = "<Esc>", .Answer = "Não", .Focus = "edNome", .Page = "pnEdicao", .Message = "pergunta"},
        {.Do = "<Esc>", .Answer = "Sim", .Focus = "edPesquisa", .Page = "pnLista", .Message = "pergunta"},
        {.Do = "<Down>", .Focus = "lsLista"},
        {.Do = "<Down><Enter>", .Focus = "lsLista", .Message = "abriu DOIS"},
        {.Do = "<Tab><Tab><Tab><Enter>", .Focus = "btnFalha", .Page = "pnLista", .Message = "erro sem conexão"},
        {.Do = "<Alt+P>", .Message = "apagou"},
    });
    form.apagar->hide();
    walk.Run({{.Do = "<F7>"}, {.Do = "<Esc>"}});
    EXPECT_FALSE(form.isVisible());
}

// The search box and its list: Down or Enter hands over to the list, Up on its first row comes back.
// A search that found nothing leaves the focus in the box with its text chosen, to be typed over;
// a list emptied while it had the focus gives it back with Up.
TEST_F(FormTest, TheFocusGoesBetweenTheSearchAndItsListByKeysEvenWhenTheListIsEmpty)
{
    TfrmChaves form;
    auto& pesquisa = *form.findChild<ui::TEdit*>("edPesquisa");
    quelvar::testing::TKeyboardWalk walk(form, Sondas(form), "ui/Form/pesquisa", 400, 400);
    EXPECT_TRUE(walk.Run({
        {.Do = "xyz<Down>", .Focus = "lsLista"},
        {.Do = "<Down><Up>", .Focus = "lsLista"},
        {.Do = "<Up>", .Focus = "edPesquisa"},
    }));
    form.lista->clear();
    EXPECT_TRUE(walk.Run({
        {.Do = "<Enter>", .Focus = "edPesquisa"},
        {.Do = "<Down>", .Focus = "edPesquisa"},
        {.Do = "abc", .Focus = "edPesquisa"},
    }));
    EXPECT_EQ(pesquisa.text(), "abc");
    form.lista->addItems({"UM", "DOIS"});
    EXPECT_TRUE(walk.Run({{.Do = "<Enter>", .Focus = "lsLista"}}));
    form.lista->clear();
    EXPECT_TRUE(walk.Run({{.Do = "<Up>", .Focus = "edPesquisa"}}));
}

// A scanner's burst: every key is queued at once and each goes, in its turn, to the window active
// then. A key that opens a dialog blocks the window behind it: the keys queued behind that key are
// lost there, as on a screen when the program is slower than the scanner, and the dialog takes the
// next keys; once it has closed, the form is active again and takes the keys where it left them.
TEST_F(FormTest, ABurstOfKeysGoesToTheWindowActiveWhenEachArrives)
{
    TfrmTeste form;
    form.SetEnterMovesFocus(true);
    auto& dois = *form.findChild<ui::TEdit*>("edDois");
    auto& obs = *form.findChild<QPlainTextEdit*>("mmObs");
    std::string digitadoNoDialogo;
    // F4 opens a dialog whose edit has the focus, and Enter there closes it.
    form.OnKey(Qt::Key_F4, [&] {
        QDialog d(&form);
        auto* e = new QLineEdit(&d);
        e->setObjectName("edDialogo");
        QObject::connect(e, &QLineEdit::returnPressed, &d, &QDialog::accept);
        e->setFocus();
        d.exec();
        digitadoNoDialogo = e->text().toStdString();
    });
    quelvar::testing::TKeyboardWalk walk(form, {}, "ui/Form/burst", 300, 200);
    EXPECT_TRUE(walk.Run({
        {.Do = "12<Enter>34<Enter><F4>789<Enter>5", .Focus = "edDialogo", .Burst = true},
        {.Do = "789<Enter>", .Focus = "mmObs"},
        {.Do = "5", .Focus = "mmObs", .Burst = true},
    }));
    EXPECT_EQ(form.findChild<ui::TEdit*>("edUm")->text(), "12");
    EXPECT_EQ(dois.text(), "34");
    EXPECT_EQ(digitadoNoDialogo, "789");
    EXPECT_EQ(obs.toPlainText(), "5");
}

TEST_F(FormTest, AnExceptionNoHandlerCaughtIsShownAndTheProgramGoesOn)
{
    ui::TForm form(nullptr, "frmSolta");
    auto* b = new ui::TBitBtn(&form, "btnSolta", "Solta");
    // Connected without Guarda: the application object is the last to catch it.
    QObject::connect(b, &QPushButton::clicked, [] { throw Exception("falhou a gravação"); });
    std::string mostrada;
    ui::SetUnhandledError([&](const std::exception& e) { mostrada = e.what(); });
    TFormDriver driver(form, 200, 100);
    const int antes = ui::UnhandledCount();
    EXPECT_NO_THROW(driver.Click("btnSolta"));
    ui::SetUnhandledError({});
    EXPECT_EQ(ui::UnhandledCount(), antes + 1);
    EXPECT_EQ(mostrada, "falhou a gravação");
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormTest, TheWalkFindsSharedAltLettersAndButtonsOutsideTheWindow)
{
    ui::TForm form(nullptr, "frmLetras");
    auto* layout = new QVBoxLayout(&form);
    auto* tabs = new QTabWidget(&form);
    tabs->setObjectName("pcAbas");
    tabs->addTab(new QWidget(tabs), "&Dados");
    layout->addWidget(tabs);
    for (const char* n : {"&Alterar [F5]", "&Apagar [F7]", "&Detalhes [F8]", "&Gravar"})
        layout->addWidget(new ui::TBitBtn(&form, QString("btn") + QString::fromUtf8(n).mid(1, 3), QString::fromUtf8(n)));
    auto* fora = new ui::TBitBtn(&form, "btnFora", "Fora");
    fora->setGeometry(180, 10, 60, 20);
    TFormDriver driver(form, 200, 200);
    fora->setGeometry(180, 10, 60, 20);
    EXPECT_EQ(quelvar::testing::SharedAltLetters(form),
              (std::vector<std::string>{"A: btnAlt, btnApa", "D: btnDet, pcAbas/Dados"}));
    EXPECT_EQ(quelvar::testing::ButtonsOutside(form), std::vector<std::string>{"btnFora"});
}

TEST_F(FormTest, QtsOwnTextsArePortuguese)
{
    ASSERT_TRUE(ui::LoadQtTranslations()) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
}

// The system stopping (SIGTERM) ends the program's event loops, a dialog's open over the main loop
// included, as its last screen closing would. In a child process of its own, where the signals are
// blocked as the program blocks them.
// A dialog closed over a window leaves no window active where no window manager hands the keyboard
// on (X without one; here the activation is taken away as it is there): the window under it is made
// active, the topmost dialog still open first; while a window is active nothing changes.
TEST_F(FormTest, AClosedDialogLeavesTheKeyboardToTheWindowUnderIt)
{
    QWidget janela;
    janela.resize(400, 300);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    auto fecha = [](QDialog& d) {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        d.hide();
        QTest::qWait(20);
        QApplication::setActiveWindow(nullptr);
    };
    {
        QDialog dialogo;
        fecha(dialogo);
        ui::ActivateWindowUnder(&janela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    {
        QDialog primeiro(&janela);
        primeiro.setModal(true);
        primeiro.show();
        QDialog segundo;
        fecha(segundo);
        ui::ActivateWindowUnder(&janela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&primeiro)) << "the dialog still open";
        primeiro.hide();
    }
    QWidget outra;
    outra.show();
    QTest::qWait(20);
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    ui::ActivateWindowUnder(&outra);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activeWindow(), &janela) << "an active window keeps the keyboard";
}

TEST(StopSignalsDeathTest, EndTheEventLoopsADialogsIncluded)
{
    quelvar::testing::EnsureApplication();
    EXPECT_EXIT(
        {
            BlockStopSignals();
            auto* app = dynamic_cast<ui::TApplication*>(QCoreApplication::instance());
            if (!app) std::_Exit(5);
            app->QuitOnStopSignals();
            bool dialogoVoltou = false;
            QTimer::singleShot(0, [&] {
                QDialog dialogo;
                QTimer::singleShot(20, [] { kill(getpid(), SIGTERM); });
                dialogo.exec();
                dialogoVoltou = true;
            });
            // A loop the signal did not end ends here, with another code.
            QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
            const int codigo = QCoreApplication::exec();
            std::_Exit(codigo == 0 && dialogoVoltou ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}
