#pragma once

// The program's number, money, date and code edits select their whole text when the focus arrives
// by the keyboard (Tab, Shift+Tab, Enter moving on, an Alt letter) or is put there by the program (a
// page shown, a form opening on it, a field named by a message), so that what is typed replaces what
// the box held: "15,50" typed into a money box showing "0,00" gives 15,50. A click places the caret
// where it lands, and an edit that gets the focus back when a dialog or popup over it closes keeps
// its caret, so a value the user was typing is not lost by the next key. A value edit is one with a
// validator or a mask (the data-aware edits of number and code fields), a date or money edit, one
// aligned to the right (the forms' plain edits of quantities and values), or one marked by
// SelectOnEntry; a text edit keeps Qt's rule (chosen by Tab, the caret where the form put it).

class QLineEdit;

namespace ui {

// Gives the running application the rule above (edits inside spin boxes and combo boxes keep their
// own). Once per application; later calls do nothing. The program's application object and every
// form call it.
void InstallAutoSelect();
// Makes `edit` a value edit for the rule above (a text proposed to be typed over, as a prompt's).
void SelectOnEntry(QLineEdit& edit);

} // namespace ui
