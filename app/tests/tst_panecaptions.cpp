// The captions of the main window's panes show whole in the screen's font, at a common window
// size and at the window's least size: no caption is cut by its control, runs under the one
// beside it or up against the field it names, no control lies on its frame's caption, and every
// control stays inside its pane. The register, the payment calendar and the investment panes
// are left to their own layout tests.
#include "captionchecks.h"
#include "tst_frmmain_fixture.h"

#include "shell/datafileopen.h"
#include "shell/windowswitch.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/picklist.h"
#include "ui/screensize.h"
#include "ui/textmeasurer.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {

struct Showing {
    const char *name;
    qint32 window;
    const char *para;   // SQL for the record the pane shows, or none
    int budgetPeriod = 0;   // the budget's Budget by entry, whose wording the captions follow
};

const Showing kPanes[] = {
    {"home", wtFinanceOfTheDay, nullptr},
    {"account manager", wtAccountManager, nullptr},
    {"account details", wtAccountDetails, nullptr},
    {"payees and categories", wtPayeesAndCategories, nullptr},
    {"payee details", wtPayeeDetails, nullptr},
    {"category details", wtCategoryDetails, nullptr},
    {"classification details", wtClassificationDetails, nullptr},
    {"reports and charts", wtChartReport, nullptr},
    {"a chart", wtChartReportDetails,
     "SELECT MIN(ChartReportSubTypeNumber) FROM ChartReportSubType WHERE ChartOrReportType = 0"},
    {"a report", wtChartReportDetails,
     "SELECT MIN(ChartReportSubTypeNumber) FROM ChartReportSubType WHERE ChartOrReportType = 1"},
    {"budget", wtBudget, nullptr},
    {"budget, every three months", wtBudget, nullptr, 2},
    {"budget, every six months", wtBudget, nullptr, 3},
};

// 0: the window's least size.
const QSize kSizes[] = {QSize(1280, 900), QSize()};

void exec(const QString &sql, const db::Params &params = {})
{
    gdbQdf->Execute(sql, params);
}

}  // namespace

class TestPaneCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_env.setUp();
        // The screen's own font, not the fixed widths of the layout tests, on a screen that
        // leaves the window its own least size.
        TextMeasurer::reset();
        ScreenSize::setForTests(QSize(1920, 1200));
    }
    void cleanupTestCase()
    {
        FrmMainEnvironment::closeDataFile();
        m_env.tearDown();
    }
    void init()
    {
        m_env.reset();
        m_env.openNewDataFile();
        SetGlobalRecordsets(true);
        // One record of each kind that a details pane shows, with names of a usual length.
        exec(QStringLiteral("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) "
                            "VALUES (1, ?, 'Everyday Checking', ?, ?)"),
             {Variant::fromLong(qdfATChecking), Variant(Currency()), Variant(Currency())});
        exec(QStringLiteral("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (1, 'Corner Grocery')"));
        exec(QStringLiteral("INSERT INTO Classification (ClassificationNumber, ClassificationName) "
                            "SELECT 1, 'Project' WHERE NOT EXISTS (SELECT * FROM Classification)"));
        exec(QStringLiteral("INSERT INTO ClassificationItem (ClassificationItemNumber, ClassificationNumber, "
                            "ClassificationItemName) SELECT 1, MIN(ClassificationNumber), 'Holiday House' "
                            "FROM Classification"));
    }
    void cleanup()
    {
        m_window.reset();
        FrmMainEnvironment::closeDataFile();
    }

    void captionsWhole_data();
    void captionsWhole();

private:
    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
};

void TestPaneCaptions::captionsWhole_data()
{
    QTest::addColumn<int>("pane");
    QTest::addColumn<QSize>("size");
    for (int p = 0; p < int(std::size(kPanes)); ++p) {
        for (const QSize &size : kSizes) {
            const QString sizeName = size.isValid() ? QStringLiteral("%1x%2").arg(size.width()).arg(size.height())
                                                    : QStringLiteral("least size");
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kPanes[p].name), sizeName)))
                << p << size;
        }
    }
}

void TestPaneCaptions::captionsWhole()
{
    QFETCH(int, pane);
    QFETCH(QSize, size);
    const Showing &showing = kPanes[pane];

    m_window = std::make_unique<frmMain>();
    m_window->Form_Load();
    m_window->setWindowState(Qt::WindowNoState);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    InitDataFileSession(*m_window);
    Variant para = Variant::null();
    if (showing.para) {
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(QString::fromLatin1(showing.para));
        para = rs->Fields(0);
        QVERIFY(!para.isNull());
    }
    m_window->windowSwitch().GotoWindow(showing.window, para, Variant::null(), Variant::null(), false);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), showing.window);
    m_window->resize(size.isValid() ? size : m_window->minimumSize());
    QCoreApplication::processEvents();

    if (showing.budgetPeriod) {
        auto *period = m_window->findChild<PickList *>(QStringLiteral("cboBUD0"));
        QVERIFY(period && period->isEnabled());
        period->setListIndex(showing.budgetPeriod);
        QCoreApplication::processEvents();
    }

    QWidget *box = m_window->picWindow(showing.window);
    QVERIFY(box->isVisible());
    CaptionChecks::savePicture(box);
    QStringList faults = CaptionChecks::captionFaults(box);
    // Every control stays inside the pane's box and its frame; an empty label shows nothing to cut.
    for (QWidget *w : box->findChildren<QWidget *>()) {
        QWidget *parent = w->parentWidget();
        const auto *label = qobject_cast<QLabel *>(w);
        if (label && label->text().isEmpty() && label->pixmap().isNull())
            continue;
        if (w->isVisibleTo(box) && (parent == box || qobject_cast<QGroupBox *>(parent)) &&
            !parent->rect().contains(w->geometry()))
            faults << QStringLiteral("outside: ") + w->objectName();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestPaneCaptions)
#include "tst_panecaptions.moc"
