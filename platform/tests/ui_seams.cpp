// Tests of the seams: scripted message boxes, the modal dialog registry and its refusal of
// dialogs nobody registered, and the handlers that tests put in place of the real programs.
#include "ui/clock.h"
#include "ui/filechooser.h"
#include "ui/helpviewer.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "ui/programlauncher.h"
#include "ui/scopedseam.h"
#include "ui/screensize.h"
#include "ui/twips.h"
#include "ui/urlopener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Puts scripted answers in place of message boxes, modal dialogs, the clock, the screen size,
// program launches and file dialogs, then calls the same static functions the program calls. Most
// replacements are scoped objects: they answer from construction to the end of their block, so the
// inner braces in these tests are part of what is tested. The screen size, the twips ratio and the
// help folder have no such object here and are reset by hand. What a handler saw is collected in
// locals and compared afterwards.
TEST(MessageBoxScriptTest, answersInOrderAndRecordsWhatWasAsked)
{
    QCoreApplication::setApplicationName(QStringLiteral("Coinwell"));
    MessageBoxScript script;
    script.answer(Msg::No).answer(Msg::Cancel);
    EXPECT_EQ(MessageBox::ask(QStringLiteral("Really want to exit?"), Msg::YesNo, Msg::Question), Msg::No);
    EXPECT_EQ(MessageBox::ask(QStringLiteral("Back up now?"), Msg::YesNoCancel, Msg::Question, QStringLiteral("Back Up")),
              Msg::Cancel);
    // The checks below index into the list, so a wrong count has to end the test here.
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked().at(0).text, QStringLiteral("Really want to exit?"));
    EXPECT_EQ(script.asked().at(0).buttons, Msg::YesNo);
    EXPECT_EQ(script.asked().at(0).icon, Msg::Question);
    EXPECT_EQ(script.asked().at(0).title, QStringLiteral("Coinwell"));  // no title: the program's name
    EXPECT_EQ(script.asked().at(1).title, QStringLiteral("Back Up"));
    EXPECT_EQ(script.unscripted(), 0);
}

TEST(MessageBoxScriptTest, boxBeyondTheScriptGetsItsDefaultButtonAndIsCounted)
{
    MessageBoxScript script;
    // The last argument is the default button, counted from 0: 1 is the second button of YesNo, so
    // No. In the next call 7 lies past the single button of OkOnly, and Ok still comes back.
    EXPECT_EQ(MessageBox::ask(QStringLiteral("Delete?"), Msg::YesNo, Msg::Question, QString(), 1), Msg::No);
    EXPECT_EQ(MessageBox::ask(QStringLiteral("Saved."), Msg::OkOnly, Msg::Information, QString(), 7), Msg::Ok);
    EXPECT_EQ(script.unscripted(), 2);
}

TEST(MessageBoxScriptTest, nestedScriptGivesBackTheOuterOne)
{
    MessageBoxScript outer;
    outer.answer(Msg::Retry);
    {
        // While it lives, the inner script takes the boxes. The outer one keeps its unused Retry
        // and does not record the inner question, which is why it has seen one box at the end.
        MessageBoxScript inner;
        inner.answer(Msg::Ignore);
        EXPECT_EQ(MessageBox::ask(QStringLiteral("inner"), Msg::AbortRetryIgnore), Msg::Ignore);
    }
    EXPECT_EQ(MessageBox::ask(QStringLiteral("outer"), Msg::AbortRetryIgnore), Msg::Retry);
    EXPECT_EQ(outer.asked().size(), 1);
}

TEST(ModalDialogsTest, dialogNobodyRegisteredIsRefusedWithAMessageAndNoResult)
{
    MessageBoxScript script;
    // With no dialog registered under this name the call must still return. The refusal is itself
    // a message box, so it lands in the script instead of waiting for a click.
    const DialogResult result = ModalDialogs::show(QStringLiteral("frmOtherPayee"),
                                                   {{QStringLiteral("DefaultPayeeNumber"), 4}});
    // The shown flag lets a caller tell a dialog that never ran from one the user cancelled.
    EXPECT_FALSE(result.shown);
    EXPECT_TRUE(result.outputs.isEmpty());
    EXPECT_FALSE(result.value(QStringLiteral("Cancel")).isValid());  // never a faked answer
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.lastText(), QStringLiteral("frmOtherPayee is not available yet."));
    EXPECT_EQ(script.asked().at(0).buttons, Msg::OkOnly);
    EXPECT_EQ(script.asked().at(0).icon, Msg::Information);
}

TEST(ModalDialogsTest, registeredDialogGetsTheInputsAndGivesItsOutputs)
{
    QVariantMap received;
    {
        // The handler plays the dialog: it is given the input map, and the map it returns becomes
        // the outputs of the result.
        ScopedDialog dialog(QStringLiteral("frmOtherPayee"), [&](const QVariantMap &inputs, QWidget *) {
            received = inputs;
            return QVariantMap{{QStringLiteral("Cancel"), false}, {QStringLiteral("PayeeNumber"), 9}};
        });
        const DialogResult result = ModalDialogs::show(QStringLiteral("frmOtherPayee"),
                                                       {{QStringLiteral("DefaultPayeeNumber"), 4}});
        EXPECT_TRUE(result.shown);
        EXPECT_EQ(result.value(QStringLiteral("PayeeNumber")).toInt(), 9);
        EXPECT_FALSE(result.value(QStringLiteral("Cancel")).toBool());
        EXPECT_EQ(received.value(QStringLiteral("DefaultPayeeNumber")).toInt(), 4);
    }
    // Nothing was registered under this name before, so the end of the scope leaves it
    // unregistered.
    EXPECT_FALSE(ModalDialogs::isRegistered(QStringLiteral("frmOtherPayee")));
}

TEST(ModalDialogsTest, scopedRegistrationPutsBackTheDialogItReplaced)
{
    ScopedDialog real(QStringLiteral("frmBalance"), [](const QVariantMap &, QWidget *) {
        return QVariantMap{{QStringLiteral("Balanced"), false}};
    });
    {
        // Same name as the registration above, with the opposite answer, so the value of Balanced
        // tells which of the two handlers ran.
        ScopedDialog scripted(QStringLiteral("frmBalance"), [](const QVariantMap &, QWidget *) {
            return QVariantMap{{QStringLiteral("Balanced"), true}};
        });
        EXPECT_TRUE(ModalDialogs::show(QStringLiteral("frmBalance")).value(QStringLiteral("Balanced")).toBool());
    }
    EXPECT_FALSE(ModalDialogs::show(QStringLiteral("frmBalance")).value(QStringLiteral("Balanced")).toBool());
}

TEST(ClockTest, fixedDayHoldsForTheScopeOnly)
{
    {
        ScopedClock clock(QDate(2024, 3, 15));
        EXPECT_EQ(Clock::today(), QDate(2024, 3, 15));
        EXPECT_EQ(Clock::now().date(), QDate(2024, 3, 15));
    }
    // The real day is read before the clock: if midnight passes between the two calls, the clock
    // can be one day ahead but not behind.
    const QDate real = QDate::currentDate();
    const QDate today = Clock::today();
    EXPECT_TRUE(today == real || today == real.addDays(1));  // midnight may pass in between
}

TEST(ScreenSizeTest, fixedSizeGivesTwipsByTheScreenRatio)
{
    // The ratio is fixed first because the twips are pixels times ratio: 1024 * 15 = 15360 and 768
    // * 15 = 11520.
    Twips::setPerPixelForTests(15, 15);
    ScreenSize::setForTests(QSize(1024, 768));
    EXPECT_EQ(ScreenSize::widthTwips(), 15360.0);
    EXPECT_EQ(ScreenSize::heightTwips(), 11520.0);
    // Both settings outlive the test unless undone. The checks above are EXPECT, which carry on
    // after a failure, so these resets are still reached.
    ScreenSize::reset();
    Twips::resetPerPixel();
}

TEST(SeamHandlerTest, handlersSeeTheRequestsAndGiveBackTheOnesTheyReplaced)
{
    // Declared outside the block because the handlers hold references to them and they are read
    // after the handlers are gone.
    QList<QUrl> opened;
    QStringList started;
    QStringList topics;
    {
        // Answers false, the opposite of the handler put over it, so a true result from a valid
        // address shows that the later handler is the one asked.
        ScopedSeam<UrlOpener> outer([&](const QUrl &) { return false; });
        ScopedSeam<UrlOpener> urls([&](const QUrl &url) {
            opened << url;
            return true;
        });
        ScopedSeam<ProgramLauncher> programs([&](const QString &program, const QStringList &arguments) {
            started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            return true;
        });
        ScopedSeam<HelpViewer> help([&](const QString &topic) {
            topics << topic;
            return true;
        });
        EXPECT_TRUE(UrlOpener::open(QUrl(QStringLiteral("mailto:support@example.org"))));
        // The handler would have returned true and noted the address; the false result and the
        // single entry in the list show that it was not reached.
        EXPECT_FALSE(UrlOpener::open(QUrl()));  // nothing to open: refused before any program
        EXPECT_TRUE(ProgramLauncher::start(QStringLiteral("gnome-calculator"), {QStringLiteral("--mode=basic")}));
        // An empty program name is turned down in the same way, and nothing is added to the
        // started list.
        EXPECT_FALSE(ProgramLauncher::start(QString()));
        EXPECT_TRUE(HelpViewer::showTopic(QStringLiteral("Budget.htm")));
    }
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("mailto:support@example.org"))});
    EXPECT_EQ(started, QStringList{QStringLiteral("gnome-calculator --mode=basic")});
    EXPECT_EQ(topics, QStringList{QStringLiteral("Budget.htm")});
}

TEST(HelpViewerTest, topicNamesThePageInTheHelpFolder)
{
    // Topics arrive percent-encoded as in a link, while the page on disk has the plain name: %20
    // has to become a space before the folder and the topic are joined.
    HelpViewer::setFolder(QStringLiteral("/opt/coinwell/help"));
    EXPECT_EQ(HelpViewer::topicUrl(QStringLiteral("Reports%20&%20Charts.htm")),
              QUrl::fromLocalFile(QStringLiteral("/opt/coinwell/help/Reports & Charts.htm")));
    EXPECT_EQ(HelpViewer::topicUrl(QStringLiteral("Budget.htm")).toLocalFile(),
              QStringLiteral("/opt/coinwell/help/Budget.htm"));
    // The folder is kept beyond this test, so it is cleared for those that run later.
    HelpViewer::setFolder(QString());
}

TEST(FileChooserTest, scriptedChooserAnswersTheRequest)
{
    // Overwritten by each call of the handler, so the suffix of the first request has to be
    // checked before the second choose().
    FileRequest asked;
    ScopedSeam<FileChooser> chooser([&](const FileRequest &request) {
        asked = request;
        return request.kind == FileRequest::Kind::Save ? QStringLiteral("/tmp/backup.cwl") : QString();
    });
    EXPECT_EQ(FileChooser::choose({FileRequest::Kind::Save, QStringLiteral("Back Up"), QStringLiteral("/tmp"),
                                   QStringLiteral("Coinwell Files (*.cwl)"), QStringLiteral("cwl"), true}),
              QStringLiteral("/tmp/backup.cwl"));
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("cwl"));
    EXPECT_TRUE(FileChooser::choose({}).isEmpty());  // cancelled
}

// The chooser, not the scripted dialog, asks before a new name comes back; No shows the dialog
// again at that name, and nothing is created by choosing.
TEST(FileChooserTest, openOrCreateAsksBeforeNewNameAndNoGoesBackToDialog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // This file really exists, the next name does not although its folder does, and the third lies
    // in a folder that does not exist. These are the three situations the chooser has to tell
    // apart.
    const QString existing = dir.filePath(QStringLiteral("Old.cwl"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString fresh = dir.filePath(QStringLiteral("New.cwl"));
    const QString noFolder = dir.filePath(QStringLiteral("Gone/New.cwl"));
    const QString createQuestion = QDir::toNativeSeparators(fresh)
        + QStringLiteral("\nThis file does not exist.\nDo you want to create it?");
    const QString folderMessage = QDir::toNativeSeparators(dir.filePath(QStringLiteral("Gone")))
        + QStringLiteral("\nThe folder does not exist.\nCheck the name and try again.");
    using Kind = FileRequest::Kind;
    // One run of the chooser: the dialog's successive results and the box answers go in, the
    // chosen name and the texts of the boxes come out.
    struct Case {
        const char *what;
        Kind kind;
        QStringList picks;   // what the dialog gives, pass by pass; "" is a cancel
        QList<Msg::Answer> answers;
        QString chosen;
        QStringList asked;
    };
    const Case cases[] = {
        {"existing file", Kind::OpenOrCreate, {existing}, {}, existing, {}},
        {"new name, Yes", Kind::OpenOrCreate, {fresh}, {Msg::Yes}, fresh, {createQuestion}},
        {"new name, No, then cancel", Kind::OpenOrCreate, {fresh, ""}, {Msg::No}, "", {createQuestion}},
        {"new name, No, then existing", Kind::OpenOrCreate, {fresh, existing}, {Msg::No}, existing, {createQuestion}},
        {"missing folder", Kind::OpenOrCreate, {noFolder, ""}, {Msg::Ok}, "", {folderMessage}},
        {"empty name", Kind::OpenOrCreate, {""}, {}, "", {}},
        {"plain open asks nothing", Kind::Open, {fresh}, {}, fresh, {}},
    };
    for (const Case &c : cases) {
        QList<FileRequest> requests;
        ScopedSeam<FileChooser> chooser([&](const FileRequest &request) {
            requests << request;
            // The first pass has one request noted and so takes pick 0. Past the end of the list
            // value() gives an empty string, a cancel, so one pass too many ends the run and shows
            // up in the count below instead of looping.
            return c.picks.value(static_cast<int>(requests.size()) - 1);
        });
        MessageBoxScript boxes;
        // The answers are queued before choose() runs, since the boxes come up inside that call.
        for (Msg::Answer answer : c.answers)
            boxes.answer(answer);
        const FileRequest request{c.kind, QStringLiteral("Open"), dir.path(), QStringLiteral("Coinwell files (*.cwl)"),
                                  QStringLiteral("cwl"), true};
        EXPECT_EQ(FileChooser::choose(request), c.chosen) << c.what;
        // Each pick must be used exactly once; this also makes sure that pick 0 exists for the
        // check below.
        ASSERT_EQ(requests.size(), c.picks.size()) << c.what;
        if (requests.size() > 1) {
            // The first request starts at the folder; after a No, or after the missing folder
            // message, the dialog comes back at the name just picked.
            EXPECT_EQ(requests.at(1).path, c.picks.at(0)) << c.what;
        }
        QStringList asked;
        for (const MessageRequest &box : boxes.asked()) {
            asked << box.text;
            // The boxes carry the title of the file request, not the program's name.
            EXPECT_EQ(box.title, QStringLiteral("Open")) << c.what;
        }
        EXPECT_EQ(asked, c.asked) << c.what;
        // The missing folder message is left out here: it offers no choice between creating and
        // going back.
        if (!boxes.asked().isEmpty() && c.asked.first() == createQuestion) {
            EXPECT_EQ(boxes.asked().first().buttons, Msg::YesNo) << c.what;
            EXPECT_EQ(boxes.asked().first().defaultAnswer(), Msg::Yes) << c.what;
        }
        // Catches a box beyond the prepared answers, which would otherwise quietly get its default
        // button.
        EXPECT_EQ(boxes.unscripted(), 0) << c.what;
        // Also holds after a Yes, which gives back just the name. The cases share one folder, so a
        // file created here would turn the later new name cases into existing file cases.
        EXPECT_FALSE(QFileInfo::exists(fresh)) << c.what;
    }
}

}  // namespace
