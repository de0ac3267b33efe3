// PaymentCalendar: the due list — built from the schedules, updated in place after one schedule
// changed, sorted, and the view types with their captions.
#include "calendar/paymentcalendar.h"

#include "calendar/schedule.h"
#include "calendar/schedulefacts.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/paymentcalendarpane.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/forwardreader.h"
#include "db/recordset.h"
#include "db/textcompare.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "views/panesetup.h"

#include "plcommandbutton.h"

#include <QAction>
#include <QPushButton>
#include <QPainter>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>

namespace {

QPixmap drawTick(bool checked)
{
    QPixmap picture(PaymentCalendarPane::kCheckedPictureWidth, PaymentCalendarPane::kCheckedPictureWidth);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (checked) {
        p.setPen(QPen(QColor(0, 110, 0), 2.2));
        p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(6.5, 11), QPointF(12, 4)}));
    }
    return picture;
}

// The due list's order: by date, then payee (by payee, then date in the payee view); payees
// without regard to letter case, as the data file compares names; the schedule last.
int compareDueKeys(const QString &payeeA, const QDate &dateA, qint32 scheduleA, const QString &payeeB,
                   const QDate &dateB, qint32 scheduleB, bool byPayee)
{
    // The payees compared only when they decide.
    const int date = dateA < dateB ? -1 : dateA > dateB ? 1 : 0;
    if (!byPayee && date != 0)
        return date;
    const int payee = db::compareText(payeeA, payeeB);
    if (payee != 0)
        return payee < 0 ? -1 : 1;
    if (date != 0)
        return date;
    return scheduleA < scheduleB ? -1 : scheduleA > scheduleB ? 1 : 0;
}

// The blanks a cut cell keeps free at its right.
const QString kCellMargin = QStringLiteral("  ");

}  // namespace

// What the rows of one rebuild of the due list show, kept by the grid's row filler: each row's
// cells are written when the grid first draws or reads the row. The texts are a schedule's and a
// day's, shared by all their rows; a day's date is formatted for the first row that shows it. The
// payees are cut again when the payee column changes width, and the ticks set again, while rows
// are still to be written.
struct DueRowsFill {
    struct Texts {
        qint32 schedule;
        QString account, amount, payee;
    };
    struct Day {
        QDate date;
        QString number;
        QString due;
        bool formatted;
    };
    struct Row {
        int texts;
        int day;
        bool found;
        bool ticked;
    };
    int firstRow = 0;
    QPixmap checked, unchecked;
    std::vector<Texts> texts;
    std::vector<Day> days;
    std::vector<Row> rows;   // from firstRow on
};

namespace {

// The fill's row for a row the grid has yet to write, or null.
DueRowsFill::Row *PendingDueRow(const Grid *grid, DueRowsFill *fill, int row)
{
    if (!fill || !grid->isRowPending(row) || row < fill->firstRow)
        return nullptr;
    const size_t index = static_cast<size_t>(row - fill->firstRow);
    return index < fill->rows.size() ? &fill->rows[index] : nullptr;
}

void WriteDueRow(Grid *grid, DueRowsFill &fill, int row)
{
    const size_t index = static_cast<size_t>(row - fill.firstRow);
    if (row < fill.firstRow || index >= fill.rows.size())
        return;
    const DueRowsFill::Row &r = fill.rows[index];
    DueRowsFill::Day &day = fill.days[static_cast<size_t>(r.day)];
    if (r.found && !day.formatted) {
        day.due = Qdf().FormatDate(Variant(day.date));
        day.formatted = true;
    }
    const DueRowsFill::Texts &texts = fill.texts[static_cast<size_t>(r.texts)];
    // The row is being drawn or read already: the view need not hear of each cell.
    const QSignalBlocker quiet(grid->model());
    grid->setTextMatrix(row, dlcDay, day.number);
    grid->setTextMatrix(row, dlcDue, r.found ? day.due : QString());
    grid->setTextMatrix(row, dlcAccount, texts.account);
    grid->setTextMatrix(row, dlcAmount, texts.amount);
    grid->setTextMatrix(row, dlcPayee, texts.payee);
    grid->setCellPicture(row, dlcTick, r.ticked ? fill.checked : fill.unchecked, FlexAlign::CenterCenter);
}

}  // namespace

double GridInsideWidthTwips(const Grid *grid)
{
    // Computed from the grid's own size, not its viewport, which a hidden or just-moved grid
    // has not resized yet: the frame goes, and a vertical scroll bar when the rows overflow.
    int inside = grid->width() - 2 * grid->frameWidth();
    const int rowsHeight = grid->verticalHeader()->length();
    const int insideHeight = grid->height() - 2 * grid->frameWidth() -
                             (grid->horizontalHeader()->isVisible() ? grid->horizontalHeader()->height() : 0);
    if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && rowsHeight > insideHeight)
        inside -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    return WholeTwips(Twips::fromPixelsX(std::max(inside, 0)));
}

QString CutCellText(const QString &text, const QFont &font, double width)
{
    return Qdf().LimitedStr(text, font, width, true, 2, false, true);
}

QString FitCellText(const QString &text, const QFont &font, double width)
{
    // One measure keeps a text that fits whole with its margin; only the others are cut.
    if (text.isEmpty() || TextMeasurer::widthTwips(text + kCellMargin, font) <= width)
        return text;
    return CutCellText(text, font, width);
}

QPixmap PaymentCalendar::checkedPicture()
{
    static const QPixmap picture = drawTick(true);
    return picture;
}

QPixmap PaymentCalendar::uncheckedPicture()
{
    static const QPixmap picture = drawTick(false);
    return picture;
}

PaymentCalendar::PaymentCalendar(PaymentCalendarPane &pane, Services services, QObject *parent)
    : QObject(parent), m_pane(pane), m_services(std::move(services))
{
}

Grid *PaymentCalendar::dueList() const
{
    return m_pane.msgPC(1);
}

Grid *PaymentCalendar::forecast() const
{
    return m_pane.msgPC(3);
}

Grid *PaymentCalendar::monthGrid() const
{
    return m_pane.msgPC(4);
}

void PaymentCalendar::updateEditMenu(bool popup) const
{
    if (m_services.updateEditMenu)
        m_services.updateEditMenu(popup);
}

qint32 PaymentCalendar::dueRowSchedule(int row) const
{
    return dueList()->RowData(row);
}

QDate PaymentCalendar::dueRowDate(int row) const
{
    // A row still to be written has its date in the fill: reading it is no cause to write the row.
    if (const DueRowsFill::Row *pending = PendingDueRow(dueList(), m_dueFill.get(), row))
        return m_dueFill->days[static_cast<size_t>(pending->day)].date;
    bool ok = false;
    const qint64 serial = dueList()->TextMatrix(row, dlcDay).toLongLong(&ok);
    return ok ? DateOfSerial(serial) : QDate();
}

bool PaymentCalendar::isDueRowTicked(int row) const
{
    if (const DueRowsFill::Row *pending = PendingDueRow(dueList(), m_dueFill.get(), row))
        return pending->ticked;
    return dueList()->CellPicture(row, dlcTick).cacheKey() == checkedPicture().cacheKey();
}

void PaymentCalendar::addDueListRow(qint32 lngScheduleNumber, const QDate &date)
{
    Grid *grid = dueList();
    grid->setRows(grid->Rows() + 1);
    fillDueListRow(grid->Rows() - 1, lngScheduleNumber, date);
}

void PaymentCalendar::fillDueListRow(int row, qint32 lngScheduleNumber, const QDate &date)
{
    Grid *grid = dueList();
    grid->setRowData(row, lngScheduleNumber);
    grid->setTextMatrix(row, dlcDay, QString::number(SerialOfDate(date)));
    setDueRowCells(row);
}

QString PaymentCalendar::limitedCell(int col, const QString &text)
{
    return fitCell(dueList(), col, text, col == dlcAmount);
}

QString PaymentCalendar::fitCell(Grid *grid, int col, const QString &text, bool amounts)
{
    // The same names and amounts recur on many rows: each is measured once per rebuild.
    const double width = grid->ColWidth(col);
    if (!m_dueCacheOn)
        return FitCellText(text, grid->font(), width);
    if (m_fittersMeasure != TextMeasurer::generation()) {
        m_fitters.clear();
        m_digitsEven.reset();
        m_fittersMeasure = TextMeasurer::generation();
    }
    std::unique_ptr<TextFitter> &fitter = m_fitters[{grid, col}];
    if (!fitter || fitter->width() != width || fitter->font() != grid->font()) {
        // The amounts' columns of one font share the check of its digits.
        std::optional<bool> digitsEven;
        if (amounts) {
            if (!m_digitsEven || m_digitsEven->first != grid->font())
                m_digitsEven.emplace(grid->font(), TextFitter::digitsEquallyWide(grid->font()));
            digitsEven = m_digitsEven->second;
        }
        fitter = std::make_unique<TextFitter>(grid->font(), width, amounts, CutCellText, digitsEven);
    }
    return fitter->fit(text);
}

const PaymentCalendar::DueFacts &PaymentCalendar::dueFacts(qint32 lngScheduleNumber)
{
    // One read per schedule while the list is built or sorted; one per call otherwise.
    if (m_dueCacheOn) {
        const auto found = m_dueCache.find(lngScheduleNumber);
        if (found != m_dueCache.end())
            return found->second;
    }
    DueFacts d;
    if (const std::optional<ScheduleFacts> facts = ReadScheduleFacts(lngScheduleNumber)) {
        d.found = true;
        d.amount = facts->dueAmount();
        if (const std::optional<qint32> shown = facts->dueAccount())
            d.account = AccountNameOf(*shown);
        // The other account's name is read only where it may be shown: a schedule with no payee.
        d.payee = DuePayeeText(*facts, PayeeNameOf(facts->payee),
                               facts->other && !facts->payee ? AccountNameOf(*facts->other) : QString());
    }
    if (!m_dueCacheOn)
        m_dueCache.clear();
    return m_dueCache[lngScheduleNumber] = d;
}

void PaymentCalendar::setDueRowCells(int row)
{
    Grid *grid = dueList();
    const DueFacts &facts = dueFacts(dueRowSchedule(row));
    if (!facts.found)
        return;
    grid->setTextMatrix(row, dlcDue, Qdf().FormatDate(Variant(dueRowDate(row))));
    grid->setTextMatrix(row, dlcAccount, limitedCell(dlcAccount, facts.account));
    grid->setTextMatrix(row, dlcAmount, limitedCell(dlcAmount, facts.amount.format(2, true)));
}

void PaymentCalendar::setDueRowPayee(int row)
{
    Grid *grid = dueList();
    grid->setTextMatrix(row, dlcPayee, limitedCell(dlcPayee, dueFacts(dueRowSchedule(row)).payee));
}

void PaymentCalendar::SetDueRowCheck(int row)
{
    Grid *grid = dueList();
    grecCheckInfo->SetIndex(QStringLiteral("PrimaryIndex"));
    grecCheckInfo->Seek({Variant::fromLong(dueRowSchedule(row)), Variant(dueRowDate(row))});
    grid->setCellPicture(row, dlcTick, grecCheckInfo->NoMatch() ? uncheckedPicture() : checkedPicture(),
                         FlexAlign::CenterCenter);
}

void PaymentCalendar::RefreshDueListChecks()
{
    Grid *grid = dueList();
    // The ticks read once, not sought row by row.
    std::set<std::pair<qint32, qint64>> ticks;
    std::unique_ptr<db::Recordset> rs =
        gdbQdf->OpenRecordset(QStringLiteral("SELECT TransactionRecordNumber, TransactionDate FROM CheckInfo"));
    for (; !rs->AtEOF(); rs->MoveNext())
        ticks.emplace(rs->Fields(0).toLong(), SerialOfDate(rs->Fields(1).toDate()));
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    {
        // The view repaints once afterwards rather than hearing of every cell.
        const QSignalBlocker quiet(grid->model());
        // Rows still to be written take their tick from the fill when they are.
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
            const bool ticked = ticks.count({dueRowSchedule(row), SerialOfDate(dueRowDate(row))}) > 0;
            if (DueRowsFill::Row *pending = PendingDueRow(grid, m_dueFill.get(), row))
                pending->ticked = ticked;
            else
                grid->setCellPicture(row, dlcTick, ticked ? checkedPicture() : uncheckedPicture(),
                                     FlexAlign::CenterCenter);
        }
    }
    grid->viewport()->update();
    grid->setRedraw(redraw);
}

void PaymentCalendar::sortDueList()
{
    Grid *grid = dueList();
    // Every row's keys read once; the compare only looks them up.
    struct Key {
        QDate date;
        QString payee;
        qint32 schedule = 0;
    };
    std::map<qint32, QString> payees;
    std::vector<Key> keys(static_cast<size_t>(grid->Rows()));
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        Key &k = keys[static_cast<size_t>(row)];
        k.schedule = dueRowSchedule(row);
        k.date = dueRowDate(row);
        auto found = payees.find(k.schedule);
        if (found == payees.end())
            found = payees.emplace(k.schedule, dueFacts(k.schedule).payee).first;
        k.payee = found->second;
    }
    const bool byPayee = lngPaymentCalendarViewType == 2;
    auto compare = [&keys, byPayee](int r1, int r2) {
        const Key &a = keys[static_cast<size_t>(r1)];
        const Key &b = keys[static_cast<size_t>(r2)];
        return compareDueKeys(a.payee, a.date, a.schedule, b.payee, b.date, b.schedule, byPayee);
    };
    SortGridKeepSelection(grid, blnRegisterGridEventsOn, true, true, false, compare);
}

double PaymentCalendar::sampleWidth(const QFont &font, const QString &sample)
{
    // Found by comparing fonts, which is cheaper than making a font's key on every fit.
    for (const SampleWidth &known : m_sampleWidths) {
        if (known.sample == sample && known.font == font)
            return known.width;
    }
    const double width = WholeTwips(MeasuredWidth(font, sample));
    m_sampleWidths.push_back({font, sample, width});
    return width;
}

double PaymentCalendar::otherColumnsWidth()
{
    Grid *grid = dueList();
    double others = 0;
    for (int col = 0; col < grid->Cols() - 1; ++col) {
        if (col != dlcPayee)
            others += grid->ColWidth(col);
    }
    return others;
}

bool PaymentCalendar::fitPayeeColumn()
{
    Grid *grid = dueList();
    const double minimum = sampleWidth(grid->font(), kPayeeColumnSample);
    const double before = grid->ColWidth(dlcPayee);
    const double width = std::max(minimum, GridInsideWidthTwips(grid) - otherColumnsWidth());
    SetPairedColWidth(m_pane.msgPC(0), grid, dlcPayee, width);
    return width != before;
}

double PaymentCalendar::leastDueListWidth()
{
    Grid *grid = dueList();
    return PaymentCalendarPane::LeastDueListWidth(sampleWidth(grid->font(), kPayeeColumnSample), otherColumnsWidth(),
                                                  PaymentCalendarPane::GridChromePixels(grid));
}

bool PaymentCalendar::arrangeDueListColumns(bool blnRewrite)
{
    Grid *grid = dueList();
    // The payees are cut to the column: rewritten when it changed width or the caller asks.
    if (!fitPayeeColumn() && !blnRewrite)
        return false;
    if (!gdbQdf)
        return false;
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    {
        // Each schedule's payee read and cut once, not once per row, as the window is resized;
        // inside a rebuild or update its own scope serves.
        std::optional<DueCacheScope> cache;
        if (!m_dueCacheOn)
            cache.emplace(*this);
        // Rows still to be written take their payee from the fill when they are.
        if (m_dueFill && grid->pendingRowCount() > 0) {
            for (DueRowsFill::Texts &texts : m_dueFill->texts)
                texts.payee = limitedCell(dlcPayee, dueFacts(texts.schedule).payee);
        }
        const QSignalBlocker quiet(grid->model());
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
            if (!grid->isRowPending(row))
                setDueRowPayee(row);
        }
    }
    grid->viewport()->update();
    grid->setRedraw(redraw);
    return true;
}

void PaymentCalendar::selectFirstRow(Grid *grid)
{
    if (grid->Rows() > grid->FixedRows())
        SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, grid->FixedRows(), 0, 0, 0);
}

void PaymentCalendar::RefreshDueList()
{
    BusyCursor busy;
    Grid *grid = dueList();
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    bool failed = false;
    DueCacheScope cache(*this);
    std::map<qint32, NamedScheduleFacts> read;
    // The ticks by schedule, read with the list's for the forecast.
    std::map<qint32, qint64> tickCounts;
    bool ticksRead = false;
    const std::map<qint32, NamedScheduleFacts> *schedules = m_shownSchedules ? m_shownSchedules : &read;
    try {
        // The ticks that the view no longer lists go: in the first view those after its end, in
        // the others those of a date other than their schedule's next. Each tick is read with
        // whether it goes, by the same condition, so that the file is written only when one does.
        const bool allDue = lngPaymentCalendarViewType == 0;
        const QString goes = allDue ? QStringLiteral("CheckInfo.TransactionDate>?")
                                    : QStringLiteral("EXISTS (SELECT 1 FROM TransactionRecord AS T2 "
                                                     "WHERE T2.TransactionRecordNumber=CheckInfo.TransactionRecordNumber "
                                                     "AND T2.TransactionDate<>CheckInfo.TransactionDate)");
        const db::Params goesParams = allDue ? db::Params{Variant(listEndDate())} : db::Params{};
        // The ticks read first, each schedule's days in order, so that its walk finds its own.
        std::map<qint32, std::vector<qint64>> tickDays;
        bool purge = false;
        {
            db::ForwardReader rs(*gdbQdf,
                                 QStringLiteral("SELECT TransactionRecordNumber, TransactionDate, ") + goes +
                                     QStringLiteral(" FROM CheckInfo"),
                                 goesParams);
            while (rs.Next()) {
                if (!rs.IsNull(2) && rs.LongOrNull(2).toLong() != 0)
                    purge = true;
                else
                    tickDays[rs.LongOrNull(0).toLong()].push_back(SerialOfDate(StoredDateAt(rs, 1)));
            }
        }
        if (purge)
            gdbQdf->Execute(QStringLiteral("DELETE FROM CheckInfo WHERE ") + goes, goesParams);
        // Every schedule with its names read once, its occurrences walked once, the rows put in
        // order before they are written, each cell written once.
        if (!m_shownSchedules)
            read = ReadAllScheduleFacts();
        for (const auto &[number, n] : *schedules)
            m_dueCache[number] = DueFacts{true, n.account, n.payee, n.facts.dueAmount()};
        // What each row shows, kept for the grid's row filler; a schedule's texts are cut to the
        // columns once for all its rows.
        m_dueFill.reset();
        auto fill = std::make_shared<DueRowsFill>();
        for (auto &[number, days] : tickDays) {
            std::sort(days.begin(), days.end());
            tickCounts.emplace_hint(tickCounts.end(), number, static_cast<qint64>(days.size()));
        }
        ticksRead = true;
        // The payees ranked once in the due list's order, so that the sort compares numbers:
        // each folded once and the folds compared as they are, as compareText compares them.
        std::map<qint32, QString> folded;
        std::map<QString, int> payeeRanks;
        for (const auto &[number, n] : *schedules) {
            const QString &fold = folded.emplace(number, dueFacts(number).payee.toCaseFolded()).first->second;
            payeeRanks.emplace(fold, 0);
        }
        int rank = 0;
        for (auto &[payee, r] : payeeRanks)
            r = rank++;
        struct Occurrence {
            qint32 schedule;
            QDate date;
            bool ticked;
            int payeeRank;
            const DueFacts *facts;
            int texts;   // the schedule's in the fill
        };
        std::vector<Occurrence> occurrences;
        const QDate end = listEndDate();
        const std::vector<qint64> noTicks;
        for (const auto &[number, n] : *schedules) {
            const StoredSchedule &timing = n.timing;
            const DueFacts *facts = &dueFacts(number);
            const int texts = static_cast<int>(fill->texts.size());
            fill->texts.push_back({number, QString(), QString(), QString()});
            const int payeeRank = payeeRanks[folded[number]];
            const auto own = tickDays.find(number);
            const std::vector<qint64> &days = own == tickDays.end() ? noTicks : own->second;
            WalkOccurrences(timing, lngPaymentCalendarViewType == 0 ? end : timing.next, [&](const QDate &d) {
                const bool ticked = !days.empty() && std::binary_search(days.begin(), days.end(), SerialOfDate(d));
                occurrences.push_back({timing.number, d, ticked, payeeRank, facts, texts});
                return true;
            });
            // Only the schedules that have rows keep texts.
            if (occurrences.empty() || occurrences.back().texts != texts)
                fill->texts.pop_back();
        }
        const bool byPayee = lngPaymentCalendarViewType == 2;
        std::stable_sort(occurrences.begin(), occurrences.end(), [byPayee](const Occurrence &a, const Occurrence &b) {
            const auto date = [](const Occurrence &o) { return o.date.toJulianDay(); };
            if (byPayee)
                return std::tuple(a.payeeRank, date(a), a.schedule) < std::tuple(b.payeeRank, date(b), b.schedule);
            return std::tuple(date(a), a.payeeRank, a.schedule) < std::tuple(date(b), b.payeeRank, b.schedule);
        });

        // The rows made once, the payee column fitted to them; each row's texts and tick are
        // written when the grid first draws or reads the row (a screenful at a showing), from
        // what is worked out here once.
        grid->dropPendingRows();
        grid->setRows(grid->FixedRows() + static_cast<int>(occurrences.size()));
        fitPayeeColumn();
        for (DueRowsFill::Texts &texts : fill->texts) {
            const DueFacts &facts = dueFacts(texts.schedule);
            if (facts.found) {
                texts.account = limitedCell(dlcAccount, facts.account);
                texts.amount = limitedCell(dlcAmount, facts.amount.format(2, true));
            }
            texts.payee = limitedCell(dlcPayee, facts.payee);
        }
        fill->firstRow = grid->FixedRows();
        fill->checked = checkedPicture();
        fill->unchecked = uncheckedPicture();
        fill->rows.reserve(occurrences.size());
        std::unordered_map<qint64, int> dayIndex;
        int row = grid->FixedRows();
        for (const Occurrence &o : occurrences) {
            const qint64 serial = SerialOfDate(o.date);
            auto day = dayIndex.find(serial);
            if (day == dayIndex.end()) {
                day = dayIndex.emplace(serial, static_cast<int>(fill->days.size())).first;
                fill->days.push_back({o.date, QString::number(serial), QString(), false});
            }
            fill->rows.push_back({o.texts, day->second, o.facts->found, o.ticked});
            grid->setRowData(row++, o.schedule);
        }
        grid->setRowFiller([grid, fill](int r) { WriteDueRow(grid, *fill, r); });
        grid->setRowsPending(grid->FixedRows(), grid->Rows() - 1);
        m_dueFill = std::move(fill);
        grid->viewport()->update();
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the due list was not built: %s", error.what());
        failed = true;
        m_dueFill.reset();
        ClearGrid(grid, false);
    }
    grid->setRedraw(redraw);
    selectFirstRow(grid);
    RefreshPaymentCalendarRowState(failed || !ticksRead ? std::nullopt : std::optional<bool>(!tickCounts.empty()));
    rebuildForecast(failed ? nullptr : schedules, failed || !ticksRead ? nullptr : &tickCounts);
    if (failed) {
        busy.restore();
        MessageBox::ask(QStringLiteral("Cannot read the scheduled transactions. Please contact us."),
                        Msg::OkOnly, Msg::Critical, strAppTitle);
    }
}

void PaymentCalendar::UpdatePaymentCalendarAfterChange(int lngChange, qint32 lngScheduleNumber, bool blnEarlierOnly)
{
    if (lngChange != qdfMTRTNew && lngChange != qdfMTRTEdit && lngChange != qdfMTRTDel)
        return;
    BusyCursor busy;
    Grid *grid = dueList();
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    DueCacheScope cache(*this);
    try {
        StoredSchedule timing;
        const bool exists = ReadStoredSchedule(lngScheduleNumber, timing);
        auto removeRows = [&](const std::function<bool(int)> &goes) {
            for (int row = grid->Rows() - 1; row >= grid->FixedRows(); --row) {
                if (grid->RowData(row) == lngScheduleNumber && goes(row)) {
                    if (grid->Rows() - grid->FixedRows() == 1)
                        grid->setRows(grid->FixedRows());
                    else
                        grid->RemoveItem(row);
                }
            }
        };
        if (lngChange == qdfMTRTNew && exists) {
            const QDate end = lngPaymentCalendarViewType == 0 ? listEndDate() : timing.next;
            WalkOccurrences(timing, end, [&](const QDate &d) {
                addDueListRow(lngScheduleNumber, d);
                SetDueRowCheck(grid->Rows() - 1);
                setDueRowPayee(grid->Rows() - 1);
                return true;
            });
            SelectGridRow(sgrRecordKey2, grid, blnRegisterGridEventsOn, true, lngScheduleNumber,
                          qint32(SerialOfDate(timing.next)), 0, grid->FixedRows());
        } else if (lngChange == qdfMTRTEdit && exists) {
            for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
                if (grid->RowData(row) == lngScheduleNumber) {
                    setDueRowCells(row);
                    SetDueRowCheck(row);
                    setDueRowPayee(row);
                }
            }
        } else if (!exists || lngChange == qdfMTRTDel) {
            // A schedule that is gone (entered for the last time, deleted elsewhere) loses every row.
            if (exists && blnEarlierOnly)
                removeRows([&](int row) { return dueRowDate(row) < timing.next; });
            else
                removeRows([](int) { return true; });
        }
        sortDueList();
        if (grid->Row() < grid->FixedRows() || grid->Row() >= grid->Rows())
            selectFirstRow(grid);
        arrangeDueListColumns();
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the due list was not updated, rebuilding: %s", error.what());
        grid->setRedraw(redraw);
        RefreshDueList();
        return;
    }
    grid->setRedraw(redraw);
    RefreshPaymentCalendarRowState();
    if (lngChange != qdfMTRTNew)
        RebuildBalanceForecast();
    if (lngChange != qdfMTRTEdit)
        FillPaymentCalendarMonth(2, monthGrid()->RowData(0), monthGrid()->ColData(0));
}

void PaymentCalendar::UpdatePaymentCalendarButtons(std::optional<bool> anyTicked)
{
    Grid *grid = dueList();
    const bool onRow = grid->Row() >= grid->FixedRows() && grid->Row() < grid->Rows();
    bool ticked = anyTicked.value_or(false);
    try {
        if (!anyTicked)
            ticked = grecCheckInfo && grecCheckInfo->RecordCount() > 0;
    } catch (const std::exception &) {
    }
    if (QPushButton *edit = m_pane.cmdPC(1))
        edit->setEnabled(onRow);
    if (QPushButton *remove = m_pane.cmdPC(2))
        remove->setEnabled(onRow);
    if (QPushButton *uncheck = m_pane.cmdPC(3))
        uncheck->setEnabled(ticked);
    if (QPushButton *enter = m_pane.cmdPC(4))
        enter->setEnabled(ticked);
}

void PaymentCalendar::RefreshPaymentCalendarRowState(std::optional<bool> anyTicked)
{
    UpdatePaymentCalendarButtons(anyTicked);
    updateEditMenu(false);
}

bool PaymentCalendar::SetPaymentCalendarViewType(int lngView, int lngMode)
{
    if (lngView < 0 || lngView > 2)
        lngView = 0;
    const QList<QAction *> items = m_pane.viewItems();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == lngView);
    if (!items.isEmpty()) {
        const Grid *month = monthGrid();
        const QDate filled = month->RowData(1) > 0 ? DateOfSerial(month->RowData(1)) : QDate();
        const qint32 year = month->RowData(0);
        const qint32 shownMonth = month->ColData(0);
        QString caption = items[0]->text().left(23);
        if (filled.isValid() && (year < filled.year() || (year == filled.year() && shownMonth <= filled.month())))
            caption += QStringLiteral(" Within One Month");
        else if (filled.isValid())
            caption += QStringLiteral(" by ") + Qdf().FormatDate(Variant(listEndDate()));
        items[0]->setText(caption);
        if (PLCommandButton *view = m_pane.plcPC(0))
            view->SetCaption(view->Caption().left(6) + QLatin1Char(' ') + StripAccessKeys(items[lngView]->text()));
    }
    lngPaymentCalendarViewType = lngView;
    if (lngMode != 0 && lngMode != 1)
        return false;
    RefreshDueList();
    FillPaymentCalendarMonth(2, monthGrid()->RowData(0), monthGrid()->ColData(0));
    return true;
}
