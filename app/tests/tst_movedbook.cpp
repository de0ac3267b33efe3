// A book whose file goes while it is open (its folder removed, the file renamed, another book
// copied over it), in the loaded main window. The user is told once, when the program is idle
// with no dialog open; before the copy is taken what is pending is settled (a transaction typed
// into the register, its split lines, a field of Account Details); the copy is opened as every
// book is and the program goes on in the same pane and account, also when the copy takes the
// book's own path. After a No the user works on and is asked again only when the book is backed
// up or closed, where closing without saving is a choice of its own.
#include "masterdialogfixture.h"
#include "registerwindowfixture.h"

#include "accounts/accountdetails.h"
#include "register/registercommandmenu.h"
#include "shell/datafileclose.h"
#include "shell/filemenu.h"
#include "shell/frmbackup.h"
#include "shell/movedbook.h"
#include "transactiondialog/frmsplittransaction.h"

#include "db/database.h"
#include "db/recordset.h"
#include "frmpassword.h"
#include "qdfpasswordkey.h"
#include "qdfschema.h"
#include "ui/filechooser.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"
#include "ui/scopedseam.h"
#include "ui/settingsstore.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QRegularExpression>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace RegisterFile;
using MasterDialogTest::DialogDriver;

namespace {

const QString kPassword = QStringLiteral("open sesame");

// How the book's file goes while it is open.
enum class Loss { FolderRemoved, FileRenamed, MovedOver, Overwritten };
// What is pending when the offer comes.
enum class Pending { Nothing, Transaction, DetailsField };
// What brings the offer.
enum class Trigger { Activation, Write };
enum class CloseWay { Exit, FileOpen };

// Runs the event loop as the program's own loop runs, until check holds (at most 20 s): the offer
// comes only when the loop is about to wait.
bool loopUntil(const std::function<bool()> &check)
{
    if (check())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (check())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return check();
}

// One pass of the event loop up to the moment it waits with nothing left to do: an offer that is
// due has come by then.
void idlePass()
{
    QEventLoop loop;
    const QMetaObject::Connection waiting = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, &QEventLoop::quit);
    QCoreApplication::postEvent(&loop, new QEvent(QEvent::User));
    loop.exec();
    QObject::disconnect(waiting);
}

// What was asked, for a failure's message.
QString askedTexts(const MessageBoxScript &boxes)
{
    QStringList texts;
    for (const MessageRequest &box : boxes.asked())
        texts << box.text;
    return texts.join(QStringLiteral(" // "));
}

void activate(QWidget *window)
{
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activation);
}

void addPayee(const QString &name)
{
    Variant number;
    Qdf().ModifyPayeeTableRecord(qdfMTRTNew, gdbQdf.get(), grecPayee.get(), &number, Variant(name));
}

qint64 count(db::Database &database, const QString &sql, const db::Params &params = {})
{
    return database.OpenRecordset(sql, params)->Fields(0).toLong();
}

qint64 payeesNamed(db::Database &database, const QString &name)
{
    return count(database, QStringLiteral("SELECT COUNT(*) FROM Payee WHERE PayeeName=?"), {Variant(name)});
}

// The transactions typed in the tests (memo "lunch"), in the account given and in all.
qint64 lunchesIn(db::Database &database, qint32 account)
{
    return count(database,
                 QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE instr(Comment, 'lunch') > 0 "
                                "AND AccountNumber=? AND TransactionRecordType NOT IN (32, 64)"),
                 {Variant::fromLong(account)});
}

qint64 lunches(db::Database &database)
{
    return count(database, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE instr(Comment, 'lunch') > 0 "
                                          "AND TransactionRecordType NOT IN (32, 64)"));
}

bool closedNormally(db::Database &database)
{
    return database.OpenRecordset(QStringLiteral("SELECT CloseOK FROM CommonInfo"))->Fields(0).toBool();
}

}  // namespace

Q_DECLARE_METATYPE(Loss)
Q_DECLARE_METATYPE(Pending)
Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(CloseWay)
// What is open when the book's file goes.
enum class OpenThing { WindowModalDialog, DatabaseTransaction };
Q_DECLARE_METATYPE(OpenThing)

class tst_MovedBook : public QObject, public RegisterWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegisterWindowFixture::initTestCase();
        frmBackup::ensureRegistered();
    }
    void cleanupTestCase() { RegisterWindowFixture::cleanupTestCase(); }
    void init();
    void cleanup();

    void savedCopyHoldsWhatWasPendingAndTheProgramGoesOn_data();
    void savedCopyHoldsWhatWasPendingAndTheProgramGoesOn();
    void splitInHandWaitsForTheEditorAndKeepsItsLines();
    void afterNoTheUserWorksOnAndIsAskedAtTheClose_data();
    void afterNoTheUserWorksOnAndIsAskedAtTheClose();
    void overwrittenBookIsToldWithItsCauseAndLeftAlone();
    void failedSaveSaysWhyAndAsksAgain();
    void backUpOffersTheSaveInsteadOfFailing();
    void theOfferWaitsForWhatIsOpen_data();
    void theOfferWaitsForWhatIsOpen();
    void exitKeepsTheTypedTransactionUntilTheProgramCloses_data();
    void exitKeepsTheTypedTransactionUntilTheProgramCloses();

private:
    QString folder(const QString &name) const { return m_env.filePath(name); }
    QString book() const { return folder(QStringLiteral("books/Book.cwl")); }
    QString elsewhere() const { return folder(QStringLiteral("saved/Rescued.cwl")); }
    QString renamed() const { return folder(QStringLiteral("books/Renamed.cwl")); }

    // A copy of the register book in a folder of its own (with a password if asked), opened as
    // the program opens a book, under the loaded main window with its session begun.
    void openBook(bool password)
    {
        QVERIFY(QFile::copy(keptBook(), book()));
        if (password) {
            auto database = db::Database::Open(book(), QdfKey(QString()), &QdfSchema());
            database->Rekey(QdfKey(QString()), QdfKey(kPassword));
            database->Close();
        }
        gdbQdf = Qdf().OpenQdf(book(), QString::fromLatin1(kQdfAccessKey));
        QVERIFY(gdbQdf);
        QCOMPARE(m_passwordsAsked, password ? 1 : 0);
        TransactionFieldsFixture::useOpenFile();
        showWindow();
        if (QTest::currentTestFailed())
            return;
        InitDataFileSession(*m_window);
    }

    void lose(Loss loss)
    {
        switch (loss) {
        case Loss::FolderRemoved:
            QVERIFY(QDir(folder(QStringLiteral("books"))).removeRecursively());
            break;
        case Loss::FileRenamed:
            QVERIFY(QFile::rename(book(), renamed()));
            break;
        case Loss::MovedOver:
            // Another book put in its place: the open file lives on apart from it.
            QVERIFY(QFile::remove(book()));
            QVERIFY(QFile::copy(newFileTemplate(true), book()));
            break;
        case Loss::Overwritten: {
            // As cp does: the same file, written over with another book.
            QFile other(newFileTemplate(true));
            QVERIFY(other.open(QIODevice::ReadOnly));
            const QByteArray bytes = other.readAll();
            QFile file(book());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(bytes), bytes.size());
            QVERIFY(file.resize(bytes.size()));
            break;
        }
        }
        QVERIFY(gdbQdf->FileMoved());
    }

    // A check for 12.34 with the memo "lunch" begun in the checking account's register, not entered.
    void typeTransaction()
    {
        openRegister(Checking);
        if (QTest::currentTestFailed())
            return;
        typeNewTransaction(QStringLiteral("lunch"), QStringLiteral("12.34"));
    }

    // The bank name typed into the checking account's details, the focus still in the box.
    void typeBankName()
    {
        m_window->windowSwitch().GotoWindow(wtAccountDetails, Variant::fromLong(Checking), Variant::null(),
                                            Variant::null(), false);
        QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountDetails));
        auto *details = dynamic_cast<AccountDetailsPane *>(m_window->pane(wtAccountDetails));
        QWidget *box = details->txtAD(0);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("First Bank"));
    }

    QString bankName(db::Database &database) const
    {
        const Variant name = database
                                 .OpenRecordset(QStringLiteral("SELECT BankName FROM Account WHERE AccountNumber=?"),
                                                {Variant::fromLong(Checking)})
                                 ->Fields(0);
        return name.isNull() ? QString() : name.toString();
    }

    // The file chooser: a save (the moved book's copy) is given m_saveAs after m_cancels empty
    // answers; an open is given m_openPath.
    void answerChooser()
    {
        m_chooser = std::make_unique<ScopedSeam<FileChooser>>([this](const FileRequest &request) {
            if (request.kind != FileRequest::Kind::Save)
                return m_openPath;
            m_saveRequests << request;
            m_askedAtSave << (m_boxes ? m_boxes->asked().size() : -1);
            return m_saveRequests.size() > m_cancels ? m_saveAs : QString();
        });
    }

    // The book as it is at path, opened by the database layer after the program closed it.
    std::shared_ptr<db::Database> reopen(const QString &path, bool password) const
    {
        return db::Database::Open(path, QdfKey(password ? kPassword : QString()), &QdfSchema());
    }

    std::unique_ptr<ScopedSeam<FileChooser>> m_chooser;
    std::unique_ptr<ScopedDialog> m_passwordDialog;
    QList<FileRequest> m_saveRequests;
    QList<qsizetype> m_askedAtSave;   // the boxes asked when each save was chosen
    const MessageBoxScript *m_boxes = nullptr;
    QString m_saveAs;
    QString m_openPath;
    int m_cancels = 0;
    int m_passwordsAsked = 0;
};

void tst_MovedBook::init()
{
    m_env.reset();
    frmMain::setCloseDataFile([] {});
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    for (const char *name : {"books", "saved", "other"}) {
        QDir(folder(QString::fromLatin1(name))).removeRecursively();
        QVERIFY(QDir().mkpath(folder(QString::fromLatin1(name))));
    }
    SetCurrentAccount(0, false);
    RegisterEditState = 0;
    m_saveRequests.clear();
    m_askedAtSave.clear();
    m_boxes = nullptr;
    m_saveAs = elsewhere();
    m_openPath.clear();
    m_cancels = 0;
    m_passwordsAsked = 0;
    answerChooser();
    frmPassword::ensureRegistered();
    m_passwordDialog = std::make_unique<ScopedDialog>(frmPassword::kDialogName, [this](const QVariantMap &, QWidget *) {
        ++m_passwordsAsked;
        return QVariantMap{{QStringLiteral("Password"), kPassword}, {QStringLiteral("Cancel"), false}};
    });
}

void tst_MovedBook::cleanup()
{
    MessageBoxScript boxes;   // whatever a failed case left to ask
    if (RegisterEditState != 0 && m_window && m_window->registerEditArea())
        m_window->registerEditArea()->EndTransactionEdit(true, true, 0);
    m_chooser.reset();
    m_passwordDialog.reset();
    RegisterWindowFixture::cleanup();
}

void tst_MovedBook::savedCopyHoldsWhatWasPendingAndTheProgramGoesOn_data()
{
    QTest::addColumn<Loss>("loss");
    QTest::addColumn<bool>("ownPath");
    QTest::addColumn<bool>("password");
    QTest::addColumn<Pending>("pending");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<int>("cancels");   // the file chooser cancelled first
    const Loss removed = Loss::FolderRemoved;
    const Pending typed = Pending::Transaction;
    const Trigger activation = Trigger::Activation;
    QTest::newRow("folder removed, saved elsewhere") << removed << false << false << typed << activation << 0;
    QTest::newRow("folder removed, saved to the book's own path") << removed << true << false << typed << activation << 0;
    QTest::newRow("file renamed, saved to the book's own path")
        << Loss::FileRenamed << true << false << typed << activation << 0;
    QTest::newRow("another book put in its place, saved to the book's own path")
        << Loss::MovedOver << true << false << Pending::Nothing << activation << 0;
    QTest::newRow("a password book") << removed << false << true << typed << activation << 0;
    QTest::newRow("a write brings the offer") << removed << false << false << typed << Trigger::Write << 0;
    QTest::newRow("a field of Account Details") << removed << false << false << Pending::DetailsField << activation
                                                << 0;
    QTest::newRow("the file chooser cancelled asks again") << removed << false << false << typed << activation << 1;
}

void tst_MovedBook::savedCopyHoldsWhatWasPendingAndTheProgramGoesOn()
{
    QFETCH(Loss, loss);
    QFETCH(bool, ownPath);
    QFETCH(bool, password);
    QFETCH(Pending, pending);
    QFETCH(Trigger, trigger);
    QFETCH(int, cancels);
    openBook(password);
    if (QTest::currentTestFailed())
        return;
    if (pending == Pending::Transaction)
        typeTransaction();
    else if (pending == Pending::DetailsField)
        typeBankName();
    else
        openRegister(Checking);
    const qint32 paneBefore = m_window->windowSwitch().lngCurrWindow();
    // The book remembers no account yet: the copy learns the register's from the session.
    gdbQdf->Execute(QStringLiteral("UPDATE CommonInfo SET LastOpenedAccountNumber=NULL"));
    lose(loss);
    if (QTest::currentTestFailed())
        return;
    if (ownPath) {
        QVERIFY(QDir().mkpath(folder(QStringLiteral("books"))));
        m_saveAs = book();
    }
    m_cancels = cancels;
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes);   // save the book
    if (pending == Pending::Transaction)
        boxes.answer(Msg::Yes);   // save the transaction
    for (int i = 0; i < cancels; ++i)
        boxes.answer(Msg::Yes);   // the offer again after the chooser was cancelled
    m_boxes = &boxes;

    if (trigger == Trigger::Activation)
        activate(m_window.get());
    else
        addPayee(QStringLiteral("Written after the file went"));
    // Not from within the event that noticed, but once the program is idle.
    QCOMPARE(boxes.asked().size(), 0);
    QVERIFY2(loopUntil([] { return gdbQdf && !gdbQdf->FileMoved(); }), qPrintable(askedTexts(boxes)));

    m_boxes = nullptr;
    const MessageRequest offer = boxes.asked().first();
    QVERIFY2(offer.text.contains(book()), qPrintable(offer.text));
    QVERIFY2(offer.text.contains(loss == Loss::MovedOver ? QStringLiteral("replaced by another file")
                                                          : QStringLiteral("deleted, renamed or moved")),
             qPrintable(offer.text));
    QVERIFY2(offer.text.contains(QStringLiteral("still in the open book")), qPrintable(offer.text));
    QVERIFY2(!offer.text.contains(QStringLiteral("lost")), qPrintable(offer.text));
    QCOMPARE(offer.buttons, Msg::YesNo);
    QCOMPARE(offer.icon, Msg::Exclamation);
    QCOMPARE(boxes.asked().size(), 1 + (pending == Pending::Transaction ? 1 : 0) + cancels);
    QCOMPARE(boxes.unscripted(), 0);
    QCOMPARE(m_saveRequests.size(), 1 + cancels);
    // As File > Open: the transaction is saved (or not) before the file is chosen.
    QCOMPARE(m_askedAtSave.first(), pending == Pending::Transaction ? 2 : 1);
    QCOMPARE(m_passwordsAsked, password ? 1 : 0);

    // The program goes on with the copy, in the pane and account the user was in.
    QCOMPARE(gdbQdf->Name(), m_saveAs);
    QVERIFY(!closedNormally(*gdbQdf));
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), paneBefore);
    QCOMPARE(lngCurrAccountNumber, qint32(Checking));
    QCOMPARE(RegisterEditState, 0);
    QVERIFY(m_window->windowTitle().endsWith(QFileInfo(m_saveAs).fileName()));
    if (pending == Pending::Transaction) {
        QCOMPARE(lunchesIn(*gdbQdf, Checking), 1);
        QCOMPARE(lunches(*gdbQdf), 1);
    } else if (pending == Pending::DetailsField) {
        QCOMPARE(bankName(*gdbQdf), QStringLiteral("First Bank"));
    }
    // Writes to the copy bring no offer.
    addPayee(QStringLiteral("Written to the copy"));
    activate(m_window.get());
    idlePass();
    QCOMPARE(boxes.asked().size(), 1 + (pending == Pending::Transaction ? 1 : 0) + cancels);

    closeWindow();
    RegisterFixture::close();
    auto saved = reopen(m_saveAs, password);
    QCOMPARE(saved->CheckIntegrity(), QStringList());
    const Variant lastOpened =
        saved->OpenRecordset(QStringLiteral("SELECT LastOpenedAccountNumber FROM CommonInfo"))->Fields(0);
    QVERIFY2(!lastOpened.isNull(), "the copy remembers no account");
    QCOMPARE(lastOpened.toLong(), qint32(Checking));
    QVERIFY(closedNormally(*saved));
    QCOMPARE(payeesNamed(*saved, QStringLiteral("Written to the copy")), 1);
    QCOMPARE(payeesNamed(*saved, QStringLiteral("Written after the file went")), trigger == Trigger::Write ? 1 : 0);
    if (pending == Pending::Transaction)
        QCOMPARE(lunchesIn(*saved, Checking), 1);
    else if (pending == Pending::DetailsField)
        QCOMPARE(bankName(*saved), QStringLiteral("First Bank"));
    saved->Close();
    // Nothing of the copy's making is left beside it.
    QCOMPARE(QDir(QFileInfo(m_saveAs).absolutePath()).entryList({QStringLiteral("*.saving")}, QDir::Files | QDir::Hidden),
             QStringList());
}

void tst_MovedBook::splitInHandWaitsForTheEditorAndKeepsItsLines()
{
    openBook(false);
    if (QTest::currentTestFailed())
        return;
    typeTransaction();
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes).answer(Msg::Yes);
    qsizetype askedInEditor = -1;
    DialogDriver driver(QStringLiteral("frmSplitTransaction"), [&](QDialog *dialog) {
        auto *editor = qobject_cast<frmSplitTransaction *>(dialog);
        addSplitLine(editor, QStringLiteral("Food"), QStringLiteral("50"));
        lose(Loss::FolderRemoved);
        addSplitLine(editor, QStringLiteral("Food"), QStringLiteral("20"));   // a write after the folder went
        idlePass();
        askedInEditor = boxes.asked().size();
        QTest::mouseClick(editor->cmdDone, Qt::LeftButton);
    });
    trigger(RegisterCommandMenu::itemSplit);
    QVERIFY(driver.shown);
    QCOMPARE(askedInEditor, 0);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));

    QVERIFY(loopUntil([] { return gdbQdf && !gdbQdf->FileMoved(); }));
    QCOMPARE(boxes.asked().size(), 2);
    QCOMPARE(boxes.unscripted(), 0);
    QCOMPARE(gdbQdf->Name(), elsewhere());
    const qint64 parent = count(*gdbQdf, QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord "
                                                        "WHERE instr(Comment, 'lunch') > 0 AND AccountNumber=? "
                                                        "AND CategoryNumber=?"),
                                {Variant::fromLong(Checking), Variant::fromLong(RegisterFixture::kSplitCategory)});
    QVERIFY(parent > 0);
    QCOMPARE(count(*gdbQdf,
                   QStringLiteral("SELECT COUNT(*) FROM SplitTransactionInfo AS S JOIN TransactionRecord AS T "
                                  "ON T.TransactionRecordNumber=S.SplitTransactionRecordNumber "
                                  "WHERE S.TransactionRecordNumber=? AND T.CategoryNumber=1001"),
                   {Variant::fromLong(parent)}),
             2);
    QCOMPARE(count(*gdbQdf, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord "
                                           "WHERE TransactionRecordType IN (32, 64)")),
             0);
    QCOMPARE(lngCurrAccountNumber, qint32(Checking));
}

void tst_MovedBook::afterNoTheUserWorksOnAndIsAskedAtTheClose_data()
{
    QTest::addColumn<Loss>("loss");
    QTest::addColumn<bool>("password");
    QTest::addColumn<CloseWay>("way");
    QTest::addColumn<int>("answer");   // to the question at the close
    const Loss removed = Loss::FolderRemoved;
    QTest::newRow("folder removed, exit, Cancel") << removed << false << CloseWay::Exit << int(Msg::Cancel);
    QTest::newRow("folder removed, exit, No") << removed << false << CloseWay::Exit << int(Msg::No);
    QTest::newRow("folder removed, exit, Yes") << removed << false << CloseWay::Exit << int(Msg::Yes);
    QTest::newRow("file renamed, File Open, Cancel") << Loss::FileRenamed << false << CloseWay::FileOpen
                                                     << int(Msg::Cancel);
    QTest::newRow("file renamed, File Open, No") << Loss::FileRenamed << false << CloseWay::FileOpen << int(Msg::No);
    QTest::newRow("a password book, File Open, Yes") << removed << true << CloseWay::FileOpen << int(Msg::Yes);
    QTest::newRow("another book put in its place, exit, No")
        << Loss::MovedOver << false << CloseWay::Exit << int(Msg::No);
}

void tst_MovedBook::afterNoTheUserWorksOnAndIsAskedAtTheClose()
{
    QFETCH(Loss, loss);
    QFETCH(bool, password);
    QFETCH(CloseWay, way);
    QFETCH(int, answer);
    openBook(password);
    if (QTest::currentTestFailed())
        return;
    lose(loss);
    if (QTest::currentTestFailed())
        return;
    MessageBoxScript boxes;
    boxes.answer(Msg::No);
    activate(m_window.get());
    QVERIFY(loopUntil([&] { return !boxes.asked().isEmpty(); }));
    const QString titleEnd = loss == Loss::MovedOver ? QStringLiteral("Book.cwl (file replaced)")
                                                     : QStringLiteral("Book.cwl (file missing)");
    QVERIFY2(m_window->windowTitle().endsWith(titleEnd), qPrintable(m_window->windowTitle()));
    QVERIFY2(boxes.asked().first().text.contains(QStringLiteral("you can go on working in it")),
             qPrintable(boxes.asked().first().text));

    // The user works on: neither a write nor coming back to the window asks again.
    addPayee(QStringLiteral("Written after No"));
    idlePass();
    activate(m_window.get());
    idlePass();
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(payeesNamed(*gdbQdf, QStringLiteral("Written after No")), 1);

    // The close asks, and closing without saving is a choice of its own.
    const QString other = folder(QStringLiteral("other/Other.cwl"));
    QVERIFY(QFile::copy(keptBook(), other));
    m_openPath = other;
    frmMain::setCloseDataFile([this] { CloseDataFile(m_window.get()); });
    boxes.answer(Msg::Answer(answer));
    bool closed = false;
    if (way == CloseWay::Exit)
        closed = m_window->close();
    else
        mnuFileOpen_Click(*m_window);
    QCOMPARE(boxes.asked().size(), 2);
    QCOMPARE(boxes.unscripted(), 0);
    const MessageRequest question = boxes.asked().at(1);
    QCOMPARE(question.buttons, Msg::YesNoCancel);
    QVERIFY2(question.text.contains(QStringLiteral("the changes since it was opened will")), qPrintable(question.text));
    // The book's file is gone from its path, or another file is there: either way it may only have
    // been moved, or it may have been deleted with all that it held.
    QVERIFY2(question.text.contains(QStringLiteral("unless its file was only renamed or moved")),
             qPrintable(question.text));
    QVERIFY2(question.text.contains(QStringLiteral("the rest of the book is lost too")), qPrintable(question.text));
    QCOMPARE(m_passwordsAsked, password ? 1 : 0);

    if (answer == int(Msg::Cancel)) {
        QVERIFY(!closed);
        QVERIFY(gdbQdf);
        QCOMPARE(gdbQdf->Name(), book());
        QCOMPARE(payeesNamed(*gdbQdf, QStringLiteral("Written after No")), 1);
        return;
    }
    if (way == CloseWay::Exit) {
        QVERIFY(closed);
        QVERIFY(!gdbQdf);
    } else {
        QVERIFY(gdbQdf);
        QCOMPARE(gdbQdf->Name(), other);
    }
    QCOMPARE(m_saveRequests.size(), answer == int(Msg::Yes) ? 1 : 0);
    if (answer == int(Msg::Yes)) {
        auto saved = reopen(elsewhere(), password);
        QVERIFY(closedNormally(*saved));
        QCOMPARE(payeesNamed(*saved, QStringLiteral("Written after No")), 1);
    } else if (loss == Loss::FileRenamed) {
        // Closed without saving: a renamed file still holds everything, closed normally.
        auto kept = reopen(renamed(), password);
        QVERIFY(closedNormally(*kept));
        QCOMPARE(payeesNamed(*kept, QStringLiteral("Written after No")), 1);
    }
}

// Another book copied over the open one (as cp does): writes are refused with the cause, the
// offer says what happened, and closing without saving leaves the other book exactly as it was
// copied, with nothing said about a close that could not be marked.
void tst_MovedBook::overwrittenBookIsToldWithItsCauseAndLeftAlone()
{
    openBook(false);
    if (QTest::currentTestFailed())
        return;
    openRegister(Checking);
    lose(Loss::Overwritten);
    if (QTest::currentTestFailed())
        return;
    QFile other(newFileTemplate(true));
    QVERIFY(other.open(QIODevice::ReadOnly));
    const QByteArray otherBytes = other.readAll();

    MessageBoxScript boxes;
    boxes.answer(Msg::No);
    QString refusal;
    try {
        addPayee(QStringLiteral("Written after the copy"));
    } catch (const CwlError &error) {
        refusal = error.description();
    }
    QVERIFY2(refusal.contains(QStringLiteral("written over with another file")), qPrintable(refusal));
    QVERIFY(loopUntil([&] { return !boxes.asked().isEmpty(); }));
    const QString offer = boxes.asked().at(0).text;
    QVERIFY2(offer.contains(QStringLiteral("replaced by another file")), qPrintable(offer));
    QVERIFY2(offer.contains(QStringLiteral("copied over the book's own file")), qPrintable(offer));
    QVERIFY2(!offer.contains(QStringLiteral("still in the open book")), qPrintable(offer));
    // Nothing more is written to it: the user is not told that work can go on in it.
    QVERIFY2(!offer.contains(QStringLiteral("go on working")), qPrintable(offer));
    QVERIFY2(offer.contains(QStringLiteral("no change to it can be saved")), qPrintable(offer));
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("Book.cwl (file replaced)")));

    // A write the user starts is refused with its cause, not as a fault to report.
    boxes.answer(Msg::Ok);
    QTest::mouseClick(pane()->cmdARTE(0), Qt::LeftButton);
    QCOMPARE(boxes.asked().size(), 2);
    const QString refused = boxes.asked().at(1).text;
    QVERIFY2(refused.startsWith(QStringLiteral("Cannot edit the transaction.")), qPrintable(refused));
    QVERIFY2(refused.contains(QStringLiteral("written over with another file")), qPrintable(refused));
    QVERIFY2(!refused.contains(QStringLiteral("contact us")), qPrintable(refused));
    QCOMPARE(RegisterEditState, 0);

    frmMain::setCloseDataFile([this] { CloseDataFile(m_window.get()); });
    boxes.answer(Msg::No);
    // Nothing is written to it at the close, not even the place the user was in: no write fails.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("failed|not saved|not marked")));
    QVERIFY(m_window->close());
    QCOMPARE(boxes.asked().size(), 3);
    QCOMPARE(boxes.asked().at(2).buttons, Msg::YesNoCancel);
    // Closing without saving loses the whole book, not only what was written since it was opened.
    const QString question = boxes.asked().at(2).text;
    QVERIFY2(question.contains(QStringLiteral("the changes since it was opened will be lost, and so will the rest "
                                              "of the book")),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("restore it from a backup")), qPrintable(question));
    QVERIFY2(!question.contains(QStringLiteral("unless")), qPrintable(question));
    QCOMPARE(boxes.unscripted(), 0);
    QVERIFY(!gdbQdf);
    QFile file(book());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == otherBytes);
}

void tst_MovedBook::failedSaveSaysWhyAndAsksAgain()
{
    openBook(false);
    if (QTest::currentTestFailed())
        return;
    lose(Loss::FolderRemoved);
    MessageBoxScript boxes;
    boxes.answer(Msg::Yes).answer(Msg::Ok).answer(Msg::No);
    m_saveAs = folder(QStringLiteral("no such folder/Rescued.cwl"));
    QVERIFY(!OfferToSaveMovedBook(*m_window));
    QCOMPARE(boxes.asked().size(), 3);
    QVERIFY2(boxes.asked().at(1).text.contains(m_saveAs), qPrintable(boxes.asked().at(1).text));
    QVERIFY(boxes.asked().at(1).text.contains(QStringLiteral("The possible reasons are:")));
    QCOMPARE(boxes.asked().at(1).icon, Msg::Critical);
    QVERIFY(!QFileInfo::exists(m_saveAs));
    QCOMPARE(gdbQdf->Name(), book());
}

void tst_MovedBook::backUpOffersTheSaveInsteadOfFailing()
{
    openBook(false);
    if (QTest::currentTestFailed())
        return;
    lose(Loss::FolderRemoved);
    MessageBoxScript boxes;
    boxes.answer(Msg::No);
    int backupDialogs = 0;
    ScopedDialog dialog(frmBackup::kDialogName, [&](const QVariantMap &, QWidget *) {
        ++backupDialogs;
        return QVariantMap();
    });
    m_window->mnuFileBackup_Click();
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY(boxes.lastText().contains(QStringLiteral("backed up once it is saved")));
    QCOMPARE(backupDialogs, 0);
    QCOMPARE(gdbQdf->Name(), book());
}

// The offer never comes while a dialog is open over the window, however it was shown, nor while
// a write is half done: its caller would find the book swapped under it. It comes once they end.
void tst_MovedBook::theOfferWaitsForWhatIsOpen_data()
{
    QTest::addColumn<OpenThing>("open");
    QTest::newRow("a window-modal dialog shown without exec") << OpenThing::WindowModalDialog;
    QTest::newRow("a transaction of the database") << OpenThing::DatabaseTransaction;
}

void tst_MovedBook::theOfferWaitsForWhatIsOpen()
{
    QFETCH(OpenThing, open);
    openBook(false);
    if (QTest::currentTestFailed())
        return;
    openRegister(Checking);
    MessageBoxScript boxes;
    boxes.answer(Msg::No);
    std::unique_ptr<QDialog> dialog;
    std::unique_ptr<db::Transaction> unit;
    if (open == OpenThing::WindowModalDialog) {
        dialog = std::make_unique<QDialog>(m_window.get());
        dialog->setWindowModality(Qt::WindowModal);
        dialog->show();
        QTRY_VERIFY(QApplication::activeModalWidget() == dialog.get());
    } else {
        unit = std::make_unique<db::Transaction>();
    }
    lose(Loss::FolderRemoved);
    if (QTest::currentTestFailed())
        return;
    activate(m_window.get());
    for (int i = 0; i < 3; ++i)
        idlePass();
    QCOMPARE(boxes.asked().size(), 0);

    if (dialog)
        dialog->close();
    unit.reset();
    QVERIFY(loopUntil([&] { return !boxes.asked().isEmpty(); }));
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY2(boxes.asked().first().text.contains(book()), qPrintable(boxes.asked().first().text));
}

void tst_MovedBook::exitKeepsTheTypedTransactionUntilTheProgramCloses_data()
{
    // The answers by question, whatever their order: the book's (save it before it is closed?),
    // the transaction's (save the changes?) and, after the failed save, whether to leave without
    // the change.
    QTest::addColumn<int>("bookAnswer");
    QTest::addColumn<int>("transaction");
    QTest::addColumn<int>("leave");
    QTest::addColumn<bool>("closes");
    const int yes = Msg::Yes, no = Msg::No, cancel = Msg::Cancel;
    QTest::newRow("the transaction saved, the book's question cancelled") << cancel << yes << no << false;
    QTest::newRow("the book closed without saving, the transaction saved") << no << yes << no << true;
    QTest::newRow("the book closed without saving, the transaction's question cancelled")
        << no << cancel << no << false;
    QTest::newRow("the book saved, the transaction saved, staying with it") << yes << yes << no << false;
}

// File > Exit with a transaction typed into the register of a book that another book was copied
// over: its save fails, the failure names the cause in words, and the typed transaction stays as
// it was as long as the program stays open; "the program closes" is said only when it does.
void tst_MovedBook::exitKeepsTheTypedTransactionUntilTheProgramCloses()
{
    QFETCH(int, bookAnswer);
    QFETCH(int, transaction);
    QFETCH(int, leave);
    QFETCH(bool, closes);
    openBook(false);
    if (QTest::currentTestFailed())
        return;
    typeTransaction();
    if (QTest::currentTestFailed())
        return;
    lose(Loss::Overwritten);
    if (QTest::currentTestFailed())
        return;

    QList<MessageRequest> asked;
    const MessageBox::Handler previous = MessageBox::setHandler([&](const MessageRequest &request) {
        asked << request;
        // Asked again (after a failed copy), the user gives up.
        if (request.text.contains(QStringLiteral("Do you want to save the book before it is closed?")))
            return Msg::Answer(std::exchange(bookAnswer, int(Msg::Cancel)));
        if (request.text == QStringLiteral("Save the changes to this transaction?"))
            return Msg::Answer(transaction);
        if (request.text.contains(QStringLiteral("Do you want to leave without the change?")))
            return Msg::Answer(leave);
        return request.defaultAnswer();
    });
    frmMain::setCloseDataFile([this] { CloseDataFile(m_window.get()); });
    const bool closed = m_window->close();
    MessageBox::setHandler(previous);

    QStringList texts;
    for (const MessageRequest &request : std::as_const(asked))
        texts << request.text;
    const QString told = texts.join(QStringLiteral(" // "));
    QCOMPARE(closed, closes);
    QVERIFY2(!told.contains(QStringLiteral("Error 3046")), qPrintable(told));
    QVERIFY2(closed || !told.contains(QStringLiteral("The program closes")), qPrintable(told));
    if (transaction == Msg::Yes && texts.contains(QStringLiteral("Save the changes to this transaction?"))) {
        // The failure is told with its cause.
        const QString failure = QStringLiteral("The transaction could not be saved.\r\n\r\nThe possible reasons "
                                               "are:\r\nThe file was written over with another file while it was open");
        QVERIFY2(told.contains(failure), qPrintable(told));
    }
    if (closed) {
        QVERIFY(!gdbQdf);
        return;
    }
    // Still open, with the transaction as typed.
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    QCOMPARE(pane()->txtARTE(1)->text(), QStringLiteral("lunch"));
    QCOMPARE(pane()->txtARTE(5)->text(), QStringLiteral("12.34"));
    QCOMPARE(gdbQdf->Name(), book());
}

QTEST_MAIN(tst_MovedBook)
#include "tst_movedbook.moc"
