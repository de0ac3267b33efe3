// Every caption of the investment dialogs shows whole in the screen's font: a label's text, or a
// button's, is no wider than the room its control leaves for it, a word-wrapped prompt's lines
// all fit its height, and the title bar has room for the whole title. The dialogs are prepared and shown as their openers show them.
#include "captionchecks.h"
#include "transactiondialogfixture.h"

#include "investments/accountitemchoosers.h"
#include "investments/frmbuyinvestment.h"
#include "investments/frmnewaccountitem.h"
#include "investments/frmsplitshares.h"
#include "investments/frmupdateprice.h"
#include "shell/globals.h"

#include "ui/twipsgeometry.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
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
    QTest::newRow("Buy Investment, new") << int(BuyNew);
    QTest::newRow("Buy Investment, a schedule") << int(BuySchedule);
    QTest::newRow("Buy Investment, entering") << int(BuyEnter);
    QTest::newRow("Buy Investment, entering with All Don't Enter Now") << int(BuyEnterAll);
    QTest::newRow("Choose a Specific Investment") << int(ChooseSpecific);
    QTest::newRow("Select Investment") << int(SelectInvestment);
    QTest::newRow("New Investment") << int(NewInvestment);
    QTest::newRow("New...") << int(NewInvestmentOrAccount);
    QTest::newRow("Update Price") << int(UpdatePrice);
    QTest::newRow("Split Shares") << int(SplitShares);
    QTest::newRow("Rename Investment") << int(Rename);
}

void TestInvestmentCaptions::captionsFit()
{
    QFETCH(int, opening);
    std::unique_ptr<QDialog> d = open(Opening(opening));
    QVERIFY(d);
    show(*d);
    CaptionChecks::savePicture(d.get());
    const QStringList cut = CaptionChecks::cutCaptions(d.get()) + CaptionChecks::cutTitle(d.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    // Whatever room the captions took, every control stays inside the dialog.
    for (QWidget *w : d->findChildren<QWidget *>()) {
        if (w->isVisibleTo(d.get()) && w->parentWidget() == d.get())
            QVERIFY2(d->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
}

QTEST_MAIN(TestInvestmentCaptions)
#include "tst_investmentcaptions.moc"
