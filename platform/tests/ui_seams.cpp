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

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxScriptTest, answersInOrderAndRecordsWhatWasAsked)
{
    QCoreApplication::setApplicationName(QStringLiteral("Coinwell"));
    MessageBoxScript script;
    script.answer(Msg::No).answer(Msg::Cancel);
    EXPECT_EQ(MessageBox::ask(QStringLiteral("Really want to exit?"), Msg::YesNo, Msg::Question), Msg::No);
    EXPECT_EQ(MessageBox::ask(QStringLiteral("Back up now?"), Msg::YesNoCancel, Msg::Question, QStringLiteral("Back Up")),
              Msg::Cancel);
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
    EXPECT_EQ(MessageBox::ask(QStringLiteral("Delete?"), Msg::YesNo, Msg::Question, QString(), 1), Msg::No);
    EXPECT_EQ(MessageBox::ask(QStringLiteral("Saved."), Msg::OkOnly, Msg::Information, QString(), 7), Msg::Ok);
    EXPECT_EQ(script.unscripted(), 2);
}

TEST(MessageBoxScriptTest, nestedScriptGivesBackTheOuterOne)
{
    MessageBoxScript outer;
    outer.answer(Msg::Retry);
    {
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
    const DialogResult result = ModalDialogs::show(QStringLiteral("frmOtherPayee"),
                                                   {{QStringLiteral("DefaultPayeeNumber"), 4}});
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
    EXPECT_FALSE(ModalDialogs::isRegistered(QStringLiteral("frmOtherPayee")));
}

TEST(ModalDialogsTest, scopedRegistrationPutsBackTheDialogItReplaced)
{
    ScopedDialog real(QStringLiteral("frmBalance"), [](const QVariantMap &, QWidget *) {
        return QVariantMap{{QStringLiteral("Balanced"), false}};
    });
    {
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
    const QDate real = QDate::currentDate();
    const QDate today = Clock::today();
    EXPECT_TRUE(today == real || today == real.addDays(1));  // midnight may pass in between
}

TEST(ScreenSizeTest, fixedSizeGivesTwipsByTheScreenRatio)
{
    Twips::setPerPixelForTests(15, 15);
    ScreenSize::setForTests(QSize(1024, 768));
    EXPECT_EQ(ScreenSize::widthTwips(), 15360.0);
    EXPECT_EQ(ScreenSize::heightTwips(), 11520.0);
    ScreenSize::reset();
    Twips::resetPerPixel();
}

TEST(SeamHandlerTest, handlersSeeTheRequestsAndGiveBackTheOnesTheyReplaced)
{
    QList<QUrl> opened;
    QStringList started;
    QStringList topics;
    {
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
        EXPECT_FALSE(UrlOpener::open(QUrl()));  // nothing to open: refused before any program
        EXPECT_TRUE(ProgramLauncher::start(QStringLiteral("gnome-calculator"), {QStringLiteral("--mode=basic")}));
        EXPECT_FALSE(ProgramLauncher::start(QString()));
        EXPECT_TRUE(HelpViewer::showTopic(QStringLiteral("Budget.htm")));
    }
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("mailto:support@example.org"))});
    EXPECT_EQ(started, QStringList{QStringLiteral("gnome-calculator --mode=basic")});
    EXPECT_EQ(topics, QStringList{QStringLiteral("Budget.htm")});
}

TEST(HelpViewerTest, topicNamesThePageInTheHelpFolder)
{
    HelpViewer::setFolder(QStringLiteral("/opt/coinwell/help"));
    EXPECT_EQ(HelpViewer::topicUrl(QStringLiteral("Reports%20&%20Charts.htm")),
              QUrl::fromLocalFile(QStringLiteral("/opt/coinwell/help/Reports & Charts.htm")));
    EXPECT_EQ(HelpViewer::topicUrl(QStringLiteral("Budget.htm")).toLocalFile(),
              QStringLiteral("/opt/coinwell/help/Budget.htm"));
    HelpViewer::setFolder(QString());
}

TEST(FileChooserTest, scriptedChooserAnswersTheRequest)
{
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

}  // namespace
