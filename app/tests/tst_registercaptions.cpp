// Every caption of the register's edit area shows whole in the screen's font, for each kind of
// register, in both entry modes, in a large window and in the main window at its least size: the
// form's captions for every activity, the flag's name beside the form's buttons, the captions of
// an in-grid edit's lower lines, and the buttons beside the grid.
#include "captionchecks.h"
#include "transactionfieldsfixture.h"
#include "tst_frmmain_fixture.h"

#include "register/editarea.h"
#include "shell/currentaccount.h"
#include "shell/datafileopen.h"
#include "shell/gridroutines.h"
#include "views/registerpane.h"

#include "ui/clock.h"
#include "ui/grid.h"

#include <QLabel>
#include <QPushButton>

namespace {

enum Account : qint32 { Checking = 1, Visa = 2, Brokerage = 3, Reserve = 4 };

}  // namespace

class tst_RegisterCaptions : public QObject, public TransactionFieldsFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void captionsShowWhole_data();
    void captionsShowWhole();

private:
    RegisterPane *pane() const { return dynamic_cast<RegisterPane *>(m_window->pane(wtAccountRegister)); }
    TransactionEditArea *area() const { return m_window->registerEditArea(); }
    // The activities the register lays the fields out for, with and without an investment chosen.
    std::vector<std::pair<qint32, bool>> activities(qint32 account) const;
    // Each caption cut in the form, in the in-grid cells, or beside the grid.
    QStringList cutCaptions(bool forms) const;

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<MessageBoxScript> m_boxes;
};

void tst_RegisterCaptions::initTestCase()
{
    m_env.setUp();
    // The screen's own font and a screen as large as the one a person looked at.
    TextMeasurer::reset();
    ScreenSize::setForTests(QSize(1280, 900));
    Clock::setForTests(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
    openNewFile(true);
    addAccount(Checking, qdfATChecking, QStringLiteral("Main Checking"));
    addAccount(Visa, qdfATCreditCard, QStringLiteral("Visa Card"));
    addAccount(Brokerage, qdfATInvestment, QStringLiteral("Brokerage"));
    addAccount(Reserve, qdfATSavings, QStringLiteral("Brokerage Cash"));
    exec(QStringLiteral("INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (?, ?)"),
         {Variant::fromLong(Brokerage), Variant::fromLong(Reserve)});
    // Two classifications named as a household names them, longer than the designed captions.
    addClassification(1, QStringLiteral("Family Member"));
    addClassification(2, QStringLiteral("Project"));
    addPayee(1, QStringLiteral("Springfield Power"));
    addInvestment(700, 9, QStringLiteral("Lucerne Foods"));
    // One reconciled transaction in each register, so that the flag shows its longest name.
    for (qint32 account : {Checking, Visa})
        addTransaction({.type = qdfTTDecrease, .account = account, .payee = 1, .flag = qdfTFTReconciled,
                        .total = money("100.94")});
    addTransaction({.type = qdfTTBuy, .account = Brokerage, .item = 700, .toOrFund = Reserve,
                    .flag = qdfTFTReconciled, .quantity = 6, .price = 211.64, .total = money("1269.84")});
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);
}

void tst_RegisterCaptions::cleanupTestCase()
{
    close();
    Clock::reset();
    m_env.tearDown();
}

void tst_RegisterCaptions::init()
{
    QFile::remove(m_env.settingsPath());
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    m_boxes = std::make_unique<MessageBoxScript>();
    SetCurrentAccount(0, false);
    RegisterEditState = 0;
    m_window = std::make_unique<frmMain>();
    m_window->Form_Load();
    InitDataFileSession(*m_window);
}

void tst_RegisterCaptions::cleanup()
{
    if (RegisterEditState != 0 && area())
        area()->EndTransactionEdit(true, true, 0);
    m_window.reset();
    m_boxes.reset();
}

std::vector<std::pair<qint32, bool>> tst_RegisterCaptions::activities(qint32 account) const
{
    std::vector<std::pair<qint32, bool>> list;
    if (account == Brokerage) {
        const CollectionPtr types = Qdf()
                                        .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeCollection,
                                                                            qdfTTNone, qdfBATInvestment, QString(), false)
                                        .toCollection();
        list.emplace_back(255, false);
        for (const Variant &type : types->items()) {
            list.emplace_back(type.toLong(), false);
            list.emplace_back(type.toLong(), true);
        }
    } else {
        for (int i = 0; i < pane()->activityButtonCount(); ++i) {
            if (!pane()->activityTag(i).isEmpty())
                list.emplace_back(pane()->activityTag(i).toInt(), false);
        }
    }
    return list;
}

// A caption fitted to a label too narrow for it shows its text shortened, which then fits: each
// shown caption must read its whole text (kept in its tag), with or without its colon.
static QStringList shortenedCaptions(QWidget *container)
{
    QStringList found;
    for (QLabel *label : container->findChildren<QLabel *>()) {
        const QString full = LabelTag(label);
        if (label->isVisibleTo(container) && !full.isEmpty() && label->text() != full &&
            label->text() != full + QLatin1Char(':'))
            found << CaptionChecks::nameOf(label, label->text());
    }
    return found;
}

QStringList tst_RegisterCaptions::cutCaptions(bool forms) const
{
    QStringList cut;
    if (forms) {
        cut << CaptionChecks::cutCaptions(pane()->fraAR(0)) << shortenedCaptions(pane()->fraAR(0))
            << CaptionChecks::overlappedCaptions(pane()->fraAR(0));
    } else {
        for (int c = 0; c < TransactionEditArea::kCellCount; ++c) {
            QWidget *cell = area()->picARTransactionEditCell(c);
            if (!cell->isHidden())
                cut << CaptionChecks::cutCaptions(cell) << shortenedCaptions(cell);
        }
    }
    for (int i = 0; i <= 4; ++i) {
        QPushButton *button = pane()->cmdAR(i);
        if (button->isVisibleTo(m_window.get()) &&
            button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() >
                CaptionChecks::captionRoom(button).width())
            cut << CaptionChecks::nameOf(button, button->text());
    }
    return cut;
}

void tst_RegisterCaptions::captionsShowWhole_data()
{
    QTest::addColumn<qint32>("account");
    QTest::addColumn<bool>("forms");
    QTest::addColumn<bool>("least");
    const std::pair<const char *, qint32> accounts[] = {
        {"checking", Checking}, {"credit card", Visa}, {"investment", Brokerage}};
    for (const auto &[name, account] : accounts) {
        for (const bool forms : {true, false}) {
            for (const bool least : {false, true}) {
                QTest::addRow("%s, %s, %s", name, forms ? "forms" : "in-grid", least ? "least size" : "1280 by 900")
                    << account << forms << least;
            }
        }
    }
}

void tst_RegisterCaptions::captionsShowWhole()
{
    QFETCH(qint32, account);
    QFETCH(bool, forms);
    QFETCH(bool, least);
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1280, 900);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(account), Variant::null(),
                                        Variant::null(), false);
    RegisterPane *p = pane();
    p->SetTransactionViewAppearanceType(1);
    p->SetShowTransactionEditArea(false, 1);
    if (least)
        m_window->resize(m_window->minimumSize());
    QCoreApplication::processEvents();

    // The reconciled transaction, opened for an in-grid edit as a person opens it.
    Grid *grid = p->msgAR(0);
    const int row = grid->FixedRows();
    QVERIFY2(grid->Rows() > row + 1, qPrintable(m_boxes->lastText()));
    const QPoint at = grid->viewport()->mapFrom(grid, grid->cellRect(row, 1).center());
    m_boxes->answer(Msg::Yes);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    if (forms) {
        // The form after an in-grid edit, showing the same transaction.
        p->SetShowTransactionEditArea(true, 1);
        QCoreApplication::processEvents();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->mapFrom(grid, grid->cellRect(row, 1).center()));
        QCOMPARE(p->lblARTE(0)->isVisibleTo(p->fraAR(0)), true);
        QCOMPARE(LabelTag(p->lblARTE(0)), QStringLiteral("Reconciled"));
    }
    CaptionChecks::savePicture(m_window.get());
    QStringList cut;
    for (const auto &[activity, item] : activities(account)) {
        area()->SetupTransactionEditFields(activity, item);
        for (const QString &caption : cutCaptions(forms)) {
            if (!cut.contains(caption))
                cut << caption;
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_RegisterCaptions)
#include "tst_registercaptions.moc"
