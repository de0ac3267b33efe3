#include "frmaddtofavorites.h"

#include "clsqdcr.h"
#include "qdfchartenums.h"
#include "qdferrors.h"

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

void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

// The dialog's messages; an empty title is the program's name.
void warn(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation);
}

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
    if (cboName->lineEdit())
        cboName->lineEdit()->installEventFilter(this);
}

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
    Cancel = true;
    if (!objQdf)
        objQdf = &ownQdf();
    if (!ChartReportSubTypeRec || !QdfDb)
        return false;
    ChartReportSubTypeRec->SetIndex(QStringLiteral("PrimaryIndex"));
    ChartReportSubTypeRec->Seek({Variant(ChartReportSubTypeNumber)});
    if (ChartReportSubTypeRec->NoMatch())
        return false;
    auto rs = QdfDb->OpenRecordset(
        QStringLiteral("SELECT ChartReportSubTypeName, ChartReportSubTypeNumber FROM ChartReportSubType "
                       "WHERE ChartReportType = ?"),
        {Variant(static_cast<qint32>(qdfCRTMyFavorites))});
    for (; !rs->AtEOF(); rs->MoveNext()) {
        cboName->AddItem(rs->Fields(0).toString());
        cboName->setItemData(cboName->NewIndex(), rs->Fields(1).toLong());
    }
    cboName->setText(DefaultName);
    cmdOK->setEnabled(!cboName->Text().trimmed().isEmpty());
    cboName->setFocus();
    return true;
}

void frmAddToFavorites::cmdOK_Click()
{
    trimName();
    const QString name = cboName->Text();
    if (name.isEmpty()) {
        warn(QString::fromUtf8("名称不能为空。请输入一个非空的名称。"));
        cboName->setFocus();
        return;
    }
    const int existing = cboName->findExact(name);
    qint32 modifyType = qdfMTRTNew;
    Variant number;
    if (existing < 0) {
        const qint32 limit = objQdf->GetEditTableFieldCtrMaxLength(QStringLiteral("ChartReportSubType"),
                                                                           QStringLiteral("ChartReportSubTypeName"));
        if (limit > 0 && clsQdcr::LenByte(name) > limit) {
            warn(QString::fromUtf8("图形报表名称最多只能有") + QString::number(limit)
                 + QString::fromUtf8("个字符（注：一个汉字视为2个字符）。请输入一个在此范围内的名称。"));
            cboName->setFocus();
            return;
        }
    } else {
        cboName->setListIndex(existing);
        if (MessageBox::ask(QString::fromUtf8("您真的要替换“") + name + QString::fromUtf8("”吗？"), Msg::YesNo,
                            Msg::Question)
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
        BusyCursor busy;
        objQdf->ModifyChartReportSubTypeTableRecord(
            modifyType, QdfDb, ChartReportSubTypeRec, &number, attr, qdfCRTMyFavorites, Variant(name), chartOrReport,
            chartType, Variant(legend), Variant(title), rangeType, Variant(extInfo), fromDate, toDate, Parameter1,
            Parameter2, Variant(QString()));
    } catch (const CwlError &e) {
        error = e.number() == 0 ? -1 : e.number();
    } catch (const std::exception &) {
        error = -1;
    }
    if (error == 0) {
        Cancel = false;
        accept();
        return;
    }
    if (error == qdfENTableIsFull)
        warn(QString::fromUtf8("您已建立了很多的图形报表类型，因此已不能新建图形报表类型。"
                               "您可以先删除其他图形报表类型，然后建立此图形报表类型。"));
    else
        MessageBox::ask(QString::fromUtf8(modifyType == qdfMTRTNew ? "不能建立" : "不能更改")
                            + QString::fromUtf8("图形报表类型，您可以用其他图形报表类型名称试一试。如果还有问题，"
                                                "请与程序开发商联系。"),
                        Msg::OkOnly, Msg::Critical);
    reject();
}
