#include "platform/ui/MessageDialog.h"
#include "platform/ui/MessageSeam.h"

#include "platform/testing/ui/ScriptedMessages.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

using quelvar::testing::EScriptError;
using quelvar::testing::TScriptedMessages;
using quelvar::testing::TShownMessage;

// Plain logic of the kind the screens keep beside them: it asks through the seam and never shows
// anything itself.
class TDiscountLogic {
public:
    explicit TDiscountLogic(ui::IMessageSeam& messages) : m_messages(messages) {}

    // Asks for the discount and for confirmation; returns the discount applied (0 when refused).
    Currency Apply(Currency total)
    {
        ui::TWaitNotice wait(m_messages, "Calculando...");
        ui::TPromptAnswer value = m_messages.ReadValue({ui::TValueKind::vkMoney, "Valor do desconto:", {}, "0,00"});
        if (!value) return 0;
        const Currency discount = value->AsCurrency();
        if (discount > total) {
            m_messages.Warning("Desconto maior que o total!");
            return 0;
        }
        if (!m_messages.Ask("Confirma o desconto?")) return 0;
        m_messages.Inform("Desconto aplicado.");
        return discount;
    }

private:
    ui::IMessageSeam& m_messages;
};

struct TScriptCase {
    const char* Name;
    std::vector<const char*> Typed; // texts typed into the prompt, in turn ("<close>" closes it)
    bool Yes;
    Currency Expected;
    std::vector<std::string> Notices;
    size_t Refused;
};

std::ostream& operator<<(std::ostream& os, const TScriptCase& c) { return os << c.Name; }

class DiscountScript : public ::testing::TestWithParam<TScriptCase> {};

TEST_P(DiscountScript, LogicAsksAndGetsScriptedAnswers)
{
    const TScriptCase& c = GetParam();
    TScriptedMessages messages;
    for (const char* t : c.Typed) {
        if (std::string(t) == "<close>") messages.AnswerClose();
        else messages.AnswerText(t);
    }
    if (c.Yes) messages.AnswerYes();
    else messages.AnswerNo();

    TDiscountLogic logic(messages);
    EXPECT_EQ(logic.Apply(100), c.Expected) << c.Name;
    EXPECT_EQ(messages.MessageTexts(), c.Notices) << c.Name;
    EXPECT_EQ(messages.Refused().size(), c.Refused) << c.Name;
    EXPECT_FALSE(messages.WaitShown()) << c.Name << ": the wait notice outlived the call";
    ASSERT_FALSE(messages.Shown().empty());
    EXPECT_EQ(messages.Shown().front().Call, TShownMessage::TCall::Wait);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiscountScript, ::testing::Values(
    TScriptCase{"confirmed", {"12,50"}, true, Currency::Parse("12.5"), {"Desconto aplicado."}, 0},
    TScriptCase{"declined", {"12,50"}, false, 0, {}, 0},
    TScriptCase{"letters then an amount", {"doze", "1.234,56x", "7"}, true, 7, {"Desconto aplicado."}, 2},
    TScriptCase{"too large", {"150"}, true, 0, {"Desconto maior que o total!"}, 0},
    TScriptCase{"prompt closed", {"<close>"}, true, 0, {}, 0}),
    [](const ::testing::TestParamInfo<TScriptCase>& i) {
        std::string n = i.param.Name;
        for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ScriptedMessages, RunningOutOrAnsweringTheWrongKindFails)
{
    TScriptedMessages none;
    EXPECT_THROW(none.Ask("Continua?"), EScriptError);
    TScriptedMessages wrong;
    wrong.AnswerText("1");
    EXPECT_THROW(wrong.Ask("Continua?"), EScriptError);
    TScriptedMessages wrong2;
    wrong2.AnswerYes();
    EXPECT_THROW(wrong2.ReadValue({ui::TValueKind::vkInteger, "Quantos?"}), EScriptError);
}

TEST(PromptText, ConvertsByKind)
{
    struct {
        ui::TValueKind Kind;
        const char* Text;
        bool Accepted;
        Variant Value;
    } cases[] = {
        {ui::TValueKind::vkInteger, "42", true, Variant(42)},
        {ui::TValueKind::vkInteger, "4x2", true, Variant(-1)},
        {ui::TValueKind::vkInteger, "", true, Variant(-1)},
        {ui::TValueKind::vkMoney, "1.234,56", true, Variant(Currency::Parse("1234.56"))},
        {ui::TValueKind::vkMoney, "abc", false, Variant()},
        {ui::TValueKind::vkDate, "29/02/2024", true, Variant::Date(EncodeDate(2024, 2, 29))},
        {ui::TValueKind::vkDate, "31/02/2024", false, Variant()},
        {ui::TValueKind::vkDate, "__/__/____", false, Variant()},
        {ui::TValueKind::vkText, " as typed ", true, Variant(" as typed ")},
    };
    for (const auto& c : cases) {
        ui::TPromptAnswer a = ui::ConvertPromptText(c.Kind, c.Text);
        ASSERT_EQ(a.has_value(), c.Accepted) << c.Text;
        if (c.Accepted) {
            EXPECT_EQ(*a, c.Value) << c.Text;
        }
    }
}

} // namespace
