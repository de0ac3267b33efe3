/*
 * Builds and runs a modal dialog that turns past transactions into monthly budget amounts. The
 * constructor lays out the controls; from then on cboRange_Click shows what the chosen range type
 * needs and fills in the dates it can work out. Leaving a box runs one of the LostFocus checks,
 * and cmdCreate_Click runs them again before it asks queryRange for the final dates. plannedRows
 * then computes the amounts without writing, and writeRows stores them inside one transaction. The
 * budget number, the database and its recordsets are shared globals, so the database must be open
 * before Create is used.
 */
#include "budget/frmautobudget.h"

#include "reports/reservedchart.h"
#include "shell/captioncolumn.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdcr.h"
#include "clsqdf.h"
#include "db/recordset.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdftypedtexts.h"
#include "ui/busycursor.h"
#include "ui/captionfit.h"
#include "ui/clock.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/messagebox.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These limits stand for an open end: dateText shows them as blank, and plannedRows starts its
// first and last dates from them.
const QDate kMinDate(100, 1, 1);
const QDate kMaxDate(9999, 12, 31);

// Positions and sizes are in twips relative to the parent widget, not in pixels.
void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

QLabel *label(const QString &text, QWidget *parent, double left, double top, double width, double height)
{
    auto *l = new QLabel(text, parent);
    place(l, left, top, width, height);
    return l;
}

// The whole number in a count box, a fraction rounded half to even; nothing when it is none.
std::optional<qint32> countOf(const QString &text)
{
    bool ok = false;
    // The user's locale is tried first and the C locale second, so that 2.5 can still be read
    // where the decimal sign is a comma.
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    // The limit of a billion keeps the cast below inside qint32, whose largest value is
    // 2147483647.
    if (!ok || value < -1e9 || value > 1e9)
        return std::nullopt;
    const Currency rounded = AutoBudget::RoundBudgetAmount(Currency::fromDouble(value), AutoBudget::RoundOne);
    // raw() counts in units of 1/Scale, so the division gives back the whole number: 2.5 ends as 2
    // and 3.5 as 4.
    return qint32(rounded.raw() / Currency::Scale);
}

}  // namespace

// The order matters: the list and the final captions are set before fitToTexts measures them, and
// the signals are connected after the list is filled, so that adding its first item does not call
// cboRange_Click.
frmAutoBudget::frmAutoBudget(QWidget *parent) : PreparedDialog(parent)
{
    setObjectName(QStringLiteral("frmAutoBudget"));
    setWindowTitle(QStringLiteral("AutoBudget"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    label(QStringLiteral("AutoBudget uses your past data to set budget amounts."), this, 120, 120, 5955, 195);
    auto *range = new QGroupBox(QStringLiteral("Use data available from"), this);
    range->setObjectName(QStringLiteral("fraDateRange"));
    place(range, 120, 480, 3795, 2355);
    QLabel *rangeLabel = label(QStringLiteral("Date &range:"), range, 120, 360, 975, 195);
    m_range = new QComboBox(range);
    rangeLabel->setBuddy(m_range);
    m_range->setObjectName(QStringLiteral("cboRange"));
    place(m_range, 1140, 300, 2535, 315);
    // This caption and the one behind the box are only starting texts; cboRange_Click replaces
    // them with those of a range type that takes a count.
    m_countLabels[0] = label(QStringLiteral("&Last"), range, 120, 840, 975, 195);
    m_count = new QLineEdit(range);
    m_count->setObjectName(QStringLiteral("txtDateRangeExtInfo"));
    place(m_count, 1140, 780, 1635, 315);
    m_countLabels[1] = label(QStringLiteral("Months"), range, 2820, 840, 855, 195);
    m_fromLabel = label(QStringLiteral("&From:"), range, 120, 1320, 975, 195);
    m_from = new QLineEdit(range);
    m_from->setObjectName(QStringLiteral("txtFrom"));
    place(m_from, 1140, 1260, 1635, 315);
    m_toLabel = label(QStringLiteral("&To:"), range, 120, 1800, 975, 195);
    m_to = new QLineEdit(range);
    m_to->setObjectName(QStringLiteral("txtTo"));
    place(m_to, 1140, 1740, 1635, 315);
    m_countLabels[0]->setBuddy(m_count);
    m_fromLabel->setBuddy(m_from);
    m_toLabel->setBuddy(m_to);

    auto *round = new QGroupBox(QStringLiteral("Round to nearest"), this);
    round->setObjectName(QStringLiteral("fraRound"));
    place(round, 4020, 480, 2055, 1455);
    const QString captions[] = {QStringLiteral("One dollar"), QStringLiteral("Ten dollars"),
                                QStringLiteral("Hundred dollars"), QStringLiteral("Do not round")};
    const char *const names[] = {"optRound1", "optRound10", "optRound100", "optDoNotRound"};
    // The index doubles as the AutoBudget::Rounding value that rounding() returns, so captions and
    // names must stay in the order of that enumeration.
    for (int i = 0; i < 4; ++i) {
        auto *option = new QRadioButton(captions[i], round);
        option->setObjectName(QString::fromLatin1(names[i]));
        place(option, 120, 240 + 300 * i, 1875, 195);
        m_round[static_cast<size_t>(i)] = option;
    }
    m_round[0]->setChecked(true);
    auto *categories = new QGroupBox(QStringLiteral("Create budget for"), this);
    categories->setObjectName(QStringLiteral("fraCategoryRange"));
    place(categories, 4020, 1980, 2055, 1335);
    // Radio buttons exclude each other only within one parent, so this pair is independent of the
    // rounding options in the other frame.
    m_onlyNoBudget = new QRadioButton(QStringLiteral("Only categories with no budget"), categories);
    m_onlyNoBudget->setObjectName(QStringLiteral("optOnlyNoBudget"));
    place(m_onlyNoBudget, 120, 240, 1875, 435);
    m_all = new QRadioButton(QStringLiteral("All categories"), categories);
    m_all->setObjectName(QStringLiteral("optAll"));
    place(m_all, 120, 780, 1875, 435);
    m_onlyNoBudget->setChecked(true);

    m_create = new QPushButton(QStringLiteral("&Create"), this);
    m_create->setObjectName(QStringLiteral("cmdCreate"));
    m_create->setDefault(true);
    place(m_create, 1560, 3000, 1095, 315);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    place(m_cancel, 2820, 3000, 1095, 315);

    // Load: the sixteen range types, "Last 12 Months" chosen; round captions in the currency.
    const CollectionPtr types = Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeCollection).toCollection();
    // The type number travels as item data; rangeType reads it from there, so the order of the
    // list carries no meaning.
    for (const Variant &type : types->items())
        m_range->addItem(Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeName, type.toLong()).toString(), type.toLong());
    const QLocale locale;
    m_round[0]->setText(locale.toCurrencyString(qlonglong(1)));
    m_round[1]->setText(locale.toCurrencyString(qlonglong(10)));
    m_round[2]->setText(locale.toCurrencyString(qlonglong(100)));

    // The design's places assume a smaller font: the fields of the range stand clear of their
    // captions, and no option lies on its frame's caption.
    AlignCaptionColumn({{rangeLabel, m_range}, {m_countLabels[0], m_count}, {m_fromLabel, m_from}, {m_toLabel, m_to}});
    for (QGroupBox *frame : {range, round, categories})
        KeepBelowGroupCaption(frame);
    // This has to run while the count row is still shown: childrenRect leaves out hidden children,
    // and cboRange_Click may hide that row later.
    fitToTexts(range, round, categories);

    m_commit = new FieldCommitController(this);
    m_commit->addNonDestination(m_cancel);
    // Each check returns false after it has put the focus back into its box, and true when the box
    // may be left.
    m_commit->addField(m_count, [this](QWidget *) { return txtDateRangeExtInfo_LostFocus(); });
    m_commit->addField(m_from, [this](QWidget *) { return txtDate_LostFocus(m_from); });
    m_commit->addField(m_to, [this](QWidget *) { return txtDate_LostFocus(m_to); });

    connect(m_range, &QComboBox::currentIndexChanged, this, [this] { cboRange_Click(); });
    connect(m_create, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    m_range->setCurrentIndex(m_range->findData(qdfDRTLast12Months));
    // setCurrentIndex signals only a change. If the wanted type is already the current first item,
    // nothing fires, so the boxes are set up by a direct call; after a signal it merely repeats
    // the same work.
    cboRange_Click();
}

// Works from the inside out: captions first, then the frames measured from them, then the frames'
// places, the buttons and finally the window. Each step reads the sizes left by the one before.
void frmAutoBudget::fitToTexts(QWidget *range, QWidget *round, QWidget *categories)
{
    // The design's places were measured for a smaller system font: a caption wider than its
    // place widens it, and the frames and the window grow around their contents, so that
    // nothing is clipped; nothing moves closer together than designed.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(w) || qobject_cast<QRadioButton *>(w)) {
            if (w->sizeHint().width() > w->width())
                w->resize(w->sizeHint().width(), w->height());
        }
    }
    const auto fit = [](QWidget *frame) {
        // QRect::right() is the last pixel inside, so a child at x 8 with width 100 ends at 107;
        // the frame becomes at least 117 wide, which leaves 9 pixels clear.
        const QRect inside = frame->childrenRect();
        frame->resize(std::max(frame->width(), inside.right() + 10), std::max(frame->height(), inside.bottom() + 8));
    };
    fit(range);
    fit(round);
    fit(categories);
    const int right = range->geometry().right() + 8;
    round->move(std::max(round->x(), right), round->y());
    // The categories frame follows the rounding frame to its x and stays below it, as both share
    // the right-hand column.
    categories->move(round->x(), std::max(categories->y(), round->geometry().bottom() + 4));
    // The wider of the two frames sets the width for both: this line takes the maximum and the
    // next one copies it back.
    categories->resize(std::max(categories->width(), round->width()), categories->height());
    round->resize(categories->width(), round->height());
    const int bottom = std::max(range->geometry().bottom(), categories->geometry().bottom()) + 10;
    // The categories frame is designed to end at 1980 + 1335 = 3315 twips, below the buttons'
    // designed top of 3000, so the buttons drop until they clear both frames.
    if (m_create->y() < bottom) {
        m_create->move(m_create->x(), bottom);
        m_cancel->move(m_cancel->x(), bottom);
    }
    const QRect all = childrenRect();
    setFixedSize(std::max(Twips::toPixelsX(6075), all.right() + 9), std::max(Twips::toPixelsY(3435), all.bottom() + 9));
}

// Success is set only after a commit, so Cancel or closing the window gives false.
bool frmAutoBudget::run(QWidget *owner)
{
    frmAutoBudget dialog(owner);
    dialog.exec();
    return dialog.Success;
}

qint32 frmAutoBudget::rangeType() const
{
    // With nothing selected the type falls back to the one the constructor chooses.
    return m_range->currentIndex() >= 0 ? m_range->currentData().toInt() : qdfDRTLast12Months;
}

AutoBudget::Rounding frmAutoBudget::rounding() const
{
    for (int i = 0; i < 4; ++i) {
        if (m_round[static_cast<size_t>(i)]->isChecked())
            return static_cast<AutoBudget::Rounding>(i);
    }
    return AutoBudget::RoundOne;
}

// Gives an empty text for an invalid date and for one at or beyond either limit, so an open end
// shows as a blank box: 1 January 100 is blank, 2 January 100 is written out.
QString frmAutoBudget::dateText(const QDate &date) const
{
    if (!date.isValid() || date <= kMinDate || date >= kMaxDate)
        return QString();
    return Qdf().FormatDate(Variant(date));
}

// Sets the boxes for one of three kinds of range: a typed From date, a From date derived from a
// count, or dates fixed by the type alone. A box that takes typing keeps its text; a derived one
// is overwritten and disabled.
void frmAutoBudget::cboRange_Click()
{
    const qint32 V = rangeType();
    const QDate T = Clock::today();
    const bool ext = Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeIfHasExtInfo, V).toBool();
    const bool hasFrom = Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeIfHasFromDate, V).toBool();
    const bool hasTo = Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeIfHasToDate, V).toBool();
    if (ext) {
        m_countLabels[0]->setText(Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeExtInfoLabel1, V).toString());
        m_countLabels[1]->setText(Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeExtInfoLabel2, V).toString());
    }
    for (QWidget *w : {static_cast<QWidget *>(m_countLabels[0]), static_cast<QWidget *>(m_countLabels[1]),
                       static_cast<QWidget *>(m_count)}) {
        // Both states are set because the count's check and queryRange read them to decide whether
        // the count applies at all.
        w->setVisible(ext);
        w->setEnabled(ext);
    }
    if (ext)
        m_count->selectAll();
    m_fromLabel->setEnabled(hasFrom);
    m_from->setEnabled(hasFrom);
    if (hasFrom) {
        m_from->selectAll();
    } else if (ext) {
        // Cleared first, so that an unusable count leaves From blank instead of showing the date
        // of the previous type. No message appears here; that is left to the check on leaving the
        // box.
        m_from->clear();
        m_count->setText(m_count->text().trimmed());
        // An empty count becomes 30 for the several-days type and 3 for the others, whereas
        // emptying the box and leaving it gives 1.
        if (m_count->text().isEmpty())
            m_count->setText(V == qdfDRTLastSeveralDays ? QStringLiteral("30") : QStringLiteral("3"));
        const std::optional<qint32> N = countOf(m_count->text());
        if (N && *N >= 1 && *N <= 32767) {
            if (const auto query = AutoBudget::QueryRange(V, T, *N, QDate(), QDate()))
                m_from->setText(dateText(query->from));
        }
    } else if (const auto query = AutoBudget::QueryRange(V, T, 1, QDate(), QDate())) {
        // This type takes no count, so 1 is passed just to fill the argument, and null dates stand
        // for the boxes.
        m_from->setText(dateText(query->from));
    }
    m_toLabel->setEnabled(hasTo);
    m_to->setEnabled(hasTo);
    if (hasTo) {
        m_to->selectAll();
    } else if (const auto query = AutoBudget::QueryRange(V, T, 1, QDate(), QDate())) {
        m_to->setText(dateText(query->to));
    }
}

// Checks the count and brings the From date up to date with it. Returns true when the box does not
// apply or its count gives a range; otherwise it shows a message, returns the focus and gives
// false.
bool frmAutoBudget::txtDateRangeExtInfo_LostFocus()
{
    if (!m_count->isVisible() || !m_count->isEnabled())
        return true;
    m_count->setText(m_count->text().trimmed());
    if (m_count->text().isEmpty())
        m_count->setText(QStringLiteral("1"));
    const std::optional<qint32> N = countOf(m_count->text());
    const qint32 V = rangeType();
    std::optional<AutoBudgetRange> query;
    // Only 1 to 32767 is tried, so 0, 40000 or plain letters leave the query empty and lead to the
    // message. A count of 2.5 passes as 2, though the box goes on showing 2.5.
    if (N && *N >= 1 && *N <= 32767)
        query = AutoBudget::QueryRange(V, Clock::today(), *N, QDate(), QDate());
    if (!query) {
        // A month count reaching back before the year 100 is as invalid as one out of range.
        MessageBox::ask(InvalidCountText(), Msg::OkOnly, Msg::Exclamation, strAppTitle);
        focusAndSelectAll(m_count);
        return false;
    }
    // Only From is rewritten; the To box does not change with the count.
    m_from->setText(dateText(query->from));
    m_from->selectAll();
    m_count->selectAll();
    return true;
}

// Serves both date boxes. A disabled box holds a derived date and passes unchecked, and an empty
// one passes too, as queryRange reads it as no date.
bool frmAutoBudget::txtDate_LostFocus(QLineEdit *box)
{
    if (!box->isVisible() || !box->isEnabled())
        return true;
    box->setText(box->text().trimmed());
    if (box->text().isEmpty())
        return true;
    QDate date;
    // ConvertToDate reports unreadable text by throwing, which becomes a message and a false
    // result here, so the exception does not reach the event loop.
    try {
        date = Qdf().ConvertToDate(box->text());
    } catch (const std::exception &) {
        MessageBox::ask(InvalidDateText(), Msg::OkOnly, Msg::Exclamation, strAppTitle);
        focusAndSelectAll(box);
        return false;
    }
    // Writing the date back in the program's format lets the user see how the typed text was
    // understood.
    box->setText(Qdf().FormatDate(Variant(date)));
    box->selectAll();
    return true;
}

// Gives nothing when the count is not a number or AutoBudget::QueryRange refuses the values. It
// can also throw from ConvertToDate, so cmdCreate_Click calls it inside its try block.
std::optional<AutoBudgetRange> frmAutoBudget::queryRange(const QDate &T) const
{
    const qint32 V = rangeType();
    // One is the count for types that hide the count box.
    qint32 N = 1;
    if (m_count->isVisible() && m_count->isEnabled()) {
        const std::optional<qint32> count = countOf(m_count->text().trimmed());
        if (!count)
            return std::nullopt;
        N = *count;
    }
    // A disabled box yields a null date even though it shows one: its text is only a display, and
    // QueryRange works the range out again from the type.
    const auto typed = [](const QLineEdit *box) {
        const QString text = box->text().trimmed();
        return box->isEnabled() && !text.isEmpty() ? Qdf().ConvertToDate(text) : QDate();
    };
    return AutoBudget::QueryRange(V, T, N, typed(m_from), typed(m_to));
}

void frmAutoBudget::cmdCreate_Click()
{
    // Enter chooses Create without leaving the box: the shown boxes are checked first.
    if (!txtDateRangeExtInfo_LostFocus() || !txtDate_LostFocus(m_from) || !txtDate_LostFocus(m_to))
        return;
    // The question is asked only for all categories, since the other choice leaves out those that
    // already have a budget row.
    if (m_all->isChecked() &&
        !MessageBox::askToDelete(QStringLiteral("AutoBudget will enter new budget amounts for all categories and "
                                                "subcategories. Any existing budget amounts will be replaced. "
                                                "Continue?"),
                                 strAppTitle))
        return;
    // Today is read once and handed on, so the range and each row's period rest on the same day
    // even if midnight passes during the work.
    const QDate T = Clock::today();
    try {
        const std::optional<AutoBudgetRange> query = queryRange(T);
        if (!query) {
            MessageBox::ask(InvalidCountText(), Msg::OkOnly, Msg::Exclamation, strAppTitle);
            return;
        }
        BusyCursor busy;
        // Every amount is worked out before any is written: amounts the budget pane could not
        // show (a type's year beyond the currency range) are not written at all.
        std::optional<qint32> beyond;
        const std::vector<BudgetAmounts::BudgetChange> rows = plannedRows(*query, T, rangeType(), beyond);
        // The year's totals are tested only when every single average fitted; otherwise the type
        // reported by plannedRows is kept.
        if (!beyond)
            beyond = BudgetAmounts::TypeBeyondRange(*gdbQdf, lngCurrBudgetNumber, rows);
        if (beyond) {
            // The normal cursor has to be back before the message waits for a click. In the catch
            // block this is not needed, as busy has been destroyed by then.
            busy.restore();
            MessageBox::ask(QStringLiteral("AutoBudget could not create your budget: the amounts it worked out would take "
                                           "the year's total of the %1 categories beyond %2, the largest amount a budget "
                                           "can show. Nothing was changed.")
                                .arg(*beyond == 1 ? QStringLiteral("expense") : QStringLiteral("income"),
                                     BudgetAmounts::LargestText(Currency::max())),
                            Msg::OkOnly, Msg::Exclamation, strAppTitle);
            return;
        }
        db::Transaction transaction;
        // If a write throws, commit is never reached and control passes to the catch block below.
        writeRows(rows);
        transaction.commit();
    } catch (const std::exception &e) {
        // Nothing was written: the dialog stays open for another try or Cancel.
        MessageBox::ask(WriteFailureWithCause(QStringLiteral("AutoBudget could not create your budget."), e),
                        Msg::OkOnly, Msg::Critical, strAppTitle);
        return;
    }
    MessageBox::ask(strAppTitle + QStringLiteral(" has created your budget."), Msg::OkOnly,
                    Msg::Information, strAppTitle);
    Success = true;
    hide();
    accept();
}

// Plans categories first and then sub-categories, reading only. Both passes skip category type 2,
// and with the no-budget option also whatever already has a row for the current budget.
std::vector<BudgetAmounts::BudgetChange> frmAutoBudget::plannedRows(const AutoBudgetRange &query, const QDate &T,
                                                                    qint32 type, std::optional<qint32> &tooLarge)
{
    const bool onlyNoBudget = m_onlyNoBudget->isChecked();
    const AutoBudget::Rounding round = rounding();
    const Variant budget = Variant::fromLong(lngCurrBudgetNumber);
    std::vector<BudgetAmounts::BudgetChange> rows;
    // The number is a category's or a sub-category's, as the first argument says. The two loops
    // differ in the last flag too: true for whole categories, false for sub-categories.
    const auto plan = [&](bool subCategory, qint32 number, qint32 categoryType, bool blnCalcAllUnassigned) {
        // The pair starts reversed, F at the latest date and L at the earliest; if the totals call
        // leaves it alone, AdjustAutoBudgetDateRange receives it that way.
        QDate F = kMaxDate;
        QDate L = kMinDate;
        const Currency total =
            categoryType == 1
                ? AppQdcr().TotalExpensesOfSubCategory(gdbQdf.get(), query.from, query.to, number, blnCalcAllUnassigned, &F, &L)
                : AppQdcr().TotalIncomeOfSubCategory(gdbQdf.get(), query.from, query.to, number, blnCalcAllUnassigned, &F, &L);
        const AutoBudgetRange period = AutoBudget::AdjustAutoBudgetDateRange(type, query, T, F, L);
        Currency amount;
        try {
            // daysTo counts the steps between two dates, not the days including both ends: 1
            // January to 31 January gives 30.
            amount = AutoBudget::MonthlyAmount(total, period.from.daysTo(period.to), round);
        } catch (const CwlError &e) {
            // A month's average beyond the currency range (much spent over few days).
            if (e.number() != VbErr::Overflow)
                throw;
            // The loop goes on after an overflow, but only the first type is remembered. The row
            // added below then holds no usable amount, which does no harm because cmdCreate_Click
            // writes nothing once tooLarge is set.
            if (!tooLarge)
                tooLarge = categoryType;
        }
        BudgetAmounts::BudgetChange row{subCategory, number, {}};
        // All twelve months are equal, and writeRows relies on it.
        row.months.fill(amount);
        rows.push_back(row);
    };

    QString categories = QStringLiteral("SELECT CategoryNumber,CategoryType FROM Category WHERE CategoryType<>2");
    if (onlyNoBudget)
        categories += QStringLiteral(" AND CategoryNumber NOT IN(SELECT CategoryNumber FROM CategoryBudgetInfo "
                                     "WHERE BudgetNumber=?)");
    // The parameter is bound only when the text above contains its question mark; the two
    // conditions must stay alike.
    auto rec = gdbQdf->OpenRecordset(categories, onlyNoBudget ? db::Params{budget} : db::Params{});
    for (; !rec->AtEOF(); rec->MoveNext())
        plan(false, rec->Fields(0).toLong(), rec->Fields(1).toLong(), true);
    // A sub-category has no type of its own in this query, so the join takes it from the parent
    // category.
    QString subs = QStringLiteral("SELECT T1.SubCategoryNumber,T2.CategoryType FROM SubCategory AS T1,Category AS T2 "
                                  "WHERE T1.CategoryNumber=T2.CategoryNumber AND T2.CategoryType<>2");
    if (onlyNoBudget)
        subs += QStringLiteral(" AND T1.SubCategoryNumber NOT IN(SELECT SubCategoryNumber FROM SubCategoryBudgetInfo "
                               "WHERE BudgetNumber=?)");
    auto subRec = gdbQdf->OpenRecordset(subs, onlyNoBudget ? db::Params{budget} : db::Params{});
    for (; !subRec->AtEOF(); subRec->MoveNext())
        plan(true, subRec->Fields(0).toLong(), subRec->Fields(1).toLong(), false);
    return rows;
}

// Opens no transaction itself: the caller must hold one, or a failure halfway would leave part of
// the budget written.
void frmAutoBudget::writeRows(const std::vector<BudgetAmounts::BudgetChange> &rows)
{
    const Variant budget = Variant::fromLong(lngCurrBudgetNumber);
    for (const BudgetAmounts::BudgetChange &row : rows) {
        // The first month stands for the whole year and is passed twelve times, so rows with
        // differing months would lose the other eleven amounts.
        const Variant a(row.months[0]);
        if (row.subCategory)
            Qdf().ModifySubCategoryBudgetInfoTableRecord(qdfMTRTEdit, gdbQdf.get(), grecSubCategoryBudgetInfo.get(), budget,
                                                         Variant::fromLong(row.number), a, a, a, a, a, a, a, a, a, a, a, a);
        else
            Qdf().ModifyCategoryBudgetInfoTableRecord(qdfMTRTEdit, gdbQdf.get(), grecCategoryBudgetInfo.get(), budget,
                                                      Variant::fromLong(row.number), a, a, a, a, a, a, a, a, a, a, a, a);
    }
}
