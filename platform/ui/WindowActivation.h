#pragma once

// What a window manager does when a window of the program closes, done by the program itself on an
// X display that has none (a counter terminal started without a desktop): the window under it
// becomes active, so that the next key reaches it. Without it no window is active after a dialog
// closed, the keys typed next are delivered to no control's handlers (a value's exit check does not
// run, a box is not chosen on entry) and the screen shows no focus.

class QWidget;

namespace ui {

// Gives the running application the rule above when it runs on X (with a window manager, the
// manager's own activation comes first and this one finds a window active and does nothing). Once
// per application; later calls do nothing. The program's application object calls it.
void InstallWindowActivation();

// When no window of the program is active (QApplication::activeWindow): activates the topmost dialog still open, else `under`
// (the window the closed one stood over; null: none). Does nothing while a window is active.
void ActivateWindowUnder(QWidget* under);

} // namespace ui
