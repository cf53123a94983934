#pragma once

// The program's one-line edits select their whole text when the focus arrives by the keyboard
// (Tab, Shift+Tab, Enter moving on, an Alt letter) or is put there by the program (a page shown, a
// form opening on it, a field named by a message), so that what is typed replaces what the box
// held: "15,50" typed into a money box showing "0,00" gives 15,50. A click places the caret where it
// lands, and an edit that gets the focus back when a dialog or popup over it closes keeps its caret,
// so a text the user was typing is not lost by the next key.

namespace ui {

// Gives the running application the rule above for every QLineEdit (those inside spin boxes and
// combo boxes keep their own). Once per application; later calls do nothing. The program's
// application object and every form call it.
void InstallAutoSelect();

} // namespace ui
