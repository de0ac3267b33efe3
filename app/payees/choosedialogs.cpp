/*
 * Lets the user settle which record is meant when several share a typed name. Each constructor
 * makes its controls and then calls connectControls(); prepare() later fills the list from a bound
 * query by way of prepareChoices(). The record number stored with each list entry links it to its
 * record: highlighting a row looks the details up by that number through the shared table cursors,
 * and OK hands the same number to setChosen(). The signals must be connected before the first row
 * is highlighted, since that is what fills the details the first time.
 */
#include "payees/choosedialogs.h"

#include "register/combovalidatorsupport.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "qdfenums.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/captionfit.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

const QString frmChooseSpecificPayee::kDialogName = QStringLiteral("frmChooseSpecificPayee");
const QString frmChooseSpecificCategory::kDialogName = QStringLiteral("frmChooseSpecificCategory");

namespace {

// The payee's fields as an address is written: street, city, state, postal code.
const struct {
    const char *title;
    // Column of the Payee table, which also names the value label: "PC" gives lblPC. The position
    // in this table ties title, column and lblValue[i] together. The two loops over it count to 9
    // and treat position 8 as the tall, wrapped memo, so a new row means changing those and the
    // array's size too.
    const char *field;
} kPayeeFields[] = {{"Address:", "Address"},           {"City:", "City"},
                    {"State/Province:", "Province"},   {"ZIP/Postal code:", "PC"},
                    {"Phone number:", "PhoneNumber"},  {"Bank name:", "BankName"},
                    {"Account holder:", "AccountNames"}, {"Account number:", "Accounts"},
                    {"Memo:", "Comment"}};

}  // namespace

// Needs the prompt, the list and both buttons to exist already, as it uses their pointers
// unchecked.
void ChooseSpecificDialog::connectControls()
{
    fitPromptAbove(lblChoose, lstChoice);
    lstChoice->setObjectName(QStringLiteral("lstChoice"));
    lblChoose->setBuddy(lstChoice);
    // Qt reports row -1 when no entry is current, as after clear(); there is then no record to
    // show.
    connect(lstChoice, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showInfo();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // The number is stored before the dialog finishes, so it is in place when the caller
        // looks. Cancel leaves the number as the caller set it.
        setChosen(selectedNumber());
        finish(true);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
}

bool ChooseSpecificDialog::prepareChoices(const std::function<void()> &fill, const std::function<int()> &chosen)
{
    // Set before anything can fail, so that each early return already reads as a cancelled dialog.
    Cancel = true;
    lstChoice->clear();
    if (!gdbQdf)
        return false;
    try {
        fill();
    } catch (const std::exception &) {
        // Drops the entries added before the failure; a partial list could lack the very record
        // the user means.
        lstChoice->clear();
    }
    if (lstChoice->count() == 0)
        return false;
    // Runs after the fill because chosen() walks the listed entries. Making a row current fires
    // currentRowChanged, and so showInfo().
    lstChoice->setCurrentRow(chosen ? chosen() : 0);
    lstChoice->setFocus();
    return true;
}

// The record number prepare() stored with the entry, not its row in the list.
qint32 ChooseSpecificDialog::selectedNumber() const
{
    return ListItemData(lstChoice, lstChoice->currentRow());
}

QLabel *ChooseSpecificDialog::addInfoLine(QWidget *frame, const QString &title, const QString &name, double top,
                                          double titleWidth, double titleHeight, double valueLeft, double valueWidth,
                                          double valueHeight, bool wrap)
{
    place(new QLabel(title, frame), 120, top, titleWidth, titleHeight);
    auto *value = new QLabel(frame);
    value->setObjectName(name);
    // A QLabel left to itself guesses the format, and a memo holding something like <b> would lose
    // those characters and show as markup.
    value->setTextFormat(Qt::PlainText);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    value->setWordWrap(wrap);
    place(value, valueLeft, top, valueWidth, valueHeight);
    return value;
}

void ChooseSpecificDialog::keepInfoBelowCaption(QGroupBox *frame)
{
    // Taken before the call below, which makes the frame taller. Measured afterwards, the bottom
    // could lie past controls that stood just under the frame, and they would be left behind.
    const double frameBottom = TwipsGeometry::of(frame)->Top() + TwipsGeometry::of(frame)->Height();
    const double down = KeepBelowGroupCaption(frame);
    if (down <= 0)
        return;
    // Direct children only: what sits inside the frame has coordinates relative to it. In the
    // category dialog the frame ends at 1380 + 1455 = 2835, so the buttons at 3000 move and the
    // list at 780 stays.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        TwipsGeometry *g = TwipsGeometry::of(w);
        if (w != frame && g->Top() >= frameBottom)
            g->setTop(g->Top() + down);
    }
    // height() is in pixels and down in twips, so the sum is made in twips and turned back into
    // pixels.
    setFixedHeight(Twips::toPixelsY(Twips::fromPixelsY(height()) + down));
}

QString ChooseSpecificDialog::infoText(db::TableCursor *cursor, qint32 number, const QString &field)
{
    const std::optional<Variant> value = ComboValidator::readField(cursor, number, field);
    return value && !value->isNull() ? value->toString() : QString();
}

// ---- frmChooseSpecificPayee ----

frmChooseSpecificPayee::frmChooseSpecificPayee(QWidget *parent)
    : ChooseSpecificDialog(parent, kDialogName, QStringLiteral("Choose a Specific Payee"), 6360, 5295)
{
    lblChoose = addLabel(QStringLiteral("There are payees with the same name. Please &choose a specific payee and "
                                        "click OK."),
                         120, 120, 4695, 495);
    lblChoose->setWordWrap(true);
    lstChoice = new QListWidget(this);
    place(lstChoice, 120, 720, 4695, 645);
    fraPayeeInfo = new QGroupBox(QStringLiteral("Selected Payee Info"), this);
    place(fraPayeeInfo, 120, 1560, 4695, 3615);
    // The values stand in one column beside the widest title.
    constexpr double valueLeft = 1740;
    // Lines stand 300 apart: the first at 300, the memo at 300 + 300 * 8 = 2700. With its height
    // of 795 the memo ends at 3495, inside the frame's 3615. Values are 4575 - 1740 = 2835 wide.
    for (int i = 0; i < 9; ++i)
        lblValue[i] = addInfoLine(fraPayeeInfo, QString::fromLatin1(kPayeeFields[i].title),
                                  QStringLiteral("lbl") + QString::fromLatin1(kPayeeFields[i].field), 300 + 300 * i,
                                  valueLeft - 180, 225, valueLeft, 4575 - valueLeft, i == 8 ? 795 : 225, i == 8);
    keepInfoBelowCaption(fraPayeeInfo);
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 5100, 120, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 5100, 600, false);
    connectControls();
}

bool frmChooseSpecificPayee::prepare()
{
    // No chooser is passed, so the first row, the lowest payee number, starts highlighted.
    return prepareChoices([this] {
        // The typed name is bound, never spliced: quotes and dashes in it are only text.
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT PayeeNumber, PayeeName FROM Payee WHERE PayeeName = ? ORDER BY PayeeNumber"),
            {Variant(PayeeName)});
        while (!rs->AtEOF()) {
            AddComboItem(lstChoice, rs->Fields(1).toString(), rs->Fields(0).toLong(), false);
            rs->MoveNext();
        }
    });
}

void frmChooseSpecificPayee::showInfo()
{
    // Read once, so that all nine lines describe the same payee.
    const qint32 number = selectedNumber();
    for (int i = 0; i < 9; ++i)
        lblValue[i]->setText(infoText(grecPayee.get(), number, QString::fromLatin1(kPayeeFields[i].field)));
}

// ---- frmChooseSpecificCategory ----

frmChooseSpecificCategory::frmChooseSpecificCategory(QWidget *parent)
    : ChooseSpecificDialog(parent, kDialogName, QStringLiteral("Choose a Specific Category"), 4950, 3495)
{
    lblChoose = addLabel(QStringLiteral("There are categories of different types with the same name. Please "
                                        "&choose a specific category and click OK."),
                         120, 60, 4695, 660);
    lblChoose->setWordWrap(true);
    lstChoice = new QListWidget(this);
    place(lstChoice, 120, 780, 4695, 480);
    fraCategoryInfo = new QGroupBox(QStringLiteral("Selected Category Info"), this);
    place(fraCategoryInfo, 120, 1380, 4695, 1455);
    lblComment = addInfoLine(fraCategoryInfo, QStringLiteral("Memo:"), QStringLiteral("lblComment"), 300, 615, 195, 780,
                             3810, 1035, true);
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2460, 3000, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3720, 3000, false);
    // Comes after the buttons are made: they stand below the frame, and only controls that exist
    // by now are moved down with it.
    keepInfoBelowCaption(fraCategoryInfo);
    connectControls();
}

bool frmChooseSpecificCategory::prepare()
{
    const auto fill = [this] {
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT CategoryNumber, CategoryName, CategoryType FROM Category "
                           "WHERE CategoryName = ? AND CategoryType <> ? ORDER BY CategoryType"),
            {Variant(CategoryName), Variant::fromLong(qdfCTReserved)});
        while (!rs->AtEOF()) {
            // The entries share one name, so the prefix is what tells them apart: "Income
            // category: Gifts" against "Expense category: Gifts". Any type but income is worded as
            // expense; the query has already left out the reserved type.
            const QString prefix = rs->Fields(2).toLong() == qdfCTIncome ? QStringLiteral("Income category: ")
                                                                          : QStringLiteral("Expense category: ");
            AddComboItem(lstChoice, prefix + rs->Fields(1).toString(), rs->Fields(0).toLong(), false);
            rs->MoveNext();
        }
    };
    // The category of the type the caller expects, else the first.
    const auto chosen = [this] {
        // The first row whose type matches wins, and a row whose type cannot be read is passed
        // over. Falling back to row 0 is valid because prepareChoices() asks only once the list
        // has an entry.
        for (int i = 0; i < lstChoice->count(); ++i) {
            const std::optional<qint32> type = ComboValidator::readLong(grecCategory.get(), ListItemData(lstChoice, i),
                                                                        QStringLiteral("CategoryType"));
            if (type && *type == DefaultCategoryType)
                return i;
        }
        return 0;
    };
    return prepareChoices(fill, chosen);
}

void frmChooseSpecificCategory::showInfo()
{
    lblComment->setText(infoText(grecCategory.get(), selectedNumber(), QStringLiteral("Comment")));
}
