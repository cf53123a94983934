#pragma once

// The message seam on screen: notices and questions as modal dialogs over the active window, value
// prompts with an edit box that keeps asking until the text converts, and a modeless wait notice.

#include "platform/ui/MessageSeam.h"

#include <memory>

class QWidget;

namespace ui {

class TDialogMessageSeam : public IMessageSeam {
public:
    // Dialogs open over `parent` (null: over the active window).
    explicit TDialogMessageSeam(QWidget* parent = nullptr);
    ~TDialogMessageSeam() override;

    void ShowMessage(const TMessage& message) override;
    bool Confirm(const TQuestion& question) override;
    TPromptAnswer ReadValue(const TPrompt& prompt) override;
    void ShowWait(const std::string& text) override;
    void CloseWait() noexcept override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

// Converts the text of a prompt to the prompt's kind: nullopt when it does not convert (a date
// that is not in the calendar, an amount that is not a number). An integer prompt gives -1 for a
// text that is empty or not a whole number. Plain logic, used by the dialog and its tests.
TPromptAnswer ConvertPromptText(TValueKind kind, const std::string& text);

} // namespace ui
