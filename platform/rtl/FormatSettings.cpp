#include "platform/rtl/FormatSettings.h"

const TFormatSettings& TFormatSettings::PtBR() {
    static const TFormatSettings s;
    return s;
}

const TFormatSettings& TFormatSettings::Invariant() {
    static const TFormatSettings s = [] {
        TFormatSettings f;
        f.DecimalSeparator = '.';
        f.ThousandSeparator = ',';
        f.DateSeparator = '-';
        f.TimeSeparator = ':';
        f.ShortDateFormat = "yyyy-mm-dd";
        f.LongDateFormat = "dddd, mmmm d, yyyy";
        f.CurrencyString = "$";
        f.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        f.LongMonthNames = {"January", "February", "March", "April", "May", "June", "July",
                            "August", "September", "October", "November", "December"};
        f.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        f.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        return f;
    }();
    return s;
}
