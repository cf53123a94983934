#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exception.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <utility>
#include <ostream>

namespace {

constexpr int64_t kMsPerDay = 86400000;
// Days from 0001-01-01 (proleptic Gregorian, day 1) to 1899-12-30.
constexpr int64_t kDateDelta = 693594;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// 1899-12-30 is 1970-01-01 minus 25569 days.
constexpr int64_t kUnixDelta = 25569;

// The value split as Delphi's time stamp: whole days (toward zero) and milliseconds of the day,
// after rounding the whole value to the millisecond.
void Split(TDateTime t, int64_t& days, int64_t& ms) {
    const int64_t total = std::llround(t.Value() * static_cast<double>(kMsPerDay));
    days = total / kMsPerDay;
    ms = std::llabs(total % kMsPerDay);
}

TDateTime Combine(int64_t days, int64_t ms) {
    const double frac = static_cast<double>(ms) / kMsPerDay;
    return TDateTime(days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac);
}

// Days since 1899-12-30 of t's date and its milliseconds of the day.
int64_t DayNumber(TDateTime t) {
    int64_t d, ms;
    Split(t, d, ms);
    return d;
}

[[noreturn]] void BadDate(int y, int m, int d) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Invalid date: year %d, month %d, day %d", y, m, d);
    throw EConvertError(buf);
}

}  // namespace

std::ostream& operator<<(std::ostream& os, TDateTime t) {
    return os << FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", t, TFormatSettings::Invariant());
}

bool IsLeapYear(int year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInAMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw EConvertError("Invalid month: " + std::to_string(month));
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) noexcept {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    if (day > DaysInAMonth(year, month)) return false;
    out = TDateTime(static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixDelta));
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out) noexcept {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999) return false;
    const int64_t ms = ((static_cast<int64_t>(hour) * 60 + min) * 60 + sec) * 1000 + msec;
    out = TDateTime(static_cast<double>(ms) / kMsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime t;
    if (!TryEncodeDate(year, month, day, t)) BadDate(year, month, day);
    return t;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime t;
    if (!TryEncodeTime(hour, min, sec, msec, t)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "Invalid time: %d:%d:%d.%d", hour, min, sec, msec);
        throw EConvertError(buf);
    }
    return t;
}

TDateTime EncodeDateTime(int y, int mo, int d, int h, int mi, int s, int ms) {
    const TDateTime date = EncodeDate(y, mo, d);
    const TDateTime time = EncodeTime(h, mi, s, ms);
    const int64_t msOfDay = std::llround(time.Value() * kMsPerDay);
    return Combine(static_cast<int64_t>(date.Value()), msOfDay);
}

void DecodeDate(TDateTime t, int& year, int& month, int& day) {
    CivilFromDays(DayNumber(t) - kUnixDelta, year, month, day);
}

void DecodeTime(TDateTime t, int& hour, int& min, int& sec, int& msec) {
    int64_t d, ms;
    Split(t, d, ms);
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    sec = static_cast<int>(ms % 60);
    ms /= 60;
    min = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

void DecodeDateTime(TDateTime t, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec) {
    DecodeDate(t, year, month, day);
    DecodeTime(t, hour, min, sec, msec);
}

TDateTime DateOf(TDateTime t) { return TDateTime(static_cast<double>(DayNumber(t))); }

TDateTime TimeOf(TDateTime t) {
    int64_t d, ms;
    Split(t, d, ms);
    return TDateTime(static_cast<double>(ms) / kMsPerDay);
}

TDateTime Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t tt = system_clock::to_time_t(now);
    std::tm lt{};
    localtime_r(&tt, &lt);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDateTime(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min,
                          lt.tm_sec > 59 ? 59 : lt.tm_sec, ms < 0 ? 0 : ms);
}

TDateTime Date() { return DateOf(Now()); }

TDateTime Time() { return TimeOf(Now()); }

int DayOfWeek(TDateTime t) {
    // 1899-12-30 was a Saturday (7).
    const int64_t d = DayNumber(t);
    int64_t r = (d + 6) % 7;
    if (r < 0) r += 7;
    return static_cast<int>(r) + 1;
}

int YearOf(TDateTime t) { int y, m, d; DecodeDate(t, y, m, d); return y; }
int MonthOf(TDateTime t) { int y, m, d; DecodeDate(t, y, m, d); return m; }
int DayOf(TDateTime t) { int y, m, d; DecodeDate(t, y, m, d); return d; }
int HourOf(TDateTime t) { int h, n, s, z; DecodeTime(t, h, n, s, z); return h; }
int MinuteOf(TDateTime t) { int h, n, s, z; DecodeTime(t, h, n, s, z); return n; }
int SecondOf(TDateTime t) { int h, n, s, z; DecodeTime(t, h, n, s, z); return s; }

TDateTime IncDay(TDateTime t, int n) {
    int64_t d, ms;
    Split(t, d, ms);
    return Combine(d + n, ms);
}

TDateTime IncMonth(TDateTime t, int n) {
    int y, m, d;
    DecodeDate(t, y, m, d);
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + n;
    int ny = static_cast<int>(total / 12), nm = static_cast<int>(total % 12) + 1;
    if (nm <= 0) { nm += 12; --ny; }
    const int nd = std::min(d, DaysInAMonth(ny, nm));
    int64_t days, ms;
    Split(t, days, ms);
    return Combine(static_cast<int64_t>(EncodeDate(ny, nm, nd).Value()), ms);
}

TDateTime IncYear(TDateTime t, int n) { return IncMonth(t, n * 12); }

namespace {
// A point on a straight time line in ms: the stored value is not linear before 1899-12-30, where
// the date counts down and the time of day still counts up.
int64_t LinearMs(TDateTime t) {
    int64_t d, ms;
    Split(t, d, ms);
    return d * kMsPerDay + ms;
}

TDateTime FromLinearMs(int64_t line) {
    int64_t nd = line / kMsPerDay;
    int64_t nms = line % kMsPerDay;
    if (nms < 0) { nms += kMsPerDay; --nd; }
    return Combine(nd, nms);
}
}  // namespace

TDateTime IncHour(TDateTime t, int64_t n) { return FromLinearMs(LinearMs(t) + n * 3600000); }
TDateTime IncMinute(TDateTime t, int64_t n) { return FromLinearMs(LinearMs(t) + n * 60000); }
TDateTime IncSecond(TDateTime t, int64_t n) { return FromLinearMs(LinearMs(t) + n * 1000); }

int DaysBetween(TDateTime a, TDateTime b) {
    int64_t diff = LinearMs(a) - LinearMs(b);
    if (diff < 0) diff = -diff;
    return static_cast<int>(diff / kMsPerDay);
}

int MonthsBetween(TDateTime a, TDateTime b) {
    if (a > b) std::swap(a, b);
    int y1, m1, d1, y2, m2, d2;
    DecodeDate(a, y1, m1, d1);
    DecodeDate(b, y2, m2, d2);
    int months = (y2 - y1) * 12 + (m2 - m1);
    if (d2 < d1) --months;
    return months < 0 ? 0 : months;
}

TDateTime StartOfTheMonth(TDateTime t) {
    int y, m, d;
    DecodeDate(t, y, m, d);
    return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime t) {
    int y, m, d;
    DecodeDate(t, y, m, d);
    return EncodeDateTime(y, m, DaysInAMonth(y, m), 23, 59, 59, 999);
}

TDateTime EndOfTheDay(TDateTime t) {
    int y, m, d;
    DecodeDate(t, y, m, d);
    return EncodeDateTime(y, m, d, 23, 59, 59, 999);
}
