#include "register/registereditmenu.h"

#include "register/findnext.h"
#include "register/frmfinddialog.h"
#include "shell/globals.h"
#include "views/registerpane.h"

#include "qdfenums.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <exception>

namespace {

enum : int { wdeCut = 1, wdeCopy = 2, wdePaste = 3, wdeFind = 5, wdeFindNext = 6 };

template <class Box>
void runOnSelection(Box *box, int index, const QString &selected, bool readOnly)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    switch (index) {
    case wdeCut:
        if (selected.isEmpty())
            return;
        clipboard->setText(selected);
        if (!readOnly)
            box->insert(QString());
        break;
    case wdeCopy:
        if (!selected.isEmpty())
            clipboard->setText(selected);
        break;
    case wdePaste:
        if (!readOnly && !clipboard->text().isEmpty())
            box->insert(clipboard->text());
        break;
    default: break;
    }
}

// The rich text boxes insert through their cursor; this gives them the line edit's insert().
template <class TextBox>
struct CursorInserter {
    TextBox *box;
    void insert(const QString &text) { box->textCursor().insertText(text); }
};

template <class TextBox>
void runOnTextBox(TextBox *box, int index)
{
    CursorInserter<TextBox> inserter{box};
    // Paragraph separators are what Qt puts between lines of a selection; the clipboard gets
    // ordinary line breaks.
    QString selected = box->textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    runOnSelection(&inserter, index, selected, box->isReadOnly());
}

void findNext(RegisterPane &pane)
{
    FindKind kind;
    if (lngCurrBasicAccountType & qdfBATFund)
        kind = FindKind::Fund;
    else if (lngCurrBasicAccountType & qdfBATInvestment)
        kind = FindKind::Investment;
    else
        return;
    // From the blank row there is nothing after the current row: the search is over before it
    // starts, which the menu says as a search that ran to its end would.
    if (ContinueLastFind(kind, FindRegisterOf(pane)) == FindOutcome::NotStarted && !LastFindCondition(kind).isEmpty())
        MessageBox::ask(QStringLiteral("No more transactions match the search."), Msg::OkOnly, Msg::Information,
                        strAppTitle);
}

}  // namespace

void EditTextCommand(int index)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return;
    if (auto *combo = qobject_cast<QComboBox *>(focused)) {
        // A drop-down list has no text of its own to cut from or paste into.
        if (!combo->isEditable() || !combo->lineEdit())
            return;
        focused = combo->lineEdit();
    }
    if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        if (!line->isEnabled())
            return;
        runOnSelection(line, index, line->selectedText(), line->isReadOnly());
    } else if (auto *rich = qobject_cast<QTextEdit *>(focused)) {
        runOnTextBox(rich, index);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focused)) {
        runOnTextBox(plain, index);
    }
}

void mnuWDE_Click(int index, QWidget *owner, RegisterPane *registerPane)
{
    switch (index) {
    case wdeCut:
    case wdeCopy:
    case wdePaste:
        EditTextCommand(index);
        return;
    case wdeFind:
    case wdeFindNext:
        break;
    default:
        return;
    }
    if (!registerPane)
        return;
    try {
        if (index == wdeFind)
            ShowFindDialog(owner, FindRegisterOf(*registerPane));
        else
            findNext(*registerPane);
    } catch (const std::exception &e) {
        // The search reports its own query failures; this is what is left (a dialog that
        // could not be built, a register that could not be read).
        MessageBox::ask(FindErrorMessage(), Msg::OkOnly, Msg::Exclamation, strAppTitle);
        qWarning("Edit menu: %s", e.what());
    }
}

void ConnectStandardEditCommands(MenuModel &menus, QWidget *owner, std::function<RegisterPane *()> registerPane)
{
    for (MenuItem *item : menus.array(QStringLiteral("mnuWDE"))) {
        QObject::connect(item, &MenuItem::Click, owner, [owner, registerPane](MenuItem *chosen) {
            mnuWDE_Click(chosen->index(), owner, registerPane ? registerPane() : nullptr);
        });
    }
}
