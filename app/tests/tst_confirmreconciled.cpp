// The question before a reconciled transaction is changed: which side's account it names, when it
// is not asked, and the setting that switches it off.
#include "registerfixture.h"

#include "register/confirmreconciled.h"
#include "shell/qdsettings.h"

#include "ui/messageboxscript.h"
#include "ui/settingsstore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace RegisterFile;

// Checks the question asked before a reconciled transaction is changed. Each test writes a flag
// value straight into a transaction record, scripts the answer to the message box, calls
// ConfirmChangeReconciledTransaction and compares the verdict with what was asked. The settings
// live in a temporary file that is deleted after each test, so the warning starts at its default
// unless a test writes it.
class tst_ConfirmReconciled : public QObject {
    Q_OBJECT

private slots:
    // A settings file of the test's own: other tests may run at the same time.
    void init()
    {
        // The settings path is switched before the fixture is set up, so anything that reads or
        // writes a setting from here on uses the test's file.
        SettingsStore::setFile(m_settings.filePath(QStringLiteral("Coinwell.ini")));
        m_file.setUp();
    }
    void cleanup()
    {
        m_file.tearDown();
        // Deleting the file stops a value such as a switched-off warning from reaching the next
        // test.
        QFile::remove(m_settings.filePath(QStringLiteral("Coinwell.ini")));
        SettingsStore::setFile(QString());
    }

    void asksAboutReconciledSide_data();
    void asksAboutReconciledSide();
    void answerDecides_data();
    void answerDecides();
    void unreadableSettingCountsAsOnAndIsRepaired();

private:
    static constexpr BooleanSetting kWarning = QdSettings::TransactionEdit::WarningWhenChangingReconciledTransactions;

    void setFlag(Row row, qint32 flag)
    {
        // The whole flag value is replaced, so the caller has to pass both sides of the
        // transaction in one number.
        RegisterFixture::exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? "
                                             "WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(flag), Variant::fromLong(m_file.rows.at(row))});
    }
    // The account's type reads in lower case inside the sentence.
    static QString question(const QString &accountType, const QString &name)
    {
        return QStringLiteral("The transaction in the ") + accountType + QStringLiteral(" account \"") + name +
               QStringLiteral("\" has been marked as \"Reconciled\".\r\n\r\nDo you really want to change it?");
    }

    // Declared before the fixture and therefore destroyed after it, so the directory outlasts
    // whatever the fixture still does on destruction.
    QTemporaryDir m_settings;
    RegisterFixture m_file;
};

void tst_ConfirmReconciled::asksAboutReconciledSide_data()
{
    QTest::addColumn<qint32>("flag");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("asked");   // "" when no question
    const QString own = question(QStringLiteral("checking"), QStringLiteral("Everyday"));
    const QString other = question(QStringLiteral("credit card"), QStringLiteral("Visa"));
    QTest::newRow("own side") << qint32(qdfTFTReconciled) << true << own;
    // One number carries both sides: the own side's flag as it is, the other side's multiplied by
    // 16, which is four bits higher. Here only the other side is reconciled, so the question names
    // the Visa account.
    QTest::newRow("other side") << qint32(16 * qdfTFTReconciled) << true << other;
    // With both sides reconciled there is still a single question, and the own account takes
    // precedence.
    QTest::newRow("both sides name the own") << qint32(qdfTFTReconciled + 16 * qdfTFTReconciled) << true << own;
    // The price marker sits in the own side's part without making that side reconciled, and it
    // must not hide the reconciled flag of the other side.
    QTest::newRow("price marker kept apart") << qint32(qdfTFTPriceRecordTransaction + 16 * qdfTFTReconciled) << true
                                             << other;
    // Cleared is not reconciled: even with both sides cleared the change goes ahead without a
    // question.
    QTest::newRow("cleared only") << qint32(qdfTFTCleared + 16 * qdfTFTCleared) << true << "";
    QTest::newRow("warning off") << qint32(qdfTFTReconciled) << false << "";
}

void tst_ConfirmReconciled::asksAboutReconciledSide()
{
    QFETCH(qint32, flag);
    QFETCH(bool, warning);
    QFETCH(QString, asked);
    kWarning.write(warning);
    setFlag(rTransferToCard, flag);
    MessageBoxScript script;
    // The answer is No on purpose. A question then gives false and no question gives true, so the
    // result shows by itself whether the user was asked.
    script.answer(Msg::No);
    const bool result = ConfirmChangeReconciledTransaction(m_file.rows.at(rTransferToCard), nullptr);
    QCOMPARE(script.lastText(), asked);
    QCOMPARE(result, asked.isEmpty());
}

void tst_ConfirmReconciled::answerDecides_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::newRow("yes") << int(Msg::Yes) << true;
    QTest::newRow("no") << int(Msg::No) << false;
}

// The setting is not written here, so a question appearing at all also shows that the warning is
// on by default.
void tst_ConfirmReconciled::answerDecides()
{
    QFETCH(int, answer);
    QFETCH(bool, result);
    setFlag(rCheck, qdfTFTReconciled);
    MessageBoxScript script;
    script.answer(static_cast<Msg::Answer>(answer));
    QCOMPARE(ConfirmChangeReconciledTransaction(m_file.rows.at(rCheck), nullptr), result);
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked().first().buttons, Msg::YesNo);
    QCOMPARE(script.asked().first().icon, Msg::Question);
    // Yes is the default button, so pressing Enter lets the change go ahead.
    QCOMPARE(script.asked().first().defaultAnswer(), Msg::Yes);
}

void tst_ConfirmReconciled::unreadableSettingCountsAsOnAndIsRepaired()
{
    // Kept in named variables so that the character pointers handed to the setting below stay
    // valid as long as it is used.
    const QByteArray section = kWarning.section().toLatin1();
    const QByteArray key = kWarning.key().toLatin1();
    // A text setting on the same section and key as the boolean one, which makes it possible to
    // store a word the boolean setting would never write.
    const TextSetting stored(section.constData(), key.constData());
    stored.write(QStringLiteral("perhaps"));
    setFlag(rCheck, qdfTFTReconciled);
    MessageBoxScript script;
    script.answer(Msg::Yes);
    QVERIFY(ConfirmChangeReconciledTransaction(m_file.rows.at(rCheck), nullptr));
    QCOMPARE(script.asked().size(), 1);
    // Reading the setting also repaired it: "perhaps" was taken as on, the question was asked, and
    // the file now holds "True".
    QCOMPARE(stored.read(), QStringLiteral("True"));
}

QTEST_MAIN(tst_ConfirmReconciled)
#include "tst_confirmreconciled.moc"
