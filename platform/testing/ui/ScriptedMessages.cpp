#include "platform/testing/ui/ScriptedMessages.h"

#include "platform/ui/MessageDialog.h"
#include "platform/ui/ScreenLog.h"

namespace quelvar::testing {

namespace {

// What the screen would show: the scripted seam stands for the message dialog.
void Nota(const std::string& text, const std::string& title, const std::string& details)
{
    ui::TScreenRecord r;
    r.Source = "TScriptedMessages";
    r.Text = text;
    r.Title = title;
    r.Details = details;
    r.DetailsShown = !details.empty();
    ui::NoteScreen(r);
}

} // namespace

TScriptedMessages& TScriptedMessages::AnswerYes() { m_answers.push_back({TAnswer::TKind::Yes, {}}); return *this; }
TScriptedMessages& TScriptedMessages::AnswerNo() { m_answers.push_back({TAnswer::TKind::No, {}}); return *this; }
TScriptedMessages& TScriptedMessages::AnswerText(std::string text) { m_answers.push_back({TAnswer::TKind::Text, std::move(text)}); return *this; }
TScriptedMessages& TScriptedMessages::AnswerClose() { m_answers.push_back({TAnswer::TKind::Close, {}}); return *this; }

TScriptedMessages::TAnswer TScriptedMessages::Take(const std::string& asked)
{
    if (m_answers.empty()) throw EScriptError("No scripted answer left for \"" + asked + "\"");
    TAnswer a = std::move(m_answers.front());
    m_answers.pop_front();
    return a;
}

void TScriptedMessages::ShowMessage(const ui::TMessage& message)
{
    m_waiting = false;
    TShownMessage s;
    s.Call = TShownMessage::TCall::Message;
    s.Kind = message.Kind;
    s.Text = message.Text;
    s.Title = message.Title;
    s.Details = message.Details;
    m_shown.push_back(std::move(s));
    Nota(message.Text, message.Title, message.Details);
}

bool TScriptedMessages::Confirm(const ui::TQuestion& question)
{
    m_waiting = false;
    TShownMessage s;
    s.Call = TShownMessage::TCall::Question;
    s.Text = question.Text;
    s.Title = question.Title;
    m_shown.push_back(s);
    Nota(question.Text, question.Title, {});
    TAnswer a = Take(question.Text);
    if (a.Kind == TAnswer::TKind::Text)
        throw EScriptError("The question \"" + question.Text + "\" got the typed answer \"" + a.Text + "\"");
    return a.Kind == TAnswer::TKind::Yes;
}

ui::TPromptAnswer TScriptedMessages::ReadValue(const ui::TPrompt& prompt)
{
    m_waiting = false;
    TShownMessage s;
    s.Call = TShownMessage::TCall::Prompt;
    s.ValueKind = prompt.Kind;
    s.Text = prompt.Text;
    s.Title = prompt.Title;
    s.DefaultText = prompt.DefaultText;
    m_shown.push_back(s);
    Nota(prompt.Text, prompt.Title, {});
    for (;;) {
        TAnswer a = Take(prompt.Text);
        if (a.Kind == TAnswer::TKind::Close) return std::nullopt;
        if (a.Kind != TAnswer::TKind::Text)
            throw EScriptError("The prompt \"" + prompt.Text + "\" got a yes/no answer");
        ui::TPromptAnswer v = ui::ConvertPromptText(prompt.Kind, a.Text);
        if (v) return v;
        m_refused.push_back(a.Text);
    }
}

void TScriptedMessages::ShowWait(const std::string& text)
{
    m_waiting = true;
    TShownMessage s;
    s.Call = TShownMessage::TCall::Wait;
    s.Text = text;
    m_shown.push_back(std::move(s));
}

void TScriptedMessages::CloseWait() noexcept
{
    if (!m_waiting) return;
    m_waiting = false;
    try {
        TShownMessage s;
        s.Call = TShownMessage::TCall::CloseWait;
        m_shown.push_back(std::move(s));
    } catch (...) {
    }
}

std::vector<std::string> TScriptedMessages::MessageTexts() const
{
    std::vector<std::string> out;
    for (const TShownMessage& s : m_shown)
        if (s.Call == TShownMessage::TCall::Message) out.push_back(s.Text);
    return out;
}

} // namespace quelvar::testing
