// Clock: "today" and "now" for the whole program, so that tests can fix the day the program
// believes it is (date ranges, reminders, the last transaction date) instead of the real one.
#pragma once

#include "variant/platform_export.h"

#include <QDate>
#include <QDateTime>

class CWLPLATFORM_EXPORT Clock {
public:
    static QDate today();
    static QDateTime now();

    // Fixes the clock at moment until reset(); it does not advance.
    static void setForTests(const QDateTime &moment);
    static void reset();

    Clock() = delete;
};

// Fixes the clock for the lifetime of a scope.
class CWLPLATFORM_EXPORT ScopedClock {
public:
    explicit ScopedClock(const QDateTime &moment) { Clock::setForTests(moment); }
    explicit ScopedClock(const QDate &day) { Clock::setForTests(QDateTime(day, QTime(12, 0))); }
    ~ScopedClock() { Clock::reset(); }
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;
};
