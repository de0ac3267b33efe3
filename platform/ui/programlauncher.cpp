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

bool ProgramLauncher::start(const QString &program, const QStringList &arguments, QString *failure)
{
    if (failure)
        failure->clear();
    if (program.isEmpty())
        return false;
    if (const Handler &handler = installedHandler())
        return handler(program, arguments);
    // Detached: the program lives on in its own session, with its own windows, after this one ends.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached())
        return true;
    if (failure)
        *failure = process.errorString();
    return false;
}

ProgramLauncher::Handler ProgramLauncher::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}
