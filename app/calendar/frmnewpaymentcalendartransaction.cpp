// frmNewPaymentCalendarTransaction: the kind of a new scheduled transaction.
#include "calendar/frmnewpaymentcalendartransaction.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfshowntext.h"
#include "ui/modaldialogs.h"
#include "ui/titlefit.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// The order is shared with the captions and with m_opt: index 0 is the bill, 1 the deposit, 2 the
// transfer. Changing one means changing all three, or the chosen button would create another kind.
constexpr qint32 kTypes[3] = {qdfTTDecrease, qdfTTIncrease, qdfTTTransfer};

void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

// DefaultTransactionDate is set before exec() because cmdNext_Click() passes it on. Cancel starts
// as true, so a dialog closed without Next reports a cancelled entry with record number 0.
QVariantMap openNewPaymentCalendarTransaction(const QVariantMap &inputs, QWidget *owner)
{
    frmNewPaymentCalendarTransaction dialog(owner);
    dialog.DefaultTransactionDate = inputs.value(QStringLiteral("DefaultTransactionDate")).toDate();
    dialog.exec();
    return {{QStringLiteral("Cancel"), dialog.Cancel},
            {QStringLiteral("TransactionRecordNumber"), dialog.TransactionRecordNumber}};
}

}  // namespace

const QString frmNewPaymentCalendarTransaction::kDialogName = QStringLiteral("frmNewPaymentCalendarTransaction");

void frmNewPaymentCalendarTransaction::ensureRegistered()
{
    if (!ModalDialogs::isRegistered(kDialogName))
        ModalDialogs::registerDialog(kDialogName, openNewPaymentCalendarTransaction);
}

frmNewPaymentCalendarTransaction::frmNewPaymentCalendarTransaction(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kDialogName);
    setWindowTitle(QStringLiteral("New Scheduled Transaction"));
    // As wide as the title needs, where that is more than the design; the buttons keep to the
    // right edge.
    const double width = std::max(3960.0, TitleBarWidthTwips(windowTitle()));
    // The width is computed once here, and the label and both buttons are placed from it.
    setFixedSize(Twips::toPixelsX(width), Twips::toPixelsY(2265));
    auto *label = new QLabel(QStringLiteral("What type of transaction do you want to create?"), this);
    label->setObjectName(QStringLiteral("lblTransactionType"));
    // Two lines where the font is wider than the design's.
    label->setWordWrap(true);
    place(label, 240, 60, width - 360, 480);
    // These captions are the fallback; prepare() replaces each one for which it gets a name.
    const char *captions[] = {"&Bill", "&Deposit", "&Transfer"};
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(QString::fromLatin1(captions[i]), this);
        option->setObjectName(QStringLiteral("optTransactionType%1").arg(i));
        // The tops are 600, 930 and 1260 twips, so the last option ends at 1545, above the buttons
        // at 1740.
        place(option, 480, 600 + i * 330, 2000, 285);
        m_opt[static_cast<size_t>(i)] = option;
    }
    // Radio buttons with the same parent exclude one another, so checking the first one here means
    // there is a choice from the start.
    m_opt[0]->setChecked(true);
    cmdNext = new QPushButton(QStringLiteral("&Next"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setDefault(true);
    // Both buttons are measured from the right edge. At the minimum width of 3960, Next starts at
    // 1380 and Cancel at 2640, which leaves 165 twips between them and 225 to the edge.
    place(cmdNext, width - 2580, 1740, 1095, 315);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, width - 1320, 1740, 1095, 315);
    QObject::connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, this, [this] { hide(); reject(); });
}

bool frmNewPaymentCalendarTransaction::prepare()
{
    // The engine's names of the three kinds for a fund account.
    for (int i = 0; i < 3; ++i) {
        // Each name has its own try block, so a failed lookup costs only that caption: the button
        // keeps the constructor's text and the loop goes on. The dialog opens in either case.
        try {
            const QString name = shownLookupText(
                Qdf()
                    .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, kTypes[i], qdfBATFund,
                                                        QString(), false)
                    .toString());
            if (!name.isEmpty())
                m_opt[static_cast<size_t>(i)]->setText(name);
        } catch (const std::exception &) {
        }
    }
    return true;
}

// Maps the checked button to its type through kTypes and opens the transaction dialog with it.
// This dialog hides first, and the next one is given its parent as owner, because a hidden window
// should not own a visible one.
void frmNewPaymentCalendarTransaction::cmdNext_Click()
{
    int chosen = 0;
    for (int i = 0; i < 3; ++i) {
        if (m_opt[static_cast<size_t>(i)]->isChecked())
            chosen = i;
    }
    hide();
    const DialogResult result = ModalDialogs::show(
        QStringLiteral("frmEditTransaction"),
        {{QStringLiteral("BasicAccountType"), qint32(qdfBATFund)},
         {QStringLiteral("DefaultAccountItemNumber"), 0},
         {QStringLiteral("HasDefaultAccountItemNumber"), false},
         {QStringLiteral("DefaultAccountNumber"), 0},
         {QStringLiteral("HasDefaultAccountNumber"), false},
         {QStringLiteral("EditTransactionType"), 1},
         {QStringLiteral("EnterPaymentCalendarTransactionWork"), false},
         {QStringLiteral("IsPaymentCalendarTransaction"), true},
         {QStringLiteral("ShowCmdAllDonotEnterNow"), false},
         {QStringLiteral("TransactionDate"), DefaultTransactionDate},
         {QStringLiteral("TransactionType"), kTypes[chosen]}},
        parentWidget());
    // Counts as cancelled if the dialog was not shown or its result has no Cancel value. The
    // record number is taken over only when neither that nor a real cancel happened.
    Cancel = !result.shown || result.value(QStringLiteral("Cancel"), true).toBool();
    if (!Cancel)
        TransactionRecordNumber = result.value(QStringLiteral("TransactionRecordNumber")).toInt();
    // Called after a cancelled entry too: the opener reads Cancel and the record number, not the
    // dialog's result code, so both must be set by now.
    accept();
}
