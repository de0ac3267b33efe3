// Date routines of the value layer: the date-serial rule, the date format function and the
// regional text-to-date conversion.
//
// Valid dates run from 1 January 100 to 31 December 9999.
#pragma once

#include "platform_export.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace VbDate {

CWLPLATFORM_EXPORT QDate minDate();   // 100-01-01
CWLPLATFORM_EXPORT QDate maxDate();   // 9999-12-31
CWLPLATFORM_EXPORT bool inRange(const QDate &date);

// DateSerial: years 0..29 mean 2000..2029 and 30..99 mean 1930..1999; months and days out of
// their range roll into the neighbouring months and years (month 13 of 2004 is January 2005,
// day 0 the last day of the previous month). A result outside the valid range raises 5.
CWLPLATFORM_EXPORT QDate dateSerial(int year, int month, int day);

// Adds whole months, keeping the day or moving it back to the last day of a shorter month
// (DateAdd "m"); outside the valid range raises 5.
CWLPLATFORM_EXPORT QDate addMonths(const QDate &date, int months);

// The Format function for dates. Named formats: "General Date", "Long Date",
// "Medium Date", "Short Date" (the regional short date). Pattern characters: d dd ddd dddd,
// m mm mmm mmmm (minutes after h/hh), yy yyyy, y (day of year), w (weekday, Sunday 1),
// ww (week of year, week of 1 January first), q, h hh n nn s ss, AM/PM, "/" and ":" as
// separators, quoted and backslash-escaped literals. An empty format gives the general form.
CWLPLATFORM_EXPORT QString format(const QDate &date, const QString &fmt);
// The same for a date with a time of day (an invalid time counts as none, as does midnight).
CWLPLATFORM_EXPORT QString format(const QDate &date, const QTime &time, const QString &fmt);

// The regional short date format as a pattern of the format function above ("M/d/yyyy" style),
// read from the regional settings at each call: a change of them while the program runs shows
// at once. "M/d/yyyy" where no region was chosen (the C locale) or its pattern lacks a part.
CWLPLATFORM_EXPORT QString regionalShortDatePattern();
// Where the regional settings come from: the system's locale, unless a test puts another source
// in its place; nullptr restores the system's.
CWLPLATFORM_EXPORT void setRegionalLocaleSource(QLocale (*source)());

// A Qt date pattern ("dd.MM.yy") in the pattern language of the format function ("dd.MM.yyyy";
// the format function reads its letters in either case).
// Two-digit years are widened to four, so that a shown date reads back as the same date.
CWLPLATFORM_EXPORT QString patternFromQt(const QString &qtPattern);

// The regional conversion of typed text to a date (CDate on text): reads the regional short
// date order with "/", "-", "." or blank separators, ISO yyyy-mm-dd, and month names
// ("Jan 5, 2004", "05-Jan-04"); one- and two-digit years follow the dateSerial window. Day,
// month and year must all be given and valid: "13/1/2004" under month-day order and "1/5"
// raise 13 rather than being guessed at. Text that is no date raises 13.
CWLPLATFORM_EXPORT QDate fromText(const QString &text);

// fromText with the order of day, month and year taken from the given short date pattern.
// The text may end in a time of day ("13:05", "1:05:30 PM"), which goes to *time when given;
// a time alone gives 30 December 1899, day 0 of the date serials.
CWLPLATFORM_EXPORT QDate fromTextInOrder(const QString &text, const QString &shortDatePattern,
                                         QTime *time = nullptr);

}  // namespace VbDate
