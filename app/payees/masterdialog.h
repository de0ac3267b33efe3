// MasterDialog: what the small modal dialogs over payees, categories and classifications share.
//
// Each dialog is made fresh for one show by its opener (masterrecorddialogs.h), starts with
// Cancel true, does the set-up that needs its inputs in prepare() (closing at once when it finds
// nothing to work on), and ends its show by hiding: accept() after a successful OK, reject()
// otherwise, so Esc and the close box leave Cancel true. The frame is fixed, without minimise
// and maximise buttons, centred on its owner; controls are placed in twips.
//
// Name boxes share two rules: OK is enabled exactly while the trimmed name is not empty, and
// leaving the box trims its text and selects it all. A name passes the engine's name rule
// (clsQdf::NameRefusal) before it is written. Memo boxes only select their text when left.
// A write runs under the hourglass; its error number (0 for none) decides the message.
#pragma once

#include "ui/prepareddialog.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class MasterDialog : public PreparedDialog {
    Q_OBJECT
public:
    // True unless the dialog's work was done (a record written or chosen).
    bool Cancel = true;

protected:
    MasterDialog(QWidget *parent, const QString &formName, const QString &caption, double widthTwips,
                 double heightTwips);

    static void place(QWidget *widget, double left, double top, double width, double height);
    QLabel *addLabel(const QString &caption, double left, double top, double width, double height);
    // A one-line text box whose limit is the engine's for the field; 0 means no limit.
    QLineEdit *addTextBox(const QString &objectName, const QString &table, const QString &field, double left,
                          double top, double width, double height);
    // A multi-line memo box with a vertical scroll bar; Tab moves on.
    QPlainTextEdit *addMemoBox(const QString &objectName, double left, double top, double width, double height);
    QPushButton *addButton(const QString &objectName, const QString &caption, double left, double top,
                           bool isDefault);
    // A word-wrapped prompt whose text needs more lines in the screen's font than its design
    // height holds grows to them, and the control under it moves down by as much, keeping its
    // bottom. A prompt that fits keeps its place.
    static void fitPromptAbove(QLabel *prompt, QWidget *below);

    // The name-box rules above, with cmdOK the button they enable.
    void followNameBox(QLineEdit *box, QPushButton *cmdOK);
    // Selects all text of the box when it is left.
    void selectOnLeave(QWidget *box);
    // The name rule of the names typed here: the engine's limit of table's field, and what the
    // messages call the name ("payee name").
    void setNameRule(const QString &table, const QString &field, const QString &what);
    // Whether name passes the name rule; otherwise tells the user why and selects box.
    bool nameAllowed(const QString &name, QWidget *box) const;

    // The program's message boxes, titled with its title.
    static void warn(const QString &text);
    static void fail(const QString &text);
    static void inform(const QString &text);

    // Runs write under the hourglass; 0 when it raised nothing, else the number raised (-1 for an
    // error that carries none).
    static long runWrite(const std::function<void()> &write);

    // Ends the show: accepted with Cancel false, else rejected with Cancel true.
    void finish(bool done);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // A name without its leading and trailing blanks.
    static QString trimmed(const QString &text);

private:
    QPushButton *m_nameBoxOK = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QString m_nameTable;
    QString m_nameField;
    QString m_nameWhat = QStringLiteral("name");
};

// The "quite a lot" message of a full table: plural and singular name the record.
QString TableFullMessage(const QString &plural, const QString &singular);
// A name in double quotation marks.
QString Quoted(const QString &name);
