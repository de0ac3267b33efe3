/*
 * Loads the stored settings of one report or chart into controls, lets the user change them and
 * writes them back over the same record, or writes the engine's defaults there on Reset. prepare()
 * asks the engine which choices the record's attributes allow, and cboRange_Click decides which
 * date fields are typed and which just show a computed range. Leaving a field runs its check, and
 * OK runs the same checks again in order before it writes. Whether a count or date box is shown
 * and enabled steers both steps: one that is not is neither checked nor has its text saved.
 * Customized turns true once a write has succeeded.
 */
#include "frmcustomize.h"

#include "clsqdcr.h"
#include "qdcrdaterange.h"
#include "qdfchartenums.h"
#include "qdftypedtexts.h"

#include "db/writefailuretext.h"
#include "ui/busycursor.h"
#include "ui/captionfit.h"
#include "ui/clock.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

// A control of a frame: its borderless picture box sits at 60, 240 inside the frame.
template <class W>
W *inFrame(W *w, double left, double top, double width, double height)
{
    // Callers give places relative to the picture box: 240, 60 ends up at 300, 300 inside the
    // frame.
    place(w, 60 + left, 240 + top, width, height);
    return w;
}

// isHidden looks at the control's own state, so a control counts as shown even while the dialog is
// not yet on the screen, as during prepare(). isVisible would be false there.
bool shownAndEnabled(const QWidget *w)
{
    return !w->isHidden() && w->isEnabled();
}

// Both states change together, so a field switched off here also fails shownAndEnabled in the
// checks and in OK.
void showAndEnable(QWidget *w, bool on)
{
    w->setHidden(!on);
    w->setEnabled(on);
}

void warn(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation);
}

// Fallback for dialogs that were given no engine object; it is shared and stays alive until the
// program ends.
clsQdf &ownQdf()
{
    static clsQdf qdf;
    return qdf;
}

// Passed with the exception to db::WriteFailureText, and shown alone where nothing was thrown, as
// when Reset no longer finds the record.
const QString kWriteFailed = QStringLiteral("Cannot change the report or chart settings. Please contact us.");

}  // namespace

frmCustomize::frmCustomize(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                 | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCustomize"));
    setWindowTitle(QStringLiteral("Customize Report/Chart"));
    setFixedSize(Twips::toPixelsX(6960), Twips::toPixelsY(3855));

    fraChartOrReportType = new QGroupBox(QStringLiteral("Show Report or Chart"), this);
    place(fraChartOrReportType, 120, 120, 2655, 1035);
    // The position in the array is the stored code: the first button stands for 0 in
    // ChartOrReportType, the second for 1. A new order here would change the meaning of stored
    // records.
    const char *const kinds[] = {"Show &chart", "Show &report"};
    for (int i = 0; i < 2; ++i) {
        optChartOrReportType[static_cast<size_t>(i)] = inFrame(
            new QRadioButton(QString::fromLatin1(kinds[i]), fraChartOrReportType), 240, 60 + 360 * i, 1575, 195);
        optChartOrReportType[static_cast<size_t>(i)]->setObjectName(QStringLiteral("optChartOrReportType%1").arg(i));
    }
    fraChartType = new QGroupBox(QStringLiteral("Chart Type"), this);
    place(fraChartType, 120, 1320, 2655, 1815);
    const char *const types[] = {"&Line", "&Bar", "&Pie"};
    for (int i = 0; i < 3; ++i) {
        optChartType[static_cast<size_t>(i)] =
            inFrame(new QRadioButton(QString::fromLatin1(types[i]), fraChartType), 240, 60 + 360 * i, 975, 195);
        optChartType[static_cast<size_t>(i)]->setObjectName(QStringLiteral("optChartType%1").arg(i));
    }
    // The top of 1140 carries on the 360 step of the three buttons above, which stand at 60, 420
    // and 780.
    chkLegend = inFrame(new QCheckBox(QStringLiteral("Show l&egend"), fraChartType), 240, 1140, 1755, 195);
    chkLegend->setObjectName(QStringLiteral("chkLegend"));

    lblTitle = new QLabel(QStringLiteral("&Title:"), this);
    place(lblTitle, 3060, 300, 735, 195);
    txtTitle = new QLineEdit(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    place(txtTitle, 3840, 240, 3015, 315);
    lblTitle->setBuddy(txtTitle);

    fraDateRange = new QGroupBox(QStringLiteral("Date Range"), this);
    place(fraDateRange, 3060, 780, 3795, 2355);
    lblRange = inFrame(new QLabel(QStringLiteral("R&ange:"), fraDateRange), 60, 120, 735, 195);
    cboRange = inFrame(new PickList(PickList::Style::DropDownList, fraDateRange), 840, 60, 2775, 315);
    cboRange->setObjectName(QStringLiteral("cboRange"));
    lblRange->setBuddy(cboRange);
    lblDateRangeExtInfo[0] = inFrame(new QLabel(QStringLiteral("Last"), fraDateRange), 60, 600, 735, 195);
    txtDateRangeExtInfo = inFrame(new QLineEdit(fraDateRange), 840, 540, 1695, 315);
    txtDateRangeExtInfo->setObjectName(QStringLiteral("txtDateRangeExtInfo"));
    lblDateRangeExtInfo[1] = inFrame(new QLabel(QStringLiteral("Months"), fraDateRange), 2580, 600, 1035, 195);
    lblFrom = inFrame(new QLabel(QStringLiteral("&From:"), fraDateRange), 60, 1080, 735, 195);
    txtFrom = inFrame(new QLineEdit(fraDateRange), 840, 1020, 1695, 315);
    txtFrom->setObjectName(QStringLiteral("txtFrom"));
    lblFrom->setBuddy(txtFrom);
    lblTo = inFrame(new QLabel(QStringLiteral("T&o:"), fraDateRange), 60, 1560, 735, 195);
    txtTo = inFrame(new QLineEdit(fraDateRange), 840, 1500, 1695, 315);
    txtTo->setObjectName(QStringLiteral("txtTo"));
    lblTo->setBuddy(txtTo);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    place(cmdOK, 3240, 3360, 1095, 315);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 4500, 3360, 1095, 315);
    cmdReset = new QPushButton(QStringLiteral("Reset"), this);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    place(cmdReset, 5760, 3360, 1095, 315);

    // Has to run after the frames and buttons are placed, since it shifts them from where they
    // stand.
    keepFramesClearOfCaptions();

    setTabOrder(optChartOrReportType[0], optChartOrReportType[1]);
    setTabOrder(optChartOrReportType[1], optChartType[0]);
    // The steps between the three chart type buttons have no call of their own; they follow the
    // order of creation, which is Qt's default.
    setTabOrder(optChartType[2], chkLegend);
    setTabOrder(chkLegend, txtTitle);
    setTabOrder(txtTitle, cboRange);
    setTabOrder(cboRange, txtDateRangeExtInfo);
    setTabOrder(txtDateRangeExtInfo, txtFrom);
    setTabOrder(txtFrom, txtTo);
    setTabOrder(txtTo, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdReset);

    // Leaving a field checks it, unless the focus goes to Cancel.
    m_commit = new FieldCommitController(this);
    m_commit->addNonDestination(cmdCancel);
    m_commit->addField(txtTitle, [this](QWidget *) { return titleLeft(); });
    m_commit->addField(txtDateRangeExtInfo, [this](QWidget *) { return extInfoLeft(); });
    // One check serves both date boxes through the widget passed in. A check that answers false
    // has already shown its message and put the focus back in the box.
    m_commit->addField(txtFrom, [this](QWidget *box) { return dateLeft(static_cast<QLineEdit *>(box)); });
    m_commit->addField(txtTo, [this](QWidget *box) { return dateLeft(static_cast<QLineEdit *>(box)); });

    connect(cboRange, &PickList::Click, this, [this] { cboRange_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
}

void frmCustomize::keepFramesClearOfCaptions()
{
    // The design's places assume a smaller font: where a frame's caption takes more room, its
    // controls move down and the frame grows; what stands under a frame moves down by as much,
    // and the dialog grows by the taller column.
    const double left = KeepBelowGroupCaption(fraChartOrReportType);
    TwipsGeometry *chartType = TwipsGeometry::of(fraChartType);
    // The second frame moves by the growth of the first before its own growth is added, so
    // leftColumn is the total for both.
    chartType->setTop(chartType->Top() + left);
    const double leftColumn = left + KeepBelowGroupCaption(fraChartType);
    const double rightColumn = KeepBelowGroupCaption(fraDateRange);
    // If the left frames grow by 45 and 30 and the right one by 60, the left total of 75 wins, and
    // the buttons and the dialog's height move by 75.
    const double down = std::max(leftColumn, rightColumn);
    if (down <= 0)
        return;
    for (QPushButton *b : {cmdOK, cmdCancel, cmdReset})
        TwipsGeometry::of(b)->setTop(TwipsGeometry::of(b)->Top() + down);
    setFixedSize(width(), Twips::toPixelsY(3855 + down));
}

frmCustomize::~frmCustomize() = default;

// Returns false when there is no cursor, database or record to edit. The order of steps counts:
// the range type and the count are set before cboRange_Click, which works from them, and the
// stored dates come after it, because it decides which date boxes are open.
bool frmCustomize::prepare()
{
    Customized = false;
    if (!objQdf)
        objQdf = &ownQdf();
    if (!ChartReportSubTypeRec || !QdfDb)
        return false;
    db::TableCursor &rec = *ChartReportSubTypeRec;
    rec.SetIndex(QStringLiteral("PrimaryIndex"));
    rec.Seek({Variant(ChartReportSubTypeNumber)});
    if (rec.NoMatch())
        return false;
    const auto field = [&rec](const char *name) { return rec.Fields(QLatin1String(name)); };
    m_attr = field("ChartReportSubTypeAttr").toLong();
    // Kept beside m_attr: the engine needs both to say what this record may be changed to.
    m_reserved = field("ChartReportType").toLong() == qdfCRTReserved;
    const clsQdf &qdf = *objQdf;
    // para is the code being asked about, such as a chart type or a date range type, and 0 where
    // the question has no such code.
    const auto info = [&](qint32 what, qint32 para) {
        return qdf.GetChartReportSubTypeInfo(what, m_attr, para, m_reserved);
    };

    for (int i = 0; i < 2; ++i)
        optChartOrReportType[static_cast<size_t>(i)]->setEnabled(
            info(qdfChartReportSubTypeIfCanBeChartOrReportType, i).toBool());
    const qint32 kind = field("ChartOrReportType").toLong();
    // A stored value other than 0 or 1 checks no button here; if the user picks none either, OK
    // saves the 255 that its search falls back to.
    if (kind == 0 || kind == 1)
        optChartOrReportType[static_cast<size_t>(kind)]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        optChartType[static_cast<size_t>(i)]->setEnabled(info(qdfChartReportSubTypeIfCanBeChartType, i).toBool());
    const qint32 chartType = field("ChartType").toLong();
    if (chartType >= 0 && chartType <= 2)
        optChartType[static_cast<size_t>(chartType)]->setChecked(true);
    // The default chart type decides, not the one chosen at the moment. A legend box that is off
    // still shows the stored value, and OK writes it back.
    chkLegend->setEnabled(info(qdfChartReportSubTypeDefaultChartType, 0).toLong() != qdfCHTNone);
    chkLegend->setChecked(field("Legend").toBool());

    txtTitle->setText(field("Title").toString());
    // A locked title is still shown, and OK writes it back as it stands, without the test for an
    // empty title.
    if (info(qdfChartReportSubTypeIfCanChangeTitle, 0).toBool()) {
        txtTitle->selectAll();
    } else {
        lblTitle->setEnabled(false);
        txtTitle->setEnabled(false);
    }

    // Held in a variable so that the collection stays alive while the loop walks its items.
    const CollectionPtr ranges = qdf.GetDateRangeTypeInfo(qdfDateRangeTypeCollection).toCollection();
    for (const Variant &range : ranges->items()) {
        const qint32 t = range.toLong();
        // Types that the record cannot use are left out, so a row number is not a type code. The
        // code travels as item data and is read back by selectedRangeType().
        if (!info(qdfChartReportSubTypeIfCanBeDateRangeType, t).toBool())
            continue;
        cboRange->AddItem(qdf.GetDateRangeTypeInfo(qdfDateRangeTypeName, t).toString());
        cboRange->setItemData(cboRange->NewIndex(), t);
    }
    // A stored type that is not on offer gives way to the first row. With no rows at all, nothing
    // is selected and the list is switched off.
    const int stored = cboRange->findItemData(field("DateRangeType").toLong());
    if (stored >= 0)
        cboRange->setListIndex(stored);
    else if (cboRange->ListCount() > 0)
        cboRange->setListIndex(0);
    if (cboRange->ListCount() == 0) {
        lblRange->setEnabled(false);
        cboRange->setEnabled(false);
    }
    // The stored count goes in before the call below, which works out the From date from it and
    // would put in a default of its own for an empty box.
    if (shownAndEnabled(txtDateRangeExtInfo)) {
        txtDateRangeExtInfo->setText(QString::number(field("DateRangeExtInfo").toLong()));
        txtDateRangeExtInfo->selectAll();
    }
    cboRange_Click();
    const Variant fromDate = field("FromDate");
    // The engine's earliest date stands for an open start and is shown as an empty box; the latest
    // date is treated the same way for the end. OK turns an empty box back into these dates.
    if (shownAndEnabled(txtFrom) && !fromDate.isNull() && fromDate.toDate() != qdf.qdfMinDate()) {
        txtFrom->setText(formatted(fromDate.toDate()));
        txtFrom->selectAll();
    }
    const Variant toDate = field("ToDate");
    if (shownAndEnabled(txtTo) && !toDate.isNull() && toDate.toDate() != qdf.qdfMaxDate()) {
        txtTo->setText(formatted(toDate.toDate()));
        txtTo->selectAll();
    }
    clsQdcr check;
    cmdReset->setEnabled(check.ChartReportHasBeenCustomized(rec, ChartReportSubTypeNumber));
    return true;
}

// The result has to be readable by ConvertToDate, because the checks and OK parse the text of the
// boxes again.
QString frmCustomize::formatted(const QDate &date) const
{
    return objQdf->FormatDate(Variant(date));
}

// With nothing selected the answer is qdfDRTNone, so callers need not test the row themselves.
qint32 frmCustomize::selectedRangeType() const
{
    const int index = cboRange->ListIndex();
    return index < 0 ? qint32(qdfDRTNone) : cboRange->ItemData(index);
}

// Reads a typed count as a whole number from 1 to 32767 and gives nothing for other text. Decimals
// and exponents are accepted: "1e2" gives 100.
std::optional<qint32> frmCustomize::ExtraNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Halves go to the even neighbour.
    const double rounded = std::nearbyint(value);
    // The limits apply after rounding and before the cast, so a huge value cannot overflow it.
    // "0.5" rounds to 0 and is refused, "2.5" becomes 2, "3.5" becomes 4, and "32767.4" is still
    // accepted as 32767.
    if (rounded < 1 || rounded > 32767)
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

// Finds the first day of a range that counts back n days or months from today. Nothing comes back
// when the resolver throws, or when the day is invalid or lies before the engine's earliest date;
// extInfoLeft then refuses the count, and cboRange_Click leaves From blank.
std::optional<QDate> frmCustomize::fromForCount(qint32 t, qint32 n, const QDate &today) const
{
    try {
        const QdcrDateRange range = qdcrResolveDateRange(t, n, Variant::null(), Variant::null(), today);
        if (!range.from.isValid() || range.from < objQdf->qdfMinDate())
            return std::nullopt;
        return range.from;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Shows, hides, opens and fills the fields below the list to suit the chosen range type. It runs
// when the user picks a row and also directly from prepare().
void frmCustomize::cboRange_Click()
{
    if (!objQdf)
        objQdf = &ownQdf();
    // Read once, so both ends of the range rest on the same day even around midnight.
    const QDate today = Clock::today();
    // Without a selection the count fields vanish, while the date fields stay in view but closed
    // and keep their text.
    if (cboRange->ListIndex() < 0) {
        for (QWidget *w : {static_cast<QWidget *>(lblDateRangeExtInfo[0]), static_cast<QWidget *>(txtDateRangeExtInfo),
                           static_cast<QWidget *>(lblDateRangeExtInfo[1])})
            showAndEnable(w, false);
        for (QWidget *w : {static_cast<QWidget *>(lblFrom), static_cast<QWidget *>(txtFrom),
                           static_cast<QWidget *>(lblTo), static_cast<QWidget *>(txtTo)})
            w->setEnabled(false);
        return;
    }
    const qint32 t = selectedRangeType();
    const clsQdf &qdf = *objQdf;
    const auto has = [&](qint32 what) { return qdf.GetDateRangeTypeInfo(what, t, 0).toBool(); };

    const bool ext = has(qdfDateRangeTypeIfHasExtInfo);
    showAndEnable(lblDateRangeExtInfo[0], ext);
    showAndEnable(txtDateRangeExtInfo, ext);
    showAndEnable(lblDateRangeExtInfo[1], ext);
    if (ext) {
        lblDateRangeExtInfo[0]->setText(qdf.GetDateRangeTypeInfo(qdfDateRangeTypeExtInfoLabel1, t, 0).toString());
        lblDateRangeExtInfo[1]->setText(qdf.GetDateRangeTypeInfo(qdfDateRangeTypeExtInfoLabel2, t, 0).toString());
        txtDateRangeExtInfo->selectAll();
    }

    // What a field the user does not type shows: the range as the display will resolve it.
    QString fromText, toText;
    if (t == qdfDRTLastSeveralDays || t == qdfDRTLastSeveralMonths) {
        // An empty count becomes 30 for days or 3 for months, and the box shows it. A count that
        // cannot be read leaves From blank, while To still shows today.
        QString count = txtDateRangeExtInfo->text().trimmed();
        if (count.isEmpty())
            count = t == qdfDRTLastSeveralDays ? QStringLiteral("30") : QStringLiteral("3");
        txtDateRangeExtInfo->setText(count);
        if (const std::optional<qint32> n = ExtraNumber(count)) {
            if (const std::optional<QDate> from = fromForCount(t, *n, today))
                fromText = formatted(*from);
        }
        toText = formatted(today);
    } else {
        // These types are resolved with a fixed count of 1 and no typed dates. An end at the
        // earliest or latest date stays blank, and if the resolver throws, both texts stay empty.
        try {
            const QdcrDateRange range = qdcrResolveDateRange(t, 1, Variant::null(), Variant::null(), today);
            if (range.from != qdf.qdfMinDate())
                fromText = formatted(range.from);
            if (range.to != qdf.qdfMaxDate())
                toText = formatted(range.to);
        } catch (const std::exception &) {
        }
    }
    // A box the user types in keeps its text, while the others are overwritten. After a change
    // from the last 30 days to a range with typed dates, the computed dates are therefore still
    // there as a starting point.
    const auto dateField = [](QLabel *label, QLineEdit *box, bool typed, const QString &text) {
        label->setEnabled(typed);
        if (!typed)
            box->setText(text);
        box->setEnabled(typed);
        if (typed)
            box->selectAll();
    };
    dateField(lblFrom, txtFrom, has(qdfDateRangeTypeIfHasFromDate), fromText);
    dateField(lblTo, txtTo, has(qdfDateRangeTypeIfHasToDate), toText);
}

// The focus is set after the message has closed, so the user lands in the refused box with its
// text selected for retyping.
void frmCustomize::refuse(QLineEdit *box, const QString &message)
{
    warn(message);
    focusAndSelectAll(box);
}

// Leaving the title is not refused, even when it is empty; the test for that waits until OK.
bool frmCustomize::titleLeft()
{
    txtTitle->selectAll();
    return true;
}

// Puts the count in order when its box is left and, for the two types that count back from today,
// brings the From date into line with it. A box that is not in use passes untouched.
bool frmCustomize::extInfoLeft()
{
    if (!shownAndEnabled(txtDateRangeExtInfo))
        return true;
    QString text = txtDateRangeExtInfo->text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("1");
    txtDateRangeExtInfo->setText(text);
    const QDate today = Clock::today();
    const qint32 t = selectedRangeType();
    std::optional<qint32> n = ExtraNumber(text);
    // A count that reaches back before the earliest date is refused as well.
    std::optional<QDate> from;
    // For other types the number alone decides, and From keeps its text.
    if (n && (t == qdfDRTLastSeveralDays || t == qdfDRTLastSeveralMonths)) {
        from = fromForCount(t, *n, today);
        if (!from)
            n.reset();
    }
    if (!n) {
        refuse(txtDateRangeExtInfo, InvalidCountText());
        return false;
    }
    if (from)
        txtFrom->setText(formatted(*from));
    txtFrom->selectAll();
    txtDateRangeExtInfo->selectAll();
    return true;
}

// An empty date passes, as it stands for an open end. Other text must be readable by the engine
// and is then shown in the engine's format; refused text stays in the box to be corrected.
bool frmCustomize::dateLeft(QLineEdit *box)
{
    if (!shownAndEnabled(box))
        return true;
    const QString text = box->text().trimmed();
    // The trimmed text is written back because later tests for an empty box look at the text as it
    // stands. Two blanks would otherwise reach ConvertToDate as a date.
    box->setText(text);
    if (text.isEmpty())
        return true;
    QDate date;
    try {
        date = objQdf->ConvertToDate(text);
    } catch (const std::exception &) {
        refuse(box, InvalidDateText());
        return false;
    }
    box->setText(formatted(date));
    box->selectAll();
    return true;
}

// Repeats the checks of the single fields, since Return can press OK while the focus is still in a
// field that was just changed. Then it tests what no field can tell alone: that To is not before
// From.
bool frmCustomize::IsCustomizeInputValid()
{
    QWidget *previous = focusWidget();
    // The fields in order; the first refusal has shown its message and keeps the focus.
    if (shownAndEnabled(txtTitle) && !titleLeft())
        return false;
    // The count comes before the dates because it may rewrite From, which is then read in its new
    // form.
    if (!extInfoLeft() || !dateLeft(txtFrom) || !dateLeft(txtTo))
        return false;
    // The fields have just been checked here, so what the controller still holds is dropped before
    // the focus moves below.
    m_commit->clearPending();
    if (shownAndEnabled(txtTitle) && txtTitle->text().isEmpty()) {
        warn(QStringLiteral("The report/chart title cannot be empty."));
        txtTitle->setFocus();
        return false;
    }
    QDate from = objQdf->qdfMinDate();
    const bool hasFrom = shownAndEnabled(txtFrom);
    // dateLeft has already accepted this text and put it in the engine's format, which is why no
    // try stands around the conversion.
    if (hasFrom && !txtFrom->text().isEmpty())
        from = objQdf->ConvertToDate(txtFrom->text());
    if (shownAndEnabled(txtTo)) {
        // An empty To counts as the latest date, just as an empty From counts as the earliest, so
        // an open end does not fail the comparison. Equal dates pass as a range of one day.
        const QDate to = txtTo->text().isEmpty() ? objQdf->qdfMaxDate() : objQdf->ConvertToDate(txtTo->text());
        if (hasFrom && to < from) {
            warn(QStringLiteral("The \"To\" date cannot be earlier than the \"From\" date."));
            focusAndSelectAll(txtTo);
            return false;
        }
    }
    if (previous)
        previous->setFocus();
    return true;
}

// Collects the values from the controls and writes them over the record. The dialog closes only
// when the write has gone through.
void frmCustomize::cmdOK_Click()
{
    if (!IsCustomizeInputValid())
        return;
    // Gives the position of the checked button, which is the code to store: Bar gives 1.
    const auto selected = [](const auto &buttons) {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                return static_cast<qint32>(i);
        return qint32(255);
    };
    const qint32 kind = selected(optChartOrReportType);
    const qint32 chartType = selected(optChartType);
    const bool legend = chkLegend->isChecked();
    const QString title = txtTitle->text();
    const qint32 rangeType = selectedRangeType();
    // A count box that is not in use saves 1. For one in use the check above has accepted the
    // text, so the fallback does not come into play.
    const qint32 extInfo =
        shownAndEnabled(txtDateRangeExtInfo) ? ExtraNumber(txtDateRangeExtInfo->text()).value_or(1) : 1;
    // Null stays for a range type without a typed date. A box that is open but empty stores the
    // earliest or latest date instead; prepare() shows both cases as blank.
    Variant fromDate = Variant::null(), toDate = Variant::null();
    if (shownAndEnabled(txtFrom))
        fromDate = Variant(txtFrom->text().isEmpty() ? objQdf->qdfMinDate() : objQdf->ConvertToDate(txtFrom->text()));
    if (shownAndEnabled(txtTo))
        toDate = Variant(txtTo->text().isEmpty() ? objQdf->qdfMaxDate() : objQdf->ConvertToDate(txtTo->text()));
    bool written = false;
    QString failure = kWriteFailed;
    try {
        BusyCursor busy;
        Variant number(ChartReportSubTypeNumber);
        // The none values and the missing name stand where the attributes, the type and the name
        // would go; this dialog offers no way to change those.
        objQdf->ModifyChartReportSubTypeTableRecord(qdfMTRTEdit, QdfDb, ChartReportSubTypeRec, &number, qdfCRSTANone,
                                                    qdfCRTNone, Variant::missing(), kind, chartType, Variant(legend),
                                                    Variant(title), rangeType, Variant(extInfo), fromDate, toDate);
        // Last step of the try block, so an exception on the way leaves it false.
        written = true;
    } catch (const std::exception &error) {
        failure = db::WriteFailureText(kWriteFailed, error);
    }
    if (!written) {
        // What was chosen and typed stays: the user can make room and try again.
        MessageBox::ask(failure, Msg::OkOnly, Msg::Critical);
        return;
    }
    Customized = true;
    accept();
}

// Writes the engine's defaults over the record and closes the dialog as OK does. The controls are
// not read, so nothing typed has to be valid.
void frmCustomize::cmdReset_Click()
{
    bool written = false;
    QString failure = kWriteFailed;
    try {
        db::TableCursor &rec = *ChartReportSubTypeRec;
        // The cursor comes from outside and may stand on another record by now, so the record is
        // sought again. If it is gone, nothing is written and the plain failure text appears.
        rec.SetIndex(QStringLiteral("PrimaryIndex"));
        rec.Seek({Variant(ChartReportSubTypeNumber)});
        if (!rec.NoMatch()) {
            const qint32 attr = rec.Fields(QStringLiteral("ChartReportSubTypeAttr")).toLong();
            const bool reserved = rec.Fields(QStringLiteral("ChartReportType")).toLong() == qdfCRTReserved;
            // The defaults depend on the attributes and on whether the record is reserved, both
            // read afresh just above.
            const auto defaultOf = [&](qint32 what) {
                return objQdf->GetChartReportSubTypeInfo(what, attr, 0, reserved);
            };
            const qint32 kind = defaultOf(qdfChartReportSubTypeDefaultChartOrReportType).toLong();
            const qint32 chartType = defaultOf(qdfChartReportSubTypeDefaultChartType).toLong();
            const bool legend = defaultOf(qdfChartReportSubTypeDefaultLegend).toBool();
            const QString title = defaultOf(qdfChartReportSubTypeDefaultTitle).toString();
            const qint32 rangeType = defaultOf(qdfChartReportSubTypeDefaultDateRangeType).toLong();
            BusyCursor busy;
            Variant number(ChartReportSubTypeNumber);
            // The count goes back to 1 and both dates to null along with the default range type,
            // so no typed range survives a reset.
            objQdf->ModifyChartReportSubTypeTableRecord(qdfMTRTEdit, QdfDb, ChartReportSubTypeRec, &number,
                                                        qdfCRSTANone, qdfCRTNone, Variant::missing(), kind, chartType,
                                                        Variant(legend), Variant(title), rangeType, Variant(1),
                                                        Variant::null(), Variant::null());
            written = true;
        }
    } catch (const std::exception &error) {
        failure = db::WriteFailureText(kWriteFailed, error);
    }
    if (!written) {
        // What was chosen and typed stays: the user can make room and try again.
        MessageBox::ask(failure, Msg::OkOnly, Msg::Critical);
        return;
    }
    // A reset is reported in the same way as a change made with OK; Customized does not tell the
    // two apart.
    Customized = true;
    accept();
}
