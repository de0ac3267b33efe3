// The user password of a data file: the part of the file's key after the access key. It changes
// only while the file is open for exclusive use, through the two password dialogs.
#include "clsqdf.h"

#include "frmnewpassword.h"
#include "frmpassword.h"
#include "qdfmessage.h"
#include "qdfpasswordkey.h"

#include "ui/modaldialogs.h"
#include "variant/cwlerror.h"

#include <QApplication>

void clsQdf::NewPasswordForQdf(db::Database *dbQdf)
{
    QString title;
    try {
        const QString path = dbQdf ? dbQdf->Name() : QString();
        title = FileTitle(path);
        if (!dbQdf || !dbQdf->IsOpen())
            throw CwlError(db::Err::ObjectClosed, QStringLiteral("The data file is not open."));
        void *const database = dbQdf;

        // The file has a user password exactly when the access key alone is not its key.
        QString current;
        try {
            ChangeQdfPassword(*dbQdf, QString(), QString());
        } catch (const CwlError &e) {
            if (e.number() != db::Err::NotValidPassword)
                throw;
            frmPassword::ensureRegistered();
            const DialogResult asked = ModalDialogs::show(
                frmPassword::kDialogName,
                {{QStringLiteral("FileName"), path}, {QStringLiteral("QdfDb"), QVariant::fromValue(database)}},
                QApplication::activeWindow());
            if (!asked.shown || asked.value(QStringLiteral("Cancel"), true).toBool())
                throw CwlError(qdfENCancel, QStringLiteral("The password was not given."));
            current = asked.value(QStringLiteral("Password")).toString();
        }

        frmNewPassword::ensureRegistered();
        const DialogResult changed = ModalDialogs::show(
            frmNewPassword::kDialogName,
            {{QStringLiteral("OldPassword"), current}, {QStringLiteral("QdfDb"), QVariant::fromValue(database)}},
            QApplication::activeWindow());
        if (!changed.shown || changed.value(QStringLiteral("Cancel"), true).toBool())
            throw CwlError(qdfENCancel, QStringLiteral("No new password was given."));
        if (changed.outputs.contains(QStringLiteral("ErrorNumber"))) {
            throw CwlError(changed.value(QStringLiteral("ErrorNumber")).toLongLong(),
                           changed.value(QStringLiteral("ErrorDescription")).toString());
        }
        const QString newPassword = changed.value(QStringLiteral("NewPassword")).toString();

        // Whatever the dialog said, the password counts only once the file's key is the new one.
        ChangeQdfPassword(*dbQdf, newPassword, newPassword);
        mstrPassword = newPassword;
    } catch (const CwlError &e) {
        if (e.number() == qdfENCancel)
            return;
        ShowQdfMessage(PasswordNotSetText(title, e.description()), Msg::Critical);
    } catch (const std::exception &e) {
        ShowQdfMessage(PasswordNotSetText(title, QString::fromLocal8Bit(e.what())), Msg::Critical);
    }
}

QString clsQdf::CurrPassword(const QString &strLumo) const
{
    return IsQdfAccessKey(strLumo) ? mstrPassword : QString();
}
