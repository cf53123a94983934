#pragma once

// Drives a form with no screen: shows it offscreen, types into controls found by name, presses keys,
// reads and edits grid cells, and saves a PNG of the form for a person to look at.

#include "platform/rtl/Exception.h"

#include <QString>
#include <QWidget>

#include <string>

namespace ui {
class TDBGrid;
}

namespace quelvar::testing {

// A control the test asked for is not on the form.
class EControlNotFound : public Exception {
public:
    using Exception::Exception;
};

// Makes sure the program's application object exists (ui::TApplication, so an exception that leaves
// an event handler is counted instead of ending the tests), on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
void EnsureApplication();

class TFormDriver {
public:
    // Shows `form` (without blocking), sized `width` x `height`, and waits until it is on screen.
    explicit TFormDriver(QWidget& form, int width = 800, int height = 600);

    QWidget& Form() const noexcept { return m_form; }
    // The child named `name` of type T; throws EControlNotFound naming it.
    template <class T = QWidget>
    T& Control(const QString& name) const
    {
        T* w = m_form.findChild<T*>(name);
        if (!w) throw EControlNotFound("No control '" + name.toStdString() + "' of the asked type on form '" + m_form.objectName().toStdString() + "'");
        return *w;
    }

    // Gives the focus to control `name` and types `text` key by key.
    void Type(const QString& name, const QString& text);
    // Selects all the text of control `name` and types `text` over it.
    void Retype(const QString& name, const QString& text);
    // Presses `key` on the focused control (the form when none has the focus).
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses `key` on control `name` after giving it the focus.
    void PressOn(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks control `name` with the left button.
    void Click(const QString& name);
    // The name of the control with the focus ("" when none).
    QString FocusedName() const;

    // The text shown in a cell of grid `grid`.
    QString Cell(const QString& grid, int row, int column) const;
    // Opens the editor of a cell, types `text` over its content and commits it with Enter.
    void EditCell(const QString& grid, int row, int column, const QString& text);
    // Makes `row` the grid's current row, as a click on it does.
    void SelectRow(const QString& grid, int row);

    // Lets pending events run.
    static void Process();
    // Saves a PNG of the form to `path`, creating its folder; throws EFCreateError when it cannot.
    void Grab(const std::string& path) const;
    // How many pixels of control `name` as painted stand out from its most common colour: text in
    // the colour of its background, or a control drawn outside its place, paints none.
    int Ink(const QString& name) const;

private:
    QWidget& m_form;
};

} // namespace quelvar::testing
