// The register pane as the main window's load leaves it: the saved view choices (repaired when
// invalid), five activity buttons, the measured widths and heights, the idle edit area and the
// memo box without a length limit.
#include "tst_frmmain_fixture.h"
#include "testpictures.h"

#include "shell/frmmain_emptypane.h"
#include "views/registerpane.h"

#include "plcommandbutton.h"
#include "ui/grid.h"

#include <QLineEdit>
#include <QPushButton>

// Loads a main window and compares the register pane with the globals that hold its view choices
// and with measured sizes in twips. The choices live in the "TransactionView" section and must be
// stored before loaded(), because the load reads them and writes back a repaired value. The window
// is never shown, so the tests ask isHidden() and not isVisible(). The last test swaps the pane
// for another to see that the old one clears up after itself.
class tst_PaneSetupRegister : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase() { m_env.tearDown(); }
    void init() { m_env.reset(); }

    void viewChoiceIsKeptOrRepaired_data();
    void viewChoiceIsKeptOrRepaired();
    void falseEditAreaSettingSwitchesToInGridEditing();
    void createsOneActivityButtonPerFundActivity();
    void measuresColumnMinimumsAndEditAreaHeights();
    void leavesEditAreaIdleWithUnlimitedMemo();
    void replacedPaneTakesItsControlsAlong();

private:
    std::unique_ptr<frmMain> loaded()
    {
        auto window = std::make_unique<frmMain>();
        window->Form_Load();
        return window;
    }
    static RegisterPane *registerPane(const frmMain &window)
    {
        return dynamic_cast<RegisterPane *>(window.pane(wtAccountRegister));
    }

    FrmMainEnvironment m_env;
};

// Fallbacks differ by key: 2 for the date range, 1 for the appearance and 0 for the fund order and
// the range.
void tst_PaneSetupRegister::viewChoiceIsKeptOrRepaired_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("afterLoad");
    QTest::newRow("date range today kept") << "DateRangeType" << "10" << 10 << "10";
    QTest::newRow("date range past menu") << "DateRangeType" << "11" << 2 << "2";
    QTest::newRow("date range negative") << "DateRangeType" << "-1" << 2 << "2";
    QTest::newRow("date range not a number") << "DateRangeType" << "abc" << 2 << "2";
    // Zero differs from the fallback of 1, so this row would fail if a stored zero were taken for
    // a missing value.
    QTest::newRow("top line only kept") << "AppearanceType" << "0" << 0 << "0";
    QTest::newRow("appearance past menu") << "AppearanceType" << "2" << 1 << "1";
    QTest::newRow("fund order by entry kept") << "FundOrderType" << "2" << 2 << "2";
    QTest::newRow("fund order past menu") << "FundOrderType" << "3" << 0 << "0";
    QTest::newRow("investment order by activity") << "InvestmentOrderType" << "1" << 1 << "1";
    QTest::newRow("unreconciled kept") << "RangeType" << "1" << 1 << "1";
    QTest::newRow("range past menu") << "RangeType" << "5" << 0 << "0";
}

void tst_PaneSetupRegister::viewChoiceIsKeptOrRepaired()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QFETCH(QString, afterLoad);
    SettingsStore::write(QStringLiteral("TransactionView"), key, stored);

    auto window = loaded();
    QVERIFY(registerPane(*window));

    // Maps a key to the global it fills, so one test body serves all rows. at() throws for an
    // unknown key, so a new key in the data needs an entry here too.
    const std::map<QString, qint32 *> globals{{QStringLiteral("FundOrderType"), &FundOrderType},
                                              {QStringLiteral("InvestmentOrderType"), &InvestmentOrderType},
                                              {QStringLiteral("DateRangeType"), &DateRangeType},
                                              {QStringLiteral("RangeType"), &RangeType},
                                              {QStringLiteral("AppearanceType"), &AppearanceType}};
    QCOMPARE(*globals.at(key), expected);
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("TransactionView"), key), afterLoad);
}

void tst_PaneSetupRegister::falseEditAreaSettingSwitchesToInGridEditing()
{
    struct Case {
        const char *stored;
        bool expected;
        const char *afterLoad;
    };
    // A text that is neither True nor False counts as True, and the setting is rewritten to say
    // so.
    const Case cases[] = {{"False", false, "False"}, {"True", true, "True"}, {"maybe", true, "True"}};
    for (const Case &c : cases) {
        // init() runs once for this whole function, since the cases are a loop and not data rows,
        // so the reset has to be repeated here. The window of the previous round is already gone
        // by then.
        m_env.reset();
        SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("ShowTransactionEditArea"),
                             QString::fromLatin1(c.stored));
        auto window = loaded();
        RegisterPane *pane = registerPane(*window);
        QVERIFY(pane);
        QCOMPARE(ShowTransactionEditArea, c.expected);
        // isHidden() tells whether the area itself was hidden. isVisible() would be false in every
        // case, as the window is not shown.
        QCOMPARE(!pane->editArea()->isHidden(), c.expected);
        QCOMPARE(FrmMainEnvironment::read(QStringLiteral("TransactionView"), QStringLiteral("ShowTransactionEditArea")),
                 QString::fromLatin1(c.afterLoad));
    }
}

void tst_PaneSetupRegister::createsOneActivityButtonPerFundActivity()
{
    auto window = loaded();
    RegisterPane *pane = registerPane(*window);
    QVERIFY(pane);
    QCOMPARE(lngMaxFundTransactionTypeCount, 5);
    QCOMPARE(pane->activityButtonCount(), 5);
    for (int i = 1; i < pane->activityButtonCount(); ++i) {
        // Button 0 is the reference: the others must share its parent, and the check after the
        // loop shows that this parent is the register's picture window.
        QCOMPARE(pane->plcARActivity(i)->parentWidget(), pane->plcARActivity(0)->parentWidget());
        QVERIFY(!pane->plcARActivity(i)->isHidden());
    }
    QCOMPARE(pane->plcARActivity(0)->parentWidget(), window->picWindow(wtAccountRegister));
}

void tst_PaneSetupRegister::measuresColumnMinimumsAndEditAreaHeights()
{
    auto window = loaded();
    RegisterPane *pane = registerPane(*window);
    QVERIFY(pane);
    // The test's measure gives every character 105 twips.
    QCOMPARE(sngInvestmentColumnTextWidth, 105.0f * 21);   // "Investment/Cash/MemoX"
    QCOMPARE(sngFundColumnTextWidth, 105.0f * (8 + 15));   // 8 blanks + "/Category/MemoX"
    QCOMPARE(sngRegisterGridLineWidth, 15.0f);                   // a line of one pixel
    QCOMPARE(sngEditRowHeight, 315.0f);                    // the combo box, the tallest
    // Fund: activity 390 + New's top 60 + its height 360 + 30 + 5 rows of 330 - 15 + 120.
    QCOMPARE(pane->sngMaxEditAreaHeight, 2595.0f);
}

void tst_PaneSetupRegister::leavesEditAreaIdleWithUnlimitedMemo()
{
    auto window = loaded();
    RegisterPane *pane = registerPane(*window);
    QVERIFY(pane);
    // 32767 is the length a QLineEdit starts with, so this shows that the load left the box at
    // Qt's own default.
    QCOMPARE(pane->txtARTE(1)->maxLength(), 32767);   // no limit of its own
    // With nothing being edited, button 0 can be pressed and buttons 1 and 2 cannot.
    QVERIFY(pane->cmdARTE(0)->isEnabled());
    QVERIFY(!pane->cmdARTE(1)->isEnabled());
    QVERIFY(!pane->cmdARTE(2)->isEnabled());
    QCOMPARE(pane->msgAR(0)->Rows(), 0);
    savePicture(window->picWindow(wtAccountRegister), QSize(900, 480), "pane_register.png");
}

void tst_PaneSetupRegister::replacedPaneTakesItsControlsAlong()
{
    auto window = loaded();
    QWidget *box = window->picWindow(wtAccountRegister);
    QVERIFY(registerPane(*window));
    // Proves that the grid is there first; without this, finding nothing after the swap would say
    // nothing about the clearing up.
    QVERIFY(box->findChild<Grid *>(QStringLiteral("msgAR0")));
    EmptyPane stand_in(box);
    window->setPane(wtAccountRegister, &stand_in);
    QVERIFY(!box->findChild<Grid *>(QStringLiteral("msgAR0")));
    // Index 4 is the last of the five activity buttons, so the buttons added for the activities
    // must go with the pane too.
    QVERIFY(!box->findChild<PLCommandButton *>(QStringLiteral("plcARActivity4")));
    window->setPane(wtAccountRegister, nullptr);
}

QTEST_MAIN(tst_PaneSetupRegister)
#include "tst_panesetup_register.moc"
