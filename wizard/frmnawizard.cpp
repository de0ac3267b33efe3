// frmNAWizard: the window, its set-up, the proposed names, the relabelling of the steps for the
// chosen type, the step machine with Back and Next, the focus memory, Cancel and Help.
#include "frmnawizard.h"

#include "modnawizard.h"
#include "nawizardamount.h"
#include "nawizardpicture.h"
#include "nawizardtextbox.h"

#include "clsqdf.h"
#include "qdfshowntext.h"

#include "db/recordset.h"
#include "ui/accesskeys.h"
#include "ui/helptopics.h"
#include "ui/helpviewer.h"
#include "ui/messagebox.h"
#include "ui/selectioncolors.h"
#include "ui/textlimit.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace {

// "What is the opening balance" or "What are the opening debts": the question of the amount step,
// the amount's caption in the middle of the sentence.
QString openingAmountQuestion(const QString &strColumn)
{
    // Only the last letter decides between "are" and "is"; the callers add the end of the
    // sentence, such as " of this savings account?".
    const QString amount = strColumn.toLower();
    return (amount.endsWith(QLatin1Char('s')) ? QStringLiteral("What are the ") : QStringLiteral("What is the "))
           + amount;
}

// Proposals try this many numbers from the type's count up before giving up.
constexpr qint32 kProposalTries = 10000;

// All four numbers are twips, counted from the corner of the widget's parent.
void place(QWidget *widget, double left, double top, double width, double height)
{
    TwipsGeometry::of(widget)->setRect(TwipsRect{left, top, width, height});
}

QLabel *newLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps a "<" in a looked-up caption from being read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Shrinks a label's font, from the window's, until its text fits the label: the captions and
// comments are the system's own texts, and fonts differ from the ones the layout was made with.
void fitText(QLabel *label)
{
    constexpr double kSmallestPointSize = 6;
    // Starting from the parent's font and not the label's own lets the text grow back to full size
    // when a short one follows a long one that had to shrink.
    QFont font = label->parentWidget()->font();
    const QRect room = label->contentsRect();
    const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
    QString text = label->text();
    if (label->buddy())
        text.remove(QLatin1Char('&'));   // the access key mark takes no room
    while (font.pointSizeF() > kSmallestPointSize) {
        // The height of 100000 lets the text wrap as far as it needs, so the rectangle returned
        // shows its true height for this width.
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, room.width(), 100000), flags, text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
        // From 8 points there are at most four steps, 7.5, 7, 6.5 and 6. At 6 the loop ends
        // without measuring again, so a text too long even then keeps that size.
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
}

// The account types that may be the cash account of an account of this basic type; none for
// every type but an investment account.
CollectionPtr associatedAccountTypes(qint32 lngBasicAccountType)
{
    // Anything but a collection becomes a null pointer, and that is how lstAccountType_Click
    // recognises a type without a cash account.
    const Variant types =
        objQdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeAssociatedAccountTypeCollection, lngBasicAccountType);
    return types.isCollection() ? types.toCollection() : CollectionPtr();
}

}  // namespace

// Only builds, places and connects the controls. The account types, proposed names and opening
// amount are filled in by prepare(), which needs the database and the inputs in NAWizardState().
frmNAWizard::frmNAWizard(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                 | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmNAWizard"));
    setWindowTitle(QStringLiteral("New Account Wizard"));
    setFixedSize(Twips::toPixelsX(6705), Twips::toPixelsY(4260));
    // The layout in twips was made for an 8-point font; the comments of some types and the
    // longer captions only fit at that size.
    QFont font = this->font();
    font.setPointSizeF(8);
    setFont(font);

    const QPixmap picture = NAWizardStepPicture();
    // Each step has a container of its own, so that moving between steps only changes which
    // container is visible.
    for (int k = 0; k < 4; ++k) {
        fraStep[k] = new QWidget(this);
        fraStep[k]->setObjectName(QStringLiteral("fraStep%1").arg(k));
        imgStep[k] = new QLabel(fraStep[k]);
        imgStep[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
        imgStep[k]->setPixmap(picture);
        imgStep[k]->setScaledContents(true);
    }

    lblAccountTypeStep = newLabel(QStringLiteral("What &kind of account would you like to set up?"), fraStep[0]);
    lstAccountType = new QListWidget(fraStep[0]);
    lstAccountType->setSelectionMode(QAbstractItemView::SingleSelection);
    lblAccountTypeStep->setBuddy(lstAccountType);
    // A screen reader names a list by its accessible name alone, not by its caption's buddy.
    lstAccountType->setAccessibleName(SpokenCaption(lblAccountTypeStep->text()));
    SelectionColors::follow(lstAccountType);
    lblAccountTypeComment = newLabel(QString(), fraStep[0]);
    lblAccountTypeComment->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblAccountTypeComment->setWordWrap(true);
    lblAccountTypeComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblAccountNameStep = newLabel(QStringLiteral("What would you like to name this account?"), fraStep[1]);
    lblAccountName = newLabel(QStringLiteral("&Name:"), fraStep[1]);
    txtAccountName = new NAWizardTextBox(fraStep[1]);
    lblAccountName->setBuddy(txtAccountName);

    lblAssociatedAccountStep =
        newLabel(QStringLiteral("Does this investment account have an associated cash account?"), fraStep[2]);
    lblAssociatedAccountStep->setWordWrap(true);
    lblAssociatedAccountStep->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The two option buttons share this parent, which makes them exclude each other: checking one
    // unchecks the other.
    picStep[2] = new QWidget(fraStep[2]);
    optHasAssociatedAccount = new QRadioButton(QStringLiteral("&Yes"), picStep[2]);
    // Checked before the signals are connected further down, so optHasAssociatedAccount_Click does
    // not run while later controls are still missing.
    optHasAssociatedAccount->setChecked(true);
    optHasnotAssociatedAccount = new QRadioButton(QStringLiteral("&No"), picStep[2]);
    lblAssociatedAccountType = newLabel(QStringLiteral("Cash account &type:"), picStep[2]);
    cboAssociatedAccountType = new QComboBox(picStep[2]);
    cboAssociatedAccountType->setEditable(false);
    lblAssociatedAccountType->setBuddy(cboAssociatedAccountType);

    lblOpeningBalanceStep = newLabel(QStringLiteral("What is the opening balance of this account?"), fraStep[3]);
    lblOpeningBalance = newLabel(QStringLiteral("Opening &Balance:"), fraStep[3]);
    txtOpeningBalance = new NAWizardTextBox(fraStep[3]);
    lblOpeningBalance->setBuddy(txtOpeningBalance);

    fraSepBar = new QFrame(this);
    fraSepBar->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    // The access key of this button is the "<" sign itself, as ">" is for Next.
    cmdBack = new QPushButton(QStringLiteral("&< Back"), this);
    cmdBack->setEnabled(false);
    cmdNextOrFinish = new QPushButton(QStringLiteral("Next &>"), this);
    // As the default button it answers the Enter key, under either of its captions.
    cmdNextOrFinish->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);

    placeControls();

    // eventFilter learns from these controls which one last had the focus in each step.
    for (QWidget *control : {static_cast<QWidget *>(lstAccountType), static_cast<QWidget *>(txtAccountName),
                             static_cast<QWidget *>(optHasAssociatedAccount),
                             static_cast<QWidget *>(optHasnotAssociatedAccount),
                             static_cast<QWidget *>(cboAssociatedAccountType),
                             static_cast<QWidget *>(txtOpeningBalance)})
        control->installEventFilter(this);

    // Clearing the list can report row -1, when there is no current entry; lstAccountType_Click
    // reads the current entry without a test, so such a change must not reach it.
    connect(lstAccountType, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstAccountType_Click();
    });
    connect(lstAccountType, &QListWidget::itemDoubleClicked, this, [this] { lstAccountType_DblClick(); });
    // An index of -1 means that no cash account type is selected, so there is no type number to
    // look up.
    connect(cboAssociatedAccountType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboAssociatedAccountType_Click();
    });
    // A change of choice toggles both buttons, one on and one off; only the one switched on acts,
    // so the step is updated once.
    connect(optHasAssociatedAccount, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            optHasAssociatedAccount_Click();
    });
    connect(optHasnotAssociatedAccount, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            optHasnotAssociatedAccount_Click();
    });
    connect(txtAccountName, &NAWizardTextBox::lostFocus, this, [this] { txtAccountName_LostFocus(); });
    connect(txtOpeningBalance, &NAWizardTextBox::lostFocus, this, [this] { txtOpeningBalance_LostFocus(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdNextOrFinish, &QPushButton::clicked, this, [this] { cmdNextOrFinish_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmNAWizard::~frmNAWizard() = default;

// Every step occupies the same place; only the current one is shown.
void frmNAWizard::placeControls()
{
    for (int k = 0; k < 4; ++k) {
        place(fraStep[k], 60, 60, 6555, 3375);
        place(imgStep[k], 60, 60, 1560, 3060);
        // Step 0 is the visible one, matching the mlngStep of 0 that prepare() sets. GotoStep
        // swaps the containers only when the step number changes, so the two must agree at the
        // start.
        fraStep[k]->setVisible(k == 0);
    }

    place(lblAccountTypeStep, 1800, 60, 4635, 195);
    place(lstAccountType, 1800, 360, 1875, 2595);
    place(lblAccountTypeComment, 3780, 360, 2655, 2775);

    place(lblAccountNameStep, 1740, 60, 4755, 195);
    place(lblAccountName, 1740, 480, 915, 195);
    place(txtAccountName, 2700, 420, 3795, 315);

    place(lblAssociatedAccountStep, 1740, 60, 4755, 435);
    place(picStep[2], 1740, 600, 4755, 2715);
    // These four positions count from the corner of picStep[2], not of the step: the combo box at
    // 1800, 1080 stands at 3540, 1680 within fraStep[2].
    place(optHasAssociatedAccount, 0, 0, 1035, 195);
    place(optHasnotAssociatedAccount, 0, 420, 1035, 195);
    place(lblAssociatedAccountType, 0, 1140, 1755, 195);
    place(cboAssociatedAccountType, 1800, 1080, 1815, 315);

    place(lblOpeningBalanceStep, 1740, 60, 4755, 195);
    place(lblOpeningBalance, 1740, 480, 1815, 195);
    place(txtOpeningBalance, 3600, 420, 1815, 315);

    place(fraSepBar, 120, 3540, 6435, 75);
    place(cmdHelp, 120, 3780, 1095, 315);
    place(cmdBack, 3000, 3780, 1155, 315);
    place(cmdNextOrFinish, 4140, 3780, 1155, 315);
    place(cmdCancel, 5460, 3780, 1095, 315);
}

// Sets up one run from the inputs in NAWizardState(): resets the steps, loads the account types
// with a name for each, and selects the first type, which in turn fills the captions of the later
// steps.
bool frmNAWizard::prepare()
{
    const modNAWizard &state = NAWizardState();
    for (int k = 0; k < 4; ++k) {
        // All steps start enabled; selecting a type below decides whether steps 2 and 3 apply to
        // it.
        mblnStepEnabled[k] = true;
        mctlStepFocus[k] = DefaultStepFocus(k);
    }
    mblnLastStep = false;
    mcolAccountName.clear();
    mlngStep = 0;

    // When only an associated account is wanted, the list offers the cash account types that the
    // given basic type can be linked to, instead of the types belonging to that basic type.
    const Variant offered = state.mblnOnlyCreateAssociatedFundAccountType
        ? objQdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeAssociatedAccountTypeCollection,
                                           state.mlngBasicAccountType)
        : objQdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeAccountTypeCollection, state.mlngBasicAccountType);
    const CollectionPtr types = offered.isCollection() ? offered.toCollection() : CollectionPtr();
    // Must stop here on an empty collection: the code below relies on row 0 existing and becoming
    // the current entry.
    if (!types || types->Count() == 0)
        throw CwlError(qdfENInvalidPara, QStringLiteral("The new account wizard has no account type to offer."));

    {
        const QSignalBlocker quiet(lstAccountType);
        lstAccountType->clear();
    }
    for (const Variant &type : types->items()) {
        const qint32 lngAccountType = type.toLong();
        const QString strName = objQdf().GetAccountTypeInfo(qdfAccountTypeName, lngAccountType).toString();
        auto *entry = new QListWidgetItem(strName);
        // The type number travels with the entry, and SelectedAccountType reads it back from
        // there, so the shown name is never used to identify a type.
        entry->setData(Qt::UserRole, lngAccountType);
        {
            // Silent, so that lstAccountType_Click cannot run for a type whose name is not yet in
            // mcolAccountName.
            const QSignalBlocker quiet(lstAccountType);
            lstAccountType->addItem(entry);
        }
        // A name given by the caller is stored for each type as it is; without one, each type gets
        // its own numbered proposal.
        mcolAccountName.insert(lngAccountType, state.mstrDefaultAccountName.isEmpty()
                                                   ? ProposedAccountName(lngAccountType, strName)
                                                   : state.mstrDefaultAccountName);
    }
    // The row changes from -1 to 0 with signals on, so this runs lstAccountType_Click and fills
    // the comment, the name and the step captions. It has to follow the loop, which stores the
    // names.
    lstAccountType->setCurrentRow(0);

    TextLimit::apply(txtAccountName, objQdf().GetEditTableFieldCtrMaxLength(QStringLiteral("Account"),
                                                                           QStringLiteral("AccountName")));
    // The box starts with a zero amount, selected so that typing replaces it.
    txtOpeningBalance->setText(NAWizardAmount::format(Currency()));
    txtOpeningBalance->selectAll();
    // The step is 0 already, so no container changes; the call is for the Back and Next buttons
    // and the focus.
    GotoStep(0, GotoGivenStep);
    return true;
}

// Proposes the type's name with a number, starting one above the count of its accounts. With three
// accounts of a type named "Savings" it tries "Savings4" first, then "Savings5" if that name is
// taken. After kProposalTries names it gives up and returns an empty string, which leaves the name
// box empty.
QString frmNAWizard::ProposedAccountName(qint32 lngAccountType, const QString &strAccountTypeName)
{
    std::unique_ptr<db::Recordset> count = NAWizardState().mdbQdf->OpenRecordset(
        QStringLiteral("SELECT COUNT(AccountNumber) AS AccountCount FROM Account ")
        + QStringLiteral("WHERE AccountType=") + QString::number(lngAccountType));
    const qint32 lngCount = count->Fields(QStringLiteral("AccountCount")).toLong();
    count->Close();

    for (qint32 n = lngCount + 1; n <= lngCount + kProposalTries; ++n) {
        qint32 type = lngAccountType;
        QString candidate = strAccountTypeName + QString::number(n);
        if (!AccountNameExists(type, candidate))
            return candidate;
    }
    return QString();
}

qint32 frmNAWizard::SelectedAccountType() const
{
    const QListWidgetItem *entry = lstAccountType->currentItem();
    // Without a current entry the answer is qdfATNone rather than a failure.
    return entry ? entry->data(Qt::UserRole).toInt() : qint32(qdfATNone);
}

// Fits the later steps to the selected type: its comment, its name, and which of steps 2 and 3
// take part. It needs a current entry, and runs on each change of row, including the first
// selection made by prepare().
void frmNAWizard::lstAccountType_Click()
{
    const qint32 lngAccountType = SelectedAccountType();
    // The type inside a sentence: "this credit card account".
    const QString strTypeName = lstAccountType->currentItem()->text().toLower();

    lblAccountTypeComment->setText(
        shownLookupText(objQdf().GetAccountTypeInfo(qdfAccountTypeComment, lngAccountType).toString()));
    fitText(lblAccountTypeComment);
    lblAccountNameStep->setText(QStringLiteral("What would you like to name this ") + strTypeName
                                + QStringLiteral(" account?"));
    fitText(lblAccountNameStep);
    // Each type has its own entry in mcolAccountName, so choosing another type replaces the text
    // in the name box with the name held for that type.
    txtAccountName->setText(mcolAccountName.value(lngAccountType));
    txtAccountName->selectAll();

    const qint32 lngBasicAccountType =
        objQdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType).toLong();
    const CollectionPtr cashTypes = associatedAccountTypes(lngBasicAccountType);
    if (!cashTypes) {
        // Without cash account types the question of step 2 has no meaning, and step 3 asks for
        // the amount of the new account itself.
        mblnStepEnabled[2] = false;
        // Set again because an investment type selected earlier, with "No" chosen, may have
        // switched this step off.
        mblnStepEnabled[3] = true;
        const QString strColumn = shownLookupText(
            objQdf()
                .GetAccountTypeInfo(qdfAccountTypeColumnString, lngAccountType, QStringLiteral("OpeningBalance"))
                .toString());
        lblOpeningBalanceStep->setText(openingAmountQuestion(strColumn) + QStringLiteral(" of this ")
                                       + strTypeName + QStringLiteral(" account?"));
        fitText(lblOpeningBalanceStep);
        // The mark makes the caption's first letter the access key of the amount box.
        lblOpeningBalance->setText(QStringLiteral("&") + strColumn + QStringLiteral(":"));
        return;
    }

    mblnStepEnabled[2] = true;
    {
        // The first item added to an empty combo box becomes current by itself; without the
        // blocker that would run cboAssociatedAccountType_Click in the middle of filling.
        const QSignalBlocker quiet(cboAssociatedAccountType);
        cboAssociatedAccountType->clear();
        for (const Variant &type : cashTypes->items()) {
            const qint32 lngCashType = type.toLong();
            cboAssociatedAccountType->addItem(objQdf().GetAccountTypeInfo(qdfAccountTypeName, lngCashType).toString(),
                                              lngCashType);
        }
        // Back to no selection while signals are still blocked, so that selecting index 0
        // afterwards is a real change. That runs cboAssociatedAccountType_Click, which writes the
        // texts of step 3 for the cash account.
        cboAssociatedAccountType->setCurrentIndex(-1);
    }
    cboAssociatedAccountType->setCurrentIndex(0);
    lblAssociatedAccountStep->setText(QStringLiteral("Does this ") + strTypeName
                                      + QStringLiteral(" account have an associated cash account?"));
    fitText(lblAssociatedAccountStep);
    // The buttons keep their choice when the type changes, so the amount step follows the choice
    // they show now.
    mblnStepEnabled[3] = optHasAssociatedAccount->isChecked();
}

void frmNAWizard::lstAccountType_DblClick()
{
    // The first click of the double click has already made the row current, so Next goes on with
    // the type that was clicked.
    cmdNextOrFinish_Click();
}

// For an investment account step 3 asks for the amount of the cash account, so its caption comes
// from the cash account type selected here and not from the type in the list.
void frmNAWizard::cboAssociatedAccountType_Click()
{
    const qint32 lngCashType = cboAssociatedAccountType->currentData().toInt();
    const QString strColumn = shownLookupText(
        objQdf()
            .GetAccountTypeInfo(qdfAccountTypeColumnString, lngCashType, QStringLiteral("OpeningBalance"))
            .toString());
    lblOpeningBalanceStep->setText(openingAmountQuestion(strColumn) + QStringLiteral(" of the associated cash account?"));
    fitText(lblOpeningBalanceStep);
    lblOpeningBalance->setText(QStringLiteral("&") + strColumn + QStringLiteral(":"));
}

void frmNAWizard::optHasAssociatedAccount_Click()
{
    mblnStepEnabled[3] = true;
    cboAssociatedAccountType->setEnabled(true);
    // Stays on the same step, but works out the buttons again: with step 3 switched on, the button
    // reads "Next" instead of "Finish".
    GotoStep(mlngStep, GotoGivenStep);
}

void frmNAWizard::optHasnotAssociatedAccount_Click()
{
    mblnStepEnabled[3] = false;
    cboAssociatedAccountType->setEnabled(false);
    // With step 3 switched off, step 2 becomes the last one and its button turns to "Finish".
    GotoStep(mlngStep, GotoGivenStep);
}

// Next and previous look for the nearest enabled step and stay put when there is none; lngStep
// counts only for GotoGivenStep. For a type without a cash account step 2 is off, so Next leads
// from 1 to 3 and Back from 3 to 1. The buttons and the focus are updated even when the step stays
// the same.
void frmNAWizard::GotoStep(qint32 lngStep, StepMode mode)
{
    qint32 target = mlngStep;
    if (mode == GotoGivenStep) {
        // A given step is only held within 0 to 3; whether it is enabled is not tested.
        target = std::clamp(lngStep, 0, 3);
    } else if (mode == GotoNextStep) {
        for (qint32 k = mlngStep + 1; k <= 3; ++k) {
            if (mblnStepEnabled[k]) {
                target = k;
                break;
            }
        }
    } else {
        for (qint32 k = mlngStep - 1; k >= 0; --k) {
            if (mblnStepEnabled[k]) {
                target = k;
                break;
            }
        }
    }
    if (target != mlngStep) {
        fraStep[mlngStep]->setVisible(false);
        fraStep[target]->setVisible(true);
        mlngStep = target;
        // Whatever the path here, the name shows selected so that typing replaces it: the box's
        // selection does not survive everything done to it meanwhile (its length limit is set
        // after the first proposal, and a focus-out drops it).
        if (mlngStep == 1)
            txtAccountName->selectAll();
    }

    // Back is available only if some enabled step lies before this one, so going back always has a
    // target.
    bool hasEarlier = false;
    for (qint32 k = 0; k < mlngStep; ++k)
        hasEarlier = hasEarlier || mblnStepEnabled[k];
    if (cmdBack->isEnabled() != hasEarlier)
        cmdBack->setEnabled(hasEarlier);

    bool hasLater = false;
    for (qint32 k = mlngStep + 1; k <= 3; ++k)
        hasLater = hasLater || mblnStepEnabled[k];
    // The last step is the one with no enabled step after it, which need not be step 3: for an
    // investment account without a cash account it is step 2.
    mblnLastStep = !hasLater;
    const QString caption = hasLater ? QStringLiteral("Next &>") : QStringLiteral("&Finish");
    if (cmdNextOrFinish->text() != caption)
        cmdNextOrFinish->setText(caption);

    // Comes last because hiding a container or disabling Back can take the focus from the control
    // that had it; this puts it into the step now shown.
    SetStepFocus();
}

// The control each step starts on, also used by SetStepFocus when the remembered one cannot take
// the focus.
QWidget *frmNAWizard::DefaultStepFocus(qint32 lngStep) const
{
    switch (lngStep) {
    case 0:
        return lstAccountType;
    case 1:
        return txtAccountName;
    case 2:
        return optHasAssociatedAccount;
    default:
        return txtOpeningBalance;
    }
}

void frmNAWizard::SetStepFocus()
{
    QWidget *control = mctlStepFocus[mlngStep];
    // The remembered control may have become unusable since: the cash account combo box, for
    // example, is disabled once "No" is chosen, and the focus then goes to the "Yes" button.
    if (!control || !control->isVisibleTo(fraStep[mlngStep]) || !control->isEnabled())
        control = DefaultStepFocus(mlngStep);
    // isVisibleTo() looks at the control within the window, whether or not the window itself is on
    // the screen yet.
    if (control->isVisibleTo(this) && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

// Remembers the focused control of each step, so that returning to a step finds the focus where it
// was left. Step 2 is the only one with several candidates. The event is only observed and then
// handed on, so the controls still handle it themselves.
bool frmNAWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == lstAccountType)
            mctlStepFocus[0] = lstAccountType;
        else if (watched == txtAccountName)
            mctlStepFocus[1] = txtAccountName;
        else if (watched == optHasAssociatedAccount || watched == optHasnotAssociatedAccount
                 || watched == cboAssociatedAccountType)
            mctlStepFocus[2] = static_cast<QWidget *>(watched);
        else if (watched == txtOpeningBalance)
            mctlStepFocus[3] = txtOpeningBalance;
    }
    return PreparedDialog::eventFilter(watched, event);
}

void frmNAWizard::cmdBack_Click()
{
    // The name check reads the data file; a failure there is shown and the wizard stays.
    try {
        // The entry of the current step is checked on the way back too, and a refusal keeps the
        // wizard where it is.
        if (!ValidateCurrentStep())
            return;
    } catch (const std::exception &e) {
        // A CwlError carries its own description; for other exceptions the pointer is null and the
        // text of what() is shown instead.
        const auto *error = dynamic_cast<const CwlError *>(&e);
        MessageBox::ask(error ? error->description() : QString::fromLocal8Bit(e.what()), Msg::OkOnly,
                        Msg::Exclamation, NAWizardProgramName());
        return;
    }
    // The -1 is only a filler, as GotoStep does not read the number in this mode.
    GotoStep(-1, GotoPreviousStep);
}

void frmNAWizard::cmdCancel_Click()
{
    // Writes nothing to the shared state, so the result flags stay as ShowNAWizard cleared them.
    reject();
}

void frmNAWizard::cmdHelp_Click()
{
    // The name of the help file only tells whether there is any help; the page opened is
    // AccountKinds on every step.
    if (NAWizardState().mstrHelpFile.isEmpty()) {
        MessageBox::ask(QStringLiteral("This edition of the program has no help file. Please contact us."),
                        Msg::OkOnly, Msg::Information, NAWizardProgramName());
        return;
    }
    const QString topic = QString::fromLatin1(HelpTopics::AccountKinds);
    if (!HelpViewer::showTopic(topic)) {
        // The topic may hold percent-encoded characters; decoding them shows "%20" as a blank in
        // the message.
        MessageBox::ask(QStringLiteral("The help viewer could not be started to show the page \"%1\".")
                            .arg(QUrl::fromPercentEncoding(topic.toUtf8())),
                        Msg::OkOnly, Msg::Exclamation, NAWizardProgramName());
    }
}
