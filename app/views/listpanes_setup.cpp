// ChartReportPane and PayeesAndCategoriesPane: the controls as designed and their set-up at load.
#include "views/listpanes.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/panesetup.h"
#include "shell/qdsettings.h"

#include "clsqdf.h"
#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"

#include <QLabel>

namespace {

QString tagOf(const QWidget *w)
{
    // A widget that was never given the property yields an empty string, which the callers' toInt
    // turns into 0.
    return w->property("Tag").toString();
}

}  // namespace

// Only one button is made here, because the number of groups is known only from the engine. SetUp
// uses this button for the first group and copies its size and style for the rest.
ChartReportPane::ChartReportPane(QWidget *box) : m_box(box)
{
    m_controls.begin(box);
    auto *first = new PLCommandButton(box);
    first->setObjectName(QStringLiteral("plcCRChartReportType0"));
    first->setGeometry(4, 4, 180, 26);
    // The pane holds the pressed group's button down itself.
    first->SetStyle(plcCustom);
    m_types.push_back(first);
    m_lblCR = new QLabel(box);
    m_lblCR->setObjectName(QStringLiteral("lblCR2"));
    m_lblCR->setGeometry(192, 4, 400, 20);
    m_msgCR = new Grid(box);
    m_msgCR->setObjectName(QStringLiteral("msgCR0"));
    m_lblCR->setBuddy(m_msgCR);   // a screen reader names the list by the group's title above it
    m_msgCR->setWheelScrolls(false);
    m_msgCR->setCols(4);
    m_msgCR->setFixedCols(0);
    m_msgCR->setRows(0);
    m_msgCR->setSelectionByRow(true);
    m_msgCR->setGeometry(192, 28, 400, 300);
    FollowFocusWithSelectionColors(m_msgCR);
    TabStopOnlyWithRows(m_msgCR);
    m_controls.adopt(box);
}

QWidget *ChartReportPane::defaultFocusControl() const
{
    return m_msgCR;
}

void ChartReportPane::SelectChartReportType(qint32 lngType, qint32)
{
    // Buttons are matched by the group number in their Tag, not by their position. If no tag
    // equals lngType, all buttons come up and the heading keeps its old text, yet
    // lngChartReportType still takes the number.
    for (PLCommandButton *button : m_types) {
        const bool pressed = tagOf(button).toInt() == lngType;
        button->SetStatus(pressed ? plcDown : plcUp);
        // The heading is plain text: the caption's doubled "&" is shown as one.
        if (pressed)
            m_lblCR->setText(StripAccessKeys(button->Caption()));
    }
    lngChartReportType = lngType;
}

QStringList ChartReportPane::TypeButtonCaptions()
{
    const clsQdf &qdf = Qdf();
    QStringList captions;
    // This is the same query that SetUp makes, so the captions come in the order of the buttons.
    // Being static, the method needs no pane.
    const CollectionPtr groups = qdf.GetChartReportTypeInfo(qdfChartReportTypeCollection, qdfCRTNone).toCollection();
    for (const Variant &group : groups->items())
        captions << qdf.GetChartReportTypeInfo(qdfChartReportTypeName, group.toLong()).toString();
    return captions;
}

void ChartReportPane::SetUp()
{
    const clsQdf &qdf = Qdf();
    const CollectionPtr groups = qdf.GetChartReportTypeInfo(qdfChartReportTypeCollection, qdfCRTNone).toCollection();
    int i = 0;
    // Run this once per pane: each pass after the first appends a new button to m_types, so a
    // second run would add the later groups again.
    for (const Variant &group : groups->items()) {
        const qint32 g = group.toLong();
        PLCommandButton *button = m_types[0];
        if (i > 0) {
            button = new PLCommandButton(m_types[0]->parentWidget());
            button->setObjectName(QStringLiteral("plcCRChartReportType%1").arg(i));
            button->resize(m_types[0]->size());
            button->SetStyle(m_types[0]->Style());
            m_types.push_back(button);
        }
        button->SetCaption(qdf.GetChartReportTypeInfo(qdfChartReportTypeName, g).toString());
        button->setProperty("Tag", QString::number(g));
        // Qt keeps a child hidden if it is created after its parent was shown, so the added
        // buttons are shown explicitly. The first button comes from the constructor and needs no
        // such call.
        if (i > 0)
            button->setVisible(true);
        ++i;
    }

    // One column under the first, touching.
    const int left = m_types[0]->x();
    // With the first button at y = 4 and 26 high, the second goes to 30 and the third to 56.
    // Adding each button's own height keeps the column closed up if the heights change.
    int top = m_types[0]->y() + m_types[0]->height();
    for (size_t n = 1; n < m_types.size(); ++n) {
        m_types[n]->move(left, top);
        top += m_types[n]->height();
    }

    QList<qint32> tags;
    for (PLCommandButton *button : m_types)
        tags << tagOf(button).toInt();
    // This has to follow the loop above, since the selection compares the tags and copies the
    // pressed button's caption into the heading.
    SelectChartReportType(QdSettings::ReadChartReportType(tags), 2);

    // The list has no separate header grid, so it is passed as both halves of the pair. Column 0
    // holds the 16-pixel mark plus the width of one "X" as spacing; at 15 twips per pixel the mark
    // alone takes 240 twips.
    SetPairedColWidth(m_msgCR, m_msgCR, 0,
                      WholeTwips(Twips::fromPixelsX(kCustomizedPictureWidth) +
                                 TextMeasurer::widthTwips(QStringLiteral("X"), m_msgCR->font())));
    // The last of the four columns, index 3, gets no width and so cannot be seen.
    m_msgCR->setColWidth(m_msgCR->Cols() - 1, 0);
    // The buttons added above did not exist when the constructor made its adopt call.
    m_controls.adopt(m_box);
}

PayeesAndCategoriesPane::PayeesAndCategoriesPane(QWidget *box) : m_box(box)
{
    m_controls.begin(box);
    // The position of a caption is the list type number that ShowPACType compares with, so the
    // order must not change.
    const char *const captions[] = {"&Payees", "&Categories", "Classification 1", "Classification 2"};
    for (int i = 0; i < 4; ++i) {
        auto *button = new PLCommandButton(box);
        button->setObjectName(QStringLiteral("plcPACPayeesAndCategoriesType%1").arg(i));
        button->SetCaption(QString::fromLatin1(captions[i]));
        button->SetStyle(plcCustom);
        // Buttons are 120 wide with a step of 124, which puts them at x = 4, 128, 252 and 376.
        button->setGeometry(4 + i * 124, 4, 120, 26);
        m_types[static_cast<size_t>(i)] = button;
    }
    m_viewButton = new PLCommandButton(box);
    m_viewButton->setObjectName(QStringLiteral("plcPAC0"));
    m_viewButton->setGeometry(4, 34, 360, 26);
    m_controls.adopt(box);
}

QWidget *PayeesAndCategoriesPane::defaultFocusControl() const
{
    return m_viewButton;
}

const QStringList &PayeesAndCategoriesPane::PayeeViewCaptions()
{
    // The index in the list is the view type number. The list is built on the first call and lives
    // until the program ends, so the returned reference stays valid.
    static const QStringList captions{QStringLiteral("&Just Payees"), QStringLiteral("Payees and &Phone Numbers"),
                                      QStringLiteral("Payees and &Account Numbers"),
                                      QStringLiteral("Pa&yees, Phone Numbers and Account Numbers")};
    return captions;
}

const QStringList &PayeesAndCategoriesPane::CategoryViewCaptions()
{
    static const QStringList captions{QStringLiteral("&Just Categories"),
                                      QStringLiteral("Categories and their &Subcategories")};
    return captions;
}

const QStringList &PayeesAndCategoriesPane::ClassificationViewCaptions()
{
    static const QStringList captions{QStringLiteral("&Just Classification Items"),
                                      QStringLiteral("Classification Items &and their Sub-items")};
    return captions;
}

void PayeesAndCategoriesPane::setViewCaption(const QStringList &captions, qint32 lngType)
{
    // A number outside the list leaves the button's caption as it was. The menu captions carry
    // access keys of their own; they are stripped so that "V" is the button's only one. Payee view
    // 1 gives "&View: Payees and Phone Numbers".
    if (lngType >= 0 && lngType < captions.size())
        m_viewButton->SetCaption(QStringLiteral("&View: ") + StripAccessKeys(captions[lngType]));
}

void PayeesAndCategoriesPane::ShowPACType(qint32 lngType, qint32)
{
    // At most one button is down afterwards, and none if lngType is outside 0 to 3.
    for (size_t i = 0; i < m_types.size(); ++i)
        m_types[i]->SetStatus(static_cast<qint32>(i) == lngType ? plcDown : plcUp);
    lngPayeesAndCategoriesType = lngType;
    // The view button is worded from the remembered choice for the new list type. Types 2 and 3,
    // the two classifications, share one view choice and one caption list.
    switch (lngType) {
    case 0: setViewCaption(PayeeViewCaptions(), m_checked[0]); break;
    case 1: setViewCaption(CategoryViewCaptions(), m_checked[1]); break;
    default: setViewCaption(ClassificationViewCaptions(), m_checked[2]); break;
    }
}

void PayeesAndCategoriesPane::SetPayeeViewType(qint32 lngType, qint32)
{
    // The choice is kept in two places: m_checked lets ShowPACType word the button again when the
    // list returns to payees, and the global carries it outside the pane. Both must change
    // together.
    m_checked[0] = lngType;
    lngPayeeViewType = lngType;
    setViewCaption(PayeeViewCaptions(), lngType);
}

void PayeesAndCategoriesPane::SetCategoryViewType(qint32 lngType, qint32)
{
    m_checked[1] = lngType;
    lngCategoryViewType = lngType;
    setViewCaption(CategoryViewCaptions(), lngType);
}

void PayeesAndCategoriesPane::SetClassificationViewType(qint32 lngType, qint32)
{
    m_checked[2] = lngType;
    lngClassificationViewType = lngType;
    setViewCaption(ClassificationViewCaptions(), lngType);
}

void PayeesAndCategoriesPane::SetUp()
{
    ShowPACType(QdSettings::PayeesAndCategories::PayeesAndCategoriesType.read(), 2);
    // The three stored view types replace the starting values 3, 1 and 1 in m_checked and also set
    // the matching globals.
    SetPayeeViewType(QdSettings::PayeeView::ViewType.read(), 2);
    SetCategoryViewType(QdSettings::CategoryView::ViewType.read(), 2);
    SetClassificationViewType(QdSettings::ClassificationView::ViewType.read(), 2);
    m_controls.adopt(m_box);
}
