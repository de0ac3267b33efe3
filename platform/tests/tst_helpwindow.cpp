// The program's own help window, offscreen: a topic opens its page (blanks written %20), links
// lead from page to page, Back, Forward and Contents walk the pages read, a web address goes to
// the browser, a missing page says so in the window, and one window serves every topic. It
// closes by Esc, Ctrl+W and its own button, and the keys then go to the window it was shown over.
// Its buttons take their access keys, another book starts a history of its own, and help asked
// for from a modal dialog takes keys while the dialog stays open.
#include "ui/helpviewer.h"
#include "ui/helpwindow.h"
#include "ui/scopedseam.h"
#include "ui/urlopener.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { HelpViewer::setFolder(QString()); }

    void topicOpensItsPageInTheWindow();
    void linksBackForwardAndContentsWalkThePages();
    void webAddressGoesToTheBrowser();
    void missingPageSaysSoInTheWindow();
    void closesAndGivesKeysBackToWindowBelow_data();
    void closesAndGivesKeysBackToWindowBelow();
    void barButtonsShowAndTakeTheirAccessKeys();
    void aNewHistoryLeadsBackToNoEarlierPage();
    void openedFromAModalDialogItTakesKeysWhileTheDialogStays();

private:
    QUrl page(const QString &name) const { return QUrl::fromLocalFile(m_dir.filePath(name)); }
    void write(const QString &name, const QString &html);

    QTemporaryDir m_dir;
};

void TestHelpWindow::write(const QString &name, const QString &html)
{
    QFile file(m_dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
}

void TestHelpWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    write(QStringLiteral("index.htm"),
          QStringLiteral("<html><head><title>Contents</title></head><body><h1>Contents</h1>"
                         "<p><a href=\"Reports%20%26%20Charts.htm\">Reports</a></p></body></html>"));
    write(QStringLiteral("Reports & Charts.htm"),
          QStringLiteral("<html><head><title>Reports and charts</title></head><body><h1>Reports</h1>"
                         "<p><a href=\"Budget.htm\">Budget</a> <a href=\"https://example.org/cwl/\">web</a></p>"
                         "</body></html>"));
    write(QStringLiteral("Budget.htm"),
          QStringLiteral("<html><head><title>Budget</title></head><body><h1>Budget</h1></body></html>"));
    HelpViewer::setFolder(m_dir.path());
}

void TestHelpWindow::topicOpensItsPageInTheWindow()
{
    QVERIFY(HelpViewer::showTopic(QStringLiteral("Reports%20&%20Charts.htm")));
    HelpWindow *window = HelpWindow::current();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->page(), page(QStringLiteral("Reports & Charts.htm")));
    QCOMPARE(window->windowTitle(), QStringLiteral("Reports and charts"));
    QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("Reports")));

    QVERIFY(HelpViewer::showTopic(QStringLiteral("Budget.htm")));
    QCOMPARE(HelpWindow::current(), window);
    QCOMPARE(window->page(), page(QStringLiteral("Budget.htm")));
}

void TestHelpWindow::linksBackForwardAndContentsWalkThePages()
{
    QVERIFY(HelpViewer::showTopic(QStringLiteral("index.htm")));
    HelpWindow *window = HelpWindow::current();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The keyboard follows a link as a click does: Tab to it, Enter.
    window->browser()->setFocus();
    QTest::keyClick(window->browser(), Qt::Key_Tab);
    QTest::keyClick(window->browser(), Qt::Key_Return);
    QCOMPARE(window->page(), page(QStringLiteral("Reports & Charts.htm")));
    QTest::keyClick(window->browser(), Qt::Key_Tab);
    QTest::keyClick(window->browser(), Qt::Key_Return);
    QCOMPARE(window->page(), page(QStringLiteral("Budget.htm")));

    QVERIFY(window->backAction()->isEnabled());
    window->backAction()->trigger();
    QCOMPARE(window->page(), page(QStringLiteral("Reports & Charts.htm")));
    QVERIFY(window->forwardAction()->isEnabled());
    window->forwardAction()->trigger();
    QCOMPARE(window->page(), page(QStringLiteral("Budget.htm")));
    QVERIFY(!window->forwardAction()->isEnabled());
    window->contentsAction()->trigger();
    QCOMPARE(window->page(), page(QStringLiteral("index.htm")));
}

void TestHelpWindow::webAddressGoesToTheBrowser()
{
    QList<QUrl> opened;
    ScopedSeam<UrlOpener> browser([&](const QUrl &url) {
        opened << url;
        return true;
    });
    QVERIFY(HelpViewer::showTopic(QStringLiteral("Reports%20&%20Charts.htm")));
    HelpWindow *window = HelpWindow::current();
    emit window->browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/cwl/")));
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/cwl/"))});
    QCOMPARE(window->page(), page(QStringLiteral("Reports & Charts.htm")));
}

void TestHelpWindow::missingPageSaysSoInTheWindow()
{
    QVERIFY(HelpViewer::showTopic(QStringLiteral("No%20Such%20Page.htm")));
    HelpWindow *window = HelpWindow::current();
    QCOMPARE(window->page(), page(QStringLiteral("No Such Page.htm")));
    QCOMPARE(window->browser()->toPlainText(),
             QStringLiteral("The help page \"No Such Page.htm\" cannot be found."));
    window->backAction()->trigger();
    QVERIFY(window->browser()->toPlainText().startsWith(QStringLiteral("Reports")));
}

void TestHelpWindow::closesAndGivesKeysBackToWindowBelow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Ctrl+W") << "Ctrl+W";
    QTest::newRow("its button") << "button";
}

void TestHelpWindow::closesAndGivesKeysBackToWindowBelow()
{
    QFETCH(QString, how);
    QWidget main;
    auto *field = new QLineEdit(&main);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    field->setFocus();

    QVERIFY(HelpViewer::showTopic(QStringLiteral("Budget.htm")));
    HelpWindow *window = HelpWindow::current();
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->browser()->setFocus();
    if (how == QLatin1String("Esc")) {
        QTest::keyClick(window->browser(), Qt::Key_Escape);
    } else if (how == QLatin1String("Ctrl+W")) {
        QTest::keyClick(window->browser(), Qt::Key_W, Qt::ControlModifier);
    } else {
        auto *bar = window->findChild<QToolBar *>();
        QWidget *button = bar->widgetForAction(window->closeAction());
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(!window->isVisible());
    QCoreApplication::processEvents();

    // The keys go where the application's keyboard is: the field of the window below.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
    QCOMPARE(field->text(), QStringLiteral("ok"));
}

// The bar's buttons show their access keys underlined (their captions keep the "&"), and Alt
// with the letter presses them.
void TestHelpWindow::barButtonsShowAndTakeTheirAccessKeys()
{
    QVERIFY(HelpViewer::showTopic(QStringLiteral("index.htm")));
    HelpWindow *window = HelpWindow::current();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *bar = window->findChild<QToolBar *>();
    const std::pair<QAction *, const char *> captions[] = {{window->backAction(), "&Back"},
                                                           {window->forwardAction(), "&Forward"},
                                                           {window->contentsAction(), "&Contents"},
                                                           {window->closeAction(), "C&lose"}};
    for (const auto &[action, caption] : captions) {
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        QVERIFY(button);
        QCOMPARE(button->text(), QString::fromLatin1(caption));
    }
    window->browser()->setSource(page(QStringLiteral("Budget.htm")));
    window->browser()->setFocus();
    // A button pressed by its key goes down for a moment first.
    QTest::keyClick(window->browser(), Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(window->page(), page(QStringLiteral("index.htm")));
    window->browser()->setSource(page(QStringLiteral("Budget.htm")));
    QTest::keyClick(window->browser(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(window->page(), page(QStringLiteral("index.htm")));
    QTest::keyClick(window->browser(), Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(!window->isVisible());
}

// Another book's help starts afresh: Back leads to none of the pages read before.
void TestHelpWindow::aNewHistoryLeadsBackToNoEarlierPage()
{
    QVERIFY(HelpViewer::showTopic(QStringLiteral("index.htm")));
    QVERIFY(HelpViewer::showTopic(QStringLiteral("Budget.htm")));
    HelpWindow *window = HelpWindow::current();
    QVERIFY(window->backAction()->isEnabled());
    HelpWindow::startNewHistory();
    QVERIFY(!window->backAction()->isEnabled());
    QVERIFY(!window->forwardAction()->isEnabled());
    // Its first page has no Back, not even to the page the window showed when it began.
    QVERIFY(HelpViewer::showTopic(QStringLiteral("Reports%20&%20Charts.htm")));
    QVERIFY(!window->backAction()->isEnabled());
    QVERIFY(HelpViewer::showTopic(QStringLiteral("index.htm")));
    QVERIFY(window->backAction()->isEnabled());
    window->backAction()->trigger();
    QCOMPARE(window->page(), page(QStringLiteral("Reports & Charts.htm")));
    QVERIFY(!window->backAction()->isEnabled());
}

// Help asked for from a dialog that holds the keyboard can be scrolled and closed by key while
// the dialog stays open, and is a window of its own again once the dialog has closed. The keys
// go through the window system, which holds back those of a window a modal dialog blocks.
void TestHelpWindow::openedFromAModalDialogItTakesKeysWhileTheDialogStays()
{
    QString longPage = QStringLiteral("<html><head><title>Long</title></head><body>");
    for (int i = 0; i < 200; ++i)
        longPage += QStringLiteral("<p>Line %1</p>").arg(i);
    write(QStringLiteral("Long.htm"), longPage + QStringLiteral("</body></html>"));
    if (HelpWindow *old = HelpWindow::current())
        old->close();
    QWidget main;
    main.resize(400, 300);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QDialog dialog(&main);
    auto *field = new QLineEdit(&dialog);
    bool scrolled = false, closed = false, dialogStayed = false;
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        field->setFocus();
        QVERIFY(HelpViewer::showTopic(QStringLiteral("Long.htm")));
        HelpWindow *help = HelpWindow::current();
        QVERIFY(help && help->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(help));
        QScrollBar *bar = help->browser()->verticalScrollBar();
        QTest::keyClick(help->windowHandle(), Qt::Key_PageDown);
        QTRY_VERIFY(bar->value() > 0);
        scrolled = true;
        QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
        closed = true;
        dialogStayed = dialog.isVisible();
        dialog.reject();
    });
    QTimer::singleShot(20000, &dialog, &QDialog::reject);
    dialog.exec();
    QVERIFY(scrolled);
    QVERIFY(closed);
    QVERIFY(dialogStayed);
    // Shown again with no dialog open, it is a window of its own.
    QVERIFY(HelpViewer::showTopic(QStringLiteral("Budget.htm")));
    QVERIFY(HelpWindow::current()->isWindow());
    QCOMPARE(HelpWindow::current()->parentWidget(), nullptr);
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
