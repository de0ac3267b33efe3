// The Customize and Add to Favorites dialogs on a new data file, driven without a person: the
// date fields for fixed days, the checks of the extra number and the dates, what OK and Reset
// write, and the names Add to Favorites takes, refuses and replaces. Rows are checked by SQL.
#include "masterdata_fixture.h"

#include "clsqdcr.h"
#include "frmaddtofavorites.h"
#include "frmcustomize.h"
#include "qdfchartenums.h"

#include "db/diskfull.h"
#include "ui/chartcontrol.h"
#include "ui/clock.h"
#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The dialogs with their set-up open to the tests.
class Customize : public frmCustomize {
public:
    using frmCustomize::prepare;
};
// With prepare() public, a test can fill the dialog and read its fields without exec(), so no
// modal loop has to be ended by a timer.
class Favourites : public frmAddToFavorites {
public:
    using frmAddToFavorites::prepare;
};

// Owns the cursor on the definitions table and hands it to each dialog as a raw pointer. The
// dialogs are locals of a test and so are gone before the fixture.
class ChartDialogsTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        // The base must run first: it provides the database from which the cursor is opened.
        MasterDataTest::SetUp();
        rec = db->OpenTable(QStringLiteral("ChartReportSubType"));
    }

    // A favourite carries the attribute of the definition it was made from, so the attribute alone
    // may match several rows. Leaving out type 4, the type of the favourites, keeps the lookup on
    // the original definition.
    qint32 builtIn(qint32 attr)
    {
        return value("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE ChartReportSubTypeAttr = ? "
                     "AND ChartReportType NOT IN (4, 5)",
                     {Variant(attr)})
            .toLong();
    }
    // Gives the named columns of one definition joined by "|", or an empty string if there is no
    // such row. The column list goes into the SQL text as it stands, so pass literals only; the
    // number is bound.
    std::string row(qint32 number, const char *columns)
    {
        const std::vector<std::string> r =
            rows((std::string("SELECT ") + columns + " FROM ChartReportSubType WHERE ChartReportSubTypeNumber = ?")
                     .c_str(),
                 {Variant(number)});
        return r.empty() ? std::string() : r.front();
    }
    // Sets what the dialog needs before prepare() or exec(). The dialog gets plain pointers and
    // owns none of these objects.
    void open(frmCustomize &d, qint32 number)
    {
        d.ChartReportSubTypeNumber = number;
        d.ChartReportSubTypeRec = rec.get();
        d.QdfDb = db.get();
        d.objQdf = &qdf;
    }
    // Finds the range by its item data, so the order of the list does not matter. A failed
    // ASSERT_GE leaves only this helper; the calling test goes on.
    void choose(frmCustomize &d, qint32 rangeType)
    {
        const int index = d.cboRange->findItemData(rangeType);
        ASSERT_GE(index, 0) << rangeType;
        d.cboRange->setListIndex(index);
    }
    // Uses the formatter that the expected field texts are built with elsewhere, so a test need
    // not spell out a date format.
    QString date(int y, int m, int dd) { return qdf.FormatDate(Variant(QDate(y, m, dd))); }
    // Adds a favourite and returns the number that the call writes into n. The default attribute 1
    // must match the source definition in the tests that expect a replacement.
    qint32 favourite(const char *name, qint32 attr = 1)
    {
        Variant n;
        qdf.ModifyChartReportSubTypeTableRecord(qdfMTRTNew, db.get(), rec.get(), &n, attr, qdfCRTMyFavorites,
                                                Variant(QString::fromUtf8(name)), qdfCORTChart, qdfCHTBar,
                                                Variant(true), Variant(QStringLiteral("Mine")), qdfDRTAllDates);
        return n.toLong();
    }
    void openFavourites(frmAddToFavorites &d, qint32 source, const QString &defaultName)
    {
        d.ChartReportSubTypeNumber = source;
        d.ChartReportSubTypeRec = rec.get();
        d.QdfDb = db.get();
        d.objQdf = &qdf;
        d.DefaultName = defaultName;
    }

    std::unique_ptr<db::TableCursor> rec;
};

// One row of the date table: the day taken as today, the range type, and what the fields must then
// show.
struct RangeCase {
    QDate today;
    qint32 type;
    QDate from;   // invalid: empty field
    QDate to;
    const char *extra;   // nullptr: the field is hidden
};

TEST_F(ChartDialogsTest, rangeTypeGivesTheDatesOfTheDay)
{
    // The three days are picked for their edges: March 2024 follows a leap February, January has
    // its previous month in another year, and 29 February has no counterpart in the previous year.
    const QDate mar15(2024, 3, 15), jan10(2024, 1, 10), feb29(2024, 2, 29);
    // Ranges of months count the current one: the last 3 months on 15 March begin on 1 January.
    // Ranges of days count today: 31 January to 29 February is 1 + 29 = 30 days, as is 15 February
    // to 15 March with 15 + 15.
    const RangeCase cases[] = {
        {mar15, qdfDRTAllDates, {}, {}, nullptr},
        {mar15, qdfDRTAllToDate, {}, mar15, nullptr},
        {mar15, qdfDRTCurrentMonth, {2024, 3, 1}, {2024, 3, 31}, nullptr},
        {mar15, qdfDRTCurrentYear, {2024, 1, 1}, {2024, 12, 31}, nullptr},
        {mar15, qdfDRTPreviousMonth, {2024, 2, 1}, {2024, 2, 29}, nullptr},
        {mar15, qdfDRTLast3Months, {2024, 1, 1}, mar15, nullptr},
        {mar15, qdfDRTLast12Months, {2023, 4, 1}, mar15, nullptr},
        {mar15, qdfDRTLastSeveralDays, {2024, 2, 15}, mar15, "30"},
        {mar15, qdfDRTLastSeveralMonths, {2024, 1, 1}, mar15, "3"},
        {jan10, qdfDRTPreviousMonth, {2023, 12, 1}, {2023, 12, 31}, nullptr},
        {jan10, qdfDRTLast6Months, {2023, 8, 1}, jan10, nullptr},
        {jan10, qdfDRTMonthToDate, {2024, 1, 1}, jan10, nullptr},
        {feb29, qdfDRTLast30Days, {2024, 1, 31}, feb29, nullptr},
        {feb29, qdfDRTPreviousYear, {2023, 1, 1}, {2023, 12, 31}, nullptr},
        {feb29, qdfDRTYearToDate, {2024, 1, 1}, feb29, nullptr},
    };
    for (const RangeCase &c : cases) {
        // The clock is set before the dialog exists and lasts for one pass, so each case sees its
        // own day from the start.
        ScopedClock clock(c.today);
        Customize d;
        open(d, builtIn(1));
        ASSERT_TRUE(d.prepare());
        // Emptied first, so that the expected 30 and 3 must come from choosing the range type and
        // not from a value loaded with the definition.
        d.txtDateRangeExtInfo->clear();
        choose(d, c.type);
        const std::string label = c.today.toString(Qt::ISODate).toStdString() + " type " + std::to_string(c.type);
        EXPECT_EQ(d.txtFrom->text(), c.from.isValid() ? qdf.FormatDate(Variant(c.from)) : QString()) << label;
        EXPECT_EQ(d.txtTo->text(), c.to.isValid() ? qdf.FormatDate(Variant(c.to)) : QString()) << label;
        EXPECT_FALSE(d.txtFrom->isEnabled()) << label;
        // Asks isHidden() because the dialog itself is not shown here: isVisible() would be false
        // for its fields in every case.
        EXPECT_EQ(!d.txtDateRangeExtInfo->isHidden(), c.extra != nullptr) << label;
        if (c.extra) {
            EXPECT_EQ(d.txtDateRangeExtInfo->text(), QString::fromLatin1(c.extra)) << label;
        }
    }
}

// Changing to a custom range keeps the dates worked out for the previous type and opens both
// fields, so the user can start from them.
TEST_F(ChartDialogsTest, currentMonthToCustomDateKeepsTheMonth)
{
    ScopedClock clock(QDate(2024, 3, 15));
    Customize d;
    open(d, builtIn(1));
    ASSERT_TRUE(d.prepare());
    choose(d, qdfDRTCurrentMonth);
    choose(d, qdfDRTCustomDate);
    EXPECT_TRUE(d.txtFrom->isEnabled());
    EXPECT_TRUE(d.txtTo->isEnabled());
    EXPECT_EQ(d.txtFrom->text(), date(2024, 3, 1));
    EXPECT_EQ(d.txtTo->text(), date(2024, 3, 31));
}

TEST_F(ChartDialogsTest, extraNumberIsCheckedBeforeAnythingIsWritten)
{
    const qint32 n = builtIn(1);
    // The limits are tested from just outside: 0 and 32768 are refused. Blanks around a number are
    // dropped, and 2.5 is accepted but stored as 2.
    const struct {
        const char *typed;
        bool accepted;
        const char *stored;
    } cases[] = {
        {" 12 ", true, "12"}, {"2.5", true, "2"},   {"0", false, nullptr},
        {"32768", false, nullptr}, {"abc", false, nullptr}, {"1e10", false, nullptr},
        {"99999", false, nullptr},
    };
    ScopedClock clock(QDate(2024, 3, 15));
    for (const auto &c : cases) {
        // Read anew for each case, so a refused number is compared with the row as it was just
        // before this OK.
        const std::string before = row(n, "DateRangeType, DateRangeExtInfo");
        Customize d;
        open(d, n);
        ASSERT_TRUE(d.prepare());
        choose(d, qdfDRTLastSeveralMonths);
        d.txtDateRangeExtInfo->setText(QString::fromLatin1(c.typed));
        // Created before the click, so that a message is recorded and can be counted instead of
        // waiting for someone to close it.
        MessageBoxScript boxes;
        d.cmdOK_Click();
        EXPECT_EQ(d.Customized, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(boxes.asked().size(), 0) << c.typed;
            // 14 is the stored number of the "last several months" type chosen above; both columns
            // must have been written together.
            EXPECT_EQ(row(n, "DateRangeType, DateRangeExtInfo"), std::string("14|") + c.stored) << c.typed;
        } else {
            ASSERT_EQ(boxes.asked().size(), 1) << c.typed;
            EXPECT_EQ(boxes.lastText(), QStringLiteral("Please enter a number from 1 to 32767."));
            EXPECT_EQ(row(n, "DateRangeType, DateRangeExtInfo"), before) << c.typed;
        }
        if (c.accepted) {
            // Back to the defaults for the next case.
            Customize reset;
            open(reset, n);
            ASSERT_TRUE(reset.prepare());
            reset.cmdReset_Click();
        }
    }
}

// A refusal leaves the dialog usable: the same object is corrected and accepted below.
TEST_F(ChartDialogsTest, toDateBeforeFromDateIsRefused)
{
    const qint32 n = builtIn(1);
    const std::string before = row(n, "DateRangeType, FromDate, ToDate");
    Customize d;
    open(d, n);
    ASSERT_TRUE(d.prepare());
    choose(d, qdfDRTCustomDate);
    d.txtFrom->setText(date(2024, 3, 10));
    d.txtTo->setText(date(2024, 3, 9));
    MessageBoxScript boxes;
    d.cmdOK_Click();
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastText(),
              QStringLiteral("The \"To\" date cannot be earlier than the \"From\" date."));
    EXPECT_FALSE(d.Customized);
    EXPECT_EQ(row(n, "DateRangeType, FromDate, ToDate"), before);

    // The limit case: equal dates are a valid range of one day. The box count is not read again,
    // only the flag and the row, where 15 stands for the custom range.
    d.txtTo->setText(date(2024, 3, 10));
    d.cmdOK_Click();
    EXPECT_TRUE(d.Customized);
    EXPECT_EQ(row(n, "DateRangeType, FromDate, ToDate"), "15|3/10/2024|3/10/2024");
}

TEST_F(ChartDialogsTest, cancelWithABadValueShowsNothing)
{
    const qint32 n = builtIn(1);
    const std::string before = row(n, "*");
    MessageBoxScript boxes;
    frmCustomize d;
    open(d, n);
    // The timer fires only once exec() runs its event loop, so these steps act on the open dialog.
    // The click on Cancel then ends the loop.
    QTimer::singleShot(0, &d, [&] {
        choose(d, qdfDRTLastSeveralDays);
        d.txtDateRangeExtInfo->setFocus();
        d.txtDateRangeExtInfo->setText(QStringLiteral("abc"));
        // Focus leaves the field while it still holds "abc", as with a real mouse click on Cancel.
        // A check made on leaving the field must not put up a message here.
        d.cmdCancel->setFocus(Qt::MouseFocusReason);
        d.cmdCancel->click();
    });
    d.exec();
    EXPECT_EQ(boxes.asked().size(), 0);
    EXPECT_FALSE(d.Customized);
    EXPECT_EQ(row(n, "*"), before);
}

// Goes through the engine's entry point, which opens the dialog itself. Each step queues a timer
// first, because the call does not return until the dialog is closed.
TEST_F(ChartDialogsTest, okAndResetWriteAndTheEntryPointRedraws)
{
    // Current assets and liabilities: a chart the engine draws from the balances.
    const qint32 n = builtIn(qdfCRSTABCRCurrentAssetsAndLiabilities);
    clsQdcr engine;
    ChartControl chart;
    // Drawings are compared as counts, since the number the chart starts with does not matter,
    // only whether it grew.
    const int drawings = chart.drawings();
    bool cancelled = true;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmCustomize *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // Reset is offered only for a definition that has been customized. This one is still as
        // built in; after OK the second pass finds the button enabled.
        EXPECT_FALSE(d->cmdReset->isEnabled());
        // The index of the option button is also the number stored in ChartType, hence the "2"
        // expected below.
        d->optChartType[2]->setChecked(true);
        d->chkLegend->setChecked(false);
        d->cmdOK->click();
    });
    cancelled = !engine.CustomizeChartReport(db.get(), *rec, n, &chart, nullptr);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(row(n, "ChartType, Legend"), "2|False");
    EXPECT_GT(chart.drawings(), drawings);
    EXPECT_TRUE(engine.ChartReportHasBeenCustomized(*rec, n));

    const int afterOk = chart.drawings();
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmCustomize *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->cmdReset->isEnabled());
        d->cmdReset->click();
    });
    // Reset counts as a change just as OK does: the call returns true and the chart is drawn
    // again, but the definition no longer reads as customized.
    EXPECT_TRUE(engine.CustomizeChartReport(db.get(), *rec, n, &chart, nullptr));
    EXPECT_FALSE(engine.ChartReportHasBeenCustomized(*rec, n));
    EXPECT_GT(chart.drawings(), afterOk);

    // Cancel writes nothing and draws nothing.
    const int afterReset = chart.drawings();
    QTimer::singleShot(0, [&] { QApplication::activeModalWidget()->findChild<QPushButton *>("cmdCancel")->click(); });
    EXPECT_FALSE(engine.CustomizeChartReport(db.get(), *rec, n, &chart, nullptr));
    EXPECT_EQ(chart.drawings(), afterReset);
}

// OK and Reset on a full disk: the message names the cause, the dialog stays as it was, to be
// tried again, and the definition stays as it was.
TEST_F(ChartDialogsTest, okAndResetOnAFullDiskNameTheCause)
{
    const qint32 n = builtIn(qdfCRSTABCRCurrentAssetsAndLiabilities);
    clsQdcr engine;
    ChartControl chart;
    // A first change that succeeds makes the definition a customized one. Without it Reset would
    // be disabled and its click in the loop below would do nothing. click() toggles the legend,
    // whatever its state.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<frmCustomize *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->chkLegend->click();
        d->cmdOK->click();
    });
    ASSERT_TRUE(engine.CustomizeChartReport(db.get(), *rec, n, &chart, nullptr));
    // Taken after that first change, so it holds the customized row that both failed attempts must
    // leave intact.
    const std::string before = row(n, "*");
    for (const char *button : {"cmdOK", "cmdReset"}) {
        SCOPED_TRACE(button);
        MessageBoxScript boxes;
        bool stayed = false;
        QTimer::singleShot(0, [button, &stayed] {
            auto *d = qobject_cast<frmCustomize *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            d->optChartType[2]->setChecked(true);
            // The disk counts as full only around the click. It is released before the test goes
            // on, so nothing but the button's own write can fail.
            db::TestHooks::fillDiskAt(1);
            d->findChild<QPushButton *>(QString::fromLatin1(button))->click();
            db::TestHooks::fillDiskAt(0);
            // Must be read in here, while the dialog is open. The checked option shows that the
            // user's input survived the failure. Cancel then ends the modal loop, which is why the
            // call returns false.
            stayed = d->isVisible() && d->optChartType[2]->isChecked();
            d->cmdCancel->click();
        });
        EXPECT_FALSE(engine.CustomizeChartReport(db.get(), *rec, n, &chart, nullptr));
        EXPECT_TRUE(stayed);
        ASSERT_EQ(1, boxes.asked().size());
        EXPECT_EQ(QStringLiteral("Cannot change the report or chart settings.\r\n\r\nThe possible reasons are:\r\n"
                                 "Insufficient disk space."),
                  boxes.lastText());
        EXPECT_EQ(Msg::Critical, boxes.asked().first().icon);
        EXPECT_EQ(before, row(n, "*"));
    }
}

// One name typed into the dialog and its outcome. The row count tells a replacement from an
// addition: each case starts with one favourite, so 1 after a write means replaced and 2 means
// added.
struct FavouriteCase {
    const char *label;
    QString typed;
    Msg::Answer answer;       // the answer to a question, if one is asked
    int message;              // 0 none, else the message's number
    int favourites;           // favourite rows afterwards
    bool written;
};

TEST_F(ChartDialogsTest, addToFavoritesNames)
{
    const QString han = QString::fromUtf8("\xE5\x9B\xBE");   // one character, as any other
    // Only a name equal in case leads to the question about replacing; "mine" beside "Mine" is
    // turned down with message 5. Length is counted in characters, not bytes: 64 Han characters
    // pass although they take 64 x 3 = 192 bytes in UTF-8.
    const FavouriteCase cases[] = {
        {"same name, same case, Yes", QStringLiteral("Mine"), Msg::Yes, 3, 1, true},
        {"same name, same case, No", QStringLiteral("Mine"), Msg::No, 3, 1, false},
        {"case variant", QStringLiteral("mine"), Msg::Ok, 5, 1, false},
        {"64 Han characters", han.repeated(64), Msg::Ok, 0, 2, true},
        {"65 Han characters", han.repeated(65), Msg::Ok, 2, 1, false},
        {"64 letters", QString(64, QLatin1Char('a')), Msg::Ok, 0, 2, true},
        {"65 letters", QString(65, QLatin1Char('a')), Msg::Ok, 2, 1, false},
        {"blanks around", QStringLiteral("  New one  "), Msg::Ok, 0, 2, true},
    };
    // Indexed by the message number of a case, so the order of these texts must stay in step with
    // the table above.
    const QString texts[] = {
        {},
        QStringLiteral("Please enter a name."),
        QStringLiteral("The chart or report name can have at most 64 characters."),
        QStringLiteral("Do you want to replace \"Mine\"?"),
        {},
        QStringLiteral("Cannot add the favorite. You can try another name. If the problem persists, please contact "
                       "us."),
    };
    // A favourite is replaced only by a definition of its own kind.
    const qint32 source = builtIn(qdfCRSTASHWhereTheMoneyGoes);
    const std::string sourceSettings = row(source, "ChartReportSubTypeAttr, Title, DateRangeType");
    for (const FavouriteCase &c : cases) {
        // Every case starts from exactly one favourite, "Mine", so that neither a name added by
        // the case before nor a replaced row affects the count.
        exec("DELETE FROM ChartReportSubType WHERE ChartReportType = 4");
        const qint32 mine = favourite("Mine");
        Favourites d;
        openFavourites(d, source, QStringLiteral("Where"));
        ASSERT_TRUE(d.prepare());
        EXPECT_EQ(d.cboName->Text(), QStringLiteral("Where"));
        d.cboName->setText(c.typed);
        MessageBoxScript boxes;
        // The scripted answer matters only where a question is asked; cases without a message
        // leave it unused.
        boxes.answer(c.answer);
        d.cmdOK->click();
        if (c.message == 0) {
            EXPECT_EQ(boxes.asked().size(), 0) << c.label;
        } else {
            ASSERT_GE(boxes.asked().size(), 1) << c.label;
            EXPECT_EQ(boxes.asked().first().text, texts[c.message]) << c.label;
        }
        // Cancel tells the caller that nothing was stored. It stays true after a refused name as
        // well as after No.
        EXPECT_EQ(d.Cancel, !c.written) << c.label;
        EXPECT_EQ(value("SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportType = 4").toLong(), c.favourites)
            << c.label;
        if (c.written && c.favourites == 1) {
            // The replaced favourite keeps its number and name and takes the source's settings.
            EXPECT_EQ(row(mine, "ChartReportSubTypeName"), "Mine") << c.label;
            EXPECT_EQ(row(mine, "ChartReportSubTypeAttr, Title, DateRangeType"), sourceSettings) << c.label;
        }
        // An added favourite is stored under the trimmed name, "New one" for "  New one  ", and
        // with the attribute of its source.
        if (c.written && c.favourites == 2) {
            EXPECT_EQ(value("SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportType = 4 AND "
                            "ChartReportSubTypeName = ? AND ChartReportSubTypeAttr = 1",
                            {Variant(c.typed.trimmed())})
                          .toLong(),
                      1)
                << c.label;
        }
    }
}

TEST_F(ChartDialogsTest, addToFavoritesEmptyNameAndFullTable)
{
    const qint32 source = builtIn(qdfCRSTAWIHNetWorth);
    {
        Favourites d;
        openFavourites(d, source, QString());
        ASSERT_TRUE(d.prepare());
        // An empty name and one of blanks only are stopped by the disabled button, so no message
        // is needed for them.
        EXPECT_FALSE(d.cmdOK->isEnabled());
        d.cboName->setText(QStringLiteral("   "));
        EXPECT_FALSE(d.cmdOK->isEnabled());
    }
    // Every number in use: nothing can be added.
    exec("WITH RECURSIVE n(x) AS (SELECT -32768 UNION ALL SELECT x + 1 FROM n WHERE x < 32767) "
         "INSERT INTO ChartReportSubType (ChartReportSubTypeNumber, ChartReportSubTypeAttr, ChartReportType, "
         "ChartReportSubTypeName, ChartOrReportType, ChartType, Legend, Title, DateRangeType, DateRangeExtInfo) "
         "SELECT x, 1, 6, 'Filler ' || x, 0, 1, -1, 'T', 0, 1 FROM n "
         "WHERE x NOT IN (SELECT ChartReportSubTypeNumber FROM ChartReportSubType)");
    // The fillers occupy all 65,536 numbers from -32768 to 32767 that were not yet taken, so the
    // next favourite finds none free. They have type 6, so they do not disturb the count of type 4
    // at the end.
    Favourites d;
    openFavourites(d, source, QStringLiteral("One more"));
    ASSERT_TRUE(d.prepare());
    MessageBoxScript boxes;
    d.cmdOK->click();
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("You have created too many charts and reports, so no new one can be "
                                               "created. Please delete some of the others first, then create this "
                                               "one."));
    EXPECT_TRUE(d.Cancel);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportType = 4").toLong(), 0);
}

// Adding or replacing a favourite on a full disk: the message names the cause, without asking for
// another name, and no favourite is added or changed.
TEST_F(ChartDialogsTest, addToFavoritesOnAFullDiskNamesTheCause)
{
    const qint32 source = builtIn(qdfCRSTASHWhereTheMoneyGoes);
    // Makes the second case a replacement, while "New one" is an addition; each has its own first
    // sentence in the message.
    favourite("Mine");
    const struct {
        const char *name;
        const char *failed;
    } cases[] = {{"New one", "Cannot add the favorite."}, {"Mine", "Cannot replace the favorite."}};
    // The whole table in a fixed order. Neither case may write, so one snapshot serves both.
    const std::vector<std::string> table = rows("SELECT * FROM ChartReportSubType ORDER BY ChartReportSubTypeNumber");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Favourites d;
        openFavourites(d, source, QString::fromLatin1(c.name));
        ASSERT_TRUE(d.prepare());
        MessageBoxScript boxes;
        // Answers the question that comes before "Mine" is replaced. That case therefore shows two
        // boxes, and the checks below look at the last one instead of counting them.
        boxes.answer(Msg::Yes);
        db::TestHooks::fillDiskAt(1);
        d.cmdOK->click();
        db::TestHooks::fillDiskAt(0);
        ASSERT_FALSE(boxes.asked().isEmpty());
        EXPECT_EQ(boxes.lastText(), QString::fromLatin1(c.failed) +
                                        QStringLiteral("\r\n\r\nThe possible reasons are:\r\nInsufficient disk space."));
        EXPECT_EQ(boxes.asked().last().icon, Msg::Critical);
        EXPECT_TRUE(d.Cancel);
        EXPECT_EQ(rows("SELECT * FROM ChartReportSubType ORDER BY ChartReportSubTypeNumber"), table);
    }
}

// No timer is queued to close a dialog, so both calls must return false by themselves, before any
// modal loop begins, and without a message.
TEST_F(ChartDialogsTest, aMissingDefinitionClosesBothDialogsAtOnce)
{
    clsQdcr engine;
    MessageBoxScript boxes;
    EXPECT_FALSE(engine.AddToFavorites(db.get(), *rec, 12345, QStringLiteral("x")));
    EXPECT_FALSE(engine.CustomizeChartReport(db.get(), *rec, 12345, nullptr, nullptr));
    EXPECT_EQ(boxes.asked().size(), 0);
}

}  // namespace
