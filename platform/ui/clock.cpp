/*
 * Answers from one process-wide moment while that is valid and from the system clock otherwise, so
 * an invalid QDateTime means unfixed.
 */
#include "clock.h"

namespace {

QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}

}  // namespace

QDate Clock::today()
{
    return now().date();
}

QDateTime Clock::now()
{
    if (fixedMoment().isValid())
        return fixedMoment();
    return QDateTime::currentDateTime();
}

void Clock::setForTests(const QDateTime &moment)
{
    fixedMoment() = moment;
}

void Clock::reset()
{
    fixedMoment() = QDateTime();
}
