// Painting of the command button, checked pixel by pixel on offscreen renderings with a
// distinct colour for every role.
#include "plbuttontesthelpers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace {

// The roles and the explicit colours the fixture gives them.
enum Role { Face, C1, C2, C3, Border, Picture, PictureDown, PictureDisabled };

// Indexed by Role, so the entries must keep the enumerators' order. The eight colours differ from
// one another and from the white and purple that makeButton gives the caption, so a pixel's colour
// alone tells what was painted there.
const QColor roleColors[] = {QColor(10, 20, 30),   QColor(200, 0, 0),   QColor(0, 200, 0),
                             QColor(0, 0, 200),    QColor(200, 200, 0), QColor(255, 0, 255),
                             QColor(0, 255, 255),  QColor(255, 128, 0)};
const char* const roleNames[] = {"face", "C1", "C2", "C3", "border", "picture", "down picture", "disabled picture"};

PLOleColor ole(Role role)
{
    const QColor c = roleColors[role];
    return oleRgb(c.red(), c.green(), c.blue());
}

QPixmap solidPicture(int width, int height, Role role)
{
    QPixmap picture(width, height);
    picture.fill(roleColors[role]);
    return picture;
}

// Both ends are inclusive, and columns come before rows: {0, 74, 0, 0, C1} is the whole top row of
// a button 75 wide. The width handed to fillRect is therefore last - first + 1.
struct Fill {
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
    Role role;
};

// An image of the face colour with the fills painted over it in order.
QImage expectedImage(int width, int height, std::initializer_list<Fill> fills)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(roleColors[Face]);
    QPainter p(&image);
    for (const Fill& f : fills)
        p.fillRect(QRect(f.firstColumn, f.firstRow, f.lastColumn - f.firstColumn + 1, f.lastRow - f.firstRow + 1),
                   roleColors[f.role]);
    return image;
}

// Returns an empty string when the images are the same. Otherwise it names the first differing
// pixel, row by row from the top; sizes are compared first because pixel() is valid only inside an
// image.
QString firstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x).arg(y).arg(QColor(actual.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
        }
    }
    return QString();
}

bool containsColor(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only an exact match counts: a glyph edge blended by antialiasing is not found, so a
            // caption searched for needs at least one fully covered pixel.
            if (image.pixel(x, y) == color.rgb())
                return true;
        }
    }
    return false;
}

} // namespace

class PaintTest : public QObject
{
    Q_OBJECT

private:
    TestContainer container;

    // A button with every colour distinct, no caption, at the given size.
    std::unique_ptr<PLCommandButton> makeButton(int width, int height)
    {
        auto button = std::make_unique<PLCommandButton>();
        button->SetContainer(&container);
        button->UserControl_InitProperties();
        button->SetCaption(QString());
        button->SetBackColor(ole(Face));
        button->SetBackColor1(ole(C1));
        button->SetBackColor2(ole(C2));
        button->SetBackColor3(ole(C3));
        button->SetBorderColor(ole(Border));
        button->SetForeColor(oleRgb(255, 255, 255));
        button->SetForeColorDisabled(oleRgb(128, 0, 128));
        button->resize(width, height);
        return button;
    }

    void holdDown(PLCommandButton& button)
    {
        button.SetStyle(plcCustom);
        button.SetStatus(plcDown);
        // Confirms that the button really went down. On failure QCOMPARE returns only from this
        // helper: the test is marked as failed, but the caller still runs on.
        QCOMPARE(button.Status(), qint32(plcDown));
    }

private slots:
    void drawsTheBandsOfTheDefaultFaceUp()
    {
        auto button = makeButton(75, 23);
        // The order of the fills settles the corners: the C2 fills come later and take (74, 0) and
        // (0, 22) from C1. C3 then runs along row 21 and column 73, just inside C2, and leaves a
        // face of columns 1 to 72 and rows 1 to 20.
        const QImage expected = expectedImage(75, 23, {{0, 74, 0, 0, C1}, {0, 0, 1, 22, C1},
                                                       {0, 74, 22, 22, C2}, {74, 74, 0, 21, C2},
                                                       {1, 73, 21, 21, C3}, {73, 73, 1, 20, C3}});
        const QString difference = firstDifference(renderButton(*button), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void swapsTheBandsAndMovesTheInnerBandWhenDown()
    {
        auto button = makeButton(75, 23);
        holdDown(*button);
        // The inner band stops one pixel short of band 2: (73, 1) and (1, 21) keep the face.
        const QImage expected = expectedImage(75, 23, {{0, 74, 0, 0, C2}, {0, 0, 1, 22, C2},
                                                       {0, 74, 22, 22, C1}, {74, 74, 0, 21, C1},
                                                       {1, 72, 1, 1, C3}, {1, 1, 2, 20, C3}});
        const QString difference = firstDifference(renderButton(*button), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Where two bands wider than a pixel meet, the corner is cut along a diagonal. In the first
    // case, 20 by 12 with bands of 3, the lower-left corner has C2 from column 0 in row 11, from
    // column 1 in row 10 and from column 2 in row 9; the upper-right one has it from column 19 in
    // row 0, 18 in row 1 and 17 in row 2. Held down, the cut stays and the two colours change
    // places.
    void drawsBandsMitresAndBordersAsSet()
    {
        struct Probe {
            int x;
            int y;
            Role role;
        };
        struct Case {
            const char* what;
            int width;
            int height;
            std::function<void(PLCommandButton&)> setUp;
            bool down;
            QList<Probe> probes;
        };
        // The border cases fix where the bands begin. A width of 2.5 counts as 2, so (1, 1) is
        // border and (2, 2) already band. The dotted ring repeats 3 pixels on and 3 off, the
        // dashed one 18 on and 6 off, with the face colour in the gaps. Dotted with width 4 and
        // the unlisted style with width 2 both take up one pixel, so their bands start at (1, 1);
        // a width of 0 lets them start at (0, 0).
        const Case cases[] = {
            {"mitres follow the upper-left band", 20, 12,
             [](PLCommandButton& b) { b.SetWidthHeight1(3); b.SetWidthHeight2(3); }, false,
             {{0, 11, C2}, {1, 11, C2}, {0, 10, C1}, {1, 10, C2}, {0, 9, C1}, {1, 9, C1}, {2, 9, C2},
              {19, 0, C2}, {18, 0, C1}, {18, 1, C2}, {17, 1, C1}, {17, 2, C2},
              {3, 8, C3}, {16, 3, C3}, {16, 8, C3}, {15, 7, Face}}},
            {"mitres take band 1's colour when down", 20, 12,
             [](PLCommandButton& b) { b.SetWidthHeight1(3); b.SetWidthHeight2(3); }, true,
             {{0, 11, C1}, {1, 10, C1}, {0, 10, C2}, {18, 1, C1}, {18, 0, C2}, {3, 3, C3}}},
            {"no mitre with a one-pixel band", 20, 12, [](PLCommandButton&) {}, false,
             {{0, 11, C2}, {0, 10, C1}, {19, 0, C2}, {18, 0, C1}}},
            {"solid border one pixel", 40, 20,
             [](PLCommandButton& b) {
                 b.SetBorderStyle(plcSolid);
                 b.SetWidthHeight1(2);
                 b.SetWidthHeight2(2);
             },
             false,
             {{0, 0, Border}, {39, 0, Border}, {0, 10, Border}, {39, 19, Border}, {20, 19, Border},
              {1, 1, C1}, {36, 2, C1}, {38, 1, C2}, {1, 18, C2}, {1, 17, C1}, {2, 18, C2}, {38, 2, C2}}},
            {"inside solid covers the outer rings", 30, 12,
             [](PLCommandButton& b) { b.SetBorderStyle(plcInsideSolid); b.SetBorderWidth(2); }, false,
             {{1, 1, Border}, {28, 10, Border}, {2, 2, C1}, {27, 9, C2}, {26, 8, C3}}},
            {"pen width rounds half to even", 30, 12,
             [](PLCommandButton& b) { b.SetBorderStyle(plcSolid); b.SetBorderWidth(2.5f); }, false,
             {{1, 1, Border}, {2, 2, C1}}},
            {"dotted border is one pixel whatever the width", 30, 12,
             [](PLCommandButton& b) { b.SetBorderStyle(plcDot); b.SetBorderWidth(4); }, false,
             {{0, 0, Border}, {2, 0, Border}, {3, 0, Face}, {5, 0, Face}, {6, 0, Border}, {1, 1, C1},
              {28, 10, C2}}},
            {"dashed border", 40, 12,
             [](PLCommandButton& b) { b.SetBorderStyle(plcDash); }, false,
             {{0, 0, Border}, {17, 0, Border}, {18, 0, Face}, {23, 0, Face}, {24, 0, Border}, {1, 1, C1}}},
            {"unlisted border style keeps its ring in the face colour", 30, 12,
             [](PLCommandButton& b) { b.SetBorderStyle(9); b.SetBorderWidth(2); }, false,
             {{0, 0, Face}, {29, 11, Face}, {1, 1, C1}, {28, 10, C2}}},
            {"zero border width draws no border", 30, 12,
             [](PLCommandButton& b) { b.SetBorderStyle(plcSolid); b.SetBorderWidth(0); }, false,
             {{0, 0, C1}, {29, 11, C2}}},
            {"wide inner band when down", 30, 12,
             [](PLCommandButton& b) { b.SetWidthHeight3(2); }, true,
             {{0, 0, C2}, {1, 1, C3}, {27, 2, C3}, {28, 1, Face}, {2, 9, C3}, {1, 10, Face}, {3, 3, Face}}},
        };
        for (const Case& c : cases) {
            auto button = makeButton(c.width, c.height);
            c.setUp(*button);
            if (c.down)
                holdDown(*button);
            const QImage image = renderButton(*button);
            for (const Probe& probe : c.probes) {
                const QColor actual(image.pixel(probe.x, probe.y));
                QVERIFY2(actual == roleColors[probe.role],
                         qPrintable(QStringLiteral("%1: pixel (%2, %3) is %4, expected %5")
                                        .arg(QLatin1String(c.what)).arg(probe.x).arg(probe.y)
                                        .arg(actual.name(), QLatin1String(roleNames[probe.role]))));
            }
        }
    }

    void resolvesSystemColoursThroughThePalette()
    {
        // Built without makeButton, whose explicit colours would replace the defaults this test is
        // about.
        PLCommandButton button;
        button.SetContainer(&container);
        button.UserControl_InitProperties();
        button.SetCaption(QString());
        button.resize(75, 23);
        const QPalette& pal = button.palette();
        const QImage image = renderButton(button);
        // The four pixels lie on the parts of the default face up: band 1 at (0, 0), band 2 at
        // (74, 22), the inner band at (73, 1) and the face at (30, 10). The Active colours are
        // expected although the test never shows the button.
        QCOMPARE(QColor(image.pixel(0, 0)).name(), pal.color(QPalette::Active, QPalette::Light).name());
        QCOMPARE(QColor(image.pixel(74, 22)).name(), pal.color(QPalette::Active, QPalette::Shadow).name());
        QCOMPARE(QColor(image.pixel(73, 1)).name(), pal.color(QPalette::Active, QPalette::Dark).name());
        QCOMPARE(QColor(image.pixel(30, 10)).name(), pal.color(QPalette::Active, QPalette::Button).name());
    }

    void drawsThePictureOfTheState()
    {
        struct Case {
            const char* what;
            bool picture;
            bool pictureDown;
            bool pictureDisabled;
            bool enabled;
            bool down;
            std::optional<Role> expected; // at the content box's origin for the state
        };
        // Held down wins over disabled: with all three pictures, a button down and disabled shows
        // the down picture. The down and the disabled picture each give way to the plain one when
        // missing, but without the plain one the down picture does not appear either, and the face
        // must show.
        const Case cases[] = {
            {"up and enabled", true, true, true, true, false, Picture},
            {"up and disabled", true, true, true, false, false, PictureDisabled},
            {"disabled falls back to the picture", true, false, false, false, false, Picture},
            {"down", true, true, true, true, true, PictureDown},
            {"down and disabled", true, true, true, false, true, PictureDown},
            {"down falls back to the picture", true, false, false, true, true, Picture},
            {"no down picture without a picture", false, true, false, true, true, std::nullopt},
        };
        for (const Case& c : cases) {
            auto button = makeButton(75, 23);
            if (c.picture)
                button->SetPicture(solidPicture(10, 6, Picture));
            if (c.pictureDown)
                button->SetPictureDown(solidPicture(10, 6, PictureDown));
            if (c.pictureDisabled)
                button->SetPictureDisabled(solidPicture(10, 6, PictureDisabled));
            if (c.down)
                holdDown(*button);
            // Disabled only after going down, so holdDown works on an enabled button in each case.
            button->SetEnabled(c.enabled);
            const QImage image = renderButton(*button);
            // Alone, the picture is centred in the content box: (1, 1) 72 x 20 up, (2, 2) down.
            const QPoint topLeft = c.down ? QPoint(33, 9) : QPoint(32, 8);
            const QColor expected = c.expected ? roleColors[*c.expected] : roleColors[Face];
            // Checks two opposite corners of the 10 by 6 picture and the pixel diagonally outside
            // the first: (32, 8), (41, 13) and (31, 7) for a button that is up. A picture one
            // pixel off towards either of these corners fails a check.
            QVERIFY2(QColor(image.pixel(topLeft)) == expected, c.what);
            QVERIFY2(QColor(image.pixel(topLeft + QPoint(9, 5))) == expected, c.what);
            QVERIFY2(QColor(image.pixel(topLeft - QPoint(1, 1))) == roleColors[Face], c.what);
        }
    }

    void stacksThePictureAboveTheCaptionByDefault()
    {
        auto button = makeButton(120, 60);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(14);
        button->SetFont(font);
        button->SetCaption(QStringLiteral("Wide"));
        button->SetPicture(solidPicture(10, 6, Picture));
        const double textHeight = QFontMetricsF(font).height();
        // Content box (1, 1) 117 x 57; the pair (6 + 2 + text height) centred in it. The left
        // edge 1 + (117 - 10) / 2 = 54.5 goes to the even pixel.
        const double pictureTop = 1 + (57 - 6) / 2.0 - (textHeight + 2) / 2;
        // nearbyint rounds a half to the even number in the default rounding mode, the same rule
        // as for the left edge. With a text height of 16 the top is 1 + 25.5 - 9 = 17.5 and
        // becomes 18; with 17 it is exactly 17.
        const QPoint picture(54, int(std::nearbyint(pictureTop)));
        const QImage image = renderButton(*button);
        QCOMPARE(QColor(image.pixel(picture)), roleColors[Picture]);
        QCOMPARE(QColor(image.pixel(picture + QPoint(9, 5))), roleColors[Picture]);
        QCOMPARE(QColor(image.pixel(picture - QPoint(0, 1))), roleColors[Face]);
        QCOMPARE(QColor(image.pixel(picture - QPoint(1, 0))), roleColors[Face]);
        // The caption starts 2 pixels below the picture: the row under the picture is bare.
        for (int x = 2; x < 117; ++x)
            QCOMPARE(QColor(image.pixel(x, picture.y() + 6)), roleColors[Face]);
        // ... and the caption lies below it.
        QImage below = image.copy(2, picture.y() + 7, 115, 20);
        QVERIFY(containsColor(below, QColor(255, 255, 255)));
    }

    void colorsTheCaptionByTheEnabledState()
    {
        for (const bool down : {false, true}) {
            auto button = makeButton(120, 40);
            QFont font(QStringLiteral("DejaVu Sans"));
            // Large and bold, so that the upright strokes of HH have pixels wholly covered by the
            // text colour; on thin strokes antialiasing could leave only blends, which
            // containsColor does not count.
            font.setPixelSize(24);
            font.setBold(true);
            button->SetFont(font);
            button->SetCaption(QStringLiteral("HH"));
            if (down)
                holdDown(*button);
            QVERIFY(containsColor(renderButton(*button), QColor(255, 255, 255)));
            button->SetEnabled(false);
            const QImage disabled = renderButton(*button);
            QVERIFY(containsColor(disabled, QColor(128, 0, 128)));
            QVERIFY(!containsColor(disabled, QColor(255, 255, 255)));
        }
    }

    void showsTheFocusAsADottedRingInsideTheBands()
    {
        // Up and down, the focused face differs from the unfocused one only on a dotted ring in
        // the caption colour, one pixel inside the three bands: every other pixel of the ring
        // from (3, 3) to (71, 19) on a 75 by 23 button.
        for (const bool down : {false, true}) {
            // The button made below belongs both to a unique_ptr and, once it has a parent, to
            // this window. Declared after the window, it is destroyed first and takes itself off
            // the window's children; the other way round it would be deleted twice.
            QWidget window;
            window.resize(100, 40);
            auto button = makeButton(75, 23);
            button->setParent(&window);
            if (down)
                holdDown(*button);
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            // The window's activation gives its only control the focus.
            button->clearFocus();
            QVERIFY(!button->hasFocus());
            // Without a caption nothing here is white, so a white pixel in the focused rendering
            // can only come from the ring.
            const QImage unfocused = renderButton(*button);
            QVERIFY(!containsColor(unfocused, QColor(255, 255, 255)));
            button->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(button->hasFocus());
            const QImage focused = renderButton(*button);
            // The ring is listed clockwise from (3, 3), each corner once: 69 + 16 + 68 + 15 = 168
            // points. The count is even, so taking every second point closes the pattern without
            // two dots meeting at the start, and the four corners, at indices 0, 68, 84 and 152,
            // are all dots.
            QList<QPoint> ring;
            for (int x = 3; x <= 71; ++x)
                ring << QPoint(x, 3);
            for (int y = 4; y <= 19; ++y)
                ring << QPoint(71, y);
            for (int x = 70; x >= 3; --x)
                ring << QPoint(x, 19);
            for (int y = 18; y >= 4; --y)
                ring << QPoint(3, y);
            QImage expected = unfocused;
            for (int i = 0; i < ring.size(); i += 2)
                expected.setPixel(ring.at(i), QColor(255, 255, 255).rgb());
            const QString difference = firstDifference(focused, expected);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(down ? "down" : "up", difference)));
            button->clearFocus();
            QCOMPARE(renderButton(*button), unfocused);
        }
    }

    void underlinesOnlyTheAccessKeyAndLeavesTheFontAsSet()
    {
        QFont plain(QStringLiteral("DejaVu Sans"));
        plain.setPixelSize(16);
        QFont underlined = plain;
        underlined.setUnderline(true);

        // Each call builds its own button, so renderings differ only through the font and caption
        // given. qFatal takes the place of the QtTest checks, which on failure return without a
        // value and so do not fit a lambda that returns an image.
        auto render = [&](const QFont& font, const QString& caption) {
            auto button = makeButton(120, 30);
            button->SetFont(font);
            button->SetCaption(caption);
            const QImage image = renderButton(*button);
            // Painting never changes a stored property.
            if (button->Font().underline() != font.underline())
                qFatal("painting changed the font's underline");
            return image;
        };

        // The font's own underline shows nowhere: only the key is underlined, in both fonts.
        QCOMPARE(render(underlined, QStringLiteral("&Save")), render(plain, QStringLiteral("&Save")));
        QCOMPARE(render(underlined, QStringLiteral("Save")), render(plain, QStringLiteral("Save")));

        // The key's underline lies under the key alone.
        const QImage withKey = render(plain, QStringLiteral("&Save"));
        // Both captions show the same letters, since the ampersand only marks the key; what
        // differs between the two images is the underline.
        const QImage withoutKey = render(plain, QStringLiteral("Save"));
        QVERIFY(withKey != withoutKey);
        const QFontMetricsF metrics(plain);
        // The columns allowed run from the left edge of the centred caption to the end of its S,
        // with a pixel to spare on each side. With advances of 36 for Save and 10 for S, say, left
        // is (114 - 36) / 2 + 1 = 40 and right is 50, so a difference may lie in columns 39 to 51.
        const double left = (114 - metrics.horizontalAdvance(QStringLiteral("Save"))) / 2 + 1;
        const double right = left + metrics.horizontalAdvance(QStringLiteral("S"));
        for (int y = 0; y < withKey.height(); ++y) {
            for (int x = 0; x < withKey.width(); ++x) {
                if (withKey.pixel(x, y) != withoutKey.pixel(x, y))
                    QVERIFY2(x >= std::floor(left) - 1 && x <= std::ceil(right) + 1,
                             qPrintable(QStringLiteral("underline at column %1").arg(x)));
            }
        }
    }
};

QTEST_MAIN(PaintTest)
#include "tst_plcommandbutton_paint.moc"
