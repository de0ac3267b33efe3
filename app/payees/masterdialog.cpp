/*
 * Supplies the controls, name checks, messages and ending that the small record dialogs build on.
 * Controls are made by the add methods and placed in twips; boxes registered through
 * followNameBox() or selectOnLeave() then report to the one eventFilter() here. When a name is to
 * be written, nameAllowed() applies the rule stored by setNameRule(), runWrite() turns an
 * exception into a number, and finish() sets Cancel and closes.
 */
#include "payees/masterdialog.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "ui/busycursor.h"
#include "ui/messagebox.h"
#include "ui/textlimit.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

MasterDialog::MasterDialog(QWidget *parent, const QString &formName, const QString &caption, double widthTwips,
                           double heightTwips)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                 | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setFixedSize(Twips::toPixelsX(widthTwips), Twips::toPixelsY(heightTwips));
}

void MasterDialog::place(QWidget *widget, double left, double top, double width, double height)
{
    TwipsGeometry::of(widget)->setRect(TwipsRect{left, top, width, height});
}

QLabel *MasterDialog::addLabel(const QString &caption, double left, double top, double width, double height)
{
    auto *label = new QLabel(caption, this);
    place(label, left, top, width, height);
    return label;
}

// Both heights are compared in twips. A 195-high prompt that needs 390 grows by 195; a control
// below it at 600 with height 3585 moves to 795 with height 3390, so its bottom stays at 4185.
void MasterDialog::fitPromptAbove(QLabel *prompt, QWidget *below)
{
    TwipsGeometry *p = TwipsGeometry::of(prompt);
    const double need = Twips::fromPixelsY(prompt->heightForWidth(prompt->width()));
    const double grow = need - p->Height();
    if (grow <= 0)
        return;
    p->setHeight(need);
    TwipsGeometry *b = TwipsGeometry::of(below);
    b->Move(b->Left(), b->Top() + grow, b->Width(), b->Height() - grow);
}

QLineEdit *MasterDialog::addTextBox(const QString &objectName, const QString &table, const QString &field,
                                    double left, double top, double width, double height)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(objectName);
    // Stays 0 when the engine raises an error, so the box is still created, just without a limit.
    qint32 limit = 0;
    try {
        limit = Qdf().GetEditTableFieldCtrMaxLength(table, field);
    } catch (const std::exception &) {
    }
    TextLimit::apply(box, limit);   // 0: no limit
    place(box, left, top, width, height);
    return box;
}

QPlainTextEdit *MasterDialog::addMemoBox(const QString &objectName, double left, double top, double width,
                                         double height)
{
    auto *box = new QPlainTextEdit(this);
    box->setObjectName(objectName);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(box, left, top, width, height);
    selectOnLeave(box);
    return box;
}

QPushButton *MasterDialog::addButton(const QString &objectName, const QString &caption, double left, double top,
                                     bool isDefault)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    // Without this, Qt would make a button the default as soon as it gets the focus, and Enter
    // would no longer go to the one chosen by isDefault.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    place(button, left, top, 1095, 315);
    return button;
}

void MasterDialog::followNameBox(QLineEdit *box, QPushButton *cmdOK)
{
    // One name box per dialog: a second call would replace both pointers, and the first box would
    // then switch the second button.
    m_nameBox = box;
    m_nameBoxOK = cmdOK;
    // Set by hand once, because textChanged reports only later changes.
    cmdOK->setEnabled(!trimmed(box->text()).isEmpty());
    connect(box, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_nameBoxOK->setEnabled(!trimmed(text).isEmpty()); });
    box->installEventFilter(this);
}

void MasterDialog::selectOnLeave(QWidget *box)
{
    box->installEventFilter(this);
}

void MasterDialog::setNameRule(const QString &table, const QString &field, const QString &what)
{
    m_nameTable = table;
    m_nameField = field;
    m_nameWhat = what;
}

bool MasterDialog::nameAllowed(const QString &name, QWidget *box) const
{
    // Asked for again on each check; if the engine raises an error, the name is checked with limit
    // 0.
    qint32 limit = 0;
    try {
        limit = Qdf().GetEditTableFieldCtrMaxLength(m_nameTable, m_nameField);
    } catch (const std::exception &) {
    }
    const std::optional<QString> refusal = clsQdf::NameRefusal(name, limit, m_nameWhat);
    if (!refusal)
        return true;
    // The message comes first, since its box takes the focus; only afterwards can the focus go
    // back to the refused text.
    warn(*refusal);
    SetFocusAndSelect(box);
    return false;
}

bool MasterDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Tested before the general QLineEdit case, which would match the name box too and skip
        // the trimming.
        if (watched == m_nameBox) {
            const QString text = trimmed(m_nameBox->text());
            // Written back only when trimming changed something, so an unchanged name raises no
            // textChanged. The selection comes afterwards because setText() drops it.
            if (text != m_nameBox->text())
                m_nameBox->setText(text);
            m_nameBox->selectAll();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(watched)) {
            memo->selectAll();
        } else if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            edit->selectAll();
        }
    }
    return PreparedDialog::eventFilter(watched, event);
}

void MasterDialog::showEvent(QShowEvent *event)
{
    PreparedDialog::showEvent(event);
    // Centred on the owner, as every dialog of the program opens.
    if (QWidget *owner = parentWidget()) {
        // Uses the owner's whole window, frame included, even when the parent is a control inside
        // it. With that centre at (500, 400), a 300 by 200 dialog, whose own centre is (149, 99),
        // moves to (351, 301).
        const QRect area = owner->window()->frameGeometry();
        move(area.center() - rect().center());
    }
}

QString MasterDialog::trimmed(const QString &text)
{
    // The same trim as the transaction fields', so a name the field passes on stays as it was.
    return text.trimmed();
}

void MasterDialog::warn(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation, strAppTitle);
}

void MasterDialog::fail(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Critical, strAppTitle);
}

void MasterDialog::inform(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Information, strAppTitle);
}

long MasterDialog::runWrite(const std::function<void()> &write)
{
    // Lives until the function returns, so the hourglass covers the write but not a message the
    // caller shows afterwards.
    BusyCursor busy;
    try {
        write();
        return 0;
    } catch (const CwlError &error) {
        // An error numbered 0 becomes -1, because 0 is the answer for success.
        return error.number() != 0 ? error.number() : -1;
    } catch (const std::exception &) {
        return -1;
    }
}

void MasterDialog::finish(bool done)
{
    // Set before the dialog closes, so whoever continues after accept() or reject() finds the
    // final value.
    Cancel = !done;
    if (done)
        accept();
    else
        reject();
}

QString TableFullMessage(const QString &plural, const QString &singular)
{
    // For payees and payee: You have created as many payees as a file can hold. To create this
    // payee, first delete some other payees.
    return QStringLiteral("You have created as many ") + plural + QStringLiteral(" as a file can hold. ")
           + QStringLiteral("To create this ") + singular + QStringLiteral(", first delete some other ") + plural
           + QStringLiteral(".");
}

QString Quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}
