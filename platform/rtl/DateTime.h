#pragma once

#include "platform/rtl/FormatSettings.h"

#include <compare>
#include <iosfwd>
#include <string>
#include <string_view>

// A date and time as the program keeps it: days since 1899-12-30 with the time of day as the
// fraction. Before 1899-12-30 the value is negative and the fraction still counts forward from
// midnight: -1.25 is 1899-12-29 06:00.
class TDateTime {
public:
    // 1899-12-30 00:00 (also the program's "no date").
    constexpr TDateTime() noexcept = default;
    constexpr explicit TDateTime(double days) noexcept : m_value(days) {}

    // The raw day count.
    constexpr double Value() const noexcept { return m_value; }

    friend constexpr bool operator==(TDateTime a, TDateTime b) noexcept = default;
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) noexcept { return a.m_value <=> b.m_value; }

    // Moves by a count of days (fractions are hours: 1.0 / 24).
    constexpr TDateTime& operator+=(double days) noexcept { m_value += days; return *this; }
    constexpr TDateTime& operator-=(double days) noexcept { m_value -= days; return *this; }
    friend constexpr TDateTime operator+(TDateTime t, double days) noexcept { return t += days; }
    friend constexpr TDateTime operator-(TDateTime t, double days) noexcept { return t -= days; }
    // The difference in days of the raw values.
    friend constexpr double operator-(TDateTime a, TDateTime b) noexcept { return a.m_value - b.m_value; }

private:
    double m_value = 0.0;
};

// Writes "yyyy-mm-dd hh:nn:ss.zzz" (for test messages and logs).
std::ostream& operator<<(std::ostream& os, TDateTime t);

// --- Encoding and decoding -----------------------------------------------------------------------

// The date (midnight) of year 1..9999, month 1..12, day 1..days of the month; throws EConvertError.
TDateTime EncodeDate(int year, int month, int day);
// The time fraction of hour 0..23, min 0..59, sec 0..59, msec 0..999; throws EConvertError.
TDateTime EncodeTime(int hour, int min, int sec, int msec);
// Date and time together (the time counts forward also before 1899-12-30); throws EConvertError.
TDateTime EncodeDateTime(int y, int mo, int d, int h, int mi, int s, int ms);
// Like EncodeDate/EncodeDateTime, returning false instead of throwing.
bool TryEncodeDate(int year, int month, int day, TDateTime& out) noexcept;
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out) noexcept;
// The calendar date of t, after rounding t to the nearest millisecond (23:59:59.9996 is the next day).
void DecodeDate(TDateTime t, int& year, int& month, int& day);
// The time of day of t rounded to the nearest millisecond.
void DecodeTime(TDateTime t, int& hour, int& min, int& sec, int& msec);
// Both at once.
void DecodeDateTime(TDateTime t, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);

// The date part (midnight) and the time part (0 <= value < 1) of t.
TDateTime DateOf(TDateTime t);
TDateTime TimeOf(TDateTime t);
// The local date and time now / today at midnight.
TDateTime Now();
TDateTime Date();
// The local time of day now.
TDateTime Time();

// --- Calendar arithmetic --------------------------------------------------------------------------

bool IsLeapYear(int year) noexcept;
// 28..31; throws EConvertError for a month outside 1..12.
int DaysInAMonth(int year, int month);
// Day of the week, 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime t);
int YearOf(TDateTime t);
int MonthOf(TDateTime t);
int DayOf(TDateTime t);
int HourOf(TDateTime t);
int MinuteOf(TDateTime t);
int SecondOf(TDateTime t);
// t plus n days, keeping the time.
TDateTime IncDay(TDateTime t, int n = 1);
// t plus n months, keeping the time; the day is clipped to the last day of the new month
// (31/01 + 1 month = 28/02 or 29/02).
TDateTime IncMonth(TDateTime t, int n = 1);
TDateTime IncYear(TDateTime t, int n = 1);
TDateTime IncHour(TDateTime t, int64_t n = 1);
TDateTime IncMinute(TDateTime t, int64_t n = 1);
TDateTime IncSecond(TDateTime t, int64_t n = 1);
// Whole days between the two moments (never negative; a part day does not count).
int DaysBetween(TDateTime a, TDateTime b);
// Whole months between two dates, by calendar (never negative).
int MonthsBetween(TDateTime a, TDateTime b);
// The first and the last day of t's month (the last at 23:59:59.999).
TDateTime StartOfTheMonth(TDateTime t);
TDateTime EndOfTheMonth(TDateTime t);
// The last moment of t's day (23:59:59.999).
TDateTime EndOfTheDay(TDateTime t);

// --- Text ----------------------------------------------------------------------------------------

// Writes t by a pattern of the program: d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm
// mmmm (month; after h/hh it means minutes), yy yyyy, h hh, n nn, s ss, z zzz, t (short time),
// tt (long time), c (short date and, when not midnight, long time), am/pm and a/p (12-hour clock),
// "/" and ":" (the settings' separators), text in '' or "" copied. Other characters are copied.
std::string FormatDateTime(std::string_view pattern, TDateTime t,
                           const TFormatSettings& fs = TFormatSettings::PtBR());
// ShortDateFormat / LongTimeFormat / both ("c": the time only when not midnight).
std::string DateToStr(TDateTime t, const TFormatSettings& fs = TFormatSettings::PtBR());
std::string TimeToStr(TDateTime t, const TFormatSettings& fs = TFormatSettings::PtBR());
std::string DateTimeToStr(TDateTime t, const TFormatSettings& fs = TFormatSettings::PtBR());

// Reads a date in the order of fs.ShortDateFormat (d/m/y, m/d/y or y/m/d) with fs.DateSeparator
// (and also "-" or "."); a two-digit year counts as 2000..2049 or 1950..1999; a missing year is
// the current year. Blanks around allowed. Throws EConvertError naming the text.
TDateTime StrToDate(std::string_view text, const TFormatSettings& fs = TFormatSettings::PtBR());
// "hh:nn", "hh:nn:ss" or "hh:nn:ss.zzz" (also "," before the milliseconds). Throws EConvertError.
TDateTime StrToTime(std::string_view text, const TFormatSettings& fs = TFormatSettings::PtBR());
// A date, optionally followed by a blank and a time. Throws EConvertError.
TDateTime StrToDateTime(std::string_view text, const TFormatSettings& fs = TFormatSettings::PtBR());
// The same returning false (leaving `out` alone) instead of throwing.
bool TryStrToDate(std::string_view text, TDateTime& out, const TFormatSettings& fs = TFormatSettings::PtBR());
bool TryStrToTime(std::string_view text, TDateTime& out, const TFormatSettings& fs = TFormatSettings::PtBR());
bool TryStrToDateTime(std::string_view text, TDateTime& out, const TFormatSettings& fs = TFormatSettings::PtBR());
// The same returning `def` instead of throwing.
TDateTime StrToDateDef(std::string_view text, TDateTime def, const TFormatSettings& fs = TFormatSettings::PtBR());
TDateTime StrToDateTimeDef(std::string_view text, TDateTime def, const TFormatSettings& fs = TFormatSettings::PtBR());

// ISO 8601: "yyyy-mm-dd", "yyyy-mm-ddThh:nn:ss", "yyyy-mm-ddThh:nn:ss.zzz", with an optional
// zone "Z" or "+hh:mm"/"-hh:mm" which is read and ignored (the local wall time is kept, as the
// fiscal documents write it). Throws EConvertError.
TDateTime ISO8601ToDate(std::string_view text);
bool TryISO8601ToDate(std::string_view text, TDateTime& out) noexcept;
// "yyyy-mm-ddThh:nn:ss" (withMs: ".zzz" too).
std::string DateToISO8601(TDateTime t, bool withMs = false);
