#include "shell/toolbar.h"

#include "shell/pane.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

// The buttons' pictures: the platform's own where it has a fitting one, else a drawn badge.
QIcon buttonIcon(const QString &key, QStyle *style)
{
    if (key == QLatin1String("Back"))
        return style->standardIcon(QStyle::SP_ArrowBack);
    if (key == QLatin1String("FinanceOfTheDay"))
        return style->standardIcon(QStyle::SP_DirHomeIcon);

    const int side = 24;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(2, 2, side - 4, side - 4), 5, 5);
    painter.fillPath(shape, QColor(40, 105, 155));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString letter = key == QLatin1String("AccountRegister") ? QStringLiteral("T")
                         : key == QLatin1String("PaymentCalendar") ? QStringLiteral("B")
                         : key == QLatin1String("AccountManager")  ? QStringLiteral("A")
                         : key == QLatin1String("InvestmentManager") ? QStringLiteral("I")
                         : key == QLatin1String("ChartReport")     ? QStringLiteral("R")
                                                                   : QStringLiteral("C");
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}

}  // namespace

Toolbar::Toolbar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("tlbToolbar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(24, 24));
    for (const ToolbarButtonDef &def : ButtonDefs()) {
        QAction *button = addAction(buttonIcon(def.key, style()), def.caption);
        button->setObjectName(def.key);
        button->setData(def.key);
        button->setToolTip(def.toolTip);
        connect(button, &QAction::triggered, this, [this, key = def.key] { emit ButtonClick(key); });
        m_buttons << button;
        if (def.key == QLatin1String("Back"))
            addSeparator();
    }
}

const QList<ToolbarButtonDef> &Toolbar::ButtonDefs()
{
    static const QList<ToolbarButtonDef> defs{
        {QStringLiteral("Back"), QStringLiteral("Back"), QStringLiteral("Back to the Previous Window"), -1},
        {QStringLiteral("FinanceOfTheDay"), QStringLiteral("Home"), QStringLiteral("Coinwell Home"),
         wtFinanceOfTheDay},
        {QStringLiteral("AccountRegister"), QStringLiteral("Transactions"),
         QStringLiteral("Enter or View Different Transactions"), wtAccountRegister},
        {QStringLiteral("PaymentCalendar"), QStringLiteral("Bills"),
         QStringLiteral("Enter or View Scheduled Transactions"), wtPaymentCalendar},
        {QStringLiteral("AccountManager"), QStringLiteral("Accounts"), QStringLiteral("New, Modify or Delete Accounts"),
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
    if (QAction *button = Buttons(key); button && button->isEnabled())
        button->trigger();
}
