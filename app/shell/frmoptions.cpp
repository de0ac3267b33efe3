/*
 * Builds the options dialog, fills it from the stored settings and writes them back one tab at a
 * time. An edit in any of the five input controls calls enableApply, and the enabled state of
 * cmdApply is what marks the tab on top as unsaved. ApplyOptions reads that state, saves the
 * section named by the key of tab m_tabOnTop and disables the button again. OK, Apply, a click on
 * another tab and Ctrl+Tab all go through ApplyOptions first and stay where they are when it
 * refuses. Tab number and page number are the same index, so the tabs and picOptions must keep one
 * order.
 */
#include "shell/frmoptions.h"

#include "shell/datafileopen.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/pane.h"
#include "shell/qdsettings.h"

#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "variant/variant.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <optional>

const QString frmOptions::kDialogName = QStringLiteral("frmOptions");

namespace {

constexpr int kGeneralPage = 0;
constexpr int kPaymentCalendarPage = 2;
// Both bounds are allowed and are compared after rounding, so 0.6 counts as 1 and is accepted. The
// message in ApplyOptions spells the two numbers out and must change with them.
constexpr qint32 kLowestDays = 1;
constexpr qint32 kHighestDays = 32767;

// Takes the design's twips relative to the parent; Form_Load later moves whole pages in pixels
// instead.
void place(QWidget *widget, double left, double top, double width, double height)
{
    TwipsGeometry::of(widget)->setRect(TwipsRect{left, top, width, height});
}

QVariantMap openOptionsDialog(const QVariantMap &, QWidget *owner)
{
    // Without a window system there is nobody to ask: nothing changes.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {{QStringLiteral("DefaultViewOnStartupSettingChanged"), false},
                {QStringLiteral("RemindAdvanceDaysSettingChanged"), false}};
    // The two flags live in the dialog object, so they are read before it goes out of scope.
    frmOptions dialog(owner);
    // The result of exec is not used: a tab saved by Apply or by leaving it stays saved after
    // Cancel, so the flags have to be reported however the dialog was closed.
    dialog.exec();
    return {{QStringLiteral("DefaultViewOnStartupSettingChanged"), dialog.DefaultViewOnStartupSettingChanged()},
            {QStringLiteral("RemindAdvanceDaysSettingChanged"), dialog.RemindAdvanceDaysSettingChanged()}};
}

// The typed number of days, rounded to a whole number as CLng rounds (halves to even);
// none when it is not a number.
std::optional<double> typedDays(const QString &text)
{
    // Text that cannot be converted raises an exception, which becomes "no value" here, so the
    // caller has one test for bad input.
    try {
        const double value = Variant(text).toDouble();
        // A NaN would pass the caller's range test, because it compares neither below the lowest
        // nor above the highest number.
        if (!std::isfinite(value))
            return std::nullopt;
        // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. The result stays a double so
        // that a huge number can be range-checked before it is narrowed to 32 bits.
        return std::nearbyint(value);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

struct StartupView {
    const char *caption;
    qint32 window;
};

// The order matters: Form_Load uses a stored view number up to wtPayeesAndCategories directly as
// the row, and row 7 for anything above it. The first seven entries must therefore follow the
// values of their wt constants, and Budget must stay at row 7.
constexpr StartupView kStartupViews[] = {
    {"Coinwell Home", wtFinanceOfTheDay},         {"Account Register", wtAccountRegister},
    {"Payment Calendar", wtPaymentCalendar},      {"Account Manager", wtAccountManager},
    {"Investment Manager", wtInvestmentManager},  {"Reports & Charts", wtChartReport},
    {"Payees & Categories", wtPayeesAndCategories}, {"Budget", wtBudget},
};

}  // namespace

void frmOptions::ensureRegistered()
{
    if (!ModalDialogs::isRegistered(kDialogName))
        ModalDialogs::registerDialog(kDialogName, openOptionsDialog);
}

frmOptions::frmOptions(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                 | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kDialogName);
    setWindowTitle(QStringLiteral("Options"));
    setFixedSize(Twips::toPixelsX(6300), Twips::toPixelsY(3900));
    // Form_Load uses the control pointers, which are null until createControls has run.
    createControls();
    Form_Load();
}

void frmOptions::createControls()
{
    tbsOptions = new QTabBar(this);
    tbsOptions->setObjectName(QStringLiteral("tbsOptions"));
    const struct {
        const char *caption;
        const char *key;
    } tabs[] = {{"General", "General"}, {"Editing", "TransactionEdit"}, {"Payment Calendar", "PaymentCalendar"}};
    // The key, not the caption, decides which section ApplyOptions saves, so a caption can be
    // reworded freely while a changed key would make the save match no section.
    for (const auto &tab : tabs) {
        const int index = tbsOptions->addTab(QString::fromLatin1(tab.caption));
        tbsOptions->setTabData(index, QString::fromLatin1(tab.key));
    }
    place(tbsOptions, 120, 120, 6060, 360);

    for (int i = 0; i < 3; ++i) {
        picOptions[i] = new QWidget(this);
        picOptions[i]->setObjectName(QStringLiteral("picOptions%1").arg(i));
        // The pages beyond the first are designed off to the side; the load puts them in place.
        place(picOptions[i], 240 + i * 6300, 600, 5820, 2460);
        lblPicOptionsOverlay[i] = new QLabel(picOptions[i]);
        lblPicOptionsOverlay[i]->setObjectName(QStringLiteral("lblPicOptionsOverlay%1").arg(i));
        // resizeEvent stretches this label over the whole page, so it lets the mouse through and
        // lies below the page's controls.
        lblPicOptionsOverlay[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        lblPicOptionsOverlay[i]->lower();
    }

    chkRemindToBackupOnClose = new QCheckBox(QStringLiteral("&Remind me to back up"), picOptions[0]);
    place(chkRemindToBackupOnClose, 120, 120, 5400, 315);
    lblDefaultViewOnStartup = new QLabel(QStringLiteral("&Default view on startup:"), picOptions[0]);
    place(lblDefaultViewOnStartup, 120, 660, 2400, 255);
    cboDefaultViewOnStartup = new QComboBox(picOptions[0]);
    // Each row carries its window number as data. ApplyOptions stores that number, not the row.
    for (const StartupView &view : kStartupViews)
        cboDefaultViewOnStartup->addItem(QString::fromLatin1(view.caption), view.window);
    place(cboDefaultViewOnStartup, 2580, 600, 3000, 315);
    lblDefaultViewOnStartup->setBuddy(cboDefaultViewOnStartup);

    chkConfirmNewPayees = new QCheckBox(QStringLiteral("&Confirm new payees"), picOptions[1]);
    place(chkConfirmNewPayees, 120, 120, 5400, 315);
    chkWarningWhenChangingReconciledTransactions = new QCheckBox(
        QStringLiteral("Display a &warning when changing reconciled transactions"), picOptions[1]);
    place(chkWarningWhenChangingReconciledTransactions, 120, 540, 5600, 315);

    // One line: label, box, label. The box keeps a gap after the first label's text, whatever
    // the font, and the second label follows the box.
    lblRemindAdvanceDays[0] = new QLabel(QStringLiteral("&Remind me"), picOptions[2]);
    constexpr double kGap = 90;
    // The text is measured without its & mark, which is not drawn. A text 600 twips wide gives 120
    // + 600 + 90 = 810, so the designed 1140 wins; one of 1100 gives 1310 and pushes the box to
    // the right.
    const double boxLeft = std::max(
        1140.0, 120 + TextMeasurer::widthTwips(StripAccessKeys(lblRemindAdvanceDays[0]->text()),
                                               lblRemindAdvanceDays[0]->font()) + kGap);
    // The label ends 20 twips before the box: with the box at 1140 it is 1000 wide and reaches
    // 1120.
    place(lblRemindAdvanceDays[0], 120, 180, boxLeft - 120 - 20, 255);
    txtRemindAdvanceDays = new QLineEdit(picOptions[2]);
    place(txtRemindAdvanceDays, boxLeft, 120, 720, 315);
    lblRemindAdvanceDays[0]->setBuddy(txtRemindAdvanceDays);
    lblRemindAdvanceDays[1] = new QLabel(QStringLiteral("days in advance of a due bill"), picOptions[2]);
    place(lblRemindAdvanceDays[1], boxLeft + 720 + 60, 180, 3600, 255);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    place(cmdOK, 2580, 3360, 1095, 360);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // An auto-default button becomes the default one when it gets the focus; switching this off
    // here and for Apply keeps OK as the default.
    cmdCancel->setAutoDefault(false);
    place(cmdCancel, 3780, 3360, 1095, 360);
    cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply->setAutoDefault(false);
    place(cmdApply, 4980, 3360, 1095, 360);

    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    // Cancel (and Esc) only closes: tabs saved before stay saved, the tab on top is dropped.
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::reject);
    connect(cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    connect(tbsOptions, &QTabBar::currentChanged, this, &frmOptions::tbsOptions_Click);

    // An input control added to a page must be connected to enableApply as well. Without that its
    // change leaves Apply disabled, and ApplyOptions returns early without writing it.
    for (QCheckBox *box : {chkRemindToBackupOnClose, chkConfirmNewPayees, chkWarningWhenChangingReconciledTransactions})
        connect(box, &QCheckBox::toggled, this, &frmOptions::enableApply);
    connect(cboDefaultViewOnStartup, &QComboBox::currentIndexChanged, this, &frmOptions::enableApply);
    connect(txtRemindAdvanceDays, &QLineEdit::textChanged, this, &frmOptions::enableApply);

    // The form sees key presses before its controls (Ctrl+Tab moves between the tabs).
    installEventFilter(this);
    // This stays at the end because findChildren returns just the widgets that exist at this
    // moment; a control created later would miss Ctrl+Tab.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void frmOptions::Form_Load()
{
    // Page 0 is already in its place and visible, so the loop starts at 1 and gives the other
    // pages its geometry.
    for (int i = 1; i < 3; ++i) {
        picOptions[i]->setGeometry(picOptions[0]->geometry());
        picOptions[i]->setVisible(false);
    }

    chkRemindToBackupOnClose->setChecked(QdSettings::General::RemindToBackupOnClose.read());

    // The value at load is kept for comparison in ApplyOptions, which reports a change only when
    // the saved view differs from it.
    m_defaultViewAtLoad = GetDefaultViewOnStartup();
    // View numbers up to wtPayeesAndCategories equal their row in kStartupViews; a higher one
    // selects row 7, Budget.
    cboDefaultViewOnStartup->setCurrentIndex(m_defaultViewAtLoad > wtPayeesAndCategories ? 7 : m_defaultViewAtLoad);

    chkConfirmNewPayees->setChecked(QdSettings::TransactionEdit::ConfirmNewPayees.read());
    chkWarningWhenChangingReconciledTransactions->setChecked(
        QdSettings::TransactionEdit::WarningWhenChangingReconciledTransactions.read());

    m_remindAdvanceDaysAtLoad = QdSettings::PaymentCalendar::RemindAdvanceDays.read();
    txtRemindAdvanceDays->setText(QString::number(m_remindAdvanceDaysAtLoad));
    txtRemindAdvanceDays->selectAll();

    // Filling the controls enabled Apply; nothing has been changed yet.
    cmdApply->setEnabled(false);
    m_defaultViewOnStartupSettingChanged = false;
    m_remindAdvanceDaysSettingChanged = false;
    m_tabOnTop = tbsOptions->currentIndex();
}

void frmOptions::enableApply()
{
    cmdApply->setEnabled(true);
}

bool frmOptions::ApplyOptions()
{
    // Nothing unsaved counts as success, so OK can still close and the tabs can still be changed.
    if (!cmdApply->isEnabled())
        return true;

    const QString key = tbsOptions->tabData(m_tabOnTop).toString();
    if (key == QLatin1String("General")) {
        QdSettings::General::RemindToBackupOnClose.write(chkRemindToBackupOnClose->isChecked());
        const qint32 window = cboDefaultViewOnStartup->currentData().toInt();
        QdSettings::General::DefaultViewOnStartup.write(window);
        // The flag is set here but not cleared by a later save, so applying a new view and then
        // the old one again still reports a change. The days flag below works the same way.
        if (window != m_defaultViewAtLoad)
            m_defaultViewOnStartupSettingChanged = true;
    } else if (key == QLatin1String("TransactionEdit")) {
        QdSettings::TransactionEdit::ConfirmNewPayees.write(chkConfirmNewPayees->isChecked());
        QdSettings::TransactionEdit::WarningWhenChangingReconciledTransactions.write(
            chkWarningWhenChangingReconciledTransactions->isChecked());
    } else if (key == QLatin1String("PaymentCalendar")) {
        const QString trimmed = txtRemindAdvanceDays->text().trimmed();
        // Writing the trimmed text back fires textChanged and so enables Apply again, which is why
        // the button is disabled at the very end.
        if (trimmed != txtRemindAdvanceDays->text())
            txtRemindAdvanceDays->setText(trimmed);
        const std::optional<double> days = typedDays(trimmed);
        // Text that is no number is refused, and so is 0.5, which rounds to 0, and 32767.5, which
        // rounds to 32768. A value of 1.5 is saved as 2.
        if (!days || *days < kLowestDays || *days > kHighestDays) {
            MessageBox::ask(QStringLiteral("Please enter a number of days from 1 to 32767."), Msg::OkOnly,
                            Msg::Exclamation, strAppTitle);
            SetFocusAndSelect(txtRemindAdvanceDays);
            // Leaving here keeps Apply enabled, so the tab still counts as unsaved and the next
            // attempt checks the box again.
            return false;
        }
        // The range test has to come first: converting a double that does not fit the integer type
        // is undefined in C++.
        const auto value = static_cast<qint32>(*days);
        QdSettings::PaymentCalendar::RemindAdvanceDays.write(value);
        if (value != m_remindAdvanceDaysAtLoad)
            m_remindAdvanceDaysSettingChanged = true;
    }
    cmdApply->setEnabled(false);
    return true;
}

void frmOptions::cmdOK_Click()
{
    if (ApplyOptions())
        accept();
}

void frmOptions::cmdApply_Click()
{
    ApplyOptions();
}

void frmOptions::tbsOptions_Click(int index)
{
    // The tab bar reports -1 when it has no current tab, and there is no page to show for that.
    if (index == m_tabOnTop || index < 0)
        return;
    // The tab bar has already moved on: a refused save puts it back on the tab that was on top.
    if (!ApplyOptions()) {
        // Signals are held back so that the move back does not call this method again.
        const QSignalBlocker blocker(tbsOptions);
        tbsOptions->setCurrentIndex(m_tabOnTop);
        return;
    }
    showPageOf(index);
}

void frmOptions::showPageOf(int index)
{
    // Callers must have saved the old tab before this line, because from here on ApplyOptions
    // works on the new one. The tab bar itself is not moved here.
    m_tabOnTop = index;
    for (int i = 0; i < 3; ++i)
        picOptions[i]->setVisible(i == index);
}

void frmOptions::moveToNeighbourTab(int step)
{
    if (!ApplyOptions())
        return;
    const int count = tbsOptions->count();
    // Adding count keeps the sum from going negative, since % in C++ keeps the sign of its left
    // side. With three tabs, back from tab 0 gives (0 - 1 + 3) % 3 = 2, and on from tab 2 gives (2
    // + 1 + 3) % 3 = 0.
    const int next = (m_tabOnTop + step + count) % count;
    {
        // The save is already done and the page is changed below, so tbsOptions_Click need not run
        // for this move.
        const QSignalBlocker blocker(tbsOptions);
        tbsOptions->setCurrentIndex(next);
    }
    showPageOf(next);
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Other modifier bits, such as the keypad's, are masked out because the tests below
        // compare for equality.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && modifiers == Qt::ControlModifier && key->key() == Qt::Key_Tab) {
            moveToNeighbourTab(1);
            return true;
        }
        // Tab with Shift usually arrives as Key_Backtab, but both key codes are accepted here.
        if (tab && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
            moveToNeighbourTab(-1);
            // Returning true ends the handling of the key press, so the focused control does not
            // act on it too.
            return true;
        }
    }
    return PreparedDialog::eventFilter(watched, event);
}

void frmOptions::resizeEvent(QResizeEvent *event)
{
    // The constructor sets the size before it creates the pages, but Qt delivers the resize event
    // of a hidden widget when it is shown, so the pages and labels exist by then.
    PreparedDialog::resizeEvent(event);
    for (int i = 0; i < 3; ++i)
        lblPicOptionsOverlay[i]->setGeometry(QRect(QPoint(0, 0), picOptions[i]->size()));
}
