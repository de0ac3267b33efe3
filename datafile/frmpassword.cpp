/*
 * Asks for a file's password and accepts it only after trying it. openPasswordDialog fills a
 * dialog from the seam's input map, runs it and returns the result as a map. OK trims the text and
 * hands it to isWrongPassword, which tries it on the open database or, without one, by opening the
 * file. A refused password of more than eight characters gets a second try in its shortened form.
 * The file name and database must be set before exec, since prepare and the OK button read them.
 */
#include "frmpassword.h"

#include "clsqdf.h"
#include "qdfmessage.h"
#include "qdfpasswordkey.h"
#include "qdfschema.h"

#include "ui/captionfit.h"
#include "ui/modaldialogs.h"
#include "ui/textlimit.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString frmPassword::kDialogName = QStringLiteral("frmPassword");

namespace {

// In twips, like the other positions here: a label at 120 ends at 3075, short of the buttons at
// 3300. The same width limits the file title in prepare.
constexpr double kLabelWidth = 2955;

void place(QWidget *widget, double left, double top, double width, double height)
{
    TwipsGeometry::of(widget)->setRect(TwipsRect{left, top, width, height});
}

// What the password boxes of earlier versions kept of a longer password typed or pasted there:
// its first eight characters, counted and cut as a box's limit does, blanks at either end removed.
QString formerCutOfPassword(const QString &strPassword)
{
    constexpr int kFormerLimit = 8;
    // Blanks go after the cut, so "abcdefg hij" is cut to "abcdefg " and becomes "abcdefg". The
    // result may be empty or equal to the input; cmdOK_Click checks for both.
    return TrimBlanks(TextLimit::cut(strPassword, kFormerLimit));
}

QVariantMap openPasswordDialog(const QVariantMap &inputs, QWidget *owner)
{
    // Without a window system there is nobody to ask: nothing is accepted.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {{QStringLiteral("Password"), QString()}, {QStringLiteral("Cancel"), true}};
    frmPassword dialog(owner);
    dialog.setFileName(inputs.value(QStringLiteral("FileName")).toString());
    // A missing QdfDb entry gives a null pointer, which makes isWrongPassword open the file
    // instead.
    dialog.setQdfDb(static_cast<db::Database *>(inputs.value(QStringLiteral("QdfDb")).value<void *>()));
    dialog.exec();
    return {{QStringLiteral("Password"), dialog.Password()}, {QStringLiteral("Cancel"), dialog.Cancel()}};
}

}  // namespace

void frmPassword::ensureRegistered()
{
    if (!ModalDialogs::isRegistered(kDialogName))
        ModalDialogs::registerDialog(kDialogName, openPasswordDialog);
}

frmPassword::frmPassword(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                 | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kDialogName);
    setWindowTitle(QStringLiteral("Password"));
    setFixedSize(Twips::toPixelsX(4560), Twips::toPixelsY(1410));

    lblPassword[0] = new QLabel(QStringLiteral("Please enter the password for"), this);
    place(lblPassword[0], 120, 120, kLabelWidth, 195);
    lblFileTitle = new QLabel(this);
    place(lblFileTitle, 120, 420, kLabelWidth, 195);
    lblPassword[1] = new QLabel(QStringLiteral("&Password:"), this);
    place(lblPassword[1], 120, 900, 855, 195);

    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    TextLimit::apply(txtPassword, kQdfMaxPasswordLength);
    place(txtPassword, 1020, 840, 1815, 315);
    txtPassword->installEventFilter(this);
    lblPassword[1]->setBuddy(txtPassword);
    // The caption shows whole in whatever font the system gives it.
    FitCaptionBeforeField(lblPassword[1], txtPassword);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    place(cmdOK, 3300, 120, 1095, 315);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Keeps Enter on OK even while Cancel has the focus; an auto-default button would take the key
    // itself.
    cmdCancel->setAutoDefault(false);
    place(cmdCancel, 3300, 600, 1095, 315);

    connect(cmdOK, &QPushButton::clicked, this, &frmPassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPassword::cmdCancel_Click);
    txtPassword->setFocus();
}

bool frmPassword::prepare()
{
    // Only the first call fills in the title, so a file name set later would not show.
    if (!m_painted) {
        // The file name cut to the label, with "..." where it was cut.
        const clsQdf qdf;
        lblFileTitle->setText(qdf.LimitedStr(qdf.FileTitle(m_fileName), lblFileTitle->font(), kLabelWidth, false, 0,
                                             false, true));
        m_painted = true;
    }
    return true;
}

bool frmPassword::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the box trims its text to what OK would try. The event still goes on to the base
    // class afterwards.
    if (watched == txtPassword && event->type() == QEvent::FocusOut)
        txtPassword->setText(TrimBlanks(txtPassword->text()));
    return PreparedDialog::eventFilter(watched, event);
}

bool frmPassword::isWrongPassword(const QString &strPassword) const
{
    try {
        if (m_qdfDb) {
            // The same password stands as old and new, so a correct one is tested without being
            // changed.
            ChangeQdfPassword(*m_qdfDb, strPassword, strPassword);
        } else {
            // Released at once, so the caller can open the file itself.
            db::Database::Open(m_fileName, QdfKey(strPassword), &QdfSchema());
        }
    } catch (const CwlError &e) {
        return e.number() == db::Err::NotValidPassword;
    } catch (const std::exception &) {
    }
    return false;
}

void frmPassword::cmdOK_Click()
{
    QString typed = TrimBlanks(txtPassword->text());
    txtPassword->setText(typed);
    bool wrong = isWrongPassword(typed);
    // The password boxes of earlier versions kept the first eight characters of a longer password,
    // so a file keyed with one typed or pasted there has those eight for its password.
    const QString former = formerCutOfPassword(typed);
    // The checks run left to right, so the second try, which may open the file again, comes only
    // after a refusal. An unchanged text has just been refused, and an empty one would test for no
    // password at all. With "abcdefghij" refused, "abcdefgh" is tried.
    if (wrong && former != typed && !former.isEmpty() && !isWrongPassword(former)) {
        wrong = false;
        // The caller must get the shortened password, as the one typed was refused.
        typed = former;
        ShowQdfMessage(QdfLines({QStringLiteral("The password of this file is the first eight characters of the one "
                                                "you entered: earlier versions kept only that many."),
                                 QString(),
                                 m_qdfDb ? QStringLiteral("To protect the file with the whole password, enter it "
                                                          "as the new password.")
                                         : QStringLiteral("To protect the file with the whole password, choose "
                                                          "Password on the File menu.")}),
                       Msg::Information);
    }
    if (wrong) {
        ShowQdfMessage(QdfLines({QStringLiteral("The password you entered was incorrect."), QString(),
                                 QStringLiteral("You may have made a typing error or typed the password for a "
                                                "different file.")}),
                       Msg::Exclamation);
        // Returning without accept keeps the dialog open and m_cancel true.
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    }
    // Set only on this path: Cancel or closing the window leaves m_cancel true and the password
    // empty.
    m_cancel = false;
    m_password = typed;
    accept();
}

void frmPassword::cmdCancel_Click()
{
    reject();
}
