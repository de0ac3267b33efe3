// A figure fetched for a chart or report: the builder's call with its error kept. A builder that
// finds nothing to show (error 9 when it has no entry at all, qdfENCancel) leaves the chart with
// its titles only, and a report page says that there is nothing to report. Any other error (the file, a Null total, an
// overflow) is kept until the titles are in place and then passed on, so that the caller shows
// it instead of an empty report that looks like "no data".
#pragma once

#include "variant/cwlerror.h"

#include <exception>
#include <utility>

class QdcrFetch {
public:
    template <class Builder>
    explicit QdcrFetch(Builder &&builder)
    {
        try {
            std::forward<Builder>(builder)();
        } catch (const CwlError &e) {
            m_failed = true;
            if (!isNothingToShow(e.number()))
                m_error = std::current_exception();
        }
    }

    bool succeeded() const { return !m_failed; }
    // The builder failed because it had nothing to show.
    bool foundNothing() const { return m_failed && !m_error; }

    // Raises the kept error, if the builder failed with anything but "nothing to show".
    void passOnError() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

    static bool isNothingToShow(long number);

private:
    bool m_failed = false;
    std::exception_ptr m_error;
};
