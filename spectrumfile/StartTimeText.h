#pragma once
// Start times as spectrum programs write them. No figure uses a start, so a reader takes every
// common form and drops what it cannot read with a note, never refusing a measurement over it.
#include <QDateTime>
#include <QStringView>
#include <optional>

// The date and time in `text`, or nothing. Taken:
//  - ISO 8601: 2014-01-12T15:12:28, with a fraction of a second, Z or an offset (+01:00, +0100);
//    also with a blank for the T and with a 12-hour clock (2014-01-12T3:12:28 PM);
//  - the US order of IAEA SPE and MAESTRO: 01/12/2014 3:12:28 PM, 09/17/2012 13:41:07.0,
//    3/7/2025 9:05:00; when the first number cannot be a month (17/09/2012) it is the day;
//  - the European orders: 28.08.2012 16:12:26, 17-09-2012 13:41, 2025.03.07. 9:05:00
//    (Hungarian, the year first);
//  - a month's name: 17-Sep-2012 13:41:07, 12-JAN-14 15:12:28.
// One-digit fields, seconds left out, a 12-hour clock with AM/PM (also a.m./p.m.) and
// two-digit years (69 and below are 20xx) are taken in each. Without an offset the time is a
// local wall-clock time; a date alone is taken at midnight.
std::optional<QDateTime> ParseStartTime(QStringView text);

// The month of "Jan" to "Dec" (any case), 1 to 12, or 0.
int MonthOfName(QStringView name);
