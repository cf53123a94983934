#pragma once
// A calendar day between the program's dates and Qt's date widgets.

#include "platform/rtl/DateTime.h"

#include <QDate>

namespace ui {

// The day of `t` (its time dropped).
inline QDate ToQDate(TDateTime t)
{
  int a = 0, m = 0, d = 0;
  DecodeDate(t, a, m, d);
  return QDate(a, m, d);
}

// The start of day `d`.
inline TDateTime FromQDate(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }

} // namespace ui
