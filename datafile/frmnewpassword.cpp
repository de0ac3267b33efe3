/*
 * Asks for a new password twice and applies it to an open database when both entries agree. A
 * caller reaches the dialog through ModalDialogs: variant maps carry the old password and database
 * in, and the outcome out. The first OK stores the entry, the second compares and makes the
 * change, and startAgain returns to the first stage. Errors that a retry cannot mend close the
 * dialog and travel back in the output map.
 */
#include "frmnewpassword.h"

#include "qdfmessage.h"
#include "qdfpasswordkey.h"
#include "qdfversion.h"

#include "ui/captionfit.h"
#include "ui/modaldialogs.h"
#include "ui/textlimit.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString frmNewPassword::kDialogName = QStringLiteral("frmNewPassword");

// Only the last part of the path is shown, so "C:/data/a.qdf" appears as "a.qdf".
QString PasswordNotSetText(const QString &strFileName, const QString &strReason)
{
    return QdfLines({QStringLiteral("Cannot set the password of the file:"), QFileInfo(strFileName).fileName(),
                     QString(), QStringLiteral("The possible reasons are:"), strReason});
}

namespace {


void place(QWidget *widget, double left, double top, double width, double height)
{
    TwipsGeometry::of(widget)->setRect(TwipsRect{left, top, width, height});
}

// QdfDb must be stored in the map as a void pointer made from a db::Database pointer, since the
// cast back is unchecked. A missing entry gives null, which cmdOK_Click reports as ObjectClosed.
QVariantMap openNewPasswordDialog(const QVariantMap &inputs, QWidget *owner)
{
    // Without a window system there is nobody to ask: nothing changes.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {{QStringLiteral("NewPassword"), QString()}, {QStringLiteral("Cancel"), true}};
    frmNewPassword dialog(owner);
    dialog.setOldPassword(inputs.value(QStringLiteral("OldPassword")).toString());
    dialog.setQdfDb(static_cast<db::Database *>(inputs.value(QStringLiteral("QdfDb")).value<void *>()));
    dialog.exec();
    QVariantMap outputs{{QStringLiteral("NewPassword"), dialog.NewPassword()},
                        {QStringLiteral("Cancel"), dialog.Cancel()}};
    // The error keys exist only after a failure. Cancel is false in that case too, so a caller
    // must look for ErrorNumber before taking the password as set.
    if (dialog.ErrorNumber() != 0) {
        outputs.insert(QStringLiteral("ErrorNumber"), qlonglong(dialog.ErrorNumber()));
        outputs.insert(QStringLiteral("ErrorDescription"), dialog.ErrorDescription());
    }
    return outputs;
}

// Shared by the constructor and startAgain, so a restart shows the same first prompt.
const QString kEnterText = QStringLiteral("Please enter the new password.");

}  // namespace

void frmNewPassword::ensureRegistered()
{
    if (!ModalDialogs::isRegistered(kDialogName))
        ModalDialogs::registerDialog(kDialogName, openNewPasswordDialog);
}

frmNewPassword::frmNewPassword(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                 | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kDialogName);
    setWindowTitle(QStringLiteral("New Password"));
    setFixedSize(Twips::toPixelsX(4440), Twips::toPixelsY(1890));

    lblNewPassword[0] = new QLabel(kEnterText, this);
    place(lblNewPassword[0], 120, 120, 2895, 195);
    lblNewPassword[1] = new QLabel(QStringLiteral("&New password:"), this);
    place(lblNewPassword[1], 120, 540, 1215, 195);

    txtNewPassword = new QLineEdit(this);
    txtNewPassword->setEchoMode(QLineEdit::Password);
    TextLimit::apply(txtNewPassword, kQdfMaxPasswordLength);
    place(txtNewPassword, 1380, 480, 1635, 315);
    lblNewPassword[1]->setBuddy(txtNewPassword);
    // The caption shows whole in whatever font the system gives it.
    FitCaptionBeforeField(lblNewPassword[1], txtNewPassword);

    lblPrompt = new QLabel(this);
    lblPrompt->setWordWrap(true);
    lblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblPrompt, 120, 960, 2895, 795);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    place(cmdOK, 3180, 120, 1095, 315);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // With auto-default off, Enter still presses OK while Cancel has the focus.
    cmdCancel->setAutoDefault(false);
    place(cmdCancel, 3180, 600, 1095, 315);

    connect(cmdOK, &QPushButton::clicked, this, &frmNewPassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewPassword::cmdCancel_Click);
    txtNewPassword->setFocus();
}

// The prompt is chosen once, from the old password, so setOldPassword must come before the first
// call. Later calls change nothing.
bool frmNewPassword::prepare()
{
    if (!m_painted) {
        if (!m_oldPassword.isEmpty()) {
            lblPrompt->setText(QStringLiteral("To remove the password protection from the file, leave the "
                                              "password box empty and click the OK button."));
        } else {
            lblPrompt->setText(QStringLiteral("Your password is your key to your ") + QString::fromUtf8(kQdfProductName)
                               + QStringLiteral(" file. Your password may include up to %1 characters.")
                                     .arg(kQdfMaxPasswordLength));
        }
        m_painted = true;
    }
    return true;
}

void frmNewPassword::cmdOK_Click()
{
    const QString typed = TrimBlanks(txtNewPassword->text());
    // The first entry is stored without any check. An empty one is valid: left empty twice, it
    // reaches ChangeQdfPassword as an empty new password, which is how protection is removed.
    if (m_stage == Stage::FirstEntry) {
        m_newPassword = typed;
        txtNewPassword->clear();
        txtNewPassword->setFocus();
        lblNewPassword[0]->setText(QStringLiteral("Enter the new password again."));
        m_stage = Stage::ReEntry;
        return;
    }

    // Both entries were trimmed the same way, and the comparison is case-sensitive: "abc" followed
    // by "Abc" starts again.
    if (typed != m_newPassword) {
        startAgain(QStringLiteral("The two passwords you entered do not match. Please try again."));
        return;
    }
    try {
        // Thrown inside the try so that a null database takes the same route as a failed change.
        if (!m_qdfDb)
            throw CwlError(db::Err::ObjectClosed, QStringLiteral("The data file is not open."));
        ChangeQdfPassword(*m_qdfDb, m_oldPassword, m_newPassword);
    } catch (const CwlError &e) {
        if (e.number() == db::Err::NotValidPassword) {
            startAgain(QStringLiteral("The password you entered was incorrect. Please try again."));
            return;
        }
        // ObjectClosed has to stay excluded here, because this branch dereferences m_qdfDb, which
        // is null when the error comes from the check above.
        if (e.number() != db::Err::NotInTransaction && e.number() != db::Err::ObjectClosed) {
            // A change the disk refused (full, failing): the file keeps its password, and the
            // dialog stays with both entries as typed, so that the user can make room and press
            // OK again.
            ShowQdfMessage(PasswordNotSetText(m_qdfDb->Name(), e.description()), Msg::Critical);
            // m_stage remains ReEntry, so the next OK compares again and repeats the change.
            txtNewPassword->setFocus();
            return;
        }
        // Not a matter of the disk: no retry mends it, and the caller reports it.
        m_errorNumber = e.number();
        m_errorDescription = e.description();
    }
    // Reached after success and after an error kept for the caller; both close the dialog as
    // accepted.
    m_cancel = false;
    accept();
}

// m_newPassword keeps the rejected entry until the next first OK overwrites it.
void frmNewPassword::startAgain(const QString &strMessage)
{
    ShowQdfMessage(strMessage, Msg::Exclamation);
    txtNewPassword->clear();
    txtNewPassword->setFocus();
    lblNewPassword[0]->setText(kEnterText);
    m_stage = Stage::FirstEntry;
}

void frmNewPassword::cmdCancel_Click()
{
    reject();
}
