// The windows that show who the program is: the version text, the About box (texts, links, the
// system information it shows itself) and the splash window at start.
#include "tst_frmmain_fixture.h"

#include "shell/frmabout.h"
#include "shell/frmsplash.h"
#include "shell/startup.h"

#include "ui/menuitem.h"
#include "ui/modaldialogs.h"
#include "ui/programlauncher.h"
#include "ui/scopedseam.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/urlopener.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs action on the modal dialog once it is up (the caller's exec() waits meanwhile).
void whenModalShown(std::function<void(QWidget *)> action)
{
    // The timer has no parent, so it must delete itself. It is started before the call that opens
    // the dialog, and its ticks are delivered by the dialog's own event loop while that call is
    // blocked.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before the action runs, because an action that processes events would otherwise
        // let another tick run it a second time. The timer is deleted later since this code runs
        // inside its own signal.
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}

// A missing label gives a text such as "<no lblVersion>" instead of a null pointer access, so the
// comparison fails and names the label.
QString labelText(QWidget *window, const char *name)
{
    auto *label = window->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

}  // namespace

// Each test builds its own windows; what they share is the environment, which is set up once for
// the class and reset before every test.
class tst_FrmAbout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }
    void init() { env.reset(); }

    void versionTextPadsSingleDigitMinor_data();
    void versionTextPadsSingleDigitMinor();
    void helpAboutShowsProductVersionAndCopyrightThenOkCloses();
    void linksOpenWebSiteAndNewMail();
    void systemInfoButtonShowsSystemInformationWithoutStartingAProgram();
    void splashShowsWhileMainWindowLoadsAndClosesAfter();
    void copyrightLineShowsWholeOnOneLine_data();
    void copyrightLineShowsWholeOnOneLine();

private:
    FrmMainEnvironment env;
};

void tst_FrmAbout::versionTextPadsSingleDigitMinor_data()
{
    // Each version is written in two ways. The version text leaves out a revision of 0, while the
    // number text keeps it: 3, 5, 0 gives "Version: 3.05" and "3.05.0".
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<QString>("numberText");
    QTest::newRow("single digit minor, no revision") << 3 << 5 << 0 << "Version: 3.05" << "3.05.0";
    QTest::newRow("single digit minor, revision") << 3 << 5 << 2 << "Version: 3.05.2" << "3.05.2";
    QTest::newRow("two digit minor") << 3 << 20 << 0 << "Version: 3.20" << "3.20.0";
    // Padding applies to minor numbers 1 to 9 only, so zero gives 3.0 and not 3.00.
    QTest::newRow("minor zero is not padded") << 3 << 0 << 0 << "Version: 3.0" << "3.0.0";
    QTest::newRow("newer with revision") << 4 << 5 << 1 << "Version: 4.05.1" << "4.05.1";
}

void tst_FrmAbout::versionTextPadsSingleDigitMinor()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    const ProgramVersion version{major, minor, revision};
    // QTEST compares the result with the column of that name in the current data row.
    QTEST(VersionText(version), "versionText");
    QTEST(VersionNumberText(version), "numberText");
}

void tst_FrmAbout::helpAboutShowsProductVersionAndCopyrightThenOkCloses()
{
    RegisterShellDialogs();
    frmMain window;
    window.Form_Load();
    // The texts are copied out while the box is up and compared after it has closed. A failed
    // check inside the lambda would only leave the lambda, and the test would go on.
    QString title, product, version, copyright;
    bool okIsDefault = false;
    whenModalShown([&](QWidget *box) {
        title = box->windowTitle();
        product = labelText(box, "lblProductName");
        version = labelText(box, "lblVersion");
        copyright = labelText(box, "lblCopyright");
        auto *ok = box->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        okIsDefault = ok && ok->isDefault();
        // Closing the box ends its event loop; until then the trigger call below does not return.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    window.menuItem(QStringLiteral("mnuHelpAbout"))->trigger();

    QCOMPARE(title, QStringLiteral("About Coinwell"));
    QCOMPARE(product, QStringLiteral("Coinwell"));
    QCOMPARE(version, VersionText(RunningProgramVersion()));
    // The line above follows whatever version the program reports; this one pins it. A minor of 20
    // needs no padding, and the revision does not appear because it is 0.
    QCOMPARE(version, QStringLiteral("Version: 3.20"));
    QVERIFY2(copyright.contains(QStringLiteral("Tessivane")), qPrintable(copyright));
    QVERIFY(okIsDefault);
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_FrmAbout::linksOpenWebSiteAndNewMail()
{
    QList<QUrl> opened;
    // Takes the place of the real opener, so no browser or mail program starts, and keeps the
    // addresses in the order they were asked for.
    ScopedSeam<UrlOpener> opener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    Cwl::frmAbout box;
    box.show();
    QTest::mouseClick(box.lblWebsite, Qt::LeftButton);
    QTest::mouseClick(box.lblEmail, Qt::LeftButton);
    // The label shows the bare site name; the address opened has the scheme in front and a slash
    // at the end.
    const QUrl site(QStringLiteral("https://") + MakerWebSiteText() + QStringLiteral("/"));
    const QUrl mail(QStringLiteral("mailto:") + MakerEmailText());
    QCOMPARE(opened, (QList<QUrl>{site, mail}));
    // By keyboard: Tab from OK reaches the links, and Return or Space opens the focused one
    // without closing the box.
    QApplication::setActiveWindow(&box);
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // Gives the Tab key a known starting point, so the test also fixes the tab order: OK, web
    // site, e-mail.
    box.cmdOK->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // QCOMPARE needs both sides to be of one type, hence the cast to QWidget.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box.lblWebsite));
    QTest::keyClick(box.lblWebsite, Qt::Key_Return);
    QTest::keyClick(box.lblWebsite, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box.lblEmail));
    QTest::keyClick(box.lblEmail, Qt::Key_Space);
    // The list adds up over the whole test: two mouse clicks, then two keys. The accessible Press
    // below makes it five.
    QCOMPARE(opened, (QList<QUrl>{site, mail, site, mail}));
    QVERIFY(box.isVisible());
    // A screen reader hears a link named by its text, and its Press opens it.
    QAccessibleInterface *link = QAccessible::queryAccessibleInterface(box.lblWebsite);
    // Checked before use, as a null interface would crash the lines that follow.
    QVERIFY(link);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), MakerWebSiteText());
    QAccessibleActionInterface *actions = link->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened.size(), 5);
    QCOMPARE(opened.last(), site);
    QCOMPARE(box.lblWebsite->cursor().shape(), Qt::PointingHandCursor);
}

void tst_FrmAbout::systemInfoButtonShowsSystemInformationWithoutStartingAProgram()
{
    // The button once ran whatever command a stored value named; it now tells what it knows.
    QStringList started;
    // Records each program that would be started, so the empty list further down proves that the
    // button launched none.
    ScopedSeam<ProgramLauncher> launcher([&](const QString &program, const QStringList &) {
        started << program;
        return true;
    });
    Cwl::frmAbout box;
    box.show();
    MessageBoxScript boxes;
    QCOMPARE(box.cmdSysInfo->text(), QStringLiteral("&System Info..."));
    QTest::mouseClick(box.cmdSysInfo, Qt::LeftButton);

    QCOMPARE(started, QStringList());
    QCOMPARE(boxes.asked().size(), 1);
    // Each fact on a line of its own, however long the operating system's name.
    QVERIFY(boxes.asked().first().wholeLines);
    const QString text = boxes.lastText();
    // Mostly the captions are checked, because the values depend on the machine. The Qt version is
    // the exception: qVersion gives the one in use at run time.
    for (const QString &expected : {QStringLiteral("Operating system: "),
                                    QStringLiteral("Qt version: ") + QString::fromLatin1(qVersion()),
                                    QStringLiteral("Processor: "), QStringLiteral("Screen 1: ")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    QVERIFY(box.isVisible());
}

void tst_FrmAbout::splashShowsWhileMainWindowLoadsAndClosesAfter()
{
    std::unique_ptr<frmSplash> splash = ShowSplashWindow();
    // The guarded pointer turns null when the window is deleted, which tells a destroyed splash
    // from one that is merely hidden.
    QPointer<frmSplash> watched = splash.get();
    QVERIFY(splash->isVisible());
    QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash->cursor().shape(), Qt::WaitCursor);
    // The splash is centred on the fixture's screen size, with the same whole-number division on
    // both axes.
    QCOMPARE(splash->pos(), QPoint((FrmMainEnvironment::ScreenWidth - splash->width()) / 2,
                                   (FrmMainEnvironment::ScreenHeight - splash->height()) / 2));
    QCOMPARE(labelText(splash.get(), "lblCompanyProduct"), QStringLiteral("Tessivane"));
    QCOMPARE(labelText(splash.get(), "lblProductName"), QStringLiteral("Coinwell"));
    QCOMPARE(labelText(splash.get(), "lblVersion"), VersionText(RunningProgramVersion()));
    QCOMPARE(labelText(splash.get(), "lblWebsite"), MakerWebSiteText());
    QCOMPARE(labelText(splash.get(), "lblEmail"), MakerEmailText());

    frmMain window;
    window.Form_Load();
    // Loading the main window does not close the splash; it goes when its owner resets the
    // pointer.
    QVERIFY(splash->isVisible());
    splash.reset();
    QVERIFY(!watched);
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(top->objectName() != QStringLiteral("frmSplash"));
}

void tst_FrmAbout::copyrightLineShowsWholeOnOneLine_data()
{
    QTest::addColumn<bool>("splash");
    // A positive value replaces font measuring with a fixed width for each character. At 96 dpi a
    // pixel is 15 twips, so 120 twips are 8 pixels, and a line of 40 characters would need 320.
    QTest::addColumn<double>("twipsPerCharacter");   // 0: the fonts of the machine
    QTest::newRow("about box, real font") << false << 0.0;
    QTest::newRow("about box, wide font") << false << 120.0;
    QTest::newRow("splash, real font") << true << 0.0;
    QTest::newRow("splash, wide font") << true << 120.0;
}

void tst_FrmAbout::copyrightLineShowsWholeOnOneLine()
{
    QFETCH(bool, splash);
    QFETCH(double, twipsPerCharacter);
    // The window is made with this row's measure; the fixture's fixed one is back afterwards.
    if (twipsPerCharacter > 0)
        TextMeasurer::setForTests([=](const QString &text, const QFont &) { return twipsPerCharacter * text.size(); });
    else
        TextMeasurer::reset();
    std::unique_ptr<QWidget> window;
    if (splash)
        window = std::make_unique<frmSplash>();
    else
        window = std::make_unique<Cwl::frmAbout>();
    // Put back before the first check, because a failed check returns from the test at once and
    // would leave this row's measure in force for later tests.
    FrmMainEnvironment::useFixedTextWidths();

    auto *copyright = window->findChild<QLabel *>(QStringLiteral("lblCopyright"));
    QVERIFY(copyright);
    const QString line = copyright->text();
    // The needed width uses the same measure the window was built with: the character count times
    // the fixed width, or the label's own font.
    const int needed = twipsPerCharacter > 0 ? Twips::toPixelsX(twipsPerCharacter * line.size())
                                             : copyright->fontMetrics().horizontalAdvance(line);
    QVERIFY2(copyright->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(copyright->width()).arg(needed)));
    QVERIFY(window->rect().contains(copyright->geometry()));
    if (!splash) {
        // The buttons keep their place at the right edge of the wider box.
        auto *ok = window->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        QVERIFY(window->rect().contains(ok->geometry()));
        // QRect::right() is the last pixel inside the button, so one more is taken off to get the
        // gap. In a box 400 wide, a button whose right() is 383 leaves 400 - 383 - 1 = 16 pixels,
        // which is 240 twips at 96 dpi. One pixel of rounding is allowed.
        QVERIFY(qAbs(window->width() - ok->geometry().right() - 1 - Twips::toPixelsX(240)) <= 1);
    }
}

QTEST_MAIN(tst_FrmAbout)
#include "tst_frmabout.moc"
