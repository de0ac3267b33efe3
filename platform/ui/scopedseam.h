// ScopedSeam: puts a handler in place of one seam's real behaviour for the lifetime of a scope,
// then gives back the handler it found. Every seam of this layer (message box, file chooser, help
// viewer, URL opener, program launcher) has a Handler type and a setHandler() that returns the
// previous one, so a test writes
//
//     ScopedSeam<UrlOpener> opener([&](const QUrl &url) { opened << url; return true; });
#pragma once

#include <utility>

template <class Seam>
class ScopedSeam {
public:
    explicit ScopedSeam(typename Seam::Handler handler)
        : m_previous(Seam::setHandler(std::move(handler)))
    {
    }
    ~ScopedSeam() { Seam::setHandler(std::move(m_previous)); }

    ScopedSeam(const ScopedSeam &) = delete;
    ScopedSeam &operator=(const ScopedSeam &) = delete;

private:
    typename Seam::Handler m_previous;
};
