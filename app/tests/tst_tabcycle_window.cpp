// Tab in the loaded main window and its dialogs. On every pane and dialog Tab runs from the first
// stop through the controls and back round to it, and Shift+Tab runs the same round backwards; no
// control holds the focus for good. On a pane laid out in rows and columns it runs as the pane
// reads, down each column and along each row. Every stop shows that it has the focus: a text
// field by its cursor, an item view by its current item, any other control by what its style
// draws with the focus state, or (a control that draws itself) by drawing otherwise than without
// the focus; a list's selection looks focused only while the list has the focus; and Space or
// Return on a button stop clicks it, as a mouse click would. A pane where nothing takes Tab has
// no round.
#include "accessiblechecks.h"
#include "geometrychecks.h"
#include "investmentfixture.h"
#include "splitlines.h"
#include "tst_frmmain_fixture.h"

#include "investments/frmnewaccountitem.h"
#include "register/editarea.h"
#include "register/frmfinddialog.h"
#include "views/registerpane.h"
#include "investments/frmupdateprice.h"
#include "transactiondialog/frmedittransaction.h"
#include "transactiondialog/frmsplittransaction.h"
#include "shell/datafileopen.h"
#include "frmnawizard.h"
#include "modnawizard.h"
#include "shell/frmabout.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "ui/clock.h"
#include "ui/contextmenukeys.h"
#include "ui/focusframestyle.h"
#include "ui/returnpressesbutton.h"
#include "ui/grid.h"
#include "ui/helpwindow.h"
#include "ui/listview.h"
#include "ui/messageboxscript.h"

#include "plcommandbutton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <map>
#include <set>

namespace {

using LayoutChecks::nameOf;

constexpr qint32 kPayee = 7;
constexpr qint32 kCategory = 1001;
constexpr qint32 kClassification = 1;
constexpr qint32 kClassificationItem = 501;
constexpr qint32 kSubCategory = 2001;
constexpr qint32 kClassificationSubItem = 601;

// The application's style, noting every widget that has something drawn with the focus state.
// The frame around a scroll area, its scroll bars and its header carry the widget's focus state
// too but draw no focus, so they are not counted.
class FocusLookStyle : public QProxyStyle {
public:
    explicit FocusLookStyle(QStyle *base) : QProxyStyle(base) {}

    void forget() const { m_focused.clear(); }
    bool drewFocus(const QWidget *control) const
    {
        for (const QWidget *drawn : m_focused) {
            if (drawn == control || control->isAncestorOf(drawn))
                return true;
        }
        return false;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_Frame && element != PE_FrameWindow && element != PE_Widget &&
            element != PE_PanelScrollAreaCorner)
            note(option, widget);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element != CE_ShapedFrame && element != CE_Header && element != CE_HeaderSection &&
            element != CE_HeaderLabel && element != CE_HeaderEmptyArea && element != CE_ScrollBarAddLine &&
            element != CE_ScrollBarSubLine && element != CE_ScrollBarAddPage && element != CE_ScrollBarSubPage &&
            element != CE_ScrollBarSlider && element != CE_ScrollBarFirst && element != CE_ScrollBarLast)
            note(option, widget);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (control != CC_ScrollBar)
            note(option, widget);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    void note(const QStyleOption *option, const QWidget *widget) const
    {
        if (widget && option && (option->state & State_HasFocus))
            m_focused.insert(widget);
    }

    mutable std::set<const QWidget *> m_focused;
};

FocusLookStyle *focusLook = nullptr;

bool isTextField(const QWidget *control)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return !line->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(control))
        return !rich->isReadOnly();
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->isEditable();
    return false;
}

// What shows at the control's place in its window, with whatever lies over it.
QImage seenAt(QWidget *control)
{
    QWidget *window = control->window();
    return window->grab(QRect(control->mapTo(window, QPoint()), control->size())).toImage();
}

// Whether the control, having the focus, draws it by the rules above; a control that draws
// itself otherwise must show differently with the focus (grabbed) than without it.
bool showsFocus(QWidget *control, QImage &grabbed)
{
    focusLook->forget();
    grabbed = seenAt(control);
    if (isTextField(control) || focusLook->drewFocus(control))
        return true;
    // An item view passes its focus to its current item, which must be in sight, not under
    // another control (the cells of a line being typed).
    if (auto *view = qobject_cast<QAbstractItemView *>(control)) {
        const QModelIndex current = view->currentIndex();
        const QRect shown = current.isValid() ? view->visualRect(current).intersected(view->viewport()->rect()) : QRect();
        if (shown.isEmpty())
            return false;
        QWidget *window = view->window();
        const QWidget *top = window->childAt(view->viewport()->mapTo(window, shown.center()));
        return top && (top == view || view->isAncestorOf(top));
    }
    return false;
}

// Whether Tab can give the control the focus: a control that passes its focus on takes Tab as
// the one it passes it to.
bool takesTab(const QWidget *control)
{
    if (!control || !control->isVisible())
        return false;
    const QWidget *taker = control;
    while (taker->focusProxy())
        taker = taker->focusProxy();
    return (taker->focusPolicy() & Qt::TabFocus) && taker->isEnabled();
}

// The colour a list draws its selected rows in.
QColor selectionLook(QAbstractItemView *view)
{
    if (auto *grid = qobject_cast<Grid *>(view))
        return grid->BackColorSel();
    return view->palette().color(QPalette::Active, QPalette::Highlight);
}

// Closes whatever a press opens (a dialog, a message box, a menu) as soon as it shows, so that a
// button's action runs to its end without a person to answer it.
class Dismisser {
public:
    Dismisser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                popup->close();
            } else if (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
};

// The signals a button raises when it is clicked.
struct ClickSpies {
    explicit ClickSpies(QWidget *button)
    {
        if (auto *plain = qobject_cast<QAbstractButton *>(button)) {
            spies.push_back(std::make_unique<QSignalSpy>(plain, &QAbstractButton::clicked));
        } else if (auto *command = qobject_cast<PLCommandButton *>(button)) {
            spies.push_back(std::make_unique<QSignalSpy>(command, &PLCommandButton::Click));
            spies.push_back(std::make_unique<QSignalSpy>(command, &PLCommandButton::AccessKeyPress));
        }
    }
    bool isButton() const { return !spies.empty(); }
    bool clicked() const
    {
        return std::any_of(spies.begin(), spies.end(), [](const auto &spy) { return !spy->isEmpty(); });
    }

    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

}  // namespace

template <class D>
class Prepared : public D {
public:
    using D::D;
    using D::prepare;
};

class TestTabCycleWindow : public QObject, public InvestmentFixture {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Before any window: every widget draws through the noting style.
        focusLook = new FocusLookStyle(new FocusFrameStyle(QStyleFactory::create(QApplication::style()->name())));
        QApplication::setStyle(focusLook);
        // As the program's start does: Return presses the button that has the focus.
        ReturnPressesButton::install();
        ContextMenuKeys::install();
        m_env.setUp();
    }
    void cleanupTestCase()
    {
        close();
        m_env.tearDown();
    }
    void init();
    void cleanup()
    {
        if (RegisterEditState != 0 && window && window->registerEditArea())
            window->registerEditArea()->EndTransactionEdit(true, true, 0);
        RegisterEditState = 0;
        UnloadFindDialogs(true, true);
        if (HelpWindow *help = HelpWindow::current())
            help->close();
        window.reset();
        close();
    }

    void tabRoundShowsEveryStop_data();
    void tabRoundShowsEveryStop();
    void dialogTabRoundShowsEveryStop_data();
    void dialogTabRoundShowsEveryStop();
    void selectionLooksFocusedOnlyWhileFocused_data();
    void selectionLooksFocusedOnlyWhileFocused();
    void listShowsItsCurrentRowAfterItsDialog();
    void screenReaderNamesEveryControl_data() { tabRoundShowsEveryStop_data(); }
    void screenReaderNamesEveryControl();
    void screenReaderNamesHelpWindowControls();

private:
    // What is there before the round: bills of the payment calendar, a check, a transfer or a
    // purchase of shares being typed, the chart pane's definition shown as a report.
    enum Setup { NoBills, BillDue, BillTicked, CheckTyped, ReportShown, TransferTyped, BuyTyped };

    // Where the focus is: the control, and within a page the link that has it (-1 for none).
    static std::pair<QWidget *, int> focusPlace()
    {
        QWidget *control = QApplication::focusWidget();
        const auto *page = qobject_cast<QTextEdit *>(control);
        const int link = page && page->textCursor().hasSelection() ? page->textCursor().selectionStart() : -1;
        return {control, link};
    }
    // The controls that key reaches from the focus, one press at a time, up to the press that
    // comes back to where it began; the start first. Empty when it never comes back. A page that
    // moves the focus from link to link within itself is one stop.
    static QList<QWidget *> round(Qt::KeyboardModifiers modifiers)
    {
        const std::pair<QWidget *, int> start = focusPlace();
        QList<QWidget *> reached{start.first};
        for (int press = 0; press < 60; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            QApplication::processEvents();
            const std::pair<QWidget *, int> now = focusPlace();
            if (now == start)
                return reached;
            if (now.first != reached.last())
                reached << now.first;
        }
        return {};
    }

    void addBill(Setup bills);
    void goToPane(qint32 pane, const QList<qint32> &parameters);
    void showPane(qint32 pane, const QList<qint32> &parameters, Setup setup);
    void typeACheck(Setup setup = CheckTyped);
    // What is wrong with the Tab round inside scope, which has the focus, one line each; its
    // stops, in order, in stops. showAgain brings the scope back after a click took it away.
    static QStringList roundFaults(QWidget *scope, const std::function<void()> &showAgain, QStringList &stops,
                                   bool readsInOrder = false);
    static QStringList orderFaults(const QList<QWidget *> &round);
    static QStringList formOrderFaults(RegisterPane *reg);
    static void expectRound(const QStringList &faults, const QStringList &stops, const QString &passed,
                            const QString &knownFault);

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> window;
};

void TestTabCycleWindow::init()
{
    m_env.reset();
    openInvestmentFile();
    addPayee(kPayee, QStringLiteral("Grocer"));
    addCategory(kCategory, qdfCTExpense, QStringLiteral("Food"));
    addClassification(kClassification, QStringLiteral("Colour"));
    addClassificationItem(kClassificationItem, kClassification, QStringLiteral("Red"));
    // A sub-category and a sub-item: the details panes' sub-lists have rows and are stops.
    addSubCategory(kSubCategory, kCategory, QStringLiteral("Fruit"));
    addClassificationSubItem(kClassificationSubItem, kClassificationItem, QStringLiteral("Dark red"));
    // A payment that the payee's, the category's and the classification's lists show.
    addTransaction({.type = qdfTTDecrease, .account = CashA, .date = QDate(2026, 1, 20), .payee = kPayee,
                    .category = kCategory, .class1Item = kClassificationItem, .total = money("12")});
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);
    strAppTitle = QStringLiteral("Coinwell");
    FrmMainEnvironment::showActiveWindow(window, QSize(1000, 650));
}

// A monthly bill of Grocer from Cash A, due three days ago; ticked when asked.
void TestTabCycleWindow::addBill(Setup bills)
{
    if (bills != BillDue && bills != BillTicked)
        return;
    const QDate due = Clock::today().addDays(-3);
    const qint32 bill = addTransaction({.type = qdfTTDecrease, .account = CashA, .recordType = qdfTRTPaymentCalendar,
                                        .date = due, .payee = kPayee, .total = money("12")});
    exec(QStringLiteral("INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, FrequencyExtInfo, "
                        "LastDueDate) VALUES (?, ?, 1, ?)"),
         {Variant::fromLong(bill), Variant::fromLong(qdfFTMonthly), Variant(QDate(9999, 12, 31))});
    if (bills == BillTicked)
        exec(QStringLiteral("INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) VALUES (?, ?)"),
             {Variant::fromLong(bill), Variant(due)});
}

void TestTabCycleWindow::goToPane(qint32 pane, const QList<qint32> &parameters)
{
    const auto parameter = [&parameters](int i) {
        return i < parameters.size() && parameters.at(i) ? Variant::fromLong(parameters.at(i)) : Variant::null();
    };
    window->windowSwitch().GotoWindow(pane, parameter(0), parameter(1), parameter(2), false);
    QApplication::processEvents();
    window->windowSwitch().RestoreWindowFocus();
    QApplication::processEvents();
}

// The pane in view with what the row sets up on it.
void TestTabCycleWindow::showPane(qint32 pane, const QList<qint32> &parameters, Setup setup)
{
    addBill(setup);
    InitDataFileSession(*window);

    goToPane(pane, parameters);
    QCOMPARE(window->windowSwitch().lngCurrWindow(), pane);
    if (setup == CheckTyped || setup == TransferTyped || setup == BuyTyped)
        typeACheck(setup);
    if (setup == ReportShown) {
        auto *report = window->pane(pane)->box()->findChild<QWidget *>(QStringLiteral("plcCRDChartOrReportType1"));
        QVERIFY(report);
        QTest::mouseClick(report, Qt::LeftButton);
        QTRY_VERIFY(window->pane(pane)->box()->findChild<QWidget *>(QStringLiteral("rtfCRD0"))->isVisible());
    }
}

// A new check, a transfer or a purchase of shares being typed in the register in view.
void TestTabCycleWindow::typeACheck(Setup setup)
{
    auto *reg = dynamic_cast<RegisterPane *>(window->pane(wtAccountRegister));
    QVERIFY(reg);
    if (RegisterEditState != 0)
        return;
    // A transfer: its activity button first, as a person chooses it.
    const QString activity = setup == TransferTyped ? QStringLiteral("Transfer") : QString();
    if (!activity.isEmpty()) {
        PLCommandButton *chosen = nullptr;
        for (int i = 0; i < reg->activityButtonCount(); ++i) {
            // "&3 Transfer": the activity's number, then its name.
            if (QString(reg->plcARActivity(i)->Caption()).remove(QLatin1Char('&')).section(QLatin1Char(' '), 1) ==
                activity)
                chosen = reg->plcARActivity(i);
        }
        QVERIFY2(chosen, qPrintable(activity));
        QTest::mouseClick(chosen, Qt::LeftButton);
    }
    if (RegisterEditState == 0)
        QTest::mouseClick(reg->cmdARTE(0), Qt::LeftButton);
    QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    if (setup == BuyTyped) {
        // New gives the date the focus; the activity and the investment are chosen after it.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(reg->txtARTE(2)));
        reg->cboARTE(11)->setListIndex(reg->cboARTE(11)->findItemData(qdfTTBuy));
        reg->cboARTE(0)->setListIndex(reg->cboARTE(0)->findItemData(Beta));
        QTRY_VERIFY(reg->txtARTE(0)->isVisible());   // the commission
    }
}

QStringList TestTabCycleWindow::roundFaults(QWidget *scope, const std::function<void()> &showAgain,
                                            QStringList &stops, bool readsInOrder)
{
    QStringList faults;
    // The focus the scope starts with may rest on a control outside the round; Tab enters it.
    if (!takesTab(QApplication::focusWidget()) || !scope->isAncestorOf(QApplication::focusWidget()))
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : scope->window(), Qt::Key_Tab);
    QWidget *start = QApplication::focusWidget();
    if (!takesTab(start) || !scope->isAncestorOf(start)) {
        const QList<QWidget *> controls = scope->findChildren<QWidget *>();
        if (std::any_of(controls.begin(), controls.end(), takesTab))
            return {QStringLiteral("Tab reaches no control")};
        return {};   // nothing to reach
    }

    const QList<QWidget *> forward = round(Qt::NoModifier);
    if (forward.isEmpty())
        return {QStringLiteral("Tab never comes back to %1").arg(nameOf(start))};
    for (QWidget *control : forward) {
        stops << nameOf(control);
        if (!scope->isAncestorOf(control))
            faults << QStringLiteral("%1 is outside").arg(nameOf(control));
    }
    const QList<QWidget *> backward = round(Qt::ShiftModifier);
    QList<QWidget *> expected{start};
    for (qsizetype i = forward.size() - 1; i > 0; --i)
        expected << forward.at(i);
    if (backward != expected) {
        QStringList names;
        for (QWidget *control : backward)
            names << nameOf(control);
        faults << QStringLiteral("Shift+Tab runs %1").arg(backward.isEmpty() ? QStringLiteral("without end")
                                                                                : names.join(QLatin1String(", ")));
    }

    if (readsInOrder)
        faults << orderFaults(forward);

    // Each stop as Tab leaves it: drawn focused with the focus, and not so once it has lost it;
    // a list's selection drawn as focused only while it has the focus. Whatever the style is
    // told, a control but a text field must look otherwise without the focus (a default button's
    // frame may be all the focus would draw).
    std::map<QAbstractItemView *, QColor> focusedLook;
    std::map<QAbstractItemView *, QColor> unfocusedLook;
    for (QWidget *control : forward) {
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QImage withFocus;
        const bool shown = showsFocus(control, withFocus);
        auto *view = qobject_cast<QAbstractItemView *>(control);
        if (view)
            focusedLook[view] = selectionLook(view);
        control->clearFocus();
        QApplication::processEvents();
        if (view)
            unfocusedLook[view] = selectionLook(view);
        focusLook->forget();
        const QImage without = seenAt(control);
        if ((!shown || !isTextField(control)) && without == withFocus)
            faults << QStringLiteral("%1 shows no focus").arg(nameOf(control));
        if (focusLook->drewFocus(control))
            faults << QStringLiteral("%1 is drawn with the focus it has lost").arg(nameOf(control));
    }
    for (const auto &[view, look] : unfocusedLook) {
        if (focusedLook[view] == look)
            faults << QStringLiteral("%1 looks focused without the focus").arg(nameOf(view));
    }

    // Space and Return on each button stop click it. A click may take the controls away (Close).
    MessageBoxScript boxes;
    const QList<QPointer<QWidget>> buttons(forward.begin(), forward.end());
    for (const auto &[key, keyName] : {std::pair{Qt::Key_Space, "Space"}, std::pair{Qt::Key_Return, "Return"}}) {
        for (const QPointer<QWidget> &control : buttons) {
            if (!ClickSpies(control).isButton())
                continue;
            showAgain();
            if (!control || !takesTab(control))
                continue;   // the click before changed the controls
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ClickSpies spies(control);
            {
                Dismisser dismisser;
                QTest::keyClick(control, key);
                QApplication::processEvents();
            }
            if (!spies.clicked())
                faults << QStringLiteral("%1 on %2 does nothing").arg(QLatin1String(keyName), nameOf(control));
        }
    }
    return faults;
}

// Where Tab runs otherwise than a person reads, the round taken from its topmost stop (of two as
// high, the left one): of two stops one above the other (their spans across overlap), the upper
// comes first; of two side by side (their spans down overlap), the left one.
QStringList TestTabCycleWindow::orderFaults(const QList<QWidget *> &round)
{
    QStringList faults;
    const auto place = [](QWidget *control) {
        return QRect(control->mapTo(control->window(), QPoint()), control->size());
    };
    const auto first = std::min_element(round.begin(), round.end(), [&](QWidget *a, QWidget *b) {
        const QPoint p = place(a).topLeft(), q = place(b).topLeft();
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    });
    QList<QWidget *> forward(first, round.end());
    forward.append(QList<QWidget *>(round.begin(), first));
    for (qsizetype i = 0; i < forward.size(); ++i) {
        const QRect earlier = place(forward.at(i));
        for (qsizetype j = i + 1; j < forward.size(); ++j) {
            const QRect later = place(forward.at(j));
            const bool sameColumn = later.left() <= earlier.right() && earlier.left() <= later.right();
            const bool sameRow = later.top() <= earlier.bottom() && earlier.top() <= later.bottom();
            if ((sameColumn && later.bottom() < earlier.top()) || (sameRow && later.right() < earlier.left()))
                faults << QStringLiteral("%1 comes after %2, which it stands %3")
                              .arg(nameOf(forward.at(j)), nameOf(forward.at(i)),
                                   sameColumn ? QStringLiteral("above") : QStringLiteral("left of"));
        }
    }
    return faults;
}

// Where Tab runs through the fields of the register's form being typed otherwise than a person
// reads them; its buttons, beside its first row, come after the fields.
QStringList TestTabCycleWindow::formOrderFaults(RegisterPane *reg)
{
    if (!reg)
        return {QStringLiteral("no register")};
    QWidget *form = reg->fraAR(0);
    if (!form->isAncestorOf(QApplication::focusWidget()))
        return {QStringLiteral("the form opens on %1").arg(nameOf(QApplication::focusWidget()))};
    QList<QWidget *> fields;
    for (QWidget *control : round(Qt::NoModifier)) {
        if (form->isAncestorOf(control) && !ClickSpies(control).isButton())
            fields << control;
    }
    if (fields.isEmpty())
        return {QStringLiteral("Tab never comes back to the form")};
    return orderFaults(fields);
}

void TestTabCycleWindow::expectRound(const QStringList &faults, const QStringList &stops, const QString &passed,
                                     const QString &knownFault)
{
    qInfo().noquote() << stops.size() << "stops:" << stops.join(QLatin1String(", "));
    QStringList all = faults;
    if (!passed.isEmpty() && !stops.contains(passed))
        all << QStringLiteral("the round misses %1").arg(passed);
    if (!all.isEmpty())
        qInfo().noquote() << all.join(QLatin1String("; "));
    // A fault known and left is expected only alone: any other fails the row.
    if (!knownFault.isEmpty() && all == QStringList{knownFault})
        QEXPECT_FAIL("", "a fault known and left", Abort);
    QVERIFY2(all.isEmpty(), qPrintable(all.join(QLatin1String("; "))));
}

void TestTabCycleWindow::tabRoundShowsEveryStop_data()
{
    QTest::addColumn<qint32>("pane");
    QTest::addColumn<QList<qint32>>("parameters");
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("passed");   // a control the round must pass
    QTest::addColumn<QString>("knownFault");   // the one fault the round still has, as told
    // Whether Tab runs as the pane reads, down each column and along each row (orderFaults); the
    // payment calendar's ticked bills and the register's form of a check are laid out otherwise.
    QTest::addColumn<bool>("readsInOrder");

    const QString none;
    // A new book's Home: no bill is due, and the chart takes no key; the chart menu's button is the stop.
    QTest::newRow("home") << qint32(wtFinanceOfTheDay) << QList<qint32>{} << int(NoBills) << "plcFTD0" << none
                          << true;
    QTest::newRow("home, bills due") << qint32(wtFinanceOfTheDay) << QList<qint32>{} << int(BillDue) << "plcFTD1"
                                     << none << true;
    // The month grid is a stop: its days are walked by the arrow keys.
    QTest::newRow("payment calendar") << qint32(wtPaymentCalendar) << QList<qint32>{} << int(NoBills) << "msgPC4"
                                      << none << true;
    QTest::newRow("payment calendar, bill ticked")
        << qint32(wtPaymentCalendar) << QList<qint32>{} << int(BillTicked) << "cmdPC5" << none << false;
    QTest::newRow("account manager") << qint32(wtAccountManager) << QList<qint32>{} << int(NoBills) << "cmdAM3"
                                     << none << true;
    QTest::newRow("investment manager") << qint32(wtInvestmentManager) << QList<qint32>{} << int(NoBills) << "cmdIM5"
                                        << none << true;
    QTest::newRow("budget") << qint32(wtBudget) << QList<qint32>{} << int(NoBills) << "cmdBUD0" << none << true;
    QTest::newRow("account details") << qint32(wtAccountDetails) << QList<qint32>{CashA} << int(NoBills) << "cmdAD2"
                                     << none << true;
    QTest::newRow("investment details") << qint32(wtAccountItemDetails) << QList<qint32>{Beta} << int(NoBills)
                                        << "cmdAID0" << none << true;
    QTest::newRow("payee details") << qint32(wtPayeeDetails) << QList<qint32>{kPayee} << int(NoBills) << "cmdPD0"
                                   << none << true;
    QTest::newRow("category details") << qint32(wtCategoryDetails) << QList<qint32>{kCategory} << int(NoBills)
                                      << "msgCD2" << none << true;
    QTest::newRow("classification details")
        << qint32(wtClassificationDetails) << QList<qint32>{0, kClassificationItem} << int(NoBills) << none << none
        << true;
    QTest::newRow("reports") << qint32(wtChartReport) << QList<qint32>{} << int(NoBills) << "cmdCR0" << none << true;
    QTest::newRow("payees and categories") << qint32(wtPayeesAndCategories) << QList<qint32>{} << int(NoBills)
                                           << "cmdPAC1" << none << true;
    QTest::newRow("chart details") << qint32(wtChartReportDetails) << QList<qint32>{1} << int(NoBills) << "cmdCRD1"
                                   << none << true;
    // The report's page can be scrolled by key: a stop, which shows the focus in its frame.
    QTest::newRow("chart details, a report") << qint32(wtChartReportDetails) << QList<qint32>{1} << int(ReportShown)
                                             << "rtfCRD0" << none << true;
    // The registers: the activity buttons one stop, the side buttons after the edit's buttons.
    QTest::newRow("account register") << qint32(wtAccountRegister) << QList<qint32>{CashA} << int(NoBills)
                                      << "plcARActivity0" << none << true;
    QTest::newRow("account register, a check typed")
        << qint32(wtAccountRegister) << QList<qint32>{CashA} << int(CheckTyped) << "cmdARTE2" << none << false;
    QTest::newRow("investment register") << qint32(wtAccountRegister) << QList<qint32>{BrokerA} << int(NoBills)
                                         << "cmdAR4" << none << true;
    // A purchase of Beta typed: its form's fields read in order (formOrderFaults).
    QTest::newRow("investment register, a buy typed")
        << qint32(wtAccountRegister) << QList<qint32>{BrokerA} << int(BuyTyped) << "txtARTE0" << none << false;
    // A transfer typed: its activity button down, the strip's stop.
    QTest::newRow("account register, a transfer typed")
        << qint32(wtAccountRegister) << QList<qint32>{CashA} << int(TransferTyped) << "plcARActivity2" << none
        << false;
}

void TestTabCycleWindow::tabRoundShowsEveryStop()
{
    QFETCH(qint32, pane);
    QFETCH(QList<qint32>, parameters);
    QFETCH(int, setup);
    QFETCH(QString, passed);
    QFETCH(QString, knownFault);
    QFETCH(bool, readsInOrder);
    showPane(pane, parameters, Setup(setup));
    if (QTest::currentTestFailed())
        return;
    QStringList faults;
    if (setup == BuyTyped)
        faults << formOrderFaults(dynamic_cast<RegisterPane *>(window->pane(pane)));
    // The pane opens on a stop when it has one: the focus is where a key can act and shows it.
    const QList<QWidget *> controls = window->pane(pane)->box()->findChildren<QWidget *>();
    if (!takesTab(QApplication::focusWidget()) && std::any_of(controls.begin(), controls.end(), takesTab))
        faults << QStringLiteral("the pane opens on %1, which is no stop").arg(nameOf(QApplication::focusWidget()));
    QStringList stops;
    faults << roundFaults(window->pane(pane)->box(), [&] {
        // A dialog that a press opened and that was closed may leave no window active.
        if (!window->isActiveWindow()) {
            QApplication::setActiveWindow(window.get());
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        }
        // A register's button may have opened another account's register.
        if (window->windowSwitch().lngCurrWindow() != pane ||
            (pane == wtAccountRegister && lngCurrAccountNumber != parameters.value(0)))
            goToPane(pane, parameters);
        if (setup == CheckTyped || setup == TransferTyped || setup == BuyTyped)
            typeACheck(Setup(setup));
    }, stops, readsInOrder);
    expectRound(faults, stops, passed, knownFault);
}

// The investment dialogs, the register's Find, the split editor and the help window, shown over
// the main window as their callers show them. The split editor of a new payment from Cash A is tried with no lines,
// with two (its grid on the first) and with a line being typed.
void TestTabCycleWindow::dialogTabRoundShowsEveryStop_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("splitLines");
    QTest::addColumn<bool>("lineOpen");
    QTest::addColumn<QString>("passed");
    QTest::addColumn<QString>("knownFault");
    // Whether Tab runs as the dialog reads (orderFaults).
    QTest::addColumn<bool>("readsInOrder");
    QTest::newRow("update price") << frmUpdatePrice::kDialogName << 0 << false << "cmdDelete" << QString() << false;
    QTest::newRow("new investment") << frmNewAccountItem::kDialogName << 0 << false << "cmdCancel" << QString()
                                    << false;
    QTest::newRow("find") << QStringLiteral("Find") << 0 << false << "tbsCondition" << QString() << true;
    // The help window: its bar's buttons and its page, whose links Tab walks before it leaves.
    QTest::newRow("help") << QStringLiteral("Help") << 0 << false << "cmdClose" << QString() << false;
    // Its Done and OK are default buttons, drawn framed with or without the focus: the program's
    // style draws a focus frame inside a button that has the focus.
    QTest::newRow("split editor") << frmSplitTransaction::kDialogName << 0 << false << "cmdDone" << QString()
                                  << false;
    QTest::newRow("split editor, lines") << frmSplitTransaction::kDialogName << 2 << false << "cmdDeleteAll"
                                         << QString() << false;
    QTest::newRow("split editor, a line typed") << frmSplitTransaction::kDialogName << 1 << true << "cmdEditCancel"
                                                << QString() << false;
    // The Edit Transaction dialog of a payment from Cash A, and the sale of Beta from Broker A as
    // the investment manager opens it: rows top to bottom, each left to right (Number, at the
    // top right, second).
    QTest::newRow("edit transaction, a payment") << frmEditTransaction::kDialogName << 0 << false << "cboET(11)"
                                                 << QString() << true;
    // The new-account wizard on its first step: the kind list, then Help, Next and Cancel.
    QTest::newRow("new account wizard") << QStringLiteral("frmNAWizard") << 0 << false << QString() << QString()
                                        << true;
    // The About box: its two links, then System Info... and OK.
    QTest::newRow("about") << Cwl::frmAbout::kDialogName << 0 << false << "lblEmail" << QString() << true;
    QTest::newRow("edit transaction, a sale") << frmEditTransaction::kDialogName << 1 << false << "cboET(12)"
                                              << QString() << true;
}

void TestTabCycleWindow::dialogTabRoundShowsEveryStop()
{
    QFETCH(QString, dialog);
    QFETCH(int, splitLines);
    QFETCH(bool, lineOpen);
    QFETCH(QString, passed);
    QFETCH(QString, knownFault);
    QFETCH(bool, readsInOrder);
    InitDataFileSession(*window);
    // The wizard is given the window's data file only while its row runs.
    struct WizardRelease {
        ~WizardRelease() { NAWizardState().mdbQdf = nullptr; }
    } wizardRelease;
    std::unique_ptr<QDialog> shown;
    QPointer<QWidget> d;
    std::function<void()> showAgain = [&d] {
        if (d->isVisible())
            return;
        d->show();
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
    };
    if (dialog == QLatin1String("Help")) {
        // The help window of the pane in view, as F1 opens it; its Close hides it, and F1 shows it
        // again.
        showAgain = [this, &d] {
            if (d && d->isVisible())
                return;
            if (!window->isActiveWindow()) {
                QApplication::setActiveWindow(window.get());
                QVERIFY(QTest::qWaitForWindowActive(window.get()));
            }
            QTest::keyClick(window.get(), Qt::Key_F1);
            d = HelpWindow::current();
            QVERIFY(d && d->isVisible());
            QApplication::setActiveWindow(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
        };
    } else if (dialog == QLatin1String("Find")) {
        // Modeless over the register of Cash A; Close unloads it, and Edit > Find... loads it again.
        goToPane(wtAccountRegister, {CashA});
        auto *pane = dynamic_cast<RegisterPane *>(window->pane(wtAccountRegister));
        QVERIFY(pane);
        showAgain = [this, pane, &d] {
            if (d && d->isVisible())
                return;
            d = ShowFindDialog(window.get(), FindRegisterOf(*pane));
            QVERIFY(d);
            QApplication::setActiveWindow(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
        };
    } else if (dialog == QLatin1String("frmNAWizard")) {
        // The wizard on the window's data file, every kind offered, as its call sets it up.
        NAWizardState().mdbQdf = gdbQdf.get();
        NAWizardState().mlngBasicAccountType = qdfBATAll;
        auto *wizard = new Prepared<frmNAWizard>(window.get());
        QVERIFY(wizard->prepare());
        shown.reset(wizard);
    } else if (dialog == Cwl::frmAbout::kDialogName) {
        shown = std::make_unique<Cwl::frmAbout>(window.get());
    } else if (dialog == frmUpdatePrice::kDialogName) {
        auto *prices = new Prepared<frmUpdatePrice>(window.get());
        prices->BasicAccountType = qdfBATInvestment;
        prices->HasDefaultAccountItemNumber = true;
        prices->DefaultAccountItemNumber = Beta;
        QVERIFY(prices->prepare());
        shown.reset(prices);
    } else if (dialog == frmSplitTransaction::kDialogName) {
        auto *split = new Prepared<frmSplitTransaction>(window.get());
        split->AccountNumber = CashA;
        split->ParentAccountTransactionType = qdfTTDecrease;
        split->ParentAccountEditTransactionType = qdfMTRTNew;
        split->TotalValue = money("30");
        QVERIFY(split->prepare());
        shown.reset(split);
        // A press that opened or closed the line being typed is undone before the next one.
        showAgain = [&d, split, lineOpen] {
            if (!d->isVisible()) {
                d->show();
                QApplication::setActiveWindow(d);
                QVERIFY(QTest::qWaitForWindowActive(d));
            }
            if (lineOpen && split->SplitEditState == 0)
                QTest::mouseClick(split->cmdNew, Qt::LeftButton);
            else if (!lineOpen && split->SplitEditState != 0)
                QTest::mouseClick(split->cmdEditCancel, Qt::LeftButton);
        };
    } else if (dialog == frmEditTransaction::kDialogName) {
        auto *edit = new Prepared<frmEditTransaction>(window.get());
        const bool sale = splitLines == 1;
        edit->EditTransactionType = qdfMTRTNew;
        edit->TransactionType = sale ? qdfTTSell : qdfTTDecrease;
        edit->BasicAccountType = sale ? qdfBATInvestment : qdfBATFund;
        edit->TransactionDate = QDate(2026, 2, 1);
        edit->DefaultAccountNumber = sale ? BrokerA : CashA;
        edit->HasDefaultAccountNumber = true;
        edit->DefaultAccountItemNumber = sale ? Beta : 0;
        edit->HasDefaultAccountItemNumber = sale;
        QVERIFY(edit->prepare());
        shown.reset(edit);
        splitLines = 0;
    } else {
        auto *item = new Prepared<frmNewAccountItem>(window.get());
        item->BasicAccountType = qdfBATInvestment;
        QVERIFY(item->prepare());
        shown.reset(item);
    }
    if (shown)
        d = shown.get();
    showAgain();
    if (auto *split = qobject_cast<frmSplitTransaction *>(d.data())) {
        for (int line = 0; line < splitLines; ++line)
            addSplitLine(split, QStringLiteral("Food"), QStringLiteral("10"));
        QCOMPARE(split->msgTransactionView->Rows() - split->msgTransactionView->FixedRows(), splitLines + 1);
        if (lineOpen) {
            QTest::mouseClick(split->cmdNew, Qt::LeftButton);
            QCOMPARE(split->SplitEditState, 1);
        } else if (splitLines > 0) {
            // The first line current, as a click on it leaves it.
            split->msgTransactionView->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(split->msgTransactionView, Qt::Key_Home, Qt::ControlModifier);
        }
    }
    QTRY_VERIFY(d->isAncestorOf(QApplication::focusWidget()));
    // The control the dialog opens on shows that it has the focus before any key has moved it.
    QStringList faults;
    QWidget *opening = QApplication::focusWidget();
    const QImage withFocus = seenAt(opening);
    opening->clearFocus();
    QApplication::processEvents();
    const QImage without = seenAt(opening);
    opening->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    if (!isTextField(opening) && withFocus == without)
        faults << QStringLiteral("%1, which the dialog opens on, shows no focus").arg(nameOf(opening));
    QStringList stops;
    faults << roundFaults(d, showAgain, stops, readsInOrder);
    expectRound(faults, stops, passed, knownFault);
}

// A list's selected row is dark only while the list has the focus; once Tab has moved on, it turns
// pale as in every other list, so that only the focused control looks focused.
void TestTabCycleWindow::selectionLooksFocusedOnlyWhileFocused_data()
{
    QTest::addColumn<qint32>("pane");
    QTest::addColumn<QString>("list");
    QTest::newRow("account manager") << qint32(wtAccountManager) << "lvwAM0";
    QTest::newRow("budget") << qint32(wtBudget) << "msgBUD0";
}

void TestTabCycleWindow::selectionLooksFocusedOnlyWhileFocused()
{
    QFETCH(qint32, pane);
    QFETCH(QString, list);
    InitDataFileSession(*window);
    window->windowSwitch().GotoWindow(pane, Variant::null(), Variant::null(), Variant::null(), false);
    QApplication::processEvents();
    QWidget *box = window->pane(pane)->box();
    QWidget *control = box->findChild<QWidget *>(list);
    QVERIFY(control);
    auto *listView = qobject_cast<ListView *>(control);
    QWidget *focusTarget = listView ? listView->currentItemView() : control;
    const auto selectionColor = [&] {
        if (listView)
            return listView->currentItemView()->palette().color(QPalette::Active, QPalette::Highlight);
        return static_cast<Grid *>(control)->BackColorSel();
    };

    focusTarget->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), focusTarget);
    QCOMPARE(selectionColor(), QColor(40, 105, 155));

    QTest::keyClick(focusTarget, Qt::Key_Tab);
    QApplication::processEvents();
    QVERIFY(QApplication::focusWidget() != focusTarget);
    QCOMPARE(selectionColor(), QColor(210, 230, 240));
}

// A reconciled payment of the category's list opened by Return (Yes to the question, Escape in
// the dialog): the list has the focus again and shows its current row, before and after Down.
void TestTabCycleWindow::listShowsItsCurrentRowAfterItsDialog()
{
    addTransaction({.type = qdfTTDecrease, .account = CashA, .date = QDate(2026, 1, 22), .payee = kPayee,
                    .category = kCategory, .total = money("7")});
    exec(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? WHERE CategoryNumber=?"),
         {Variant::fromLong(qdfTFTReconciled), Variant::fromLong(kCategory)});
    InitDataFileSession(*window);
    goToPane(wtCategoryDetails, {kCategory});
    auto *list = window->pane(wtCategoryDetails)->box()->findChild<Grid *>(QStringLiteral("msgCD2"));
    QVERIFY(list);
    QVERIFY(list->Rows() - list->FixedRows() >= 2);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    QStringList seen;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &watch, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isActiveWindow())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << QStringLiteral("question");
            box->button(QMessageBox::Yes)->click();
        } else if (modal->objectName() == frmEditTransaction::kDialogName) {
            seen << QStringLiteral("dialog");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    });
    watch.start(10);
    QTest::keyClick(list, Qt::Key_Return);
    watch.stop();
    QCOMPARE(seen, (QStringList{QStringLiteral("question"), QStringLiteral("dialog")}));
    // Focused, with the whole current row in sight and drawn selected in the focused colour.
    const auto showsCurrentRow = [list] {
        if (!list->hasFocus() || !list->Redraw() || list->Row() < list->FixedRows() || list->Row() >= list->Rows() ||
            list->RowSel() != list->Row() || !list->RowIsVisible(list->Row()) ||
            list->BackColorSel() != QColor(40, 105, 155))
            return false;
        for (int col = 0; col < list->Cols(); ++col) {
            if (list->ColWidth(col) > 0 && !list->isCellSelected(list->Row(), col))
                return false;
        }
        return true;
    };
    QTRY_VERIFY(showsCurrentRow());
    const int row = list->Row();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->Row(), row + 1);
    QVERIFY(showsCurrentRow());
}

// On every pane, with the main window's title strip and view buttons around it, a screen reader
// can tell each control that takes the focus and each button the program draws by its role, and
// a button or a text box by its name (AccessibleChecks).
void TestTabCycleWindow::screenReaderNamesEveryControl()
{
    QFETCH(qint32, pane);
    QFETCH(QList<qint32>, parameters);
    QFETCH(int, setup);
    showPane(pane, parameters, Setup(setup));
    if (QTest::currentTestFailed())
        return;
    const QStringList faults = AccessibleChecks::faults(window.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

// The help window, as F1 opens it over the pane in view: its bar's buttons and its page.
void TestTabCycleWindow::screenReaderNamesHelpWindowControls()
{
    InitDataFileSession(*window);
    QTest::keyClick(window.get(), Qt::Key_F1);
    HelpWindow *help = HelpWindow::current();
    QVERIFY(help && help->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    const QStringList faults = AccessibleChecks::faults(help);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

QTEST_MAIN(TestTabCycleWindow)
#include "tst_tabcycle_window.moc"
