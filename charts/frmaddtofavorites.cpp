/*
 * Offers the favourites already stored in a pick list and, on OK, copies the settings of one
 * source record into a new or an existing favourite. The caller sets the record number, cursor,
 * database and default name first; prepare() then checks them and loads the list. The item data of
 * the list holds the record numbers that cmdOK_Click needs to overwrite an entry. The source
 * record is sought again at OK, so the copy is made from what is stored at that moment.
 */
#include "frmaddtofavorites.h"

#include "clsqdcr.h"
#include "qdfchartenums.h"
#include "qdferrors.h"

#include "db/writefailuretext.h"
#include "ui/busycursor.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Positions and sizes are in twips, relative to the parent, the same unit as the numbers turned
// into pixels for the dialog's own size.
void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

// The dialog's messages; an empty title is the program's name.
void warn(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation);
}

// Built on first use and shared by the dialogs that were given no engine object. It lives until
// the program ends, so objQdf can hold its address without owning it.
clsQdf &ownQdf()
{
    static clsQdf qdf;
    return qdf;
}

}  // namespace

frmAddToFavorites::frmAddToFavorites(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                 | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAddToFavorites"));
    setWindowTitle(QStringLiteral("Add to Favorites"));
    setFixedSize(Twips::toPixelsX(4560), Twips::toPixelsY(1995));
    lblDescription = new QLabel(
        QStringLiteral("Type a name for the report or chart. Coinwell will remember your customization."), this);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblDescription, 120, 120, 4335, 615);
    lblName = new QLabel(QStringLiteral("&Name:"), this);
    place(lblName, 120, 960, 735, 195);
    cboName = new PickList(PickList::Style::DropDownCombo, this);
    cboName->setObjectName(QStringLiteral("cboName"));
    cboName->setSorted(true);
    place(cboName, 900, 900, 3555, 315);
    lblName->setBuddy(cboName);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    place(cmdOK, 2100, 1440, 1095, 315);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 3360, 1440, 1095, 315);

    connect(cboName, &PickList::Change, this,
            [this] { cmdOK->setEnabled(!cboName->Text().trimmed().isEmpty()); });
    connect(cboName, &PickList::Click, this, [this] { cmdOK->setEnabled(true); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // The focus is lost by the inner line edit and not by the list around it, so the filter has to
    // sit there.
    if (cboName->lineEdit())
        cboName->lineEdit()->installEventFilter(this);
}

// The trim happens in passing: the event still goes to the base class, whose answer decides
// whether the line edit gets it.
bool frmAddToFavorites::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && cboName && watched == cboName->lineEdit())
        trimName();
    return PreparedDialog::eventFilter(watched, event);
}

void frmAddToFavorites::trimName()
{
    const QString text = cboName->Text();
    const QString trimmed = text.trimmed();
    if (trimmed != text)
        cboName->setText(trimmed);
}

bool frmAddToFavorites::prepare()
{
    // Set again at each preparation, so an earlier success does not linger when the dialog is
    // closed without a write.
    Cancel = true;
    if (!objQdf)
        objQdf = &ownQdf();
    if (!ChartReportSubTypeRec || !QdfDb)
        return false;
    ChartReportSubTypeRec->SetIndex(QStringLiteral("PrimaryIndex"));
    ChartReportSubTypeRec->Seek({Variant(ChartReportSubTypeNumber)});
    if (ChartReportSubTypeRec->NoMatch())
        return false;
    // Favourites alone are read, so a name that is used just by another kind of report does not
    // count as existing in cmdOK_Click.
    auto rs = QdfDb->OpenRecordset(
        QStringLiteral("SELECT ChartReportSubTypeName, ChartReportSubTypeNumber FROM ChartReportSubType "
                       "WHERE ChartReportType = ?"),
        {Variant(static_cast<qint32>(qdfCRTMyFavorites))});
    for (; !rs->AtEOF(); rs->MoveNext()) {
        cboName->AddItem(rs->Fields(0).toString());
        // The list is sorted, so a new item need not be the last one; NewIndex tells where it
        // went, and the number lands on its own name.
        cboName->setItemData(cboName->NewIndex(), rs->Fields(1).toLong());
    }
    cboName->setText(DefaultName);
    // An empty or blank default name keeps OK off until something is typed or picked.
    cmdOK->setEnabled(!cboName->Text().trimmed().isEmpty());
    cboName->setFocus();
    return true;
}

// Settles the name, then chooses between a new record and an edit, then writes. A return before
// the write leaves the dialog open with the focus in the name box.
void frmAddToFavorites::cmdOK_Click()
{
    // Return presses the default button without moving the focus, so the trim on leaving the field
    // may not have run yet.
    trimName();
    const QString name = cboName->Text();
    if (name.isEmpty()) {
        warn(QStringLiteral("Please enter a name."));
        cboName->setFocus();
        return;
    }
    const int existing = cboName->findExact(name);
    qint32 modifyType = qdfMTRTNew;
    Variant number;
    if (existing < 0) {
        // The length limit comes from the table's own field. A name found in the list skips this
        // check, since it is stored already.
        const qint32 limit = objQdf->GetEditTableFieldCtrMaxLength(QStringLiteral("ChartReportSubType"),
                                                                           QStringLiteral("ChartReportSubTypeName"));
        if (const std::optional<QString> refusal =
                clsQdf::NameRefusal(name, limit, QStringLiteral("chart or report name"))) {
            warn(*refusal);
            cboName->setFocus();
            return;
        }
    } else {
        cboName->setListIndex(existing);
        // No is the default: Return at once never replaces the favorite.
        if (MessageBox::ask(QStringLiteral("Do you want to replace \"%1\"?").arg(name), Msg::YesNo, Msg::Question,
                            QString(), 1)
            != Msg::Yes) {
            cboName->setFocus();
            return;
        }
        modifyType = qdfMTRTEdit;
        number = Variant(cboName->ItemData(existing));
    }

    long error = 0;
    try {
        ChartReportSubTypeRec->SetIndex(QStringLiteral("PrimaryIndex"));
        ChartReportSubTypeRec->Seek({Variant(ChartReportSubTypeNumber)});
        // The values are read into locals before the engine call, because that call is handed the
        // same cursor.
        const auto field = [this](const char *f) { return ChartReportSubTypeRec->Fields(QLatin1String(f)); };
        const qint32 attr = field("ChartReportSubTypeAttr").toLong();
        const qint32 chartOrReport = field("ChartOrReportType").toLong();
        const qint32 chartType = field("ChartType").toLong();
        const bool legend = field("Legend").toBool();
        const QString title = field("Title").toString();
        const qint32 rangeType = field("DateRangeType").toLong();
        const qint32 extInfo = field("DateRangeExtInfo").toLong();
        const Variant fromDate = field("FromDate");
        const Variant toDate = field("ToDate");
        // Scoped to the try block, so it is destroyed before a message box below can open.
        BusyCursor busy;
        objQdf->ModifyChartReportSubTypeTableRecord(
            modifyType, QdfDb, ChartReportSubTypeRec, &number, attr, qdfCRTMyFavorites, Variant(name), chartOrReport,
            chartType, Variant(legend), Variant(title), rangeType, Variant(extInfo), fromDate, toDate, Parameter1,
            Parameter2, Variant(QString()));
    } catch (const CwlError &e) {
        // Zero means success further down. An error that carries the number 0 becomes -1, or a
        // failed write would close the dialog as if it were done.
        error = e.number() == 0 ? -1 : e.number();
    } catch (const std::exception &) {
        error = -1;
    }
    if (error == 0) {
        Cancel = false;
        accept();
        return;
    }
    // Another name cannot help against a full table, so the dialog closes here, with Cancel still
    // true.
    if (error == qdfENTableIsFull) {
        warn(QStringLiteral("You have created too many charts and reports, so no new one can be created. Please "
                            "delete some of the others first, then create this one."));
        reject();
        return;
    }
    const QString failed = modifyType == qdfMTRTNew ? QStringLiteral("Cannot add the favorite.")
                                                    : QStringLiteral("Cannot replace the favorite.");
    // A full disk is named as the cause; another name would not help there.
    const QString text = db::IsDiskFull(error)
                             ? db::WriteFailureText(failed, error)
                             : failed + QStringLiteral(" You can try another name. If the problem "
                                                       "persists, please contact us.");
    MessageBox::ask(text, Msg::OkOnly, Msg::Critical);
    // The dialog stays with the name typed, to be tried again once there is room or with another name.
    cboName->setFocus();
}
