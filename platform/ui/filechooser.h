// FileChooser: the open, save and folder dialogs of the program, as one seam that tests answer.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <functional>

class QWidget;

struct CWLPLATFORM_EXPORT FileRequest {
    enum class Kind { Open, Save, Folder };

    Kind kind = Kind::Open;
    QString title;
    QString path;            // the folder to start in, or a file to propose
    QString filter;          // "Coinwell Files (*.cwl);;All Files (*)"
    QString defaultSuffix;   // added to a typed save name without one ("cwl")
    bool confirmOverwrite = true;
};

class CWLPLATFORM_EXPORT FileChooser {
public:
    using Handler = std::function<QString(const FileRequest &)>;

    // The path chosen, or an empty text when the user cancelled.
    static QString choose(const FileRequest &request, QWidget *owner = nullptr);

    static Handler setHandler(Handler handler);

    FileChooser() = delete;
};
