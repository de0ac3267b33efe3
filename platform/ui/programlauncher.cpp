#include "programlauncher.h"

#include <QProcess>

#include <utility>

namespace {

ProgramLauncher::Handler &installedHandler()
{
    static ProgramLauncher::Handler handler;
    return handler;
}

}  // namespace

bool ProgramLauncher::start(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    if (const Handler &handler = installedHandler())
        return handler(program, arguments);
    return QProcess::startDetached(program, arguments);
}

ProgramLauncher::Handler ProgramLauncher::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}
