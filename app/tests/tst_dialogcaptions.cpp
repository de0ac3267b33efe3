// The captions of the split editor, the transaction dialog (a schedule, and a due bill being
// entered), the Balance, AutoBudget and Customize Report/Chart dialogs show whole in the
// screen's font: no caption is cut by its control or runs under the one beside it, no control
// lies on its frame's caption, and every control stays inside the dialog. The dialogs are
// prepared and shown as their openers show them.
#include "captionchecks.h"
#include "transactiondialogfixture.h"

#include "accounts/frmbalance.h"
#include "budget/frmautobudget.h"
#include "calendar/frmaddtopaymentcalendar.h"
#include "calendar/frmnewpaymentcalendartransaction.h"
#include "payees/frmnewcategory.h"
#include "payees/frmnewclassification.h"
#include "payees/frmnewpayee.h"
#include "payees/newchoosers.h"
#include "reports/frmmodifychartreport.h"
#include "shell/frmbackup.h"

#include "frmaddtofavorites.h"

#include "frmcustomize.h"

#include <QTest>
#include <memory>

using namespace RegisterFile;

namespace {

template <class D>
class Prepared : public D {
public:
    using D::D;
    using D::prepare;
};

enum Opening {
    Split,
    ScheduleEdit,
    DueBillEnterAll,
    Balance,
    AutoBudgetDialog,
    Customize,
    AddToPaymentCalendar,
    NewScheduledTransaction,
    // Shown as constructed: their captions do not depend on the data file.
    NewPayee,
    NewCategory,
    NewClassification,
    NewCategoryOrSubCategory,
    RenameReport,
    Backup,
    AddToFavorites,
};

}  // namespace

class TestDialogCaptions : public QObject, public TransactionDialogFixture {
    Q_OBJECT
private slots:
    void init() { setUpDialogs(); }
    void cleanup() { tearDownDialogs(); }

    void captionsWhole_data();
    void captionsWhole();

private:
    std::unique_ptr<QDialog> open(Opening opening);
};

std::unique_ptr<QDialog> TestDialogCaptions::open(Opening opening)
{
    switch (opening) {
    case Split: {
        auto d = std::make_unique<SplitTransactionUnderTest>();
        d->AccountNumber = Checking;
        d->ParentAccountTransactionType = qdfTTDecrease;
        d->ParentAccountEditTransactionType = qdfMTRTEdit;
        d->TotalValue = money("120");
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case ScheduleEdit:
    case DueBillEnterAll: {
        auto d = std::make_unique<EditTransactionUnderTest>();
        if (opening == ScheduleEdit) {
            d->EditTransactionType = qdfMTRTEdit;
            d->TransactionRecordNumber = rows[rScheduled];
        } else {
            d->EditTransactionType = qdfMTRTNew;
            d->EnterPaymentCalendarTransactionWork = true;
            d->ShowCmdAllDonotEnterNow = true;
            d->TransactionRecordNumber = rows[rScheduled];
            d->TransactionDate = QDate(2026, 3, 10);
        }
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case Balance: {
        auto d = std::make_unique<Prepared<frmBalance>>();
        d->AccountNumber = Checking;
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case AutoBudgetDialog:
        return std::make_unique<frmAutoBudget>();
    case Customize:
        return std::make_unique<frmCustomize>();
    case AddToPaymentCalendar: {
        auto d = std::make_unique<Prepared<frmAddToPaymentCalendar>>();
        d->TransactionRecordNumber = rows[rSplit];
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case NewScheduledTransaction: {
        auto d = std::make_unique<Prepared<frmNewPaymentCalendarTransaction>>();
        d->DefaultTransactionDate = QDate(2026, 3, 20);
        if (!d->prepare())
            return nullptr;
        return d;
    }
    case NewPayee:
        return std::make_unique<frmNewPayee>();
    case NewCategory:
        return std::make_unique<frmNewCategory>();
    case NewClassification:
        return std::make_unique<frmNewClassification>();
    case NewCategoryOrSubCategory:
        return std::make_unique<frmNewCategoryOrSubCategory>();
    case RenameReport:
        return std::make_unique<frmModifyChartReport>();
    case Backup:
        return std::make_unique<frmBackup>();
    case AddToFavorites:
        return std::make_unique<frmAddToFavorites>();
    }
    return nullptr;
}

void TestDialogCaptions::captionsWhole_data()
{
    QTest::addColumn<int>("opening");
    QTest::newRow("Split Transaction") << int(Split);
    QTest::newRow("Edit Scheduled Transaction") << int(ScheduleEdit);
    QTest::newRow("a due bill, with All Don't Enter Now") << int(DueBillEnterAll);
    QTest::newRow("Balance") << int(Balance);
    QTest::newRow("AutoBudget") << int(AutoBudgetDialog);
    QTest::newRow("Customize Report/Chart") << int(Customize);
    QTest::newRow("Add to Payment Calendar") << int(AddToPaymentCalendar);
    QTest::newRow("New Scheduled Transaction") << int(NewScheduledTransaction);
    QTest::newRow("New Payee") << int(NewPayee);
    QTest::newRow("New Category") << int(NewCategory);
    QTest::newRow("New Classification") << int(NewClassification);
    QTest::newRow("New category or sub-category") << int(NewCategoryOrSubCategory);
    QTest::newRow("Rename Report/Chart") << int(RenameReport);
    QTest::newRow("Backup") << int(Backup);
    QTest::newRow("Add to Favorites") << int(AddToFavorites);
}

void TestDialogCaptions::captionsWhole()
{
    QFETCH(int, opening);
    std::unique_ptr<QDialog> d = open(Opening(opening));
    QVERIFY(d);
    show(*d);
    CaptionChecks::savePicture(d.get());
    const QStringList cut = CaptionChecks::cutCaptions(d.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    const QStringList under = CaptionChecks::overlappedCaptions(d.get());
    QVERIFY2(under.isEmpty(), qPrintable(under.join(QStringLiteral("; "))));
    const QStringList onFrames = CaptionChecks::controlsOnFrameCaptions(d.get());
    QVERIFY2(onFrames.isEmpty(), qPrintable(onFrames.join(QStringLiteral("; "))));
    // Whatever room the captions took, every control stays inside its parent and the dialog.
    for (QWidget *w : d->findChildren<QWidget *>()) {
        QWidget *parent = w->parentWidget();
        if (w->isVisibleTo(d.get()) && (parent == d.get() || qobject_cast<QGroupBox *>(parent)))
            QVERIFY2(parent->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
}

QTEST_MAIN(TestDialogCaptions)
#include "tst_dialogcaptions.moc"
