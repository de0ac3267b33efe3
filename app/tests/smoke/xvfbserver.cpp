/*
 * Runs Xvfb as a child process and learns its display number through a pipe. The parent blocks in
 * start until a full line arrives, the pipe closes or a wait times out; a failure there ends and
 * reaps the child before returning. The process id is the shared state: above zero means a child
 * is still to be stopped, and the destructor relies on that.
 */
#include "xvfbserver.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kReadyTimeoutMs = 15000;

}  // namespace

XvfbServer::~XvfbServer()
{
    stop();
}

bool XvfbServer::start(int width, int height)
{
    int ready[2];
    if (pipe(ready) != 0) {
        m_error = QStringLiteral("no pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(ready[1]);
    // Taken before the fork, so that the child can tell whether its parent is still the same.
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0) {
        m_error = QStringLiteral("no fork: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        close(ready[0]);
        close(ready[1]);
        return false;
    }
    if (m_pid == 0) {
        // The server must not outlive a test that crashed or was killed for taking too long.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before prctl took effect sends no signal, so the child checks for
        // that itself.
        if (getppid() != parent)
            _exit(1);
        close(ready[0]);
        // Its own output would only clutter the test's; errors show as the missing answer.
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char *>(nullptr));
        // Reached only when exec failed; the parent reads 127 as a missing program.
        _exit(127);
    }
    // With the parent's copy of the write end closed, a server that dies gives end of file at once
    // instead of a full time-out.
    close(ready[1]);

    // Xvfb writes the display number it took, then a newline, once it accepts clients.
    std::string answer;
    pollfd waitFor{ready[0], POLLIN, 0};
    // The answer may come in pieces, so reading goes on until the newline; the time-out applies to
    // each wait.
    while (answer.find('\n') == std::string::npos) {
        const int polled = poll(&waitFor, 1, kReadyTimeoutMs);
        char buffer[32];
        const ssize_t got = polled > 0 ? read(ready[0], buffer, sizeof buffer) : 0;
        if (got <= 0)
            break;
        answer.append(buffer, static_cast<size_t>(got));
    }
    close(ready[0]);
    if (answer.find('\n') == std::string::npos) {
        int status = 0;
        const bool ended = waitpid(m_pid, &status, WNOHANG) == m_pid;
        m_error = ended && WIFEXITED(status) && WEXITSTATUS(status) == 127
                      ? QStringLiteral("Xvfb is not installed (scripts/install-deps.sh installs it)")
                      : QStringLiteral("Xvfb did not say which display it took within %1 s").arg(kReadyTimeoutMs / 1000);
        // Already reaped, so stop must not signal an id that the system may give to another
        // process.
        if (ended)
            m_pid = -1;
        stop();
        return false;
    }
    m_display = QLatin1Char(':') + QString::fromStdString(answer.substr(0, answer.find('\n'))).trimmed();
    return true;
}

void XvfbServer::stop()
{
    // kill with 0 or -1 would signal a whole group or every process it may reach.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    // Up to 50 waits of 100 ms, about 5 seconds, before SIGKILL. Once the child is reaped here,
    // the next waitpid returns -1, not 0, and the kill is skipped.
    for (int i = 0; i < 50 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
        usleep(100 * 1000);
    if (waitpid(m_pid, &status, WNOHANG) == 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
}
