/*
 * Builds the toolbar's actions from one fixed table and reports their presses by key. The key is
 * stored as the action's data, so lookup and signal use the same string. A click made by the
 * program triggers the action itself and so reaches ButtonClick by the same path as the mouse.
 */
#include "shell/toolbar.h"

#include "shell/gridroutines.h"
#include "shell/pane.h"
#include "shell/titlestrip.h"

#include <QAction>
#include <QStyle>

namespace {

// "Back" shows the platform's arrow; a pane button shows its pane's own picture, the one the
// title strip shows while that pane is up.
QIcon buttonIcon(const ToolbarButtonDef &def, QStyle *style, int side)
{
    if (def.window < 0)
        return style->standardIcon(QStyle::SP_ArrowBack);
    // Pictures count from 1: a pane with window number 3 takes picture 4.
    return QIcon(TitleStrip::WindowIconPicture(def.window + 1, side));
}

}  // namespace

Toolbar::Toolbar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("tlbToolbar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Set before the loop, which draws each pane's picture at this height.
    setIconSize(QSize(24, 24));
    for (const ToolbarButtonDef &def : ButtonDefs()) {
        QAction *button = addAction(buttonIcon(def, style(), iconSize().height()), def.caption);
        button->setObjectName(def.key);
        button->setData(def.key);
        // A tooltip reads its text as a menu caption does: "&&" shows one "&".
        button->setToolTip(StripAccessKeys(def.toolTip));
        // The key is captured by value, so the slot does not depend on the loop's reference.
        connect(button, &QAction::triggered, this, [this, key = def.key] { emit ButtonClick(key); });
        // The separator's action is not added here, so neither buttons() nor Buttons() returns it.
        m_buttons << button;
        if (def.key == QLatin1String("Back"))
            addSeparator();
    }
}

const QList<ToolbarButtonDef> &Toolbar::ButtonDefs()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<ToolbarButtonDef> defs{
        {QStringLiteral("Back"), QStringLiteral("Back"), QStringLiteral("Back to the Previous Window"), -1},
        {QStringLiteral("FinanceOfTheDay"), QStringLiteral("Home"), QStringLiteral("Coinwell Home"),
         wtFinanceOfTheDay},
        {QStringLiteral("AccountRegister"), QStringLiteral("Transactions"),
         QStringLiteral("Enter or View Transactions"), wtAccountRegister},
        {QStringLiteral("PaymentCalendar"), QStringLiteral("Bills"),
         QStringLiteral("Enter or View Scheduled Transactions"), wtPaymentCalendar},
        {QStringLiteral("AccountManager"), QStringLiteral("Accounts"), QStringLiteral("Create, Modify or Delete Accounts"),
         wtAccountManager},
        {QStringLiteral("InvestmentManager"), QStringLiteral("Investments"),
         QStringLiteral("Manage Investment Accounts and Investments"), wtInvestmentManager},
        {QStringLiteral("ChartReport"), QStringLiteral("Reports"), QStringLiteral("View the Report && Chart Gallery"),
         wtChartReport},
        {QStringLiteral("PayeesAndCategories"), QStringLiteral("Categories"),
         QStringLiteral("Manage Payees, Categories, and Classifications"), wtPayeesAndCategories},
    };
    return defs;
}

QAction *Toolbar::Buttons(const QString &key) const
{
    for (QAction *button : m_buttons) {
        if (button->data().toString() == key)
            return button;
    }
    return nullptr;
}

void Toolbar::click(const QString &key)
{
    // An unknown key gives null, which is tested before the enabled state is read.
    if (QAction *button = Buttons(key); button && button->isEnabled())
        button->trigger();
}
