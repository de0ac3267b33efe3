/*
 * Lets the user create an investment: a type is picked from a list, and the type decides which of
 * the name, symbol, par value, maturity date and memo fields are enabled and how they are titled.
 * The constructor builds the controls and connects them before prepareLists fills the list, so
 * choosing the first row there already sets up the fields. The par value and maturity date are
 * checked on leaving and again in beforeWrite, which stores them in m_parValue and m_maturityDate.
 * write takes both from there, so beforeWrite has to run first. refusal and the message methods
 * supply the wording for failures.
 */
#include "investments/frmnewaccountitem.h"

#include "shell/captioncolumn.h"
#include "register/datevalidator.h"
#include "register/transactionview.h"
#include "register/validatornumbertext.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "qdftypedtexts.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/accesskeys.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/twipsgeometry.h"
#include "ui/textlimit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

const QString frmNewAccountItem::kDialogName = QStringLiteral("frmNewAccountItem");

frmNewAccountItem::frmNewAccountItem(QWidget *parent)
    : NewRecordDialog(parent, kDialogName, QStringLiteral("New Investment"), 4545, 5865)
{
    lblAccountItemType = addLabel(QStringLiteral("Investment &Type:"), 120, 120, 4275, 195);
    lstAccountItemType = new QListWidget(this);
    lstAccountItemType->setObjectName(QStringLiteral("lstAccountItemType"));
    place(lstAccountItemType, 120, 360, 1815, 2010);
    // The list widens to its names (prepareLists): it never scrolls sideways.
    lstAccountItemType->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblAccountItemType->setBuddy(lstAccountItemType);
    // The chosen type looks focused only while the list has the focus.
    FollowFocusWithSelectionColors(lstAccountItemType);
    lblAccountItemTypeComment = addLabel(QString(), 2100, 360, 2295, 1995);
    lblAccountItemTypeComment->setObjectName(QStringLiteral("lblAccountItemTypeComment"));
    lblAccountItemTypeComment->setWordWrap(true);
    lblAccountItemTypeComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text comes from the database; as plain text, markup characters in it are shown as they
    // are instead of being interpreted.
    lblAccountItemTypeComment->setTextFormat(Qt::PlainText);

    lblName = addLabel(QStringLiteral("&Name:"), 120, 2580, 1095, 195);
    txtName = addTextBox(QStringLiteral("txtName"), QStringLiteral("AccountItem"), QStringLiteral("AccountItemName"),
                         1260, 2520, 3135, 315);
    lblCode = addLabel(QStringLiteral("&Symbol:"), 120, 3000, 1095, 195);
    txtCode = addTextBox(QStringLiteral("txtCode"), QStringLiteral("AccountItem"), QStringLiteral("AccountItemCode"),
                         1260, 2940, 3135, 315);
    lblParValue = addLabel(QStringLiteral("&Par value:"), 120, 3420, 1095, 195);
    txtParValue = addTextBox(QStringLiteral("txtParValue"), QString(), QString(), 1260, 3360, 3135, 315);
    lblMaturityDate = addLabel(QStringLiteral("Maturity &date:"), 120, 3840, 1095, 195);
    txtMaturityDate = addTextBox(QStringLiteral("txtMaturityDate"), QString(), QString(), 1260, 3780, 3135, 315);
    ChangedFlag::of(txtMaturityDate);
    lblComment = addLabel(QStringLiteral("&Memo:"), 120, 4260, 1095, 195);
    txtComment = addMemoBox(QStringLiteral("txtComment"), 1260, 4200, 3135, 915);
    lblName->setBuddy(txtName);
    lblCode->setBuddy(txtCode);
    lblParValue->setBuddy(txtParValue);
    lblMaturityDate->setBuddy(txtMaturityDate);
    lblComment->setBuddy(txtComment);
    AlignCaptionColumn({{lblName, txtName}, {lblCode, txtCode}, {lblParValue, txtParValue},
                        {lblMaturityDate, txtMaturityDate}, {lblComment, txtComment}});

    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2040, 5340, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3300, 5340, false);
    followNameBox(txtName, cmdOK);
    // The symbol is trimmed on leaving like the name.
    connect(txtCode, &QLineEdit::editingFinished, this, [this] {
        const QString text = trimmed(txtCode->text());
        // setText is called only on a real difference, since it also resets the cursor and the
        // undo history.
        if (text != txtCode->text())
            txtCode->setText(text);
        txtCode->selectAll();
    });
    setNameRule(QStringLiteral("AccountItem"), QStringLiteral("AccountItemName"), QStringLiteral("investment name"));
    connectButtons(txtName);
    // Reacts to a change of row by mouse, keyboard or code alike. Clearing the list reports row
    // -1, which has no type to look up and is skipped.
    connect(lstAccountItemType, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstAccountItemType_Click();
    });
    // Leaving the par value or the maturity date for Cancel checks nothing.
    m_commit = new FieldCommitController(this);
    m_commit->addNonDestination(cmdCancel);
    m_commit->addField(txtParValue, [this](QWidget *) { return txtParValue_LostFocus(); });
    m_commit->addField(txtMaturityDate, [this](QWidget *) { return txtMaturityDate_LostFocus(); });
}

frmNewAccountItem::~frmNewAccountItem()
{
    // The controller is a child of the dialog and would otherwise be deleted only by the base
    // class destructor, after the members of this class are gone, although its checks call back
    // into this object. Deleting it here also takes it off the parent's list of children, so it is
    // not deleted twice.
    delete m_commit;
    m_commit = nullptr;
}

bool frmNewAccountItem::prepareLists()
{
    AccountItemNumber = 0;
    if (!gdbQdf)
        return false;
    // A value that contains the investment bit is reduced to that bit alone, because the query
    // below compares for equality. If the bit were 4, a value of 6 (4 + 2) would become 4; without
    // this, 6 would match only types stored with 6.
    if (BasicAccountType & qdfBATInvestment)
        BasicAccountType = qdfBATInvestment;
    lstAccountItemType->clear();
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT AccountItemTypeName,AccountItemTypeNumber FROM AccountItemType "
                       "WHERE BasicAccountType=? ORDER BY AccountItemTypeNumber"),
        {Variant::fromLong(BasicAccountType)});
    for (; !rs->AtEOF(); rs->MoveNext())
        AddComboItem(lstAccountItemType, rs->Fields(0).toString(), rs->Fields(1).toLong(), false);
    // Without a type there is nothing to create.
    if (lstAccountItemType->count() == 0)
        return false;
    // Every type's name shows whole: the list widens, and the dialog with it.
    const double longer = WidthShortfall(lstAccountItemType);
    TwipsGeometry::of(lstAccountItemType)->setWidth(TwipsGeometry::of(lstAccountItemType)->Width() + longer);
    // The controls are handed over in two groups: those that reach across the dialog, and those
    // that stand to the right of the list or at the lower right.
    WidenDialog(this, longer, {lblAccountItemType, txtName, txtCode, txtParValue, txtMaturityDate, txtComment},
                {lblAccountItemTypeComment, cmdOK, cmdCancel});
    // If row 0 is already current, the row change has run lstAccountItemType_Click before;
    // otherwise setting it does so now. Either way the fields fit the first type when the dialog
    // appears.
    if (lstAccountItemType->currentRow() != 0)
        lstAccountItemType->setCurrentRow(0);
    lstAccountItemType->setFocus();
    return true;
}

void frmNewAccountItem::lstAccountItemType_Click()
{
    const qint32 type = ListItemData(lstAccountItemType, lstAccountItemType->currentRow());
    grecAccountItemType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccountItemType->Seek({Variant::fromLong(type)});
    // With no record for the type, the comment, titles and enabled states stay as the previous
    // choice left them.
    if (grecAccountItemType->NoMatch())
        return;
    const Variant comment = grecAccountItemType->Fields(QStringLiteral("Comment"));
    lblAccountItemTypeComment->setText(comment.isNull() ? QString() : comment.toString());
    const qint32 attr = grecAccountItemType->Fields(QStringLiteral("AccountItemTypeAttr")).toLong();
    const struct {
        const char *column;
        QLabel *label;
        QWidget *box;
        const char *designed;
    } fields[] = {{"AccountItemName", lblName, txtName, "&Name:"},
                  {"AccountItemCode", lblCode, txtCode, "&Symbol:"},
                  {"ParValue", lblParValue, txtParValue, "&Par value:"},
                  {"MaturityDate", lblMaturityDate, txtMaturityDate, "Maturity &date:"},
                  {"Comment", lblComment, txtComment, "&Memo:"}};
    const clsQdf &qdf = Qdf();
    // Each title is rebuilt from the designed caption and not from the label's present text, so
    // switching between types keeps the designed access key. A field the type lacks keeps its last
    // title and is disabled together with its label.
    for (const auto &f : fields) {
        const QString column = QString::fromLatin1(f.column);
        const bool has = qdf.GetAccountItemTypeInfo(qdfAccountItemTypeColumnBoolean, attr, column).toBool();
        // The type's own title for the field, reached by the designed key.
        if (has)
            f.label->setText(CaptionKeepingAccessKey(
                QString::fromLatin1(f.designed),
                qdf.GetAccountItemTypeInfo(qdfAccountItemTypeColumnString, attr, column).toString() + QLatin1Char(':'),
                {}));
        f.label->setEnabled(has);
        f.box->setEnabled(has);
    }
}

void frmNewAccountItem::showDefaultName()
{
    // The default is cut to the box's own limit and selected, so typing replaces it.
    txtName->setText(TextLimit::cut(DefaultName, TextLimit::of(txtName)));
    txtName->selectAll();
}

QString frmNewAccountItem::nameText() const { return txtName->text(); }

void frmNewAccountItem::setNameText(const QString &text) { txtName->setText(text); }

QString frmNewAccountItem::emptyNameMessage() const { return QStringLiteral("Investment name cannot be empty."); }

bool frmNewAccountItem::txtParValue_LostFocus()
{
    const QString text = txtParValue->text().trimmed();
    if (text != txtParValue->text())
        txtParValue->setText(text);
    if (text.isEmpty())
        return true;
    const std::optional<Currency> value = ValidatorNumberText::readMoney(text);
    // The par value is optional, but if given it must be above zero: "0" and "-5" are refused like
    // text that is no amount. The test for a missing value comes first, because an empty optional
    // must not be dereferenced.
    if (!value || *value <= Currency()) {
        warn(InvalidParValueText());
        SetFocusAndSelect(txtParValue);
        return false;
    }
    txtParValue->setText(FormatMoneyText(*value));
    txtParValue->selectAll();
    return true;
}

bool frmNewAccountItem::txtMaturityDate_LostFocus()
{
    if (!ValidateDateText(txtMaturityDate))
        return false;
    txtMaturityDate->selectAll();
    return true;
}

bool frmNewAccountItem::beforeWrite(const QString &)
{
    const QString code = trimmed(txtCode->text());
    if (code != txtCode->text())
        txtCode->setText(code);
    // Enter may press OK with the focus still in a box whose own check has not run.
    m_parValue = Variant::null();
    // A disabled box is passed over even if it still holds text from an earlier type, and the
    // value stays Null.
    if (txtParValue->isEnabled() && !txtParValue->text().trimmed().isEmpty()) {
        if (!txtParValue_LostFocus())
            return false;
        // The dereference relies on the check just above, which has accepted the amount and
        // rewritten the box in the money format.
        m_parValue = Variant(*ValidatorNumberText::readMoney(txtParValue->text()));
    }
    // Starting from Null again matters when OK is pressed repeatedly: a date kept from a refused
    // attempt must not be written after the user has emptied the box or chosen a type without a
    // maturity date.
    m_maturityDate = Variant::null();
    if (txtMaturityDate->isEnabled() && !txtMaturityDate->text().trimmed().isEmpty()) {
        ChangedFlag::of(txtMaturityDate)->set();
        if (!txtMaturityDate_LostFocus())
            return false;
        try {
            m_maturityDate = Variant(Qdf().ConvertToDate(txtMaturityDate->text()));
        } catch (const std::exception &) {
            warn(InvalidDateMessage());
            SetFocusAndSelect(txtMaturityDate);
            return false;
        }
    }
    // write() takes the type number from the current row, so without a row there is nothing to
    // write.
    return lstAccountItemType->currentRow() >= 0;
}

qint32 frmNewAccountItem::write(const QString &name)
{
    Variant number;
    // The call fills number with the new record's number, which is the result. The par value and
    // maturity date are Null when beforeWrite found none.
    Qdf().ModifyAccountItemTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccountItem.get(), &number,
                                       Variant::fromLong(ListItemData(lstAccountItemType, lstAccountItemType->currentRow())),
                                       Variant(name), Variant(txtCode->text()), m_parValue, m_maturityDate,
                                       Variant(txtComment->toPlainText()));
    return number.toLong();
}

std::optional<QString> frmNewAccountItem::refusal(long errorNumber, const QString &name) const
{
    // Only a name already in use gets a text here; other errors return nullopt. With the type Bond
    // chosen, the message begins "Another Bond investment is already named", so it names the type
    // within which the name clashes.
    if (errorNumber != qdfENNameIsBeingUsed)
        return std::nullopt;
    const QListWidgetItem *type = lstAccountItemType->currentItem();
    return QStringLiteral("Another ") + (type ? type->text() : QString())
           + QStringLiteral(" investment is already named ") + Quoted(name)
           + QStringLiteral(". Please choose another type or enter another name.");
}

QString frmNewAccountItem::tableFullMessage() const
{
    return TableFullMessage(QStringLiteral("investments"), QStringLiteral("investment"));
}

QString frmNewAccountItem::failureMessage() const
{
    return QStringLiteral("Cannot create the investment. Please contact us.");
}
