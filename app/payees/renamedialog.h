// RenameDialog: the pattern of the dialogs that give one stored payee, category, subcategory,
// classification, item or sub-item a new name (and, for a category, maybe a new type).
//
// The dialog reads its record when it first shows; a record that is gone (or, for a category, a
// reserved one) closes it at once. The old name is shown fitted to its label with "...", an "&"
// shown as itself. OK trims the new name, refuses an empty one, and closes without writing when
// nothing changed (an exact comparison: a change of letter case alone is a change). A name the
// engine's name rule refuses keeps the dialog open with the name selected. Otherwise one
// record operation writes it: success closes with Cancel false; an error number the dialog words
// keeps it open with the name selected; any other error shows its failure message and keeps the
// dialog open with the new name, to be tried again.
#pragma once

#include "payees/masterdialog.h"

#include <optional>

class QLabel;
class QLineEdit;

class RenameDialog : public MasterDialog {
    Q_OBJECT
public:
    QLabel *lblOldNameTitle = nullptr;
    QLabel *lblOldName = nullptr;
    QLabel *lblNewName = nullptr;
    QLineEdit *txtNewName = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    struct Layout {
        const char *formName, *caption;
        double width, height;
        const char *table, *field;
        const char *what;   // what the messages call the name ("payee name")
        double nameWidth, newLabelTop, newBoxTop, okLeft, okTop;
    };
    RenameDialog(QWidget *parent, const Layout &layout);

    bool prepare() override;

    // Reads the record: its name, or none when it cannot be renamed here.
    virtual std::optional<QString> readRecord() = 0;
    virtual bool unchanged(const QString &newName) const { return newName == m_oldName; }
    virtual void write(const QString &newName) = 0;
    virtual std::optional<QString> refusal(long errorNumber, const QString &newName) const = 0;
    virtual QString emptyNameMessage() const = 0;
    virtual QString failureMessage() const = 0;
    virtual void written(const QString &) {}

    void cmdOK_Click();

    QString m_oldName;
};
