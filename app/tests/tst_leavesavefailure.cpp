// The detail panes that write a memo when the user leaves it (payee, category, classification and
// investment details), in the loaded main window, on a disk that fills up: leaving for another
// pane, going Back or moving on inside the pane tells the failure once, with its cause, and lets
// the user stay with the change or leave without it; the close box and File > Exit never stay:
// the change is told as dropped, the program ends, and the file that could not be marked closed
// is told too. The file always keeps what it held.
#include "transactionfieldsfixture.h"
#include "tst_frmmain_fixture.h"

#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/toolbar.h"
#include "views/detailpanes.h"

#include "db/database.h"
#include "db/diskfull.h"
#include "db/recordset.h"
#include "qdfschema.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/menuitem.h"
#include "ui/messageboxscript.h"
#include "ui/settingsstore.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Numbers and names clear of the default categories of a new file.
enum : qint32 { Shop = 901, Pantry = 3001, Jams = 4001, Texture = 1, Acme = 700 };

const QString kOld = QStringLiteral("old memo");
const QString kNew = QStringLiteral("new memo");

// A pane whose memo is typed into, and where the file keeps that memo.
struct MemoPane {
    qint32 window;
    WindowParameters para;
    int box;
    QString table;
    QString key;
    qint32 number;
    QString failure;   // the pane's own first sentence
};

MemoPane memoPane(const QString &name)
{
    const Variant null = Variant::null();
    const QString changeNotSaved = QStringLiteral("The change could not be saved.");
    if (name == QLatin1String("payee"))
        return {wtPayeeDetails, {Variant::fromLong(Shop), null, null}, 8, QStringLiteral("Payee"),
                QStringLiteral("PayeeNumber"), Shop, changeNotSaved};
    if (name == QLatin1String("category"))
        return {wtCategoryDetails, {null, Variant::fromLong(Jams), null}, 0, QStringLiteral("SubCategory"),
                QStringLiteral("SubCategoryNumber"), Jams, changeNotSaved};
    if (name == QLatin1String("classification"))
        return {wtClassificationDetails, {Variant::fromLong(Texture), null, null}, 0, QStringLiteral("Classification"),
                QStringLiteral("ClassificationNumber"), Texture, changeNotSaved};
    return {wtAccountItemDetails, {Variant::fromLong(Acme), null, null}, 3, QStringLiteral("AccountItem"),
            QStringLiteral("AccountItemNumber"), Acme, QStringLiteral("Cannot modify the investment.")};
}

QString storedMemo(db::Database &file, const MemoPane &p)
{
    return file
        .OpenRecordset(QStringLiteral("SELECT Comment FROM %1 WHERE %2 = ?").arg(p.table, p.key),
                       {Variant::fromLong(p.number)})
        ->Fields(0)
        .toString();
}

QString boxText(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    return qobject_cast<const QPlainTextEdit *>(box)->toPlainText();
}

QString toldReasons(const QString &failure)
{
    return failure + QStringLiteral("\r\n\r\nThe possible reasons are:\r\nInsufficient disk space.\r\n\r\n");
}

}  // namespace

class tst_LeaveSaveFailure : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase() { m_env.tearDown(); }
    void init();
    void cleanup();

    void failedSaveIsToldOnceAndTheUserChooses_data();
    void failedSaveIsToldOnceAndTheUserChooses();
    void endOnAFullDiskDropsTheChangeAndTellsTheUncleanClose_data();
    void endOnAFullDiskDropsTheChangeAndTellsTheUncleanClose();

private:
    QWidget *memoBox(const MemoPane &p) const
    {
        return dynamic_cast<DetailPane *>(m_window->pane(p.window))->textBox(p.box);
    }
    // Shows the pane and types over its memo; the memo keeps the focus.
    QWidget *typeMemo(const MemoPane &p)
    {
        m_window->windowSwitch().GotoWindow(p.window, p.para.para1, p.para.para2, p.para.para3, false);
        if (m_window->windowSwitch().lngCurrWindow() != p.window)
            return nullptr;
        QWidget *box = memoBox(p);
        focusAndSelectAll(box);
        QTest::keyClicks(box, kNew);
        return box;
    }
    // Leaves the memo the way named: "another pane", "Back" or "inside the pane".
    void leave(const QString &way, const MemoPane &p)
    {
        if (way == QLatin1String("another pane"))
            m_window->tlbToolbar()->click(QStringLiteral("PayeesAndCategories"));
        else if (way == QLatin1String("Back"))
            m_window->tlbToolbar()->click(QStringLiteral("Back"));
        else
            m_window->pane(p.window)->defaultFocusControl()->setFocus(Qt::TabFocusReason);
    }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
};

void tst_LeaveSaveFailure::init()
{
    m_env.reset();
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    m_env.openNewDataFile();
    using F = TransactionFieldsFixture;
    F::addPayee(Shop, QStringLiteral("Shop"));
    F::addCategory(Pantry, qdfCTExpense, QStringLiteral("Pantry"));
    F::addSubCategory(Jams, Pantry, QStringLiteral("Jams"));
    F::addClassification(Texture, QStringLiteral("Texture"));
    F::addInvestment(Acme, 0, QStringLiteral("Acme"));
    for (const char *name : {"payee", "category", "classification", "investment"}) {
        const MemoPane p = memoPane(QString::fromLatin1(name));
        F::exec(QStringLiteral("UPDATE %1 SET Comment = ? WHERE %2 = ?").arg(p.table, p.key),
                {Variant(kOld), Variant::fromLong(p.number)});
    }
    FrmMainEnvironment::showSessionWindow(m_window, QSize(1000, 640));
}

void tst_LeaveSaveFailure::cleanup()
{
    db::TestHooks::fillDiskAt(0);
    m_window.reset();
    FrmMainEnvironment::closeDataFile();
}

void tst_LeaveSaveFailure::failedSaveIsToldOnceAndTheUserChooses_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("stay");
    for (const char *pane : {"payee", "category", "classification", "investment"}) {
        for (const char *way : {"another pane", "Back", "inside the pane"}) {
            QTest::addRow("%s, %s, stay", pane, way) << QString::fromLatin1(pane) << QString::fromLatin1(way) << true;
            QTest::addRow("%s, %s, leave", pane, way) << QString::fromLatin1(pane) << QString::fromLatin1(way) << false;
        }
    }
}

void tst_LeaveSaveFailure::failedSaveIsToldOnceAndTheUserChooses()
{
    QFETCH(QString, pane);
    QFETCH(QString, way);
    QFETCH(bool, stay);
    const MemoPane p = memoPane(pane);
    const qint32 before = m_window->windowSwitch().lngCurrWindow();
    QWidget *box = typeMemo(p);
    QVERIFY(box && box->isVisible());
    QCOMPARE(QApplication::focusWidget(), box);
    const qint32 wentTo = way == QLatin1String("another pane") ? qint32(wtPayeesAndCategories)
                          : way == QLatin1String("Back")       ? before
                                                               : p.window;

    MessageBoxScript boxes;
    boxes.answer(stay ? Msg::No : Msg::Yes);
    db::TestHooks::fillDiskAt(1);
    leave(way, p);

    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.unscripted(), 0);
    const MessageRequest &told = boxes.asked().first();
    QCOMPARE(told.text, toldReasons(p.failure) + QStringLiteral("Do you want to leave without the change?\r\n"
                                                                "Choose No to stay and try again."));
    QCOMPARE(told.buttons, Msg::YesNo);
    QCOMPARE(told.defaultAnswer(), Msg::No);   // Enter keeps what was typed
    QCOMPARE(storedMemo(*gdbQdf, p), kOld);
    if (stay) {
        QCOMPARE(m_window->windowSwitch().lngCurrWindow(), p.window);
        QCOMPARE(boxText(box), kNew);
        QVERIFY(ChangedFlag::of(box)->isSet());
        QCOMPARE(QApplication::focusWidget(), box);
        // The next key adds to what was typed: nothing is selected to be typed over.
        QTest::keyClicks(box, QStringLiteral("!"));
        QCOMPARE(boxText(box), kNew + QLatin1Char('!'));

        // With room again, the same leave writes the change.
        db::TestHooks::fillDiskAt(0);
        leave(way, p);
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(storedMemo(*gdbQdf, p), kNew + QLatin1Char('!'));
    } else {
        QCOMPARE(boxText(box), kOld);
        QVERIFY(!ChangedFlag::of(box)->isSet());
        QVERIFY(QApplication::focusWidget() != box);
    }
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), wentTo);
}

void tst_LeaveSaveFailure::endOnAFullDiskDropsTheChangeAndTellsTheUncleanClose_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("way");
    for (const char *pane : {"payee", "category", "classification", "investment"}) {
        for (const char *way : {"close box", "File > Exit"})
            QTest::addRow("%s, %s", pane, way) << QString::fromLatin1(pane) << QString::fromLatin1(way);
    }
}

void tst_LeaveSaveFailure::endOnAFullDiskDropsTheChangeAndTellsTheUncleanClose()
{
    QFETCH(QString, pane);
    QFETCH(QString, way);
    const MemoPane p = memoPane(pane);
    frmMain::setCloseDataFile([this] { CloseDataFile(m_window.get()); });
    QWidget *box = typeMemo(p);
    QVERIFY(box);
    const QString path = gdbQdf->Name();

    MessageBoxScript boxes;
    boxes.answer(Msg::Ok).answer(Msg::Ok);
    db::TestHooks::fillDiskAt(1);
    if (way == QLatin1String("close box"))
        QVERIFY(m_window->close());
    else
        m_window->menuItem(QStringLiteral("mnuFileExit"))->trigger();
    db::TestHooks::fillDiskAt(0);

    QCOMPARE(m_env.programEnds, 1);
    QVERIFY(!gdbQdf);
    QCOMPARE(boxes.asked().size(), 2);
    QCOMPARE(boxes.unscripted(), 0);
    QCOMPARE(boxes.asked().at(0).text,
             toldReasons(p.failure) + QStringLiteral("The program closes without the change."));
    QCOMPARE(boxes.asked().at(0).buttons, Msg::OkOnly);
    QCOMPARE(boxes.asked().at(1).text, QStringLiteral("The file:\r\nFamily.cwl\r\ncould not be closed normally.\r\n\r\n"
                                                      "The possible reasons are:\r\nInsufficient disk space.\r\n\r\n"
                                                      "It will need to be repaired the next time it is opened."));

    // The file holds the old memo and still says it is in use: its next opening offers a repair.
    auto file = db::Database::Open(path, QByteArray(kQdfAccessKey), &QdfSchema());
    QCOMPARE(storedMemo(*file, p), kOld);
    QCOMPARE(file->OpenRecordset(QStringLiteral("SELECT CloseOK FROM CommonInfo"))->Fields(0).toBool(), false);
}

QTEST_MAIN(tst_LeaveSaveFailure)
#include "tst_leavesavefailure.moc"
