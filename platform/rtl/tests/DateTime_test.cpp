#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DateCase {
    int y, m, d;
    double value;
};

TEST(DateTime, EncodeDateCountsDaysFrom18991230) {
    const DateCase cases[] = {
        {1899, 12, 30, 0},    {1899, 12, 31, 1},   {1900, 1, 1, 2},    {1899, 12, 29, -1},
        {1900, 3, 1, 61},     {2000, 1, 1, 36526}, {2024, 2, 29, 45351}, {2024, 3, 5, 45356},
        {1, 1, 1, -693593},   {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d).Value(), c.value) << c.y << "-" << c.m << "-" << c.d;
        int y, m, d;
        DecodeDate(TDateTime(c.value), y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.value;
    }
}

TEST(DateTime, EncodeRejectsImpossibleDatesAndTimes) {
    const int dates[][3] = {{2023, 2, 29}, {2024, 2, 30}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1},
                            {2024, 1, 0}, {0, 1, 1}, {10000, 1, 1}, {1900, 2, 29}};
    for (const auto& d : dates) {
        EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), EConvertError) << d[0] << "-" << d[1] << "-" << d[2];
    }
    const int times[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& t : times) {
        EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError) << t[0] << ":" << t[1] << ":" << t[2];
    }
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
}

struct MomentCase {
    double value;
    const char* expected;  // yyyy-mm-dd hh:nn:ss.zzz
};

TEST(DateTime, DecodeTreatsNegativeValuesAsDelphiDoes) {
    const MomentCase cases[] = {
        {-1.25, "1899-12-29 06:00:00.000"},
        {-0.25, "1899-12-30 06:00:00.000"},
        {-2.75, "1899-12-28 18:00:00.000"},
        {0.5, "1899-12-30 12:00:00.000"},
        {36526.0 + 86399999.0 / 86400000, "2000-01-01 23:59:59.999"},
        {36526.0 + 86399999.6 / 86400000, "2000-01-02 00:00:00.000"},  // rounds to the next day's midnight
        {45356.0 + 0.4 / 86400000, "2024-03-05 00:00:00.000"},
        {45356.0 + 0.6 / 86400000, "2024-03-05 00:00:00.001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", TDateTime(c.value)), c.expected) << c.value;
    }
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0).Value(), -1.25);
    EXPECT_EQ(EncodeDateTime(1899, 12, 28, 18, 0, 0, 0).Value(), -2.75);
    EXPECT_EQ(DateOf(TDateTime(-1.25)).Value(), -1);
    EXPECT_EQ(TimeOf(TDateTime(-1.25)).Value(), 0.25);
}

TEST(DateTime, FormatDateTimeWritesTheProgramsPatterns) {
    const TDateTime t = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);
    struct Case { const char* pattern; const char* expected; };
    const Case cases[] = {
        {"dd/mm/yyyy hh:nn:ss", "05/03/2024 14:07:09"},
        {"dd/mm/yy hh:nn:ss:zzz", "05/03/24 14:07:09:045"},
        {"d/m/yyyy h:n:s", "5/3/2024 14:7:9"},
        {"yyyymmdd", "20240305"},
        {"yyyy-mm-dd\"T\"hh:nn:ss", "2024-03-05T14:07:09"},
        {"hh:mm", "14:07"},            // mm after hh is minutes
        {"hh:mm dd/mm", "14:07 05/03"},
        {"DD/MM/YYYY", "05/03/2024"},  // letters in any case
        {"ddd dddd", "ter terça-feira"},
        {"mmm mmmm", "mar março"},
        {"d' de 'mmmm' de 'yyyy", "5 de março de 2024"},
        {"ddddd", "05/03/2024"},
        {"c", "05/03/2024 14:07:09"},
        {"", "05/03/2024 14:07:09"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"hh:nn am/pm", "02:07 pm"},
        {"h:nn A/P", "2:07 P"},
        {"mmyy", "0324"},
        {"zzz", "045"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.pattern, t), c.expected) << "pattern '" << c.pattern << "'";
    }
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "05/03/2024") << "midnight drops the time";
    EXPECT_EQ(FormatDateTime("hh:nn am/pm", EncodeTime(0, 5, 0, 0)), "12:05 am");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", t, TFormatSettings::Invariant()), "05-03-2024")
        << "'/' is the settings' separator";
}

struct ParseCase {
    const char* text;
    const char* expected;  // yyyy-mm-dd hh:nn:ss.zzz, or nullptr when the text must be refused
};

TEST(DateTime, StrToDateTimeReadsDdMmYyyy) {
    const ParseCase cases[] = {
        {"05/03/2024", "2024-03-05 00:00:00.000"},
        {" 5/3/2024 ", "2024-03-05 00:00:00.000"},
        {"05-03-2024", "2024-03-05 00:00:00.000"},
        {"05.03.2024", "2024-03-05 00:00:00.000"},
        {"05/03/24", "2024-03-05 00:00:00.000"},
        {"05/03/85", "1985-03-05 00:00:00.000"},
        {"01.01.1899", "1899-01-01 00:00:00.000"},
        {"05/03/2024 14:07", "2024-03-05 14:07:00.000"},
        {"05/03/2024 14:07:09", "2024-03-05 14:07:09.000"},
        {"05/03/2024 14:07:09.045", "2024-03-05 14:07:09.045"},
        {"31/02/2024", nullptr},
        {"2024/03/05", nullptr},
        {"", nullptr},
        {"05/03/2024 25:00", nullptr},
        {"05//2024", nullptr},
        {"ab/cd/efgh", nullptr},
        {"05/03/2024x", nullptr},
    };
    for (const auto& c : cases) {
        TDateTime t;
        const bool ok = TryStrToDateTime(c.text, t);
        if (!c.expected) {
            EXPECT_FALSE(ok) << "'" << c.text << "'";
            EXPECT_THROW(StrToDateTime(c.text), EConvertError) << c.text;
            continue;
        }
        ASSERT_TRUE(ok) << "'" << c.text << "'";
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", t), c.expected) << c.text;
    }
    EXPECT_EQ(StrToDateDef("xx", EncodeDate(2000, 1, 1)), EncodeDate(2000, 1, 1));
    EXPECT_EQ(StrToDate("03/05/2024", [] { TFormatSettings f; f.ShortDateFormat = "mm/dd/yyyy"; return f; }()),
              EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToTime("14:07:09"), EncodeTime(14, 7, 9, 0));
    EXPECT_EQ(YearOf(StrToDate("05/03")), YearOf(Date())) << "no year: this year";
}

TEST(DateTime, Iso8601ReadsAndWritesTheFiscalForm) {
    const ParseCase cases[] = {
        {"2024-03-05", "2024-03-05 00:00:00.000"},
        {"2024-03-05T14:07:09", "2024-03-05 14:07:09.000"},
        {"2024-03-05T14:07:09-03:00", "2024-03-05 14:07:09.000"},
        {"2024-03-05T14:07:09Z", "2024-03-05 14:07:09.000"},
        {"2024-03-05T14:07:09.5+00:00", "2024-03-05 14:07:09.500"},
        {"2024-03-05 14:07", "2024-03-05 14:07:00.000"},
        {"2024-3-5", nullptr},
        {"2024-02-30", nullptr},
        {"2024-03-05T14", nullptr},
        {"2024-03-05T14:07:09-3", nullptr},
        {"05/03/2024", nullptr},
    };
    for (const auto& c : cases) {
        TDateTime t;
        const bool ok = TryISO8601ToDate(c.text, t);
        if (!c.expected) {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_THROW(ISO8601ToDate(c.text), EConvertError) << c.text;
            continue;
        }
        ASSERT_TRUE(ok) << c.text;
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", t), c.expected) << c.text;
    }
    const TDateTime t = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);
    EXPECT_EQ(DateToISO8601(t), "2024-03-05T14:07:09");
    EXPECT_EQ(DateToISO8601(t, true), "2024-03-05T14:07:09.045");
}

TEST(DateTime, CalendarArithmetic) {
    struct Case { TDateTime got; TDateTime expected; const char* what; };
    const Case cases[] = {
        {IncMonth(EncodeDate(2024, 1, 31)), EncodeDate(2024, 2, 29), "31/01 + 1 month in a leap year"},
        {IncMonth(EncodeDate(2023, 1, 31)), EncodeDate(2023, 2, 28), "31/01 + 1 month"},
        {IncMonth(EncodeDate(2024, 3, 31), -1), EncodeDate(2024, 2, 29), "back one month"},
        {IncMonth(EncodeDate(2024, 12, 15), 1), EncodeDate(2025, 1, 15), "over the year"},
        {IncMonth(EncodeDate(2024, 1, 15), -13), EncodeDate(2022, 12, 15), "back over two years"},
        {IncMonth(EncodeDateTime(2024, 1, 31, 10, 30, 0, 0)), EncodeDateTime(2024, 2, 29, 10, 30, 0, 0), "keeps the time"},
        {IncYear(EncodeDate(2024, 2, 29)), EncodeDate(2025, 2, 28), "29/02 + 1 year"},
        {IncDay(EncodeDate(2024, 2, 28), 2), EncodeDate(2024, 3, 1), "days"},
        {IncDay(TDateTime(-1.25), 1), TDateTime(0.25), "a day across 1899-12-30"},
        {IncHour(TDateTime(-1.25), 18), TDateTime(0), "hours across 1899-12-30"},
        {IncMinute(EncodeDateTime(2024, 3, 5, 23, 50, 0, 0), 15), EncodeDateTime(2024, 3, 6, 0, 5, 0, 0), "minutes"},
        {IncSecond(EncodeDateTime(2024, 3, 6, 0, 0, 0, 0), -1), EncodeDateTime(2024, 3, 5, 23, 59, 59, 0), "seconds back"},
        {StartOfTheMonth(EncodeDateTime(2024, 2, 17, 9, 0, 0, 0)), EncodeDate(2024, 2, 1), "start of month"},
        {EndOfTheMonth(EncodeDate(2024, 2, 17)), EncodeDateTime(2024, 2, 29, 23, 59, 59, 999), "end of month"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", c.got), FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", c.expected))
            << c.what;
    }
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5)), 3) << "a Tuesday";
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 3, 5), EncodeDate(2024, 2, 5)), 29);
    EXPECT_EQ(DaysBetween(EncodeDateTime(2024, 3, 5, 12, 0, 0, 0), EncodeDate(2024, 3, 4)), 1);
    EXPECT_EQ(DaysBetween(EncodeDateTime(2024, 3, 5, 11, 0, 0, 0), EncodeDateTime(2024, 3, 4, 12, 0, 0, 0)), 0);
    EXPECT_EQ(MonthsBetween(EncodeDate(2024, 1, 31), EncodeDate(2024, 3, 30)), 1);
    EXPECT_EQ(DaysInAMonth(2100, 2), 28);
    EXPECT_EQ(DaysInAMonth(2000, 2), 29);
    EXPECT_LT(EncodeDate(2024, 3, 4), EncodeDate(2024, 3, 5));
}

TEST(DateTime, NowIsTodayAtALocalTime) {
    const TDateTime before = Date();
    const TDateTime now = Now();
    EXPECT_GE(now, before);
    EXPECT_LT(now.Value() - before.Value(), 1.0 + 1.0 / 86400);
    EXPECT_GT(YearOf(now), 2000);
}

}  // namespace
