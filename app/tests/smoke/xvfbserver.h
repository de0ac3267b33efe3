// XvfbServer: a virtual X display of the test's own, so that a test can run the program on the
// xcb platform, as a person would see it, on any machine (a CI runner has no display). The
// server picks a free display number itself (-displayfd) and ends with the object, or with the
// test process should that die first.
#pragma once

#include <QString>

#include <sys/types.h>

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    // Starts Xvfb with one screen of width by height pixels and waits until it accepts clients.
    // False, with error() saying why, when it cannot be started or does not answer in time.
    bool start(int width, int height);
    // ":N", once started.
    QString display() const { return m_display; }
    QString error() const { return m_error; }
    void stop();

private:
    pid_t m_pid = -1;
    QString m_display;
    QString m_error;
};
