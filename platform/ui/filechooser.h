// FileChooser: the open, save and folder dialogs of the program, as one seam that tests answer.
//
// OpenOrCreate takes an existing file or a new name: before it returns a name that does not exist
// it asks whether to create the file (through MessageBox), and No goes back to the dialog. The
// question belongs to the chooser, not to the dialog that a test scripts, so a scripted chooser
// is asked again after No, as the dialog would be shown again.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <functional>

class QWidget;

struct CWLPLATFORM_EXPORT FileRequest {
    enum class Kind { Open, Save, Folder, OpenOrCreate };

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

    // The path chosen, or an empty text when the user cancelled. For OpenOrCreate, a path that
    // does not exist is one the user agreed to create, in a folder that exists.
    static QString choose(const FileRequest &request, QWidget *owner = nullptr);

    static Handler setHandler(Handler handler);

    FileChooser() = delete;
};
