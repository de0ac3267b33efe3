// Every caption of the investment dialogs shows whole in the screen's font: a label's text, or a
// button's, is no wider than the room its control leaves for it, a word-wrapped prompt's lines
// all fit its height, and the title bar has room for the whole title. The dialogs are prepared and
// shown as their openers show them. Their lists show every entry whole, widening the dialog, and a
// price list's texts keep apart.
#include "accessiblechecks.h"
#include "captionchecks.h"
#include "transactiondialogfixture.h"

#include "investments/accountitemchoosers.h"
#include "investments/frmbuyinvestment.h"
#include "investments/frmnewaccountitem.h"
#include "investments/frmsplitshares.h"
#include "investments/frmupdateprice.h"
#include "shell/globals.h"

#include "ui/accesskeys.h"
#include "ui/grid.h"
#include "ui/picklist.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTest>
#include <memory>

using namespace RegisterFile;

namespace {

template <class D>
class Prepared : public D {
public:
    using D::prepare;
};

constexpr qint32 kAcme = 700;

enum Opening {
    BuyNew,
    BuySchedule,
    BuyEnter,
    BuyEnterAll,
    ChooseSpecific,
    SelectInvestment,
    NewInvestment,
    NewInvestmentOrAccount,
    UpdatePrice,
    SplitShares,
    Rename,
};

}  // namespace

class TestInvestmentCaptions : public QObject, public TransactionDialogFixture {
    Q_OBJECT
private slots:
    void init()
    {
        setUpDialogs();
        // A second "Acme", of another type, for the Choose a Specific Investment dialog.
        addInvestment(701, count(QStringLiteral("SELECT AccountItemTypeNumber FROM AccountItemType WHERE "
                                                "AccountItemTypeAttr=? AND BasicAccountType=?"),
                                 {Variant::fromLong(qdfAITAInvestmentBond), Variant::fromLong(qdfBATInvestment)}),
                      QStringLiteral("Acme"));
        // A monthly scheduled purchase, for the openings that edit or enter one.
        schedule_ = addTransaction({.type = qdfTTBuy, .account = Brokerage, .item = kAcme,
                                    .recordType = qdfTRTPaymentCalendar, .date = QDate(2026, 12, 15),
                                    .toOrFund = Savings, .quantity = 5, .price = 10, .total = money("50")});
        schedule(schedule_, qdfFTMonthly, Qdf().qdfMaxDate());
    }
    void cleanup() { tearDownDialogs(); }

    void captionsFit_data();
    void captionsFit();
    void listsShowEveryEntryWhole_data();
    void listsShowEveryEntryWhole();
    void screenReaderNamesEveryControl_data() { captionsFit_data(); }
    void screenReaderNamesEveryControl();
    void fieldCaptionsKeepTheirAccessKeys_data() { captionsFit_data(); }
    void fieldCaptionsKeepTheirAccessKeys();

private:
    std::unique_ptr<QDialog> open(Opening opening);
    qint32 schedule_ = 0;
};

std::unique_ptr<QDialog> TestInvestmentCaptions::open(Opening opening)
{
    switch (opening) {
    case BuyNew:
    case BuySchedule:
    case BuyEnter:
    case BuyEnterAll: {
        auto d = std::make_unique<Prepared<frmBuyInvestment>>();
        const bool enter = opening == BuyEnter || opening == BuyEnterAll;
        d->EditTransactionType = opening == BuySchedule ? qdfMTRTEdit : qdfMTRTNew;
        d->EnterPaymentCalendarTransactionWork = enter;
        d->ShowCmdAllDonotEnterNow = opening == BuyEnterAll;
        d->FundAccountNumber = Checking;
        d->TransactionDate = enter ? QDate(2026, 12, 15) : QDate(2026, 3, 20);
        d->TransactionRecordType = opening == BuySchedule ? qdfTRTPaymentCalendar : qdfTRTCommon;
        d->TransactionRecordNumber = opening == BuyNew ? 0 : schedule_;
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case ChooseSpecific: {
        auto d = std::make_unique<Prepared<frmChooseSpecificAccountItem>>();
        d->AccountItemName = QStringLiteral("Acme");
        d->BasicAccountType = qdfBATInvestment;
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case SelectInvestment: {
        auto d = std::make_unique<Prepared<frmOtherAccountItem>>();
        d->BasicAccountType = qdfBATInvestment;
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case NewInvestment: {
        auto d = std::make_unique<Prepared<frmNewAccountItem>>();
        d->BasicAccountType = qdfBATInvestment;
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case NewInvestmentOrAccount: {
        auto d = std::make_unique<Prepared<frmNewAccountItemOrAccount>>();
        d->BasicAccountType = qdfBATInvestment;
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case UpdatePrice: {
        auto d = std::make_unique<Prepared<frmUpdatePrice>>();
        d->BasicAccountType = qdfBATInvestment;
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case SplitShares: {
        auto d = std::make_unique<Prepared<frmSplitShares>>();
        d->BasicAccountType = qdfBATInvestment;
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case Rename: {
        auto d = std::make_unique<Prepared<frmModifyAccountItem>>();
        d->AccountItemNumber = kAcme;
        if (!d->prepare())
            return nullptr;
        return d;
    }
    }
    return nullptr;
}

void TestInvestmentCaptions::captionsFit_data()
{
    QTest::addColumn<int>("opening");
    QTest::addColumn<QString>("title");  // what the dialog does, in plain words
    QTest::newRow("Buy Investment, new") << int(BuyNew) << "Buy Investment";
    QTest::newRow("Buy Investment, a schedule") << int(BuySchedule) << "Buy Investment (Edit Scheduled Transaction)";
    QTest::newRow("Buy Investment, entering") << int(BuyEnter) << "Buy Investment (Enter Scheduled Transaction)";
    QTest::newRow("Buy Investment, entering with Don't Enter Any Now")
        << int(BuyEnterAll) << "Buy Investment (Enter Scheduled Transaction)";
    QTest::newRow("Choose a Specific Investment") << int(ChooseSpecific) << "Choose a Specific Investment";
    QTest::newRow("Select Investment") << int(SelectInvestment) << "Select Investment";
    QTest::newRow("New Investment") << int(NewInvestment) << "New Investment";
    QTest::newRow("New Investment or Investment Account")
        << int(NewInvestmentOrAccount) << "New Investment or Investment Account";
    QTest::newRow("Update Price") << int(UpdatePrice) << "Update Price";
    QTest::newRow("Split Shares") << int(SplitShares) << "Split Shares";
    QTest::newRow("Rename Investment") << int(Rename) << "Rename Investment";
}

void TestInvestmentCaptions::captionsFit()
{
    QFETCH(int, opening);
    std::unique_ptr<QDialog> d = open(Opening(opening));
    QVERIFY(d);
    show(*d);
    CaptionChecks::savePicture(d.get());
    QTEST(d->windowTitle(), "title");
    const QStringList cut = CaptionChecks::cutCaptions(d.get()) + CaptionChecks::cutTitle(d.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    // Whatever room the captions took, every control stays inside the dialog.
    for (QWidget *w : d->findChildren<QWidget *>()) {
        if (w->isVisibleTo(d.get()) && w->parentWidget() == d.get())
            QVERIFY2(d->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
}

void TestInvestmentCaptions::listsShowEveryEntryWhole_data()
{
    QTest::addColumn<int>("opening");
    QTest::newRow("New Investment") << int(NewInvestment);
    QTest::newRow("Update Price") << int(UpdatePrice);
    QTest::newRow("Split Shares") << int(SplitShares);
}

void TestInvestmentCaptions::listsShowEveryEntryWhole()
{
    QFETCH(int, opening);
    const qint32 common = count(QStringLiteral("SELECT AccountItemTypeNumber FROM AccountItemType WHERE "
                                               "AccountItemTypeAttr=? AND BasicAccountType=?"),
                                {Variant::fromLong(qdfAITACommon), Variant::fromLong(qdfBATInvestment)});
    addInvestment(702, common, QStringLiteral("City Power and Light Holdings"));
    // A year of prices from each source, more than the price list shows at once, for whichever
    // investment it shows.
    for (qint32 item : {kAcme, qint32(701), qint32(702)}) {
        for (int month = 1; month <= 12; ++month)
            exec(QStringLiteral("INSERT INTO PriceRecord (AccountItemNumber, PriceDate, PriceTypeNumber, "
                                "PriceSourceType, Price) VALUES (?, ?, ?, ?, ?)"),
                 {Variant::fromLong(item), Variant(QDate(2025, month, 5)), Variant::fromLong(lngDefaultPriceTypeNumber),
                  Variant::fromLong(month % 3), Variant(1234567.125 * month)});
    }
    std::unique_ptr<QDialog> d = open(Opening(opening));
    QVERIFY(d);
    show(*d);
    CaptionChecks::savePicture(d.get());
    if (auto *list = d->findChild<QListWidget *>()) {
        // No scroll bar across: the list is as wide as its longest name.
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QVERIFY2(list->sizeHintForColumn(0) <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(list->sizeHintForColumn(0)).arg(list->viewport()->width())));
    }
    if (auto *box = d->findChild<PickList *>(QStringLiteral("cboAccountItem"))) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        option.subControls = QStyle::SC_All;
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        // The style draws the entry a pixel inside the field at each end.
        for (int i = 0; i < box->count(); ++i)
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->itemText(i)) <= field.width() - 2,
                     qPrintable(box->itemText(i)));
    }
    if (auto *prices = d->findChild<Grid *>(QStringLiteral("msgPriceView"))) {
        auto *headings = d->findChild<Grid *>(QStringLiteral("msgPriceViewTitle"));
        QVERIFY(headings && prices->Rows() >= 12);
        QVERIFY(prices->verticalScrollBar()->isVisible());
        // Every text whole and clear of its neighbours, the headings' too.
        for (int row = 0; row < prices->Rows(); ++row) {
            for (int col = 0; col < 3; ++col) {
                const QString text = prices->TextMatrix(row, col);
                QVERIFY2(!text.endsWith(QStringLiteral("...")) && prices->shownText(row, col) == text,
                         qPrintable(text));
            }
        }
        const QStringList touching =
            CaptionChecks::touchingGridTexts(prices) + CaptionChecks::touchingGridTexts(headings) +
            CaptionChecks::clippedGridTexts(prices) + CaptionChecks::clippedGridTexts(headings);
        QVERIFY2(touching.isEmpty(), qPrintable(touching.join(QStringLiteral("; "))));
        // The columns fill the list, and the headings run over its scroll bar: no empty column.
        int columns = 0;
        int headed = 0;
        for (int col = 0; col < prices->Cols(); ++col) {
            columns += Twips::toPixelsX(prices->ColWidth(col));
            headed += Twips::toPixelsX(headings->ColWidth(col));
        }
        QCOMPARE(columns, prices->viewport()->width());
        QCOMPARE(headed, headings->viewport()->width());
    }
    // Whatever room the lists took, every control stays inside the dialog.
    for (QWidget *w : d->findChildren<QWidget *>()) {
        if (w->isVisibleTo(d.get()) && w->parentWidget() == d.get())
            QVERIFY2(d->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
}

// A screen reader can tell every control of the dialog by its role, and a button or a text box
// by its name (AccessibleChecks).
void TestInvestmentCaptions::screenReaderNamesEveryControl()
{
    QFETCH(int, opening);
    std::unique_ptr<QDialog> d = open(Opening(opening));
    QVERIFY(d);
    show(*d);
    const QStringList faults = AccessibleChecks::faults(d.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Every caption of a field reaches it by its own key, as designed, also after the dialog has
// set its text again (New Investment's captions follow the type chosen).
void TestInvestmentCaptions::fieldCaptionsKeepTheirAccessKeys()
{
    QFETCH(int, opening);
    std::unique_ptr<QDialog> d = open(Opening(opening));
    QVERIFY(d);
    show(*d);
    QMap<QChar, QString> keys;
    for (QLabel *label : d->findChildren<QLabel *>()) {
        if (!label->buddy() || !label->isVisibleTo(d.get()) || !label->buddy()->isVisibleTo(d.get()))
            continue;
        const QChar key = AccessKeyOf(label->text());
        QVERIFY2(!key.isNull(), qPrintable(label->text()));
        QVERIFY2(!keys.contains(key), qPrintable(label->text() + QStringLiteral(" and ") + keys.value(key)));
        keys.insert(key, label->text());
    }
}

QTEST_MAIN(TestInvestmentCaptions)
#include "tst_investmentcaptions.moc"
