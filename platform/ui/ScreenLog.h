#pragma once

// What the screens put before the user, as the form layer and the message dialogs note it: every
// message shown (its text, caption and details, and whether a details box is on screen) and every
// window shown or resized while on screen (its size). No one listens in the program; the tests
// listen to every run and fail a test whose screens showed what no user may meet.

#include <functional>
#include <string>

namespace ui {

struct TScreenRecord {
    enum class TKind { Message, Window };
    TKind Kind = TKind::Message;
    std::string Source;        // the component name of the window or dialog that showed it
    std::string Text;          // a message's text; a window's caption
    std::string Title;         // a message's caption
    std::string Details;       // a message's details
    bool DetailsShown = false; // a message's details box is on screen
    int Width = 0;             // a window's size
    int Height = 0;
};

using TScreenListener = std::function<void(const TScreenRecord&)>;

// Makes `listener` the one that hears every record (null: none); returns the one it replaces.
TScreenListener SetScreenListener(TScreenListener listener);
// Hands `record` to the listener, if there is one. What the listener throws is dropped.
void NoteScreen(const TScreenRecord& record) noexcept;

} // namespace ui
