// What the wizard's widget tests share: a data file in a temporary folder made the way the
// program makes one, a way to run the modal wizard while a driver works its window as a user
// would (clicks and keys), and reads of the file's accounts.
#pragma once

#include "clsnawizard.h"
#include "frmnawizard.h"
#include "nawizardamount.h"
#include "nawizardtextbox.h"

#include "clsqdf.h"
#include "qdfaccesskey.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/messageboxscript.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// A new data file without the default categories, open as the program holds it.
class WizardDataFile {
public:
    WizardDataFile()
    {
        MessageBoxScript noMessages;
        db = qdf.CreateQdf(dir.filePath(QStringLiteral("wizard.cwl")), QString::fromLatin1(kQdfAccessKey), false);
        if (!noMessages.asked().isEmpty())
            qWarning("CreateQdf asked: %s", qPrintable(noMessages.lastText()));
    }
    ~WizardDataFile()
    {
        if (db)
            qdf.CloseQdf(db.get());
    }

    // Adds an account through the engine, as the program would have.
    qint32 addAccount(qint32 type, const QString &name)
    {
        std::unique_ptr<db::TableCursor> rec = db->OpenTable(QStringLiteral("Account"));
        Variant number;
        qdf.ModifyAccountTableRecord(qdfMTRTNew, db.get(), rec.get(), &number, type, Variant(name));
        return number.toLong();
    }

    // Fills AccountNumber from..to with accounts of one type named prefix and the number, in one
    // statement: enough rows for the give-up limit and a full table without a minute of inserts.
    void addAccountRange(qint32 from, qint32 to, qint32 type, const QString &prefix, qint32 nameOffset = 0)
    {
        db->Execute(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT ? UNION ALL SELECT x+1 FROM n WHERE x<?) "
                                   "INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, "
                                   "Balance) SELECT x, ?, ? || (x+?), 0, 0 FROM n"),
                    {Variant::fromLong(from), Variant::fromLong(to), Variant::fromLong(type), Variant(prefix),
                     Variant::fromLong(nameOffset)});
    }

    qint32 count(const QString &sql, const db::Params &params = {})
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(sql, params);
        return rs->Fields(0).toLong();
    }
    qint32 accountCount() { return count(QStringLiteral("SELECT COUNT(*) FROM Account")); }
    qint32 linkCount() { return count(QStringLiteral("SELECT COUNT(*) FROM AssociatedAccountInfo")); }

    // "type|name|opening balance|balance" of an account, or empty when there is none.
    QString accountRow(qint32 number)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT AccountType, AccountName, OpeningBalance, Balance FROM Account WHERE AccountNumber=?"),
            {Variant::fromLong(number)});
        if (rs->AtEOF())
            return QString();
        return QStringLiteral("%1|%2|%3|%4")
            .arg(rs->Fields(0).toLong())
            .arg(rs->Fields(1).toString(), rs->Fields(2).toCurrency().format(2, false),
                 rs->Fields(3).toCurrency().format(2, false));
    }
    // The cash account linked to an investment account, or -1.
    qint32 linkedCashAccount(qint32 number)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT AssociatedAccountNumber FROM AssociatedAccountInfo WHERE AccountNumber=?"),
            {Variant::fromLong(number)});
        return rs->AtEOF() ? -1 : rs->Fields(0).toLong();
    }

    QTemporaryDir dir;
    clsQdf qdf;
    std::shared_ptr<db::Database> db;
};

// ShowNAWizard's arguments after the database.
struct WizardCall {
    QString helpFile = QStringLiteral("help");
    qint32 basicAccountType = qdfBATAll;
    QString defaultName;
    bool onlyCashTypes = false;
};

struct WizardResult {
    bool hasAccount = false;
    qint32 account = 0;
    bool hasCashAccount = false;
    qint32 cashAccount = 0;
};

inline WizardResult wizardResult(const clsNAWizard &wizard = clsNAWizard())
{
    WizardResult r;
    wizard.GetResult(r.hasAccount, r.account, r.hasCashAccount, r.cashAccount);
    return r;
}

// Runs start, which opens the wizard and returns when it has closed; driver works the window
// once it is shown. A driver that stops early (a failed check) leaves the window open, so it is
// cancelled then, and the test goes on.
inline void driveWizard(const std::function<void(frmNAWizard &)> &driver, const std::function<void()> &start)
{
    QTimer opened;   // of this scope, so that a wizard that never opens leaves no timer behind
    opened.setSingleShot(true);
    QObject::connect(&opened, &QTimer::timeout, [&driver] {
        QPointer<frmNAWizard> window = qobject_cast<frmNAWizard *>(QApplication::activeModalWidget());
        if (!window) {
            QTest::qFail("the wizard window is not open", __FILE__, __LINE__);
            return;
        }
        if (!QTest::qWaitForWindowActive(window))
            QTest::qFail("the wizard window did not become active", __FILE__, __LINE__);
        driver(*window);
        if (window && window->isVisible())
            window->reject();
    });
    opened.start(0);
    start();
}

inline void runWizard(db::Database *database, const std::function<void(frmNAWizard &)> &driver,
                      const WizardCall &call = {}, clsNAWizard *wizard = nullptr)
{
    driveWizard(driver, [&] {
        clsNAWizard own;
        (wizard ? wizard : &own)
            ->ShowNAWizard(database, call.helpFile, 101, call.basicAccountType, call.defaultName, call.onlyCashTypes);
    });
}

// ---- A user's actions ----

inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

inline QListWidgetItem *typeEntry(frmNAWizard &w, const QString &typeName)
{
    const QList<QListWidgetItem *> found = w.lstAccountType->findItems(typeName, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

inline void chooseType(frmNAWizard &w, const QString &typeName)
{
    QListWidgetItem *entry = typeEntry(w, typeName);
    QVERIFY2(entry, qPrintable(typeName));
    QTest::mouseClick(w.lstAccountType->viewport(), Qt::LeftButton, {},
                      w.lstAccountType->visualItemRect(entry).center());
}

inline QStringList offeredTypes(const frmNAWizard &w)
{
    QStringList names;
    for (int i = 0; i < w.lstAccountType->count(); ++i)
        names << w.lstAccountType->item(i)->text();
    return names;
}

// Replaces the whole text of the box that has the focus, as a user who selects all and types.
inline void typeText(const QString &text)
{
    QWidget *box = QApplication::focusWidget();
    QVERIFY(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        // QTest types ASCII by key code; other letters (accents) come as the text of a key event.
        if (c.unicode() < 0x80)
            QTest::keyClick(box, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void pressKey(Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key);
}

inline void next(frmNAWizard &w)
{
    click(w.cmdNextOrFinish);
}

inline void back(frmNAWizard &w)
{
    click(w.cmdBack);
}

inline void chooseCashType(frmNAWizard &w, const QString &typeName)
{
    const int index = w.cboAssociatedAccountType->findText(typeName);
    QVERIFY2(index >= 0, qPrintable(typeName));
    // Keys on the closed list, as a user picks without opening it.
    w.cboAssociatedAccountType->setFocus(Qt::TabFocusReason);
    while (w.cboAssociatedAccountType->currentIndex() < index)
        QTest::keyClick(w.cboAssociatedAccountType, Qt::Key_Down);
    while (w.cboAssociatedAccountType->currentIndex() > index)
        QTest::keyClick(w.cboAssociatedAccountType, Qt::Key_Up);
}

// Texts of the boxes asked so far.
inline QStringList askedTexts(const MessageBoxScript &script)
{
    QStringList texts;
    for (const MessageRequest &request : script.asked())
        texts << request.text;
    return texts;
}
