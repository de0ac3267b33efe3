#include "shell/titlestrip.h"

#include "shell/gridroutines.h"
#include "shell/windowswitch.h"

#include "plcommandbutton.h"
#include "plpropertybag.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// Design rectangles in twips (left, top, width, height).
constexpr TwipsRect kImgTB0{60, 0, 375, 375};
constexpr TwipsRect kLblTB0{600, 120, 45, 240};
constexpr TwipsRect kLblTB1{1620, 0, 795, 315};
constexpr TwipsRect kLblTB2{3480, 0, 495, 315};
constexpr TwipsRect kPlcTB0{7620, 0, 1155, 375};
constexpr TwipsRect kPlcTB1{8880, 0, 375, 375};

// Room the strip keeps beside its icon and buttons: the margins around them and 3000 for the
// title.
constexpr double kMinimumTextRoom = 60 + 120 + 3000 + 120 + 120 + 120;

TwipsGeometry *at(QWidget *widget)
{
    return TwipsGeometry::of(widget);
}

QLabel *newLabel(QWidget *parent, const QString &name, const TwipsRect &rect)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    at(label)->setRect(rect);
    return label;
}

}  // namespace

TitleStrip::TitleStrip(const PLFormResource &resource, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picToolbar"));
    // The strip never keeps the focus; the controls on it hand it back to the pane.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette strip = palette();
    strip.setColor(QPalette::Window, QColor(220, 215, 180));
    setPalette(strip);
    at(this)->Move(0, 0, kPlcTB1.right() + 120, DesignHeight);

    // Stacked bottom to top: the covering label under the others, so it takes no click.
    m_lblTB[2] = newLabel(this, QStringLiteral("lblTB"), kLblTB2);
    m_lblTB[2]->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_imgTB = newLabel(this, QStringLiteral("imgTB"), kImgTB0);
    m_imgTB->setScaledContents(true);

    m_lblTB[0] = newLabel(this, QStringLiteral("lblTB"), kLblTB0);
    m_lblTB[0]->setVisible(false);

    m_lblTB[1] = newLabel(this, QStringLiteral("lblTB"), kLblTB1);
    QFont title = m_lblTB[1]->font();
    title.setPointSizeF(12);
    title.setBold(true);
    m_lblTB[1]->setFont(title);

    const TwipsRect buttonRects[2] = {kPlcTB0, kPlcTB1};
    for (int i = 0; i < 2; ++i) {
        auto *button = new PLCommandButton(this);
        button->setObjectName(QStringLiteral("plcTB"));
        if (const PLPropertyBag *bag = resource.find(QStringLiteral("plcTB(%1)").arg(i)))
            button->UserControl_ReadProperties(*bag);
        else
            button->UserControl_InitProperties();
        at(button)->setRect(buttonRects[i]);
        // A click gives the button the focus, which it hands back to the pane; Tab passes it
        // by, or every Tab past the pane's last control would land on the button and be sent
        // straight back to that control.
        button->setFocusPolicy(Qt::ClickFocus);
        m_plcTB[i] = button;
    }
    m_plcTB[0]->setVisible(false);
    // The help button shows a "?" alone: a screen reader says what it does.
    m_plcTB[1]->setAccessibleName(QStringLiteral("Help"));
    m_plcTB[1]->setAccessibleDescription(QStringLiteral("Show the help for this pane"));
}

QLabel *TitleStrip::imgTB(int index) const
{
    return index == 0 ? m_imgTB : nullptr;
}

QLabel *TitleStrip::lblTB(int index) const
{
    return index >= 0 && index < 3 ? m_lblTB[index] : nullptr;
}

PLCommandButton *TitleStrip::plcTB(int index) const
{
    return index >= 0 && index < 2 ? m_plcTB[index] : nullptr;
}

void TitleStrip::setKindCaption(const QString &caption)
{
    QLabel *kind = m_lblTB[0];
    kind->setText(caption);
    at(kind)->setWidth(TextMeasurer::widthTwips(caption, kind->font()));
}

void TitleStrip::setIconPicture(int picture)
{
    if (picture == m_iconPicture)
        return;
    m_iconPicture = picture;
    m_iconKey.clear();
    m_imgTB->setPixmap(WindowIconPicture(picture));
}

void TitleStrip::setIcon(const QPixmap &picture, const QString &key)
{
    m_iconPicture = 0;
    m_iconKey = key;
    m_imgTB->setPixmap(picture);
}

void TitleStrip::applySetting(const TitleStripSetting &setting)
{
    if (setting.iconPicture != 0)
        setIconPicture(setting.iconPicture);

    QLabel *kind = m_lblTB[0];
    if (kind->isVisibleTo(this) != setting.kindLabelVisible)
        kind->setVisible(setting.kindLabelVisible);
    if (!setting.kindCaption.isNull())
        setKindCaption(setting.kindCaption);

    // The name follows the kind caption, or takes its place; a width that comes out negative
    // (a kind caption wider than the room) leaves the name where it was.
    QLabel *name = m_lblTB[1];
    const TitleNameLabelSpan span =
        TitleNameLabelSpanFor(at(kind)->rect(), at(m_plcTB[0])->Left(), setting.kindLabelVisible);
    at(name)->Move(span.left, at(name)->Top(), span.width);
    if (setting.refitName)
        FitLabelCaption(name, 0, false, true);
    else if (setting.window != wtChartReportDetails)
        SetLabelText(name, setting.nameText, true, 0, false, true);

    PLCommandButton *selectOther = m_plcTB[0];
    if (selectOther->isVisibleTo(this) != setting.selectOtherVisible)
        selectOther->setVisible(setting.selectOtherVisible);
    if (setting.selectOtherVisible) {
        selectOther->SetStyle(setting.selectOtherStyle);
        if (!setting.selectOtherToolTip.isNull())
            selectOther->setToolTip(setting.selectOtherToolTip);
    }
}

void TitleStrip::picToolbar_Resize()
{
    const TwipsRect strip = at(this)->rect();
    const double scaleHeight = strip.height;
    TwipsGeometry *img = at(m_imgTB);
    TwipsGeometry *kind = at(m_lblTB[0]);
    TwipsGeometry *name = at(m_lblTB[1]);
    TwipsGeometry *cover = at(m_lblTB[2]);
    TwipsGeometry *selectOther = at(m_plcTB[0]);
    TwipsGeometry *help = at(m_plcTB[1]);

    const double MinW = img->Width() + selectOther->Width() + help->Width() + kMinimumTextRoom;
    const double W = strip.width > MinW ? strip.width : MinW;

    help->Move(W - 120 - help->Width(), (scaleHeight - help->Height()) / 2);
    selectOther->Move(help->Left() - 120 - selectOther->Width(), help->Top());
    img->Move(60, (scaleHeight - img->Height()) / 2);
    kind->Move(img->Left() + img->Width() + 120,
               (scaleHeight - name->Height()) / 2 + name->Height() - kind->Height());
    // A negative width (the kind caption wider than the room left) is refused by Move: the
    // title keeps its last place and width, and is fitted to that below.
    if (m_lblTB[0]->isVisibleTo(this))
        name->Move(kind->Left() + kind->Width() + 30, (scaleHeight - name->Height()) / 2,
                   selectOther->Left() - kind->Left() - kind->Width() - 150);
    else
        name->Move(kind->Left(), (scaleHeight - name->Height()) / 2, selectOther->Left() - kind->Left() - 120);

    FitLabelCaption(m_lblTB[1], 0, false, true);

    if (cover->Width() < strip.width || cover->Height() < strip.height)
        cover->Move(0, 0, strip.width, strip.height);
}

QPixmap TitleStrip::WindowIconPicture(int picture, int side)
{
    // One colour and letter per pane, drawn rather than stored: the panes' pictures are ours to
    // choose, and a drawn icon stays sharp at any screen density. A main pane's letter is the
    // first of its toolbar button's caption, so that button and strip show one picture; a pane
    // reached from another shares that pane's colour.
    struct Face {
        QColor colour;
        const char *letter;
    };
    static const Face faces[] = {
        {QColor(70, 130, 180), "H"},  {QColor(46, 125, 50), "T"},  {QColor(198, 120, 40), "B"},
        {QColor(90, 90, 160), "A"},   {QColor(120, 80, 140), "I"}, {QColor(160, 60, 60), "R"},
        {QColor(60, 140, 140), "C"},  {QColor(128, 128, 128), ""}, {QColor(128, 128, 128), ""},
        {QColor(90, 90, 160), "D"},   {QColor(120, 80, 140), "D"}, {QColor(60, 140, 140), "D"},
        {QColor(60, 140, 140), "D"},  {QColor(60, 140, 140), "D"}, {QColor(160, 60, 60), "R"},
        {QColor(170, 140, 30), "$"},
    };
    const int index = picture - 1;
    if (side <= 0)
        side = Twips::toPixelsX(kImgTB0.width);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    if (index < 0 || index >= int(std::size(faces)))
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(1, 1, side - 2, side - 2), side / 5.0, side / 5.0);
    painter.fillPath(shape, faces[index].colour);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(side * 3 / 5);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString::fromLatin1(faces[index].letter));
    return pixmap;
}
