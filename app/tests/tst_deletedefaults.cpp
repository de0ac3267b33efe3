// Every command that deletes, replaces or overwrites asks first, and the question's default answer
// is No: answered as Return or Space answer it (the box's default button, here through the
// message-box seam), it leaves the data file, or the file a backup would overwrite, as it was. One
// row per command, on the main window over one small file.
#include "masterdialogfixture.h"
#include "pacpanefixture.h"

#include "budget/frmautobudget.h"
#include "investments/frmsplitshares.h"
#include "shell/frmbackup.h"
#include "reports/chartreportlistpane.h"
#include "views/accountmanagerpane.h"
#include "views/registerpane.h"

#include "ui/clock.h"
#include "ui/listview.h"
#include "ui/messageboxscript.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRadioButton>

#include <functional>

using namespace PACFile;
using MasterDialogTest::DialogDriver;

namespace {

// The values travel through the int column of the data table and are cast back in the test. A new
// command needs a row there and a case in run(); prepare() needs one just when the fixture's rows
// and addMore() are not enough.
enum Command {
    DeletePayee,
    DeleteCategory,
    DeleteSubCategory,
    DeleteClassification,
    DeleteClassificationItem,
    DeleteClassificationSubItem,
    DeleteAccount,
    DeleteTransaction,
    DeleteSchedule,
    DeleteInvestmentAccount,
    DeleteFavourite,
    DeleteSubCategoryFromDetails,
    DeleteInvestment,
    ReplaceBudget,
    RescheduleLastPayment,
    OverwriteBackup,
    ReplaceShareSplit,
    ReplaceFavourite,
};

// The "table" of a row whose command would overwrite a file of the user's, not a record.
const QString kBackupFile = QStringLiteral("the backup file");

// Numbers for the account and the investment that addMore() creates; commands and queries below
// refer to the investment by its number.
constexpr qint32 kBrokerage = 7;
constexpr qint32 kAcme = 800;

}  // namespace

// For each row the test prepares the file, takes a snapshot of what the command could change, runs
// the command through the real panes and dialogs, and compares the snapshot after the question has
// received its default answer. The fixture supplies the main window and the small file; the
// helpers here open windows, pick rows and fill in dialogs.
class tst_DeleteDefaults : public QObject, public PACPaneFixture {
    Q_OBJECT

private slots:
    // Qt Test calls the private slots of the test class itself, so the fixture's functions need
    // these forwarding slots to run.
    void initTestCase() { PACPaneFixture::initTestCase(); }
    void cleanupTestCase()
    {
        Clock::reset();
        PACPaneFixture::cleanupTestCase();
    }
    void init()
    {
        // The day is fixed before the fixture builds its window, so that nothing depends on the
        // date the test runs. The price and the share split used below are dated nine days
        // earlier, 1 April 2026.
        Clock::setForTests(QDateTime(QDate(2026, 4, 10), QTime(9, 0)));
        PACPaneFixture::init();
        addMore();
    }
    void cleanup() { PACPaneFixture::cleanup(); }

    void defaultAnswerDeletesNothing_data();
    void defaultAnswerDeletesNothing();

private:
    // Besides the fixture's rows: an investment account, an investment without activities but with
    // a price, a schedule of the fixture's scheduled transaction and a favourite chart.
    void addMore()
    {
        // The account and the investment come first because the price that follows is recorded for
        // kAcme.
        addAccount(kBrokerage, qdfATInvestment, QStringLiteral("Brokerage"));
        addInvestment(kAcme, 0, QStringLiteral("Acme"));
        Qdf().UpdatePrice(qdfUPTUserUpdate, gdbQdf.get(), Variant::missing(), Variant::fromLong(kAcme),
                          Variant(QDate(2026, 4, 1)), Variant::fromLong(0), qdfPSTNone, Variant(12.5));
        // The number of the scheduled transaction is not known here, so the INSERT picks it up by
        // its record type. The last due date of 31 December 9999 leaves payments to come after the
        // next one; prepare() shortens it for the command that needs a final payment.
        exec(QStringLiteral("INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, FrequencyExtInfo, "
                            "LastDueDate) SELECT TransactionRecordNumber, ?, 1, ? FROM TransactionRecord "
                            "WHERE TransactionRecordType=?"),
             {Variant::fromLong(qdfFTMonthly), Variant(QDate(9999, 12, 31)), Variant::fromLong(qdfTRTPaymentCalendar)});
        Variant favourite;
        // The name Mine is used twice: DeleteFavourite removes this chart, and ReplaceFavourite
        // types the same name to meet the question about a name in use.
        Qdf().ModifyChartReportSubTypeTableRecord(qdfMTRTNew, gdbQdf.get(), grecChartReportSubType.get(), &favourite, 1,
                                                  qdfCRTMyFavorites, Variant(QStringLiteral("Mine")), qdfCORTChart,
                                                  qdfCHTBar, Variant(true), Variant(QStringLiteral("Spending")),
                                                  qdfDRTAllDates);
    }

    // Opens a window of the main window and checks that it is the current one. A failed QCOMPARE
    // returns from this helper alone, so its caller carries on and the test is marked as failed.
    void go(qint32 windowType, const Variant &para = Variant::null())
    {
        window->windowSwitch().GotoWindow(windowType, para, Variant::null(), Variant::null(), false);
        QCOMPARE(window->windowSwitch().lngCurrWindow(), windowType);
    }

    QPushButton *button(qint32 windowType, const char *name) const
    {
        // The search starts at the window's own picture, so a button of another window cannot be
        // found by mistake.
        return window->picWindow(windowType)->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // The row of the record in the list, its kind one of those given (a list's views number
    // their kinds apart).
    void onPacList(qint32 listType, qint32 number, std::initializer_list<qint32> kinds)
    {
        // The globals choose the list and its view, so they are set before showPane() builds the
        // pane.
        lngPayeesAndCategoriesType = listType;
        lngCategoryViewType = 1;
        lngClassificationViewType = 1;
        showPane();
        // The first kind that finds a row wins. For {2, 5} kind 5 is looked up only while kind 2
        // has given no row; the test then fails if row is still negative.
        int row = -1;
        for (qint32 kind : kinds)
            row = row >= 0 ? row : rowOf(number, kind);
        QVERIFY2(row >= 0, qPrintable(QString::number(number)));
        list()->setRow(row);
        QTest::mouseClick(pane->cmdPAC(3), Qt::LeftButton);
    }

    // Every row of the table, as text.
    static QString rowsOf(const QString &table)
    {
        // Each field ends with a bar and each row with a line break, so a value that moves to
        // another field or row changes the text as well as a deleted or edited one does.
        QString text;
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(QStringLiteral("SELECT * FROM ") + table);
        for (; !rs->AtEOF(); rs->MoveNext()) {
            for (int i = 0; i < rs->FieldCount(); ++i)
                text += rs->Fields(i).debugString() + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
        return text;
    }

    // What the command would change: the table's rows, or the bytes of the file a backup would
    // overwrite.
    QString stateOf(const QString &table) const
    {
        // Both kinds of state come back as text, which lets the test compare tables and the backup
        // file alike. A file that cannot be opened gives an empty string, and the test refuses
        // that as a starting state.
        if (table != kBackupFile)
            return rowsOf(table);
        QFile file(backupFile());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }

    QString backupFile() const { return m_env.filePath(QStringLiteral("Old Backup.cwl")); }

    // Types text into a dialog's box as a person does: the focus, all selected, the new text.
    static void type(QWidget *box, const QString &text)
    {
        // A PickList is a compound box whose keys go to its inner line edit; other boxes take the
        // focus and the keys themselves.
        QWidget *editor = box;
        if (auto *pick = qobject_cast<PickList *>(box))
            editor = pick->lineEdit();
        editor->setFocus(Qt::TabFocusReason);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }

    // Opens a dialog as its command does, fills it and clicks its default button, OK.
    static void okInDialog(const QString &name, const std::function<void()> &open,
                           const std::function<void(QDialog *)> &fill)
    {
        // The driver is set up before open() because the dialog is filled and confirmed while
        // open() is still running.
        DialogDriver driver(name, [&](QDialog *d) {
            // The dialogs commit their fields by moving the focus, which an inactive window
            // does not take: on a busy machine the activation may come late.
            QTRY_VERIFY_WITH_TIMEOUT(d->isActiveWindow(), 20000);
            fill(d);
            // The default button is found by its property and not by its name, so the helper
            // serves dialogs whose OK buttons are named differently.
            QPushButton *ok = nullptr;
            for (QPushButton *button : d->findChildren<QPushButton *>()) {
                if (button->isDefault())
                    ok = button;
            }
            QVERIFY(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        open();
        // If the dialog did not appear, the filling above did not run and no check in it could
        // fail, so that is caught here.
        QVERIFY(driver.shown && !driver.hung);
    }

    // A filling of a dialog: the texts typed into its boxes, named.
    static std::function<void(QDialog *)> typing(const QList<std::pair<QString, QString>> &typed)
    {
        // The list is captured by value because the returned function is called after the argument
        // of typing() may be gone.
        return [typed](QDialog *d) {
            for (const auto &[box, text] : typed) {
                QWidget *widget = d->findChild<QWidget *>(box);
                QVERIFY2(widget, qPrintable(box));
                type(widget, text);
            }
        };
    }

    // Selects the grid's row whose first cell reads text.
    static void selectRowReading(Grid *grid, const QString &text)
    {
        // The search starts below the fixed heading rows and wants the whole text of the first
        // cell. Without a match the selection stays as it was and the test is failed.
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
            if (grid->TextMatrix(row, 0) == text) {
                grid->setRow(row);
                return;
            }
        }
        QFAIL(qPrintable(text));
    }

    // What a command needs of the file besides the fixture's rows.
    void prepare(Command command)
    {
        // Runs before the snapshot is taken, so what is written here belongs to the state that
        // must survive. Commands without a branch need nothing more.
        if (command == OverwriteBackup) {
            // A file of the user's where the backup would go.
            QFile file(backupFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The content does not matter, just that the file exists and can be told from a
            // backup. The QFile closes at the end of the block, so the bytes are written out
            // before stateOf() reads them.
            QVERIFY(file.write("the user's own file") > 0);
        }
        if (command == ReplaceShareSplit) {
            // Acme an investment whose shares can be split, with a split of two for one on the
            // day the dialog is given.
            exec(QStringLiteral("UPDATE AccountItem SET AccountItemTypeNumber=(SELECT MIN(AccountItemTypeNumber) "
                                "FROM AccountItemType WHERE BasicAccountType=?) WHERE AccountItemNumber=?"),
                 {Variant::fromLong(qdfBATInvestment), Variant::fromLong(kAcme)});
            Variant number = Variant::missing();
            // The day has to equal the 4/1/2026 that run() types into the dialog, or there would
            // be no split to replace. The dialog asks for three to one against the two for one
            // stored here, so a replacement would show in the table.
            Qdf().ModifyTransactionRecordTableRecord(
                qdfMTRTNew, gdbQdf.get(), grecTransactionRecord.get(), &number, qdfTTSplitShares, Variant::missing(),
                Variant::fromLong(kAcme), 255, Variant(QDate(2026, 4, 1)), Variant::missing(), Variant::missing(),
                Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
                Variant::missing(), Variant::missing(), 255, Variant(1.0), Variant(2.0), Variant::missing(),
                Variant::missing(), Variant::missing(), 255, Variant::missing(), Variant::missing(), FundOrderType);
        }
        // The last due date becomes the date of the scheduled transaction itself, so that no
        // payment follows the next one and moving on would end the schedule.
        if (command == RescheduleLastPayment) {
            // The schedule ends with the payment due next.
            exec(QStringLiteral("UPDATE PaymentCalendar SET LastDueDate=(SELECT TransactionDate FROM TransactionRecord "
                                "WHERE TransactionRecordNumber=PaymentCalendar.TransactionRecordNumber)"),
                 {});
        }
    }

    void run(Command command)
    {
        // Each case brings its window up, selects the record and gives the command as a user
        // would, by button, menu item or dialog. The question is answered during that call, so on
        // return the command has ended.
        switch (command) {
        case DeletePayee: onPacList(0, Zeta, {1}); break;
        // A list can show the same record under different kind numbers, depending on its view, so
        // both are offered to onPacList().
        case DeleteCategory: onPacList(1, Gifts, {2, 5}); break;
        case DeleteSubCategory: onPacList(1, Repair, {3, 6}); break;
        case DeleteClassification: onPacList(2, Jobs, {1}); break;
        case DeleteClassificationItem: onPacList(2, Bath, {2}); break;
        case DeleteClassificationSubItem: onPacList(2, Tiles, {3}); break;
        case DeleteAccount: {
            go(wtAccountManager);
            auto *pane = dynamic_cast<AccountManagerPane *>(window->pane(wtAccountManager));
            QVERIFY(pane);
            ListView *list = pane->lvwAM(0);
            // The row is looked up by the account's name in the first column, so the order of the
            // accounts does not matter.
            list->setSelectedRow(static_cast<int>(list->columnTexts(0).indexOf(QStringLiteral("Everyday"))));
            QTest::mouseClick(pane->cmdAM(3), Qt::LeftButton);
            break;
        }
        case DeleteTransaction: {
            DateRangeType = 0;   // every date: the fixture's transactions are older than the default range
            go(wtAccountRegister, Variant::fromLong(Checking));
            auto *pane = dynamic_cast<RegisterPane *>(window->pane(wtAccountRegister));
            QVERIFY(pane);
            Grid *grid = pane->msgAR(0);
            int row = grid->FixedRows();
            // Rows whose data is zero or negative hold no transaction number, so they are passed
            // over. The loop can run off the end, which the next check catches.
            while (row < grid->Rows() && grid->RowData(row) <= 0)
                ++row;
            QVERIFY(row < grid->Rows());
            grid->setRow(row);
            window->menuItem(QStringLiteral("mnuARE"), 22)->trigger();
            break;
        }
        case DeleteSchedule: {
            go(wtPaymentCalendar);
            Grid *due = window->picWindow(wtPaymentCalendar)->findChild<Grid *>(QStringLiteral("msgPC1"));
            QVERIFY(due);
            // Without a payment due there would be nothing to select and the button would have no
            // schedule to delete.
            QVERIFY(due->Rows() > due->FixedRows());
            due->setRow(due->FixedRows());
            QTest::mouseClick(button(wtPaymentCalendar, "cmdPC2"), Qt::LeftButton);
            break;
        }
        case DeleteInvestmentAccount: {
            go(wtInvestmentManager);
            Grid *grid = window->picWindow(wtInvestmentManager)->findChild<Grid *>(QStringLiteral("msgIM1"));
            QVERIFY(grid);
            selectRowReading(grid, QStringLiteral("Brokerage"));
            QTest::mouseClick(button(wtInvestmentManager, "cmdIM3"), Qt::LeftButton);
            break;
        }
        case DeleteFavourite: {
            go(wtChartReport);
            auto *pane = dynamic_cast<ChartReportListPane *>(window->pane(wtChartReport));
            QVERIFY(pane);
            // The favourites have to be listed before row 0 is chosen, because that row is taken
            // from the list now shown.
            pane->SelectChartReportType(qdfCRTMyFavorites, 1);
            pane->msgCR(0)->setRow(0);
            QTest::mouseClick(pane->cmdCR(2), Qt::LeftButton);
            break;
        }
        case DeleteSubCategoryFromDetails:
            // The category's details are opened and no row is chosen, so the menu command works on
            // the row that is current when the pane opens.
            go(wtCategoryDetails, Variant::fromLong(Auto));
            window->menuItem(QStringLiteral("mnuCDE"), 4)->trigger();
            break;
        case DeleteInvestment: {
            lngInvestmentViewType = 1;   // by investment: every investment has its row
            go(wtInvestmentManager);
            Grid *grid = window->picWindow(wtInvestmentManager)->findChild<Grid *>(QStringLiteral("msgIM1"));
            QVERIFY(grid);
            selectRowReading(grid, QStringLiteral("Acme"));
            QPushButton *remove = button(wtInvestmentManager, "cmdIM3");
            // A click on a disabled button does nothing, so a disabled one is reported here and
            // not later as a missing question.
            QVERIFY(remove->isEnabled());
            QTest::mouseClick(remove, Qt::LeftButton);
            break;
        }
        case ReplaceBudget: {
            go(wtBudget);
            // This dialog is shown without blocking, so the test can press its button directly,
            // without DialogDriver. The question comes up inside the click.
            frmAutoBudget dialog(window.get());
            dialog.show();
            dialog.optAll()->setChecked(true);
            QTest::mouseClick(dialog.cmdCreate(), Qt::LeftButton);
            // The answer No must also keep the dialog from reporting that a budget was made.
            QVERIFY(!dialog.Success);
            break;
        }
        case OverwriteBackup:
            frmBackup::ensureRegistered();
            // The path typed is the file written by prepare(), so confirming the dialog leads to
            // the question about overwriting it.
            okInDialog(frmBackup::kDialogName, [this] { window->mnuFileBackup_Click(); },
                       [this](QDialog *d) { type(qobject_cast<frmBackup *>(d)->txtBackupTo, backupFile()); });
            break;
        case ReplaceShareSplit:
            okInDialog(frmSplitShares::kDialogName,
                       [this] {
                           ModalDialogs::show(frmSplitShares::kDialogName,
                                              {{QStringLiteral("BasicAccountType"), qint32(qdfBATInvestment)},
                                               {QStringLiteral("DefaultAccountItemNumber"), kAcme},
                                               {QStringLiteral("HasDefaultAccountItemNumber"), true}},
                                              window.get());
                       },
                       [](QDialog *d) {
                           // The inputs passed above should have chosen Acme already. This is
                           // checked first, since a split of another investment would not meet the
                           // stored one.
                           QVERIFY(qobject_cast<frmSplitShares *>(d)->cboAccountItem->Text().endsWith(QStringLiteral("Acme")));
                           typing({{QStringLiteral("txtDate"), QStringLiteral("4/1/2026")},
                                   {QStringLiteral("txtTargetShares"), QStringLiteral("3")},
                                   {QStringLiteral("txtSourceShares"), QStringLiteral("1")}})(d);
                       });
            break;
        case ReplaceFavourite: {
            // The built-in chart's number is not fixed here, so the lowest one that fits is read
            // from the file. The recordset is a temporary that lives to the end of the statement,
            // long enough for toLong().
            const qint32 builtIn =
                gdbQdf->OpenRecordset(QStringLiteral("SELECT MIN(ChartReportSubTypeNumber) FROM ChartReportSubType "
                                                     "WHERE ChartReportSubTypeAttr = 1 AND ChartReportType = 0"))
                    ->Fields(0)
                    .toLong();
            okInDialog(QStringLiteral("frmAddToFavorites"),
                       [this, builtIn] {
                           ModalDialogs::show(QStringLiteral("frmAddToFavorites"),
                                              {{QStringLiteral("ChartReportSubTypeNumber"), builtIn},
                                               {QStringLiteral("DefaultName"), QStringLiteral("Where it goes")}},
                                              window.get());
                       },
                       typing({{QStringLiteral("cboName"), QStringLiteral("Mine")}}));
            // Mine is the favourite added by addMore(), so the name is already in use.
            break;
        }
        case RescheduleLastPayment: {
            go(wtPaymentCalendar);
            Grid *due = window->picWindow(wtPaymentCalendar)->findChild<Grid *>(QStringLiteral("msgPC1"));
            QVERIFY(due);
            // With the last due date set by prepare(), exactly one payment is listed;
            // DeleteSchedule asks just for at least one.
            QCOMPARE(due->Rows(), due->FixedRows() + 1);
            due->setRow(due->FixedRows());
            window->menuItem(QStringLiteral("mnuPCE"), 2)->trigger();
            break;
        }
        }
    }
};

// Each row names a command, where its damage would show and a word its question must contain. A
// command that could harm two tables has two rows: DeleteInvestment is checked against AccountItem
// and again against PriceRecord.
void tst_DeleteDefaults::defaultAnswerDeletesNothing_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("table");   // where the record would go from, or be replaced in (or the file)
    // The comparison is case-sensitive, so the rows spell the word as the question does: Replace
    // for the share split but replace for the favourite.
    QTest::addColumn<QString>("word");    // what the question says would happen
    const QString del = QStringLiteral("delete");
    QTest::newRow("payee") << int(DeletePayee) << "Payee" << del;
    QTest::newRow("category") << int(DeleteCategory) << "Category" << del;
    QTest::newRow("sub-category") << int(DeleteSubCategory) << "SubCategory" << del;
    QTest::newRow("classification") << int(DeleteClassification) << "Classification" << del;
    QTest::newRow("classification item") << int(DeleteClassificationItem) << "ClassificationItem" << del;
    QTest::newRow("classification sub-item") << int(DeleteClassificationSubItem) << "ClassificationSubItem" << del;
    QTest::newRow("account") << int(DeleteAccount) << "Account" << del;
    QTest::newRow("transaction") << int(DeleteTransaction) << "TransactionRecord" << del;
    QTest::newRow("schedule") << int(DeleteSchedule) << "PaymentCalendar" << del;
    QTest::newRow("investment account") << int(DeleteInvestmentAccount) << "Account" << del;
    QTest::newRow("favourite chart") << int(DeleteFavourite) << "ChartReportSubType" << del;
    QTest::newRow("sub-category, from its category's details") << int(DeleteSubCategoryFromDetails)
                                                                << "SubCategory" << del;
    QTest::newRow("investment without activities") << int(DeleteInvestment) << "AccountItem" << del;
    QTest::newRow("its price history") << int(DeleteInvestment) << "PriceRecord" << del;
    QTest::newRow("AutoBudget over every amount") << int(ReplaceBudget) << "Budget" << QStringLiteral("replaced");
    QTest::newRow("reschedule of the last payment") << int(RescheduleLastPayment) << "PaymentCalendar" << del;
    QTest::newRow("Back Up to a file that exists") << int(OverwriteBackup) << kBackupFile << QStringLiteral("Overwrite");
    QTest::newRow("Split Shares on a day with a split") << int(ReplaceShareSplit) << "TransactionRecord"
                                                        << QStringLiteral("Replace");
    QTest::newRow("Add to Favorites with a name in use") << int(ReplaceFavourite) << "ChartReportSubType"
                                                         << QStringLiteral("replace");
}

void tst_DeleteDefaults::defaultAnswerDeletesNothing()
{
    QFETCH(int, command);
    QFETCH(QString, table);
    QFETCH(QString, word);
    prepare(Command(command));
    // A failed check inside prepare() ends that function alone; without this return the command
    // would run on a file that is not ready.
    if (QTest::currentTestFailed())
        return;
    const QString before = stateOf(table);
    // An empty table or missing file would equal itself afterwards whatever the command did, so
    // there must be something to lose.
    QVERIFY(!before.isEmpty());
    // Nothing scripted: the question gets its default answer, as Return or Space would give it.
    MessageBoxScript boxes;
    run(Command(command));
    // With no question asked, the unchanged state below would prove nothing: the command might not
    // have run at all. A second question would mean that the first No did not end it.
    QCOMPARE(boxes.asked().size(), qsizetype(1));
    const MessageRequest &asked = boxes.asked().first();
    QCOMPARE(asked.buttons, Msg::YesNo);
    QCOMPARE(asked.icon, Msg::Question);
    // The box must offer No as its default; the comparison below then shows that this answer
    // really stops the command.
    QCOMPARE(asked.defaultAnswer(), Msg::No);
    QVERIFY2(asked.text.contains(word), qPrintable(asked.text));
    // The same query or file is read again, so one changed field is enough to fail the row.
    QCOMPARE(stateOf(table), before);
}

QTEST_MAIN(tst_DeleteDefaults)
#include "tst_deletedefaults.moc"
