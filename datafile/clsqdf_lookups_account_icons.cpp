// Paints the account-type icons. Each kind gets its own shape and colour, so that the ten stay
// apart at 16 pixels without any text (text would need a GUI application and its fonts, and the
// engine must answer without one). Drawn on a 24-unit grid and scaled to each list's size: 16
// pixels for the small icons, 32 for the large ones, as a list view shows them.
#include "clsqdf_lookups_account_icons.h"
#include "qdfenums.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>

namespace {

constexpr qreal kGrid = 24.0;

QPen outline(const QColor &colour, qreal width = 1.2)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A pink piggy bank with a coin slot.
void paintSavings(QPainter &p)
{
    const QColor body(0xE8, 0x7A, 0xA4);
    const QColor edge(0x9C, 0x2F, 0x5E);
    p.setPen(outline(edge));
    p.setBrush(body);
    p.drawRect(QRectF(6, 16, 3, 5));                  // legs
    p.drawRect(QRectF(14, 16, 3, 5));
    p.drawEllipse(QRectF(2.5, 6, 18, 13));            // body
    p.drawPolygon(QPolygonF({{7, 8}, {8.5, 3}, {11, 7}}));   // ear
    p.drawRoundedRect(QRectF(19, 10, 3.5, 4.5), 1, 1);      // snout
    p.setPen(outline(edge, 1.6));
    p.drawLine(QPointF(9, 9), QPointF(14, 9));       // coin slot
    p.setBrush(edge);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(16.5, 10.5), 1, 1);        // eye
}

// A cheque: a pale blue slip with lines of writing and a signature.
void paintChecking(QPainter &p)
{
    p.setPen(outline(QColor(0x1F, 0x4E, 0x8C)));
    p.setBrush(QColor(0xCF, 0xE4, 0xFA));
    p.drawRect(QRectF(1.5, 5.5, 21, 13));
    p.setPen(outline(QColor(0x1F, 0x4E, 0x8C), 1.4));
    p.drawLine(QPointF(4, 9), QPointF(13, 9));
    p.drawLine(QPointF(4, 12.5), QPointF(20, 12.5));
    QPainterPath signature(QPointF(12, 16.5));
    signature.cubicTo(QPointF(14, 13.5), QPointF(15, 18.5), QPointF(17, 15.5));
    signature.cubicTo(QPointF(18, 14.5), QPointF(19, 17), QPointF(20.5, 15.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(signature);
    p.setBrush(QColor(0x1F, 0x4E, 0x8C));
    p.drawRect(QRectF(16, 7.5, 4, 2.5));             // amount box
}

// A bank building: roof, three columns, steps.
void paintBank(QPainter &p)
{
    const QColor stone(0xB8, 0xC2, 0xCC);
    const QColor edge(0x2E, 0x3B, 0x4E);
    p.setPen(outline(edge));
    p.setBrush(stone);
    p.drawPolygon(QPolygonF({{12, 1.5}, {22.5, 7.5}, {1.5, 7.5}}));
    p.drawRect(QRectF(4, 9.5, 3, 8));
    p.drawRect(QRectF(10.5, 9.5, 3, 8));
    p.drawRect(QRectF(17, 9.5, 3, 8));
    p.setBrush(edge);
    p.drawRect(QRectF(1.5, 19, 21, 3));
}

// A green banknote with its round emblem.
void paintCash(QPainter &p)
{
    const QColor note(0x5C, 0xB8, 0x5C);
    const QColor edge(0x1E, 0x5E, 0x1E);
    p.setPen(outline(edge));
    p.setBrush(note);
    p.drawRect(QRectF(1.5, 6, 21, 12));
    p.setBrush(QColor(0xDF, 0xF2, 0xDF));
    p.drawEllipse(QPointF(12, 12), 3.8, 3.8);
    p.setBrush(edge);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(5, 12), 1.2, 1.2);
    p.drawEllipse(QPointF(19, 12), 1.2, 1.2);
}

// A card with a magnetic stripe and a chip.
void paintCreditCard(QPainter &p)
{
    p.setPen(outline(QColor(0x7A, 0x3E, 0x00)));
    p.setBrush(QColor(0xF0, 0x9A, 0x1E));
    p.drawRoundedRect(QRectF(1.5, 5, 21, 14), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawRect(QRectF(1.5, 7.5, 21, 3));
    p.setBrush(QColor(0xF8, 0xE0, 0x70));
    p.setPen(outline(QColor(0x7A, 0x3E, 0x00), 0.8));
    p.drawRect(QRectF(4, 12.5, 4.5, 3.5));
}

// A house: a red roof over walls with a door.
void paintAsset(QPainter &p)
{
    const QColor edge(0x5A, 0x32, 0x14);
    p.setPen(outline(edge));
    p.setBrush(QColor(0xF2, 0xDF, 0xB8));
    p.drawRect(QRectF(4.5, 11, 15, 11));
    p.setBrush(QColor(0xC0, 0x39, 0x2B));
    p.drawPolygon(QPolygonF({{12, 2}, {23, 12}, {1, 12}}));
    p.setBrush(edge);
    p.drawRect(QRectF(10, 15, 4, 7));
}

// A round badge with a white arrow pointing up or down.
void paintArrowBadge(QPainter &p, const QColor &fill, const QColor &edge, bool up)
{
    p.setPen(outline(edge));
    p.setBrush(fill);
    p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPolygonF arrow({{10, 5}, {14, 5}, {14, 12}, {18, 12}, {12, 19.5}, {6, 12}, {10, 12}});
    if (up) {
        QTransform flip;
        flip.translate(0, 24.5);
        flip.scale(1, -1);
        arrow = flip.map(arrow);
    }
    p.drawPolygon(arrow);
}

// Money owed: a red badge, arrow down.
void paintLiability(QPainter &p)
{
    paintArrowBadge(p, QColor(0xD6, 0x36, 0x36), QColor(0x7A, 0x10, 0x10), false);
}

// Money lent out and owed to us: a teal badge, arrow up.
void paintCreditorRights(QPainter &p)
{
    paintArrowBadge(p, QColor(0x1A, 0x9E, 0x9A), QColor(0x0B, 0x4F, 0x4D), true);
}

// Rising purple bars under a trend line.
void paintInvestment(QPainter &p)
{
    const QColor edge(0x3C, 0x1E, 0x6E);
    p.setPen(outline(edge));
    p.setBrush(QColor(0x8E, 0x6C, 0xD0));
    p.drawRect(QRectF(3, 15, 4.5, 7));
    p.drawRect(QRectF(9.75, 11, 4.5, 11));
    p.drawRect(QRectF(16.5, 6, 4.5, 16));
    p.setPen(outline(QColor(0xE0, 0x8A, 0x00), 1.8));
    p.drawPolyline(QPolygonF({{2, 11}, {8, 7}, {12, 8.5}, {21.5, 2}}));
}

// Anything else: a grey tile with three dots.
void paintOther(QPainter &p)
{
    p.setPen(outline(QColor(0x40, 0x40, 0x40)));
    p.setBrush(QColor(0x9A, 0x9A, 0x9A));
    p.drawRoundedRect(QRectF(2, 2, 20, 20), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (qreal x : {7.0, 12.0, 17.0})
        p.drawEllipse(QPointF(x, 12), 1.9, 1.9);
}

struct IconPainter {
    const char *key;
    void (*paint)(QPainter &);
};

// In the order of the account types 0 to 9; the keys are those of GetAccountTypeInfo.
constexpr std::array<IconPainter, 10> kIconPainters = {{
    {"Savings", paintSavings},
    {"Checking", paintChecking},
    {"Bank", paintBank},
    {"Cash", paintCash},
    {"CreditCard", paintCreditCard},
    {"Asset", paintAsset},
    {"Liability", paintLiability},
    {"CreditorRights", paintCreditorRights},
    {"Investment", paintInvestment},
    {"Other", paintOther},
}};
static_assert(kIconPainters.size() == qdfATOther + 1);

std::shared_ptr<const KeyedImageList> paintIconList(int pixels)
{
    auto list = std::make_shared<KeyedImageList>(QSize(pixels, pixels));
    for (const IconPainter &icon : kIconPainters) {
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(pixels / kGrid, pixels / kGrid);
        icon.paint(painter);
        painter.end();
        list->Add(QString::fromLatin1(icon.key), image);
    }
    return list;
}

} // namespace

std::shared_ptr<const KeyedImageList> accountTypeSmallIcons()
{
    static const std::shared_ptr<const KeyedImageList> list = paintIconList(16);
    return list;
}

std::shared_ptr<const KeyedImageList> accountTypeLargeIcons()
{
    static const std::shared_ptr<const KeyedImageList> list = paintIconList(32);
    return list;
}
