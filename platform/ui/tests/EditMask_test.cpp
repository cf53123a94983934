#include "platform/ui/EditMask.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace {

struct TMaskCase {
    std::string_view Mask;
    const char* Text;
    bool Accepted;
    const char* Value; // stored value when accepted
};

std::ostream& operator<<(std::ostream& os, const TMaskCase& c)
{
    return os << "mask \"" << c.Mask << "\" text \"" << c.Text << "\"";
}

class EditMaskCases : public ::testing::TestWithParam<TMaskCase> {};

TEST_P(EditMaskCases, AcceptsOrRefusesAndStores)
{
    const TMaskCase& c = GetParam();
    ui::TEditMask mask(c.Mask);
    ASSERT_EQ(mask.Accepts(c.Text), c.Accepted);
    if (c.Accepted) {
        EXPECT_EQ(mask.Value(c.Text), c.Value);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, EditMaskCases, ::testing::Values(
    // CPF: shown with its literals, typed as digits alone, stored without literals.
    TMaskCase{ui::masks::CPF, "123.456.789-09", true, "12345678909"},
    TMaskCase{ui::masks::CPF, "12345678909", true, "12345678909"},
    TMaskCase{ui::masks::CPF, "123.456.789-0_", false, ""},
    TMaskCase{ui::masks::CPF, "1234567890", false, ""},
    TMaskCase{ui::masks::CPF, "123456789091", false, ""},
    TMaskCase{ui::masks::CPF, "123.456.78A-09", false, ""},
    TMaskCase{ui::masks::CPF, "", false, ""},
    // CNPJ.
    TMaskCase{ui::masks::CNPJ, "11.222.333/0001-81", true, "11222333000181"},
    TMaskCase{ui::masks::CNPJ, "11222333000181", true, "11222333000181"},
    TMaskCase{ui::masks::CNPJ, "11.222.333/0001-8_", false, ""},
    TMaskCase{ui::masks::CNPJ, "11.222.333-0001/81", false, ""},
    // CEP.
    TMaskCase{ui::masks::CEP, "01310-100", true, "01310100"},
    TMaskCase{ui::masks::CEP, "01310100", true, "01310100"},
    TMaskCase{ui::masks::CEP, "0131-0100", false, ""},
    TMaskCase{ui::masks::CEP, "01310-10_", false, ""},
    // Phones.
    TMaskCase{ui::masks::Phone, "(11) 3333-4444", true, "1133334444"},
    TMaskCase{ui::masks::CellPhone, "(11) 98888-7777", true, "11988887777"},
    TMaskCase{ui::masks::CellPhone, "(11) 9888-7777", false, ""},
    // The date mask keeps its literals; the year is required (an empty date is the date edit's rule).
    TMaskCase{ui::masks::Date, "31/12/2024", true, "31/12/2024"},
    TMaskCase{ui::masks::Date, "31122024", true, "31/12/2024"},
    TMaskCase{ui::masks::Date, "__/__/____", false, ""},
    TMaskCase{ui::masks::Date, "31/12/20_4", false, ""},
    TMaskCase{ui::masks::Date, "3a/12/2024", false, ""},
    // Case conversion and an escaped literal.
    TMaskCase{">LL\\-000;1;_", "ab-123", true, "AB-123"},
    TMaskCase{">LL\\-000;0;_", "xy987", true, "XY987"}));

struct TDateCase {
    const char* Text;
    bool Valid;
};

std::ostream& operator<<(std::ostream& os, const TDateCase& c) { return os << "date \"" << c.Text << "\""; }

class MaskedDateCases : public ::testing::TestWithParam<TDateCase> {};

TEST_P(MaskedDateCases, OnlyCalendarDatesPass)
{
    EXPECT_EQ(ui::IsValidMaskedDate(GetParam().Text), GetParam().Valid) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(Calendar, MaskedDateCases, ::testing::Values(
    TDateCase{"29/02/2024", true},
    TDateCase{"29/02/2023", false},
    TDateCase{"31/02/2024", false},
    TDateCase{"31/04/2024", false},
    TDateCase{"00/01/2024", false},
    TDateCase{"15/13/2024", false},
    TDateCase{"01/01/1900", true},
    TDateCase{"__/__/____", true},
    TDateCase{"12/__/2024", false}));

TEST(EditMask, FormatsStoredValuesAndTranslatesToQt)
{
    struct {
        std::string_view Mask;
        const char* Value;
        const char* Shown;
        const char* Qt;
    } cases[] = {
        {ui::masks::CPF, "12345678909", "123.456.789-09", "999.999.999-99;_"},
        {ui::masks::CEP, "0131", "0131_-___", "99999-999;_"},
        {ui::masks::Date, "", "__/__/____", "00/00/9999;_"},
        {">LL\\-000;1;_", "AB-123", "AB-123", ">AA-999;_"},
    };
    for (const auto& c : cases) {
        ui::TEditMask mask(c.Mask);
        EXPECT_EQ(mask.Format(c.Value), c.Shown) << c.Mask << " / " << c.Value;
        EXPECT_EQ(mask.QtInputMask(), c.Qt) << c.Mask;
    }
}

TEST(EditMask, RefusesBadMasks)
{
    for (const char* bad : {"000;2;_", "000;1;__", "..-;1;_"})
        EXPECT_THROW(ui::TEditMask{bad}, EConvertError) << bad;
}

} // namespace
