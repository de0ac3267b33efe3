// ProgramLauncher: starts another program (the calculator, a system tool) and does not wait.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <QStringList>
#include <functional>

class CWLPLATFORM_EXPORT ProgramLauncher {
public:
    using Handler = std::function<bool(const QString &program, const QStringList &arguments)>;

    // program is a path or a name on the search path; false when it could not be started, with
    // the system's reason in *failure when asked for (a test's handler gives none).
    static bool start(const QString &program, const QStringList &arguments = {}, QString *failure = nullptr);

    static Handler setHandler(Handler handler);

    ProgramLauncher() = delete;
};
