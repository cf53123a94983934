#include "platform/testing/ui/FormDriver.h"

#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/rtl/Paths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace quelvar::testing {

void EnsureApplication()
{
    if (QApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "quelvar-tests";
    static char* argv[] = {name, nullptr};
    // Lives until the test program ends; Qt speaks Portuguese in the pictures as in the program.
    new ui::TApplication(argc, argv);
}

TFormDriver::TFormDriver(QWidget& form, int width, int height) : m_form(form)
{
    EnsureApplication();
    m_form.resize(width, height);
    m_form.show();
    m_form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&m_form, 5000))
        throw Exception("Form '" + m_form.objectName().toStdString() + "' did not come on screen");
    Process();
}

void TFormDriver::Process()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents();
}

void TFormDriver::Type(const QString& name, const QString& text)
{
    QWidget& w = Control(name);
    w.setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(&w)) e->setCursorPosition(0);
    QTest::keyClicks(&w, text);
    Process();
}

void TFormDriver::Retype(const QString& name, const QString& text)
{
    QWidget& w = Control(name);
    w.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_Delete);
    if (auto* e = qobject_cast<QLineEdit*>(&w)) e->setCursorPosition(0);
    QTest::keyClicks(&w, text);
    Process();
}

void TFormDriver::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != m_form.window()) target = &m_form;
    QTest::keyClick(target, key, modifiers);
    Process();
}

void TFormDriver::PressOn(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget& w = Control(name);
    w.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&w, key, modifiers);
    Process();
}

void TFormDriver::Click(const QString& name)
{
    QWidget& w = Control(name);
    // A check box or radio button answers on its box and caption, at its left, not in the middle of
    // the room a layout gave it.
    if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w))
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(6, w.height() / 2));
    else
        QTest::mouseClick(&w, Qt::LeftButton);
    Process();
}

QString TFormDriver::FocusedName() const
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

QString TFormDriver::Cell(const QString& grid, int row, int column) const
{
    return Control<ui::TDBGrid>(grid).Model().CellText(row, column);
}

void TFormDriver::SelectRow(const QString& grid, int row)
{
    ui::TDBGrid& g = Control<ui::TDBGrid>(grid);
    g.setFocus(Qt::OtherFocusReason);
    const QModelIndex idx = g.model()->index(row, g.currentIndex().isValid() ? g.currentIndex().column() : 0);
    g.setCurrentIndex(idx);
    Process();
}

void TFormDriver::EditCell(const QString& grid, int row, int column, const QString& text)
{
    ui::TDBGrid& g = Control<ui::TDBGrid>(grid);
    g.setFocus(Qt::OtherFocusReason);
    const QModelIndex idx = g.model()->index(row, column);
    g.setCurrentIndex(idx);
    Process();
    g.edit(idx);
    Process();
    QWidget* editor = g.indexWidget(idx);
    if (!editor) editor = QApplication::focusWidget();
    if (!editor || editor == &g) throw EControlNotFound("No editor opened on cell " + std::to_string(row) + "," + std::to_string(column) + " of grid '" + grid.toStdString() + "'");
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    Process();
}

void TFormDriver::Grab(const std::string& path) const
{
    ForceDirectories(ExtractFilePath(path));
    Process();
    const QPixmap png = m_form.grab();
    if (png.isNull() || !png.save(QString::fromStdString(path), "PNG"))
        throw EFCreateError("Cannot write the picture " + path);
}

int TFormDriver::Ink(const QString& name) const
{
    Process();
    // painted within its window, so that a control without a ground of its own shows over its parents'
    const QWidget& c = Control(name);
    QWidget* w = c.window();
    const QImage img =
        w->grab(QRect(c.mapTo(w, QPoint(0, 0)), c.size())).toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++counts[img.pixel(x, y)];
    if (counts.empty()) return 0;
    const QRgb ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first;
    int ink = 0;
    for (const auto& [rgb, n] : counts) {
        const int d = std::abs(qRed(rgb) - qRed(ground)) + std::abs(qGreen(rgb) - qGreen(ground)) +
                      std::abs(qBlue(rgb) - qBlue(ground));
        if (d > 200) ink += n;
    }
    return ink;
}

} // namespace quelvar::testing
