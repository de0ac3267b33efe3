// The end of the desktop session while a transaction is being typed into the register: nobody is
// there to answer, so one that passes every check is entered, as Enter would enter it, and only
// one that cannot be entered is dropped. Either way nothing waits for an answer and the book is
// closed normally.
#include "registerwindowfixture.h"

#include "shell/cleanend.h"
#include "shell/datafileclose.h"

#include "db/database.h"
#include "db/recordset.h"
#include "qdfschema.h"
#include "ui/messageboxscript.h"
#include "ui/settingsstore.h"

#include <QLineEdit>
#include <QPushButton>

using namespace RegisterFile;

// Runs a whole session in this process for each data row: a copy of the fixture's book is opened,
// a transaction is typed into the register, and EndUnattended is called while it is still being
// edited. The book is then opened a second time, straight through the database layer, to see what
// the ending stored. The cases share gdbQdf, RegisterEditState and the message box handler, which
// are global, so each case sets or clears them itself.
class tst_CleanEndRegister : public QObject, public RegisterWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterWindowFixture::initTestCase(); }
    void cleanupTestCase() { RegisterWindowFixture::cleanupTestCase(); }
    void cleanup()
    {
        // Also runs after a case that failed or returned early, so a handler it left set cannot
        // answer the questions of the next case.
        MessageBox::setHandler({});
        RegisterWindowFixture::cleanup();
    }

    void typedTransactionIsEnteredWhenItPassesItsChecks_data();
    void typedTransactionIsEnteredWhenItPassesItsChecks();
};

void tst_CleanEndRegister::typedTransactionIsEnteredWhenItPassesItsChecks_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("entered");
    QTest::newRow("a complete check") << QString() << QStringLiteral("12.34") << 1;
    QTest::newRow("a check with its date typed") << QStringLiteral("3/15/2026") << QStringLiteral("12.34") << 1;
    QTest::newRow("an amount that cannot be read") << QString() << QStringLiteral("12..34") << 0;
}

void tst_CleanEndRegister::typedTransactionIsEnteredWhenItPassesItsChecks()
{
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(int, entered);
    m_env.reset();
    // With the reminder on, a normal close would have a backup to offer, so the ending is tried
    // where there is something to ask.
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("True"));
    const QString path = m_env.filePath(QStringLiteral("Session.cwl"));
    // QFile::copy does not overwrite, and all rows use the same file name.
    QFile::remove(path);
    QVERIFY(QFile::copy(keptBook(), path));
    gdbQdf = Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
    QVERIFY(gdbQdf);
    TransactionFieldsFixture::useOpenFile();
    SetCurrentAccount(0, false);
    RegisterEditState = 0;
    showWindow();
    frmMain::setCloseDataFile([w = m_window.get()] { CloseDataFile(w); });
    openRegister(Checking);
    // A failed check inside a helper returns only from that helper, so the case has to look for
    // the failure and stop here itself.
    if (QTest::currentTestFailed())
        return;
    typeNewTransaction(QStringLiteral("lunch"), amount);
    if (QTest::currentTestFailed())
        return;
    if (!date.isEmpty()) {
        // Typed last: the focus stays in the date box.
        QTest::mouseClick(pane()->txtARTE(2), Qt::LeftButton);
        pane()->txtARTE(2)->selectAll();
        QTest::keyClicks(pane()->txtARTE(2), date);
    }

    MessageBoxScript boxes;
    EndUnattended(*m_window);
    MessageBox::setHandler({});
    QCOMPARE(boxes.asked().size(), 0);
    QVERIFY(!gdbQdf);
    QCOMPARE(m_env.programEnds, 1);
    QCOMPARE(RegisterEditState, 0);

    // Not opened with OpenQdf, which may offer a repair, so that CloseOK is read as the ending
    // left it.
    auto book = db::Database::Open(path, QByteArray(kQdfAccessKey), &QdfSchema());
    QVERIFY(book->OpenRecordset(QStringLiteral("SELECT CloseOK FROM CommonInfo"))->Fields(0).toBool());
    const auto lunches = [&](const QString &where) {
        return book
            ->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE instr(Comment, 'lunch') > 0 ")
                            + where)
            ->Fields(0)
            .toLong();
    };
    QCOMPARE(lunches(QStringLiteral("AND AccountNumber=1 AND TransactionRecordType=0")), entered);
    // Without the account and type conditions the count must be the same, which shows that no
    // second copy was stored elsewhere.
    QCOMPARE(lunches(QString()), entered);
    book->Close();
}

QTEST_MAIN(tst_CleanEndRegister)
#include "tst_cleanend_register.moc"
