#pragma once

// The one door through which the program tells the user something, asks a question, reads a typed
// value or shows a wait notice. Plain C++ with no Qt: logic classes receive an IMessageSeam& and ask
// through it; the screens pass the dialog, the tests a scripted answerer.

#include "platform/rtl/Variant.h"

#include <optional>
#include <string>

namespace ui {

// What a notice is about; decides the heading, colour and picture of the dialog.
enum class TMessageKind { mkError, mkWarning, mkInformation, mkCompleted };

// The kind of value a prompt reads.
enum class TValueKind { vkText, vkPassword, vkDate, vkInteger, vkMoney };

// A notice shown until the user closes it.
struct TMessage {
    TMessageKind Kind = TMessageKind::mkInformation;
    std::string Text;    // the body text
    std::string Title;   // the window caption; empty keeps the kind's heading
    std::string Details; // the text of the details panel; empty hides it
};

// A yes/no question.
struct TQuestion {
    std::string Text;
    std::string Title;
    bool FocusYes = false; // the yes button takes the focus when the dialog opens
};

// A request for one typed value.
struct TPrompt {
    TValueKind Kind = TValueKind::vkText;
    std::string Text;         // what is asked
    std::string Title;
    std::string DefaultText;  // the initial text of the edit box
};

// The answers to a prompt, by its kind: vkText and vkPassword give a String, vkDate a Date,
// vkInteger an Integer, vkMoney a Currency.
using TPromptAnswer = std::optional<Variant>;

class IMessageSeam {
public:
    virtual ~IMessageSeam() = default;

    // Shows `message` and returns when the user has closed it.
    virtual void ShowMessage(const TMessage& message) = 0;
    // Asks `question`; returns true for yes, false for no or a closed dialog.
    virtual bool Confirm(const TQuestion& question) = 0;
    // Asks for a value; returns it converted to the prompt's kind, or nullopt when the user closed
    // the prompt. The implementation keeps asking while the text does not convert (a date or an
    // amount); how an integer prompt treats letters is the dialog's rule.
    virtual TPromptAnswer ReadValue(const TPrompt& prompt) = 0;
    // Shows a wait notice with `text` and returns at once; a second call replaces the text.
    virtual void ShowWait(const std::string& text) = 0;
    // Removes the wait notice; nothing happens when none is shown.
    virtual void CloseWait() noexcept = 0;

    // Shorthands for the common notices, with no title.
    void Error(const std::string& text, const std::string& details = {}) { ShowMessage({TMessageKind::mkError, text, {}, details}); }
    void Warning(const std::string& text, const std::string& details = {}) { ShowMessage({TMessageKind::mkWarning, text, {}, details}); }
    void Inform(const std::string& text, const std::string& details = {}) { ShowMessage({TMessageKind::mkInformation, text, {}, details}); }
    // Asks a yes/no question with no title.
    bool Ask(const std::string& text) { return Confirm(TQuestion{text, {}, false}); }
};

// Shows a wait notice for the lifetime of the object (also when an exception leaves the scope).
class TWaitNotice {
public:
    TWaitNotice(IMessageSeam& seam, const std::string& text) : m_seam(seam) { m_seam.ShowWait(text); }
    ~TWaitNotice() { m_seam.CloseWait(); }
    TWaitNotice(const TWaitNotice&) = delete;
    TWaitNotice& operator=(const TWaitNotice&) = delete;

private:
    IMessageSeam& m_seam;
};

} // namespace ui
