#pragma once

// The message seam for tests: records everything the code under test tells or asks, and answers the
// questions and prompts from a script, in turn.

#include "platform/ui/MessageSeam.h"
#include "platform/rtl/Exception.h"

#include <deque>
#include <string>
#include <vector>

namespace quelvar::testing {

// The script ran out, or held an answer of another kind than the call asked for.
class EScriptError : public Exception {
public:
    using Exception::Exception;
};

// One call the code made.
struct TShownMessage {
    enum class TCall { Message, Question, Prompt, Wait, CloseWait };
    TCall Call = TCall::Message;
    ui::TMessageKind Kind = ui::TMessageKind::mkInformation; // for Message
    ui::TValueKind ValueKind = ui::TValueKind::vkText;       // for Prompt
    std::string Text;
    std::string Title;
    std::string Details;
    std::string DefaultText; // for Prompt: the text the edit box starts with
};

class TScriptedMessages : public ui::IMessageSeam {
public:
    // Answers the next question with yes or no.
    TScriptedMessages& AnswerYes();
    TScriptedMessages& AnswerNo();
    // Types `text` into the next prompt and accepts it. As on screen, a text that does not convert
    // (an impossible date, an amount that is not a number) is refused and the next answer is taken.
    TScriptedMessages& AnswerText(std::string text);
    // Closes the next prompt or question without answering (a question then counts as no).
    TScriptedMessages& AnswerClose();

    void ShowMessage(const ui::TMessage& message) override;
    // Throws EScriptError when no answer is left or the next one is a typed text.
    bool Confirm(const ui::TQuestion& question) override;
    // Throws EScriptError when no answer is left or the next one is yes/no.
    ui::TPromptAnswer ReadValue(const ui::TPrompt& prompt) override;
    void ShowWait(const std::string& text) override;
    void CloseWait() noexcept override;

    // Every call in order.
    const std::vector<TShownMessage>& Shown() const noexcept { return m_shown; }
    // The texts of the notices (ShowMessage) in order.
    std::vector<std::string> MessageTexts() const;
    // Texts typed into prompts that the prompt refused.
    const std::vector<std::string>& Refused() const noexcept { return m_refused; }
    // Answers not used yet.
    size_t PendingAnswers() const noexcept { return m_answers.size(); }
    // Drops the answers not used yet; returns how many there were.
    size_t DropAnswers() noexcept
    {
        const size_t n = m_answers.size();
        m_answers.clear();
        return n;
    }
    // True while a wait notice is up.
    bool WaitShown() const noexcept { return m_waiting; }

private:
    struct TAnswer {
        enum class TKind { Yes, No, Text, Close } Kind;
        std::string Text;
    };
    TAnswer Take(const std::string& asked);

    std::deque<TAnswer> m_answers;
    std::vector<TShownMessage> m_shown;
    std::vector<std::string> m_refused;
    bool m_waiting = false;
};

} // namespace quelvar::testing
