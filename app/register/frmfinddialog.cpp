/*
 * Builds the shared frame of the two modeless search dialogs, checks their date boxes, and turns
 * what the user entered into a condition for the register search. ShowFindDialog creates a dialog
 * or brings the loaded one forward, using one module-level pointer per kind, and hands it the
 * register to search. A derived dialog adds its own pages and then calls finishLoading, which
 * fills the range list and fixes the key order. Find Next validates the date boxes first, then
 * builds the condition, then searches. The last condition that reached an end is kept, so that a
 * repeated click can be told from a new search.
 */
#include "register/frmfinddialog.h"

#include "register/frmfindfundtransactions.h"
#include "register/frmfindinvestmenttransactions.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/registerpane.h"
#include "shell/windowswitch.h"

#include "clsqdf.h"
#include "qdftypedtexts.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "ui/clock.h"
#include "ui/messagebox.h"
#include "ui/modelessactivation.h"
#include "ui/picklist.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <cmath>
#include <exception>

namespace {

// A QPointer turns null by itself when its dialog is destroyed, for instance together with its
// owner, so these two cannot be left dangling.
QPointer<FindDialog> gFundDialog;
QPointer<FindDialog> gInvestmentDialog;

// Returns a reference, so that callers can replace or clear the stored pointer as well as read it.
QPointer<FindDialog> &Slot(FindKind kind)
{
    return kind == FindKind::Fund ? gFundDialog : gInvestmentDialog;
}

QString NumberMessage()
{
    return InvalidCountText();
}

QString DateMessage()
{
    return InvalidDateText();
}

QString Formatted(const QDate &date)
{
    return Qdf().FormatDate(Variant(date));
}

// The first day of the month k months before the current one.
QDate MonthStartBack(const QDate &today, qint64 k)
{
    return QDate(today.year(), today.month(), 1).addMonths(static_cast<int>(-k));
}

// Expects the first of a month. Going one month on and one day back leaves month lengths and leap
// years to QDate: 1 February 2024 becomes 1 March, then 29 February.
QDate MonthEnd(const QDate &firstDay)
{
    return firstDay.addMonths(1).addDays(-1);
}

void Select(QLineEdit *box)
{
    box->selectAll();
}

}  // namespace

// Converts the right and bottom edges rather than the width and height, so rounding cannot open a
// gap between controls that share an edge in twips. A control at left 120 with width 5655 ends at
// the pixel of 5775.
void PlaceInTwips(QWidget *control, double left, double top, double width, double height)
{
    const int x = Twips::toPixelsX(left);
    const int y = Twips::toPixelsY(top);
    control->setGeometry(x, y, Twips::toPixelsX(left + width) - x, Twips::toPixelsY(top + height) - y);
}

// The pages must exist before buildDatePage runs, because picCondition looks them up with a bounds
// check. Closing deletes the dialog, so a pointer to it must not be kept beyond that unless it is
// guarded.
FindDialog::FindDialog(FindKind kind, const QStringList &tabs, int lngDatePage, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_kind(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    setFixedSize(Twips::toPixelsX(5910), Twips::toPixelsY(2430));
    buildFrame(tabs);
    buildDatePage(lngDatePage);
}

void FindDialog::buildFrame(const QStringList &tabs)
{
    // The strip's tabs on top of a framed client area that the pages cover.
    m_tabFrame = new QFrame(this);
    m_tabFrame->setFrameShape(QFrame::StyledPanel);
    PlaceInTwips(m_tabFrame, 120, 420, 5655, 1395);
    m_tbsCondition = new QTabBar(this);
    m_tbsCondition->setObjectName(QStringLiteral("tbsCondition"));
    m_tbsCondition->setDrawBase(false);
    m_tbsCondition->setExpanding(false);
    for (const QString &tab : tabs)
        m_tbsCondition->addTab(tab);
    PlaceInTwips(m_tbsCondition, 120, 120, 5655, 315);
    // Connected after the tabs are added, because inserting the first tab already changes the
    // current index and would run the handler before the pages exist.
    connect(m_tbsCondition, &QTabBar::currentChanged, this, [this] { tbsCondition_Click(); });

    for (int i = 0; i < tabs.size(); ++i) {
        // Siblings created later lie on top in Qt, so the pages cover the frame made above. They
        // start with the first one shown, which matches the strip's initial tab.
        auto *page = new QWidget(this);
        page->setObjectName(QStringLiteral("picCondition%1").arg(i));
        PlaceInTwips(page, 180, 480, 5535, 1275);
        page->setVisible(i == 0);
        m_picCondition.push_back(page);
    }

    auto button = [this](const QString &caption, double left) {
        auto *b = new QPushButton(caption, this);
        // With no default button, Enter in a text box does not start a search.
        b->setAutoDefault(false);
        b->setDefault(false);
        PlaceInTwips(b, left, 1980, 1395, 315);
        return b;
    };
    m_cmdReset = button(QStringLiteral("&Reset"), 1260);
    m_cmdFind = button(QStringLiteral("&Find Next"), 2820);
    m_cmdClose = button(QStringLiteral("&Close"), 4380);
    connect(m_cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(m_cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(m_cmdClose, &QPushButton::clicked, this, [this] { close(); });
}

// The two labels beside the number box start empty; cboDateRange_Click gives them the text that
// belongs to the chosen range type.
void FindDialog::buildDatePage(int lngDatePage)
{
    QWidget *page = picCondition(lngDatePage);
    auto label = [page](const QString &caption, double left, double top, double width) {
        auto *l = new QLabel(caption, page);
        PlaceInTwips(l, left, top, width, 195);
        return l;
    };
    auto box = [page](double left, double top, double width) {
        auto *b = new QLineEdit(page);
        PlaceInTwips(b, left, top, width, 315);
        return b;
    };
    m_lblDateRange = label(QStringLiteral("R&ange:"), 120, 120, 735);
    m_cboDateRange = new PickList(PickList::Style::DropDownList, page);
    PlaceInTwips(m_cboDateRange, 960, 60, 2775, 315);
    m_lblDateRange->setBuddy(m_cboDateRange);
    m_lblDateRangeExtInfo[0] = label(QString(), 120, 480, 735);
    m_txtDateRangeExtInfo = box(960, 420, 1695);
    m_lblDateRangeExtInfo[1] = label(QString(), 2760, 480, 1035);
    m_lblFromDate = label(QStringLiteral("Fr&om:"), 120, 900, 735);
    m_txtFromDate = box(960, 840, 1695);
    m_lblFromDate->setBuddy(m_txtFromDate);
    m_lblToDate = label(QStringLiteral("&To:"), 2760, 900, 555);
    m_txtToDate = box(3420, 840, 1695);
    m_lblToDate->setBuddy(m_txtToDate);
    connect(m_cboDateRange, &PickList::Click, this, [this] { cboDateRange_Click(); });
    for (QLineEdit *b : {m_txtDateRangeExtInfo, m_txtFromDate, m_txtToDate})
        watchFocus(b);
}

// The caller passes field without a parent, and setParent gives it to the page, which then owns
// it. Both options have the page as parent, which makes them exclusive of one another. The
// pointers first and second are set here for the caller.
QWidget *FindDialog::optionPage(int page, QRadioButton *&first, const QString &firstCaption, QRadioButton *&second,
                                const QString &secondCaption, QWidget *field)
{
    QWidget *box = picCondition(page);
    first = new QRadioButton(firstCaption, box);
    PlaceInTwips(first, 120, 120, 2175, 195);
    second = new QRadioButton(secondCaption, box);
    PlaceInTwips(second, 120, 420, 2175, 195);
    first->setChecked(true);
    field->setParent(box);
    PlaceInTwips(field, 120, 720, 5355, 315);
    // The option that the field completes names it for a screen reader ("Payee is").
    field->setAccessibleName(StripAccessKeys(secondCaption));
    // A list box's name reads its value on Linux: its description says what it is.
    if (qobject_cast<PickList *>(field))
        field->setAccessibleDescription(StripAccessKeys(secondCaption));
    return box;
}

void FindDialog::buildCommentPage(int page)
{
    m_txtMemo = new QLineEdit;
    optionPage(page, m_optMemoNoLimit, QStringLiteral("A&ny comment"), m_optMemoContains,
               QStringLiteral("Comment c&ontains"), m_txtMemo);
}

// Must come last in a derived dialog's constructor: the tab order and the event filter cover the
// controls that exist at this moment, and one made later would be left out of both.
void FindDialog::finishLoading()
{
    m_lastFindCondition = FindCondition();
    // "All Dates", then "Custom Date", then the rest in the engine's order.
    const CollectionPtr types = Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeCollection).toCollection();
    // These two are placed first by hand and skipped in the loop below, so neither is listed
    // twice. Row 0 is therefore qdfDRTAllDates, on which the setListIndex(0) here and in
    // cmdReset_Click relies.
    QList<qint32> order{qdfDRTAllDates, qdfDRTCustomDate};
    for (const Variant &type : types->items()) {
        const qint32 t = type.toLong();
        if (t != qdfDRTAllDates && t != qdfDRTCustomDate)
            order.append(t);
    }
    m_cboDateRange->Clear();
    for (qint32 t : order) {
        m_cboDateRange->AddItem(Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeName, t).toString());
        // The row number says nothing about the type once the list is reordered, so the type
        // travels as item data and selectedDateRangeType reads it back.
        m_cboDateRange->setItemData(m_cboDateRange->NewIndex(), t);
    }
    m_cboDateRange->setListIndex(0);

    // Tab reads the dialog as it stands: the tab strip, the page under it, then the buttons. The
    // pages' controls were made after the buttons, so Qt's order would put them last. Each page
    // keeps its own order (its controls are made as they read); only the page in view is shown,
    // so Tab passes over the others.
    std::vector<QWidget *> chain{m_tbsCondition};
    for (QWidget *page : m_picCondition) {
        // The focus chain is a ring, so the walk ends when it is back at the tab strip. The order
        // is collected first and changed afterwards, since setTabOrder rewrites the very ring
        // being walked.
        for (QWidget *w = m_tbsCondition->nextInFocusChain(); w != m_tbsCondition; w = w->nextInFocusChain()) {
            if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
                chain.push_back(w);
        }
    }
    chain.insert(chain.end(), {m_cmdReset, m_cmdFind, m_cmdClose});
    // Pairs have to be linked from front to back, because each call places its second widget after
    // its first.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    // Key preview: the dialog sees every key before the control that has the focus.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

// ---- Pages and keys ----

void FindDialog::tbsCondition_Click()
{
    const int selected = m_tbsCondition->currentIndex();
    for (int i = 0; i < pageCount(); ++i)
        m_picCondition[static_cast<size_t>(i)]->setVisible(i == selected);
}

// setCurrentIndex signals only a real change, so the handler is also called directly. Running it
// twice does no harm, as it just sets visibility from the current index.
void FindDialog::selectTab(int index)
{
    m_tbsCondition->setCurrentIndex(index);
    tbsCondition_Click();
}

// A control that lies on none of the pages, such as a button, leaves the current tab as it is.
void FindDialog::showPageOf(QWidget *control)
{
    for (int i = 0; i < pageCount(); ++i) {
        if (m_picCondition[static_cast<size_t>(i)]->isAncestorOf(control)) {
            if (m_tbsCondition->currentIndex() != i)
                selectTab(i);
            return;
        }
    }
}

// Does two jobs: Ctrl+Tab switches pages from whichever control has the focus, and leaving one of
// the three date page boxes schedules its check.
bool FindDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
            const int count = m_tbsCondition->count();
            // Qt usually reports Shift+Tab as Key_Backtab, so either sign means backwards.
            const bool back = (mods & Qt::ShiftModifier) || key->key() == Qt::Key_Backtab;
            const int current = m_tbsCondition->currentIndex();
            // Adding count before the modulo keeps the index from going negative. With three tabs,
            // going back from 0 gives (0 + 3 - 1) % 3 = 2, and going on from 2 gives 0.
            selectTab(back ? (current + count - 1) % count : (current + 1) % count);
            // The key is consumed here, otherwise it would also reach the focused control.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !m_validating) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening a popup or switching to another window takes the focus away without the user
        // being done with the box, so neither starts a check.
        const bool leave = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        // Moving to Close skips the check, so that a bad entry cannot hold up someone who wants to
        // leave the dialog.
        if (box && leave && (box == m_txtDateRangeExtInfo || box == m_txtFromDate || box == m_txtToDate) &&
            QApplication::focusWidget() != m_cmdClose) {
            // After the focus has settled: a message box inside a focus change would fight it.
            QMetaObject::invokeMethod(
                this,
                [this, box] {
                    // Asked again because the call is queued: by now the focus may have moved on
                    // to Close, or ValidateDateFields may be running with a message box whose
                    // event loop delivers this call.
                    if (m_validating || QApplication::focusWidget() == m_cmdClose)
                        return;
                    if (box == m_txtDateRangeExtInfo)
                        CheckDateRangeExtInfo();
                    else
                        CheckDateBox(box);
                },
                Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// finishLoading installs the same filter on these boxes again. Qt then moves the existing entry
// instead of adding a second one, so an event is still handled once.
void FindDialog::watchFocus(QLineEdit *box)
{
    box->installEventFilter(this);
}

void FindDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc mean nothing to the dialog as a whole.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The event stops here because the base class would close the dialog on Esc.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FindDialog::closeEvent(QCloseEvent *event)
{
    QPointer<FindDialog> &slot = Slot(m_kind);
    // The slot is cleared at once, since the deletion comes later and ShowFindDialog could
    // otherwise pick up the closing dialog. The comparison protects a newer dialog that may
    // already occupy the slot.
    if (slot == this)
        slot = nullptr;
    QDialog::closeEvent(event);
}

// ---- The Date page ----

qint32 FindDialog::selectedDateRangeType() const
{
    const int index = m_cboDateRange->ListIndex();
    // With no row selected there is no item data to read, so qdfDRTNone stands for that state.
    return index < 0 ? qint32(qdfDRTNone) : m_cboDateRange->ItemData(index);
}

// Gives a whole number from 1 to 32767, or nothing. "2.5" gives 2 and "7.5" gives 8, while "0.5"
// rounds to 0 and is refused. The range test comes before the cast, so the value always fits.
std::optional<qint32> FindDialog::extraNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Halves go to the even neighbour, as CLng rounds.
    const double rounded = std::nearbyint(value);
    if (rounded < 1 || rounded > 32767)
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

// The current day or month counts as the first of the n. On 31 March, 30 days start on 2 March and
// 3 months start on 1 January. Gives nothing when the start would lie before the engine's earliest
// date.
std::optional<QDate> FindDialog::fromDateForExtraNumber(qint32 t, qint32 n) const
{
    const QDate today = Clock::today();
    const QDate from = t == qdfDRTLastSeveralDays ? today.addDays(1 - n) : MonthStartBack(today, n - 1);
    if (!from.isValid() || from < Qdf().qdfMinDate())
        return std::nullopt;
    return from;
}

// Brings the number row and the From and To boxes in line with the chosen range. A bound that the
// range computes is written into a disabled box; a bound the user may type keeps its present text
// and is enabled.
void FindDialog::cboDateRange_Click()
{
    const bool none = m_cboDateRange->ListIndex() < 0;
    const qint32 t = selectedDateRangeType();
    // The engine is not asked about a type when no row is selected.
    const bool hasExt = !none && Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeIfHasExtInfo, t).toBool();
    for (QWidget *w : {static_cast<QWidget *>(m_lblDateRangeExtInfo[0]), static_cast<QWidget *>(m_txtDateRangeExtInfo),
                       static_cast<QWidget *>(m_lblDateRangeExtInfo[1])}) {
        w->setVisible(hasExt);
        w->setEnabled(hasExt);
    }
    if (none) {
        for (QWidget *w : {static_cast<QWidget *>(m_lblFromDate), static_cast<QWidget *>(m_txtFromDate),
                           static_cast<QWidget *>(m_lblToDate), static_cast<QWidget *>(m_txtToDate)})
            w->setEnabled(false);
        return;
    }
    if (hasExt) {
        m_lblDateRangeExtInfo[0]->setText(Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeExtInfoLabel1, t).toString());
        m_lblDateRangeExtInfo[1]->setText(Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeExtInfoLabel2, t).toString());
        Select(m_txtDateRangeExtInfo);
    }

    const QDate today = Clock::today();
    const QDate monthStart(today.year(), today.month(), 1);
    // A bound left empty here means an open end, which appendDateTerm reads as the engine's
    // earliest or latest date.
    QString from;
    QString to;
    switch (t) {
    case qdfDRTAllToDate:
        to = Formatted(today);
        break;
    case qdfDRTCurrentMonth:
        from = Formatted(monthStart);
        to = Formatted(MonthEnd(monthStart));
        break;
    case qdfDRTCurrentYear:
        from = Formatted(QDate(today.year(), 1, 1));
        to = Formatted(QDate(today.year(), 12, 31));
        break;
    case qdfDRTMonthToDate:
        from = Formatted(monthStart);
        to = Formatted(today);
        break;
    case qdfDRTYearToDate:
        from = Formatted(QDate(today.year(), 1, 1));
        to = Formatted(today);
        break;
    case qdfDRTPreviousMonth:
        from = Formatted(MonthStartBack(today, 1));
        to = Formatted(MonthEnd(MonthStartBack(today, 1)));
        break;
    case qdfDRTPreviousYear:
        from = Formatted(QDate(today.year() - 1, 1, 1));
        to = Formatted(QDate(today.year() - 1, 12, 31));
        break;
    case qdfDRTLast30Days:
        // Today is one of the 30 days, hence 29 back. The month ranges below count the same way:
        // three months reach back two, so in May they start on 1 March.
        from = Formatted(today.addDays(-29));
        to = Formatted(today);
        break;
    case qdfDRTLast3Months:
        from = Formatted(MonthStartBack(today, 2));
        to = Formatted(today);
        break;
    case qdfDRTLast6Months:
        from = Formatted(MonthStartBack(today, 5));
        to = Formatted(today);
        break;
    case qdfDRTLast12Months:
        from = Formatted(MonthStartBack(today, 11));
        to = Formatted(today);
        break;
    case qdfDRTLastSeveralDays:
    case qdfDRTLastSeveralMonths: {
        // A number already in the box is kept when the range type changes. If it is unusable, From
        // stays empty for now, and CheckDateRangeExtInfo refuses the number when the box is left
        // or Find Next is clicked.
        QString text = m_txtDateRangeExtInfo->text().trimmed();
        if (text.isEmpty())
            text = t == qdfDRTLastSeveralDays ? QStringLiteral("30") : QStringLiteral("3");
        m_txtDateRangeExtInfo->setText(text);
        Select(m_txtDateRangeExtInfo);
        if (const std::optional<qint32> n = extraNumber(text)) {
            if (const std::optional<QDate> date = fromDateForExtraNumber(t, *n))
                from = Formatted(*date);
        }
        to = Formatted(today);
        break;
    }
    default:
        break;
    }

    // Because a typed bound is not overwritten, switching from a computed range to one with typed
    // dates leaves the computed dates in place as a starting point.
    const bool typedFrom = Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeIfHasFromDate, t).toBool();
    m_lblFromDate->setEnabled(typedFrom);
    if (!typedFrom)
        m_txtFromDate->setText(from);
    m_txtFromDate->setEnabled(typedFrom);
    if (typedFrom)
        Select(m_txtFromDate);

    const bool typedTo = Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeIfHasToDate, t).toBool();
    m_lblToDate->setEnabled(typedTo);
    if (!typedTo)
        m_txtToDate->setText(to);
    m_txtToDate->setEnabled(typedTo);
    if (typedTo)
        Select(m_txtToDate);
}

// The order matters: the message is answered first, then the page is shown, because a box on a
// hidden page cannot take the focus.
void FindDialog::refuse(QLineEdit *box, const QString &message)
{
    MessageBox::ask(message, Msg::OkOnly, Msg::Exclamation, strAppTitle);
    showPageOf(box);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

bool FindDialog::CheckDateRangeExtInfo()
{
    QLineEdit *box = m_txtDateRangeExtInfo;
    // isHidden tells whether the box itself was hidden, not whether it can be seen at the moment.
    // A box on a page that is not in front is therefore still checked.
    if (box->isHidden() || !box->isEnabled())
        return true;
    QString text = box->text().trimmed();
    // An emptied box counts as 1 here, unlike the 30 or 3 that cboDateRange_Click fills in when
    // the range is picked.
    if (text.isEmpty())
        text = QStringLiteral("1");
    box->setText(text);
    const qint32 t = selectedDateRangeType();
    std::optional<qint32> n = extraNumber(text);
    // So many months back that the first of them lies before the earliest date is refused too.
    std::optional<QDate> from;
    if (n && (t == qdfDRTLastSeveralDays || t == qdfDRTLastSeveralMonths)) {
        from = fromDateForExtraNumber(t, *n);
        if (!from)
            n.reset();
    }
    if (!n) {
        refuse(box, NumberMessage());
        return false;
    }
    // From follows the number, so the search, which reads just the From and To texts, uses the new
    // start.
    if (from)
        m_txtFromDate->setText(Formatted(*from));
    m_txtFromDate->selectAll();
    box->selectAll();
    return true;
}

// An empty box is accepted as an open end, and a disabled one is skipped because its text was
// computed. An accepted date is rewritten in the engine's format, and appendDateTerm later
// converts that text again.
bool FindDialog::CheckDateBox(QLineEdit *box)
{
    if (box->isHidden() || !box->isEnabled())
        return true;
    const QString text = box->text().trimmed();
    box->setText(text);
    if (text.isEmpty())
        return true;
    try {
        const QDate date = Qdf().ConvertToDate(text);
        box->setText(Formatted(date));
        box->selectAll();
        return true;
    } catch (const std::exception &) {
        refuse(box, DateMessage());
        return false;
    }
}

// Checks the boxes in order and stops at the first refusal, so one click brings up one message at
// most. After a refusal the focus stays in the refused box; otherwise it returns to where it was.
bool FindDialog::ValidateDateFields()
{
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && !isAncestorOf(focused))
        focused = nullptr;
    // Set before the focus moves, so that eventFilter does not schedule a second check, with a
    // second message, for the box being left.
    m_validating = true;
    m_cmdFind->setFocus(Qt::OtherFocusReason);
    bool accepted = CheckDateRangeExtInfo() && CheckDateBox(m_txtFromDate) && CheckDateBox(m_txtToDate);
    m_validating = false;
    if (!accepted)
        return false;
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    return true;
}

// ---- Search terms ----

void FindDialog::appendDateTerm(FindCondition &condition) const
{
    // Both ends are inclusive. With just a To date, the term runs from qdfMinDate to that date;
    // with both boxes empty, no term is added and dates do not limit the search.
    const QString from = m_txtFromDate->text();
    const QString to = m_txtToDate->text();
    if (from.isEmpty() && to.isEmpty())
        return;
    const QDate fromDate = from.isEmpty() ? Qdf().qdfMinDate() : Qdf().ConvertToDate(from);
    const QDate toDate = to.isEmpty() ? Qdf().qdfMaxDate() : Qdf().ConvertToDate(to);
    condition.sql += QStringLiteral(" AND TransactionDate>=") + Qdf().DateStr(fromDate).toString() +
                     QStringLiteral(" AND TransactionDate<=") + Qdf().DateStr(toDate).toString();
}

void FindDialog::appendCommentTerm(FindCondition &condition) const
{
    if (!m_optMemoContains->isChecked() || m_txtMemo->text().isEmpty())
        return;
    // The user's wildcards keep their meaning inside the pattern; the text itself is bound.
    condition.sql += QStringLiteral(" AND Comment LIKE ?");
    // The texts fill the question marks by position, so a term has to append its text in the same
    // order as its mark. Typing rent gives the pattern *rent*.
    condition.texts.append(QStringLiteral("*") + m_txtMemo->text() + QStringLiteral("*"));
}

// An empty condition is returned unchanged, so that the added 1=1 cannot make a search without
// terms look like a real one. Otherwise " AND Comment LIKE ?" becomes " AND 1=1 AND Comment LIKE
// ?".
FindCondition FindDialog::finished(FindCondition condition)
{
    if (condition.sql.isEmpty())
        return condition;
    condition.sql.prepend(QStringLiteral(" AND 1=1"));
    return condition;
}

// ---- Find Next and Reset ----

void FindDialog::cmdFind_Click()
{
    // Needed before the condition is built, because appendDateTerm converts the box texts without
    // handling a failure itself.
    if (!ValidateDateFields())
        return;
    FindCondition condition;
    try {
        condition = BuildSearchCondition();
    } catch (const std::exception &) {
        MessageBox::ask(FindErrorMessage(), Msg::OkOnly, Msg::Exclamation, strAppTitle);
        return;
    }
    if (condition.isEmpty()) {
        MessageBox::ask(QStringLiteral("Please enter what to search for first."), Msg::OkOnly, Msg::Exclamation,
                        strAppTitle);
        return;
    }
    // The third argument tells the search whether the condition equals the remembered one. The
    // built conditions are compared, not the state of the controls.
    const FindOutcome outcome = FindNextInRegister(m_kind, condition, condition == m_lastFindCondition, m_register);
    // Any other outcome leaves the remembered condition as it was.
    if (outcome == FindOutcome::Found || outcome == FindOutcome::SearchOver)
        m_lastFindCondition = condition;
}

void FindDialog::cmdReset_Click()
{
    const QString question = QStringLiteral("This will clear your search.") + QStringLiteral("\n\n") +
                             QStringLiteral("Are you sure?");
    if (MessageBox::ask(question, Msg::YesNo, Msg::Question, strAppTitle) != Msg::Yes)
        return;
    // The comment text itself is not cleared here; appendCommentTerm ignores it while the other
    // option is checked. Forgetting the last condition makes the next Find Next count as a new
    // search.
    resetOptions();
    m_cboDateRange->setListIndex(0);
    m_optMemoNoLimit->setChecked(true);
    m_lastFindCondition = FindCondition();
}

// ---- The two dialogs' lives ----

FindDialog *LoadedFindDialog(FindKind kind)
{
    return Slot(kind).data();
}

// The two functions hold the pane by reference, so the pane must outlive the result and the copy
// that a dialog keeps of it.
FindRegister FindRegisterOf(RegisterPane &pane)
{
    FindRegister reg;
    reg.grid = pane.msgAR(0);
    reg.settlePendingEdit = [&pane] { return pane.settlePendingEdit(); };
    reg.showCurrentTransaction = [&pane] {
        // The callback is looked up at the time of the call and may be unset, in which case
        // nothing is shown.
        if (pane.rows().showCurrentTransaction)
            pane.rows().showCurrentTransaction();
    };
    return reg;
}

FindDialog *ShowFindDialog(QWidget *owner, const FindRegister &reg)
{
    // The account type is tested as bit flags, and the fund flag wins if both are set.
    FindKind kind;
    if (lngCurrBasicAccountType & qdfBATFund)
        kind = FindKind::Fund;
    else if (lngCurrBasicAccountType & qdfBATInvestment)
        kind = FindKind::Investment;
    else
        return nullptr;
    QPointer<FindDialog> &slot = Slot(kind);
    if (!slot) {
        if (kind == FindKind::Fund)
            slot = new frmFindFundTransactions(owner);
        else
            slot = new frmFindInvestmentTransactions(owner);
        // Closed, the dialog gives the keyboard back to the register, as a window manager would.
        ReturnActivationOnHide(slot, owner);
    }
    // Given on every call, not just on creation, because a dialog that is already open may still
    // hold the view from an earlier call.
    slot->setRegister(reg);
    if (!slot->isVisible()) {
        slot->show();
        if (owner) {
            const QRect frame = owner->window()->frameGeometry();
            // Subtracting the dialog's own centre turns the owner's centre into a top left corner.
            // For an owner centred at (600, 400) and a dialog of 394 by 162 pixels, that is (600 -
            // 196, 400 - 80) = (404, 320). A dialog already on screen stays where the user put it.
            slot->move(frame.center() - slot->rect().center());
        }
    } else {
        slot->raise();
    }
    slot->activateWindow();
    return slot;
}

void UnloadFindDialogs(bool blnFund, bool blnInvestment)
{
    for (FindKind kind : {FindKind::Fund, FindKind::Investment}) {
        if ((kind == FindKind::Fund ? blnFund : blnInvestment) && Slot(kind)) {
            // The pointer is copied before the slot is cleared, or the dialog could no longer be
            // reached. Clearing it first means that a Find during the teardown loads a new dialog.
            FindDialog *dialog = Slot(kind);
            Slot(kind) = nullptr;
            dialog->hide();
            // The deletion waits for the event loop, so a handler of the dialog that is still
            // running can finish first.
            dialog->deleteLater();
        }
    }
}

void FollowWindowSwitch(WindowSwitch &windowSwitch)
{
    // The window switch is both sender and context, so the connection ends with it. The handler
    // captures nothing and finds the dialogs through their slots at the time of the signal.
    QObject::connect(&windowSwitch, &WindowSwitch::findDialogsToClose, &windowSwitch,
                     [](bool blnFund, bool blnInvestment) { UnloadFindDialogs(blnFund, blnInvestment); });
}
