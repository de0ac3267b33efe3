// The Options dialog: one tab saved at a time, a bad number of days refused on every way out of
// its tab, and what was saved read back by the rest of the program.
#include "geometrychecks.h"
#include "testpictures.h"
#include "tst_frmmain_fixture.h"

#include "shell/datafileopen.h"
#include "shell/frmoptions.h"
#include "shell/qdsettings.h"

#include "ui/modaldialogs.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace {

// The values index both tbsOptions and picOptions, so they must follow the order of the tabs in
// the dialog. Moving round the tabs also depends on 0 and 2 being the two ends.
enum Tab { GeneralTab = 0, EditingTab = 1, PaymentCalendarTab = 2 };

// How a test tries to leave the Payment Calendar tab.
enum class Leave { PressOk, ClickTab, CtrlTab, CtrlShiftTab };

}  // namespace

// addColumn<Leave>() and QFETCH carry the value in a QVariant, which needs this declaration. It
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Leave)

class TestFrmOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }
    void init() { env.reset(); }
    // Qt Test calls this even after a check has failed and returned early, so a dialog left open
    // by one test cannot hold the focus in the next.
    void cleanup() { dialog.reset(); }

    void loadShowsStoredValues();
    void okWithoutChangeWritesNothing();
    void applyIsEnabledOnlyWhileTabHasUnsavedChanges();
    void refusesBadNumberOfDaysAndKeepsTab_data();
    void refusesBadNumberOfDaysAndKeepsTab();
    void okTrimsDaysSavesAndCloses();
    void leavingTabSavesItAndCancelKeepsIt();
    void cancelDropsUnsavedChangesOfTabOnTop();
    void ctrlTabMovesRoundTheTabs();
    void daysFlagStaysSetOnceChanged();
    void seamReportsWhetherDaysChanged();
    void daysBoxKeepsGapAfterItsLabel_data();
    void daysBoxKeepsGapAfterItsLabel();

private:
    // The member keeps ownership, so the reference is good until cleanup() or the next call.
    // Settings that the dialog should load must be written before this call. It uses show() and
    // not exec(), so control comes back to the test, which then drives the widgets.
    frmOptions &openDialog()
    {
        dialog = std::make_unique<frmOptions>();
        dialog->show();
        dialog->activateWindow();
        // QVERIFY returns without a value when it fails, which a function returning a reference
        // cannot do, so the lambda gives it a void function to leave. A failure is recorded but
        // the test goes on. The focus checks need the window to be active.
        [&] { QVERIFY(QTest::qWaitForWindowActive(dialog.get())); }();
        return *dialog;
    }
    // Moves the bar as a click on a tab would, so the tab being left is saved or refused on the
    // way. After a refusal the current tab is not the one asked for.
    void selectTab(int index) { dialog->tbsOptions->setCurrentIndex(index); }
    // Gives the text in the settings file and "<missing>" for a key never written, whereas read()
    // on a setting would hide the difference by giving its default.
    static QString stored(const char *section, const char *key)
    {
        return FrmMainEnvironment::read(QString::fromLatin1(section), QString::fromLatin1(key));
    }

    FrmMainEnvironment env;
    std::unique_ptr<frmOptions> dialog;
};

void TestFrmOptions::loadShowsStoredValues()
{
    // Written before the dialog is opened, because it fills its fields then. With no file this
    // setting is true and ConfirmNewPayees false; both are stored here the other way round, so a
    // field left at its default is noticed.
    QdSettings::General::RemindToBackupOnClose.write(false);
    QdSettings::General::DefaultViewOnStartup.write(15);
    QdSettings::TransactionEdit::ConfirmNewPayees.write(true);
    QdSettings::TransactionEdit::WarningWhenChangingReconciledTransactions.write(false);
    QdSettings::PaymentCalendar::RemindAdvanceDays.write(12);

    frmOptions &options = openDialog();
    QCOMPARE(options.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(options.chkRemindToBackupOnClose->isChecked(), false);
    QCOMPARE(options.cboDefaultViewOnStartup->currentText(), QStringLiteral("Budget"));
    QCOMPARE(options.chkConfirmNewPayees->isChecked(), true);
    QCOMPARE(options.chkWarningWhenChangingReconciledTransactions->isChecked(), false);
    QCOMPARE(options.txtRemindAdvanceDays->text(), QStringLiteral("12"));
    // Filling the fields while loading must not count as a change by the user.
    QCOMPARE(options.cmdApply->isEnabled(), false);
    QCOMPARE(options.picOptions[GeneralTab]->isVisible(), true);
    QCOMPARE(options.picOptions[EditingTab]->isVisible(), false);
    QCOMPARE(options.picOptions[PaymentCalendarTab]->isVisible(), false);
    QCOMPARE(options.tbsOptions->tabData(PaymentCalendarTab).toString(), QStringLiteral("PaymentCalendar"));
    // The General tab as a person sees it: its fields and the buttons whole inside the dialog,
    // none on another. (The fixture lays texts out with a fixed measure: the captions are
    // checked with the screen's font elsewhere.)
    const QStringList faults =
        LayoutChecks::geometryFaults(&options) +
        LayoutChecks::notShownWhole(&options, {options.chkRemindToBackupOnClose, options.cboDefaultViewOnStartup,
                                               options.cmdOK, options.cmdCancel, options.cmdApply});
    // The picture is saved before the check, since a failing QVERIFY2 leaves the method and a
    // faulty layout is when the picture is wanted.
    savePicture(&options, QStringLiteral("frmOptions"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestFrmOptions::okWithoutChangeWritesNothing()
{
    frmOptions &options = openDialog();
    options.cmdOK->click();
    QCOMPARE(options.result(), int(QDialog::Accepted));
    QCOMPARE(options.DefaultViewOnStartupSettingChanged(), false);
    QCOMPARE(options.RemindAdvanceDaysSettingChanged(), false);
    // Stricter than comparing values: OK must not even write the defaults out. It holds only
    // because each test starts without a settings file.
    QCOMPARE(QFile::exists(env.settingsPath()), false);
}

void TestFrmOptions::applyIsEnabledOnlyWhileTabHasUnsavedChanges()
{
    frmOptions &options = openDialog();
    options.chkRemindToBackupOnClose->click();
    QCOMPARE(options.cmdApply->isEnabled(), true);
    // A second change on the same tab, so that one Apply has to save both fields.
    options.cboDefaultViewOnStartup->setCurrentIndex(3);
    options.cmdApply->click();
    QCOMPARE(options.cmdApply->isEnabled(), false);
    QCOMPARE(stored("General", "RemindToBackupOnClose"), QStringLiteral("False"));
    QCOMPARE(stored("General", "DefaultViewOnStartup"), QStringLiteral("3"));
    // The flag is set by the save itself, while the dialog is still open, and does not wait for
    // OK.
    QCOMPARE(options.DefaultViewOnStartupSettingChanged(), true);
    // The other tabs were not saved by it.
    QCOMPARE(stored("TransactionEdit", "ConfirmNewPayees"), QStringLiteral("<missing>"));
}

// Pairs each kind of bad text with OK, then tries the other ways out with one text each. The
// allowed range is 1 to 32767, so 0 lies just below it and 40000 above it.
void TestFrmOptions::refusesBadNumberOfDaysAndKeepsTab_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Leave>("leave");
    QTest::newRow("zero, OK") << "0" << Leave::PressOk;
    QTest::newRow("40000, OK") << "40000" << Leave::PressOk;
    QTest::newRow("not a number, OK") << "soon" << Leave::PressOk;
    QTest::newRow("empty, OK") << "" << Leave::PressOk;
    // 0.4 is a number above zero, but as a whole number of days it becomes 0, so the limit has to
    // be applied after rounding.
    QTest::newRow("rounds to 0, OK") << "0.4" << Leave::PressOk;
    QTest::newRow("zero, other tab") << "0" << Leave::ClickTab;
    QTest::newRow("40000, Ctrl+Tab") << "40000" << Leave::CtrlTab;
    QTest::newRow("not a number, Ctrl+Shift+Tab") << "soon" << Leave::CtrlShiftTab;
}

void TestFrmOptions::refusesBadNumberOfDaysAndKeepsTab()
{
    QFETCH(QString, typed);
    QFETCH(Leave, leave);
    frmOptions &options = openDialog();
    selectTab(PaymentCalendarTab);
    options.txtRemindAdvanceDays->setText(typed);
    // Must exist before the step that leaves the tab, since the message comes up during that step.
    MessageBoxScript boxes;
    switch (leave) {
    case Leave::PressOk:
        options.cmdOK->click();
        break;
    case Leave::ClickTab:
        // A tab bar has already moved when it signals the change, so a refusal has to move it
        // back. The checks of currentIndex() and of the visible page below cover this.
        selectTab(GeneralTab);
        break;
    case Leave::CtrlTab:
        QTest::keyClick(options.txtRemindAdvanceDays, Qt::Key_Tab, Qt::ControlModifier);
        break;
    case Leave::CtrlShiftTab:
        // Qt reports Tab with Shift held as Key_Backtab, so that key is sent, with the Shift
        // modifier still set.
        QTest::keyClick(options.txtRemindAdvanceDays, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    }

    // Exactly one box: putting the tab bar back must not run the check again and ask a second
    // time.
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Please enter a number of days from 1 to 32767."));
    QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
    QCOMPARE(boxes.asked().first().title, strAppTitle);
    QVERIFY(options.isVisible());
    QCOMPARE(options.tbsOptions->currentIndex(), int(PaymentCalendarTab));
    QCOMPARE(options.picOptions[PaymentCalendarTab]->isVisible(), true);
    QCOMPARE(options.picOptions[GeneralTab]->isVisible(), false);
    QCOMPARE(QApplication::focusWidget(), options.txtRemindAdvanceDays);
    // The whole text is selected so that typing replaces it. In the row with empty text both sides
    // are empty.
    QCOMPARE(options.txtRemindAdvanceDays->selectedText(), options.txtRemindAdvanceDays->text());
    // The refused text is still an unsaved change, so Apply stays available.
    QCOMPARE(options.cmdApply->isEnabled(), true);
    QCOMPARE(stored("PaymentCalendar", "RemindAdvanceDays"), QStringLiteral("<missing>"));
    QCOMPARE(options.RemindAdvanceDaysSettingChanged(), false);
}

void TestFrmOptions::okTrimsDaysSavesAndCloses()
{
    frmOptions &options = openDialog();
    selectTab(PaymentCalendarTab);
    options.txtRemindAdvanceDays->setText(QStringLiteral("  12  "));
    MessageBoxScript boxes;
    // Return in a field of a dialog presses its default button, so this takes the same way as a
    // click on OK.
    QTest::keyClick(options.txtRemindAdvanceDays, Qt::Key_Return);
    QCOMPARE(boxes.asked().size(), 0);
    // The trimmed text is put back in the box as well as stored.
    QCOMPARE(options.txtRemindAdvanceDays->text(), QStringLiteral("12"));
    QCOMPARE(stored("PaymentCalendar", "RemindAdvanceDays"), QStringLiteral("12"));
    QCOMPARE(options.result(), int(QDialog::Accepted));
    QVERIFY(!options.isVisible());
    QCOMPARE(options.RemindAdvanceDaysSettingChanged(), true);
    QCOMPARE(QdSettings::PaymentCalendar::RemindAdvanceDays.read(), 12);
}

void TestFrmOptions::leavingTabSavesItAndCancelKeepsIt()
{
    frmOptions &options = openDialog();
    // Looked up by its text because the stored number, 15, need not be the position in the list.
    options.cboDefaultViewOnStartup->setCurrentIndex(options.cboDefaultViewOnStartup->findText(QStringLiteral("Budget")));
    selectTab(EditingTab);
    QCOMPARE(options.picOptions[EditingTab]->isVisible(), true);
    // Apply speaks for the tab on top only. General was saved on leaving it and Editing has no
    // change yet.
    QCOMPARE(options.cmdApply->isEnabled(), false);
    options.chkConfirmNewPayees->click();
    // Escape rejects a dialog as Cancel does, with the Editing change still unsaved.
    QTest::keyClick(options.chkConfirmNewPayees, Qt::Key_Escape);

    QCOMPARE(options.result(), int(QDialog::Rejected));
    QVERIFY(!options.isVisible());
    QCOMPARE(stored("General", "DefaultViewOnStartup"), QStringLiteral("15"));
    QCOMPARE(GetDefaultViewOnStartup(), qint32(wtBudget));
    // The flag stays set although the result is Rejected, so a caller has to look at the flags and
    // not at how the dialog was closed.
    QCOMPARE(options.DefaultViewOnStartupSettingChanged(), true);
    QCOMPARE(stored("TransactionEdit", "ConfirmNewPayees"), QStringLiteral("<missing>"));
}

void TestFrmOptions::cancelDropsUnsavedChangesOfTabOnTop()
{
    frmOptions &options = openDialog();
    selectTab(EditingTab);
    options.chkConfirmNewPayees->click();
    options.chkWarningWhenChangingReconciledTransactions->click();
    options.cmdCancel->click();
    QCOMPARE(QFile::exists(env.settingsPath()), false);
    // With no file read() gives the default, false; had the click been saved it would be true.
    QCOMPARE(QdSettings::TransactionEdit::ConfirmNewPayees.read(), false);
}

// Goes from tab 0 back to 2, on to 0 and then to 1, so both ends are crossed. Each key is sent to
// a field on the tab then on top, as the focus would be there.
void TestFrmOptions::ctrlTabMovesRoundTheTabs()
{
    frmOptions &options = openDialog();
    QTest::keyClick(options.cboDefaultViewOnStartup, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(options.tbsOptions->currentIndex(), int(PaymentCalendarTab));
    QCOMPARE(options.picOptions[PaymentCalendarTab]->isVisible(), true);
    QTest::keyClick(options.txtRemindAdvanceDays, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(options.tbsOptions->currentIndex(), int(GeneralTab));
    QCOMPARE(options.picOptions[GeneralTab]->isVisible(), true);
    QCOMPARE(options.picOptions[PaymentCalendarTab]->isVisible(), false);
    QTest::keyClick(options.cboDefaultViewOnStartup, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(options.tbsOptions->currentIndex(), int(EditingTab));
}

void TestFrmOptions::daysFlagStaysSetOnceChanged()
{
    frmOptions &options = openDialog();
    selectTab(PaymentCalendarTab);
    options.txtRemindAdvanceDays->setText(QStringLiteral("10"));
    options.cmdApply->click();
    QCOMPARE(options.RemindAdvanceDaysSettingChanged(), true);
    // A second save in the same dialog must leave the flag set, because it tells whether any save
    // so far changed the days, not only the last one.
    options.txtRemindAdvanceDays->setText(QStringLiteral("5"));
    options.cmdApply->click();
    QCOMPARE(stored("PaymentCalendar", "RemindAdvanceDays"), QStringLiteral("5"));
    QCOMPARE(options.RemindAdvanceDaysSettingChanged(), true);
}

void TestFrmOptions::seamReportsWhetherDaysChanged()
{
    // Puts an empty handler under the dialog's name for this test. ensureRegistered() has to come
    // after it, so that show() reaches the real dialog.
    ScopedDialog nothing(frmOptions::kDialogName, {});
    frmOptions::ensureRegistered();
    // show() returns only when the dialog is closed, so the steps that fill and close it are
    // queued first and run from the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto *shown = qobject_cast<frmOptions *>(QApplication::activeModalWidget());
        if (!shown) {
            // Not the dialog expected: end whatever is modal so that the test fails, not hangs.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        shown->tbsOptions->setCurrentIndex(PaymentCalendarTab);
        shown->txtRemindAdvanceDays->setText(QStringLiteral("30"));
        shown->cmdOK->click();
    });
    const DialogResult result = ModalDialogs::show(frmOptions::kDialogName);
    QVERIFY(result.shown);
    QCOMPARE(result.value(QStringLiteral("RemindAdvanceDaysSettingChanged")).toBool(), true);
    // Both flags come back by name, and the one for the tab not touched must be false.
    QCOMPARE(result.value(QStringLiteral("DefaultViewOnStartupSettingChanged")).toBool(), false);
    QCOMPARE(stored("PaymentCalendar", "RemindAdvanceDays"), QStringLiteral("30"));
}

void TestFrmOptions::daysBoxKeepsGapAfterItsLabel_data()
{
    QTest::addColumn<double>("twipsPerCharacter");   // 0: the fonts of the machine
    QTest::newRow("real font") << 0.0;
    // At 15 twips to a pixel this makes each character 10 pixels wide, so the nine of "Remind me"
    // take 90.
    QTest::newRow("wide font") << 150.0;
}

void TestFrmOptions::daysBoxKeepsGapAfterItsLabel()
{
    QFETCH(double, twipsPerCharacter);
    // The window is made with this row's measure; the fixture's fixed one is back afterwards.
    if (twipsPerCharacter > 0)
        TextMeasurer::setForTests([=](const QString &text, const QFont &) { return twipsPerCharacter * text.size(); });
    else
        TextMeasurer::reset();
    frmOptions &options = openDialog();
    // Put back at once and not at the end, since a failing check below returns early and would
    // leave this row's measure to later tests.
    FrmMainEnvironment::useFixedTextWidths();
    selectTab(PaymentCalendarTab);

    // The sentence is split round the box: label 0 stands before it and label 1 after it.
    QLabel *before = options.lblRemindAdvanceDays[0];
    QLabel *after = options.lblRemindAdvanceDays[1];
    const int textWidth = twipsPerCharacter > 0 ? Twips::toPixelsX(twipsPerCharacter * 9)   // "Remind me"
                                                : before->fontMetrics().horizontalAdvance(QStringLiteral("Remind me"));
    // Measured from the end of the text and not from the label's edge, which may lie further
    // right. With the label at 10, a text of 90 and the box at 104 the gap is 4, the least
    // allowed.
    const int gap = options.txtRemindAdvanceDays->x() - (before->x() + textWidth);
    QVERIFY2(gap >= 4, qPrintable(QStringLiteral("gap %1 px").arg(gap)));
    QVERIFY(before->width() >= textWidth);
    // right() is the last pixel inside the box, so a label starting at the very next pixel still
    // passes.
    QVERIFY(after->x() > options.txtRemindAdvanceDays->geometry().right());
}

QTEST_MAIN(TestFrmOptions)
#include "tst_frmoptions.moc"
