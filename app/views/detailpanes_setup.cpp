// DetailPane: the detail panes' controls as designed and their set-up at load.
#include "views/detailpanes.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/panesetup.h"

#include "clsqdf.h"
#include "ui/grid.h"
#include "ui/screensize.h"
#include "ui/textlimit.h"
#include "ui/twips.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace {

// Text boxes and grids each pane has (indexes up to the highest used).
int textBoxCount(qint32 window)
{
    // The counts fix the indexes that SetUp uses: a box number passed to setLimit must be below
    // its pane's count, because the lookup there uses at(), which throws outside the range.
    switch (window) {
    case wtAccountDetails: return 10;
    case wtAccountItemDetails: return 4;
    case wtPayeeDetails: return 9;
    default: return 1;   // the memo of the category and classification panes
    }
}

int gridCount(qint32 window)
{
    // Two grids are a header at 0 and its body at 1. Three are the list grid at 0 followed by a
    // pair at 1 and 2, which is why SetUp passes 0 or 1 as the header index. The account pane
    // takes the default and has no grids.
    switch (window) {
    case wtAccountItemDetails:
    case wtPayeeDetails: return 2;
    case wtCategoryDetails:
    case wtClassificationDetails: return 3;
    default: return 0;
    }
}

QString controlPrefix(qint32 window)
{
    // The prefix goes into the object names, so the account pane's first box is txtAD0 and the
    // payee pane's second grid is msgPD1.
    switch (window) {
    case wtAccountDetails: return QStringLiteral("AD");
    case wtAccountItemDetails: return QStringLiteral("AID");
    case wtPayeeDetails: return QStringLiteral("PD");
    case wtCategoryDetails: return QStringLiteral("CD");
    default: return QStringLiteral("CLD");
    }
}

// The form's limit, which the engine's answer replaces.
constexpr int kDesignedLength = 255;

}  // namespace

DetailPane::DetailPane(QWidget *box, qint32 window, const std::vector<int> &multiLineBoxes)
    : m_box(box), m_window(window)
{
    m_controls.begin(box);
    const QString prefix = controlPrefix(window);
    for (int i = 0; i < textBoxCount(window); ++i) {
        QWidget *widget = nullptr;
        // Indexes in multiLineBoxes at or beyond the pane's box count match nothing and have no
        // effect.
        if (std::find(multiLineBoxes.begin(), multiLineBoxes.end(), i) != multiLineBoxes.end()) {
            auto *plain = new QPlainTextEdit(box);
            // By default a QPlainTextEdit takes Tab as text; with this set, Tab moves on to the
            // next control as it does in a one-line box.
            plain->setTabChangesFocus(true);
            plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            widget = plain;
            // The null entry keeps m_txt in step with m_boxes, so one index means the same box in
            // both. It is also how setLimit recognises a several-line box.
            m_txt.push_back(nullptr);
        } else {
            auto *text = new QLineEdit(box);
            TextLimit::apply(text, kDesignedLength);
            widget = text;
            m_txt.push_back(text);
        }
        widget->setObjectName(QStringLiteral("txt%1%2").arg(prefix).arg(i));
        // Rows are 24 pixels apart and boxes 22 high, which leaves a gap of 2; box 3 starts at y =
        // 76.
        widget->setGeometry(120, 4 + i * 24, 240, 22);
        m_boxes.push_back(widget);
    }
    // The grids start below the last box. The payee pane with its 9 boxes gives 8 + 216 = 224, so
    // its two grids lie at 224 and 324.
    const int top = 8 + textBoxCount(window) * 24;
    for (int i = 0; i < gridCount(window); ++i) {
        auto *grid = new Grid(box);
        grid->setObjectName(QStringLiteral("msg%1%2").arg(prefix).arg(i));
        grid->setWheelScrolls(false);
        grid->setFixedCols(0);
        // Keys and clicks select whole rows: the list shows its current row however the current
        // cell moved (Down after a dialog, say), not one cell of it.
        grid->setSelectionByRow(true);
        grid->setGeometry(4, top + i * 100, 600, 96);
        m_msg.push_back(grid);
    }
    m_controls.adopt(box);
}

QWidget *DetailPane::defaultFocusControl() const
{
    return m_boxes.empty() ? nullptr : m_boxes.front();
}

QWidget *DetailPane::textBox(int index) const
{
    return index >= 0 && index < static_cast<int>(m_boxes.size()) ? m_boxes[static_cast<size_t>(index)] : nullptr;
}

QLineEdit *DetailPane::txt(int index) const
{
    // Null has two meanings here: no box with that index, or a several-line box. textBox tells
    // them apart, since it returns the widget in the second case.
    return index >= 0 && index < static_cast<int>(m_txt.size()) ? m_txt[static_cast<size_t>(index)] : nullptr;
}

Grid *DetailPane::msg(int index) const
{
    return index >= 0 && index < static_cast<int>(m_msg.size()) ? m_msg[static_cast<size_t>(index)] : nullptr;
}

void DetailPane::setLimit(int box, const char *table, const char *field)
{
    // 0 is a memo field's answer: no limit of the box's own.
    const qint32 length = Qdf().GetEditTableFieldCtrMaxLength(QString::fromLatin1(table), QString::fromLatin1(field));
    // A several-line box has no limit of its own.
    if (QLineEdit *line = m_txt.at(static_cast<size_t>(box)))
        TextLimit::apply(line, length);
}

void DetailPane::setUpInvestmentGrids()
{
    // The screen height is turned from twips into pixels before the comparison. At 15 twips per
    // pixel, 9000 twips are 600 pixels, which is not below the limit, so the wide samples apply.
    const double screenPixels = ScreenSize::heightTwips() / Twips::perPixelY();
    const bool narrow = screenPixels < kNarrowScreenHeight;
    QString activitySample(5, QLatin1Char(' '));
    if (!narrow) {
        // The activity column is sized for the longest transaction type name among the account
        // types that have account items. The sample is that many spaces plus one: a longest name
        // of 12 characters gives 13 spaces. With no such types n stays 0 and the sample is one
        // space.
        qint32 n = 0;
        const CollectionPtr types =
            Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeHasAccountItemBasicAccountTypeCollection, 0).toCollection();
        for (const Variant &type : types->items())
            n = std::max(n, Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionTypeNameLen, type.toLong())
                                .toLong());
        activitySample = QString(n + 1, QLatin1Char(' '));
    }
    // Samples are measured in the body grid's font, since that grid holds the records.
    const QFont font = m_msg[1]->font();
    auto width = [&font](const char *sample) { return MeasuredWidth(font, QString::fromLatin1(sample)); };
    SetUpGridPair(m_msg[0], m_msg[1],
                  {{QStringLiteral("Date"), FlexAlign::LeftBottom, FlexAlign::LeftCenter,
                    narrow ? width("00-10-01X") : MeasuredWidth(font, kDateColumnSample)},
                   {QStringLiteral("Account"), FlexAlign::LeftBottom, FlexAlign::LeftCenter, kFillColumn},
                   {QStringLiteral("Activity"), FlexAlign::LeftBottom, FlexAlign::LeftCenter,
                    MeasuredWidth(font, activitySample)},
                   {QStringLiteral("Qty"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    narrow ? width("1,234X") : width("123,456.00X")},
                   {QStringLiteral("Price"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    narrow ? width("1,234.00X") : width("123,456.00X")},
                   {QStringLiteral("Amount"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    narrow ? width("12,345.00X") : MeasuredWidth(font, kAmountColumnSample)}},
                  2);
}

void DetailPane::setUpTransactionGrids(int header, bool blnPayeeColumn)
{
    // The body must directly follow its header in m_msg; header 1 therefore means grids 1 and 2.
    Grid *body = m_msg[static_cast<size_t>(header + 1)];
    const QFont font = body->font();
    // The third column shows the other side of a transaction: the payee pane lists categories,
    // while the category and classification panes list payees. It is given kFillColumn where the
    // other three get a measured width.
    SetUpGridPair(m_msg[static_cast<size_t>(header)], body,
                  {{QStringLiteral("Number"), FlexAlign::LeftBottom, FlexAlign::LeftCenter,
                    MeasuredWidth(font, QStringLiteral("12345678X"))},
                   {QStringLiteral("Date"), FlexAlign::LeftBottom, FlexAlign::LeftCenter,
                    MeasuredWidth(font, kDateColumnSample)},
                   {blnPayeeColumn ? QStringLiteral("Payee") : QStringLiteral("Category"), FlexAlign::LeftBottom,
                    FlexAlign::LeftCenter, kFillColumn},
                   {QStringLiteral("Amount"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    MeasuredWidth(font, kAmountColumnSample)}},
                  blnPayeeColumn ? 2 : 1);
}

void DetailPane::setUpListGrid(Grid *grid)
{
    grid->setCols(2);
    grid->setRows(0);
    grid->setColAlignment(0, FlexAlign::LeftCenter);
    // The last of the two columns gets width 0, so its contents take no room on screen. The column
    // count has to be set first, because the index is taken from Cols().
    grid->setColWidth(grid->Cols() - 1, 0);
    SetGridSelectionColors(grid, false);
    FollowFocusWithSelectionColors(grid);
    TabStopOnlyWithRows(grid);
}

void DetailPane::SetUp()
{
    switch (m_window) {
    case wtAccountDetails: {
        // Boxes 3 and 8 are not in the table, so as one-line boxes they keep the 255 characters
        // given by the constructor. The table pairs box numbers with field names because the
        // numbers have gaps.
        const struct {
            int box;
            const char *field;
        } boxes[] = {{0, "BankName"}, {1, "AccountNames"}, {2, "Accounts"},    {4, "BankAddress"},
                     {5, "PC"},       {6, "Contact"},      {7, "PhoneNumber"}, {9, "Comment"}};
        for (const auto &b : boxes)
            setLimit(b.box, "Account", b.field);
        break;
    }
    case wtAccountItemDetails:
        setLimit(0, "AccountItem", "AccountItemCode");
        setLimit(3, "AccountItem", "Comment");
        setUpInvestmentGrids();
        break;
    case wtPayeeDetails: {
        // The position in the array is the box number, so the order must follow the boxes. The
        // loop's 9 has to agree with both this array and textBoxCount.
        const char *const fields[] = {"Province", "City",         "Address",  "PC",     "PhoneNumber",
                                      "BankName", "AccountNames", "Accounts", "Comment"};
        for (int i = 0; i < 9; ++i)
            setLimit(i, "Payee", fields[i]);
        setUpTransactionGrids(0, false);
        break;
    }
    case wtCategoryDetails:
    case wtClassificationDetails:
        // Grid 0 is the list and stands alone; the transaction header and body follow it at 1 and
        // 2.
        setUpListGrid(m_msg[0]);
        setUpTransactionGrids(1, true);
        break;
    default: break;
    }
    m_controls.adopt(m_box);
}
