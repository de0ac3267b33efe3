// Properties of the command button: defaults of a new button, the setter rules (unchanged
// values do nothing, changes are reported and drawn once), Style, Status and the face layout
// that the setters keep current.
#include "plbuttontesthelpers.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// An event filter that counts the paint events sent to the object it is installed on. It only
// looks at events and changes none of them.
class PaintCounter : public QObject
{
public:
    // Counts from construction on. A test whose setup may already paint sets it back to zero
    // before the step it measures.
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the button still paints itself. True would swallow the
        // event and the button would never be drawn.
        return false;
    }
};

// Each call builds a pixmap of its own. Two calls with the same size give equal pixels but
// unrelated pixmaps, a difference that the picture setters notice.
QPixmap solid(int width, int height)
{
    QPixmap p(width, height);
    p.fill(Qt::red);
    return p;
}

} // namespace

class PropertiesTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all the tests of this class. A test that changes it has to put the old values back
    // before a check can fail and leave the function early.
    TestContainer container;

    // A shown button with its defaults, whose paints are counted.
    struct Shown {
        // Owns the button as its child widget. Members are destroyed in reverse order, so the
        // counter goes first, and Qt then drops it as a filter before the window deletes the
        // button.
        QWidget window;
        // Not owned through this pointer. It is valid for as long as the window exists.
        PLCommandButton* button = nullptr;
        PaintCounter counter;
    };

    // Returns null when the window does not get exposed in time, so callers verify the result
    // before they use the button.
    std::unique_ptr<Shown> showButton()
    {
        auto shown = std::make_unique<Shown>();
        shown->button = new PLCommandButton(&shown->window);
        shown->button->SetContainer(&container);
        // Comes after SetContainer because the defaults include values taken from the container,
        // such as its name as the caption and its font.
        shown->button->UserControl_InitProperties();
        shown->button->resize(75, 23);
        shown->window.show();
        if (!QTest::qWaitForWindowExposed(&shown->window))
            return nullptr;
        // Installed only once the window is exposed, so paints delivered while it was being shown
        // are not counted.
        shown->button->installEventFilter(&shown->counter);
        return shown;
    }

private slots:
    void newButtonGetsTheDefaults()
    {
        // Values unlike the usual ones, so that a default taken from the container can be told
        // from a fixed one.
        container.foreColor = oleRgb(1, 2, 3);
        container.name = QStringLiteral("plcNew");
        PLCommandButton b;
        b.SetContainer(&container);
        b.UserControl_InitProperties();
        // Put back before the checks. BorderColor and Caption must still give the earlier values,
        // which shows that they were copied during initialization and are not read from the
        // container later.
        container.foreColor = 0x80000012;
        container.name = QStringLiteral("plcTest");

        QCOMPARE(b.Style(), qint32(plcStandard));
        QCOMPARE(b.Status(), qint32(plcUp));
        QCOMPARE(b.Enabled(), true);
        QCOMPARE(b.BorderStyle(), qint32(plcInvisible));
        QCOMPARE(b.BorderColor(), oleRgb(1, 2, 3));
        QCOMPARE(b.BorderWidth(), 1.0f);
        QCOMPARE(b.BackColor(), 0x8000000Fu);
        QCOMPARE(b.BackColor1(), 0x80000014u);
        QCOMPARE(b.BackColor2(), 0x80000015u);
        QCOMPARE(b.BackColor3(), 0x80000010u);
        QCOMPARE(b.WidthHeight1(), 1.0f);
        QCOMPARE(b.WidthHeight2(), 1.0f);
        QCOMPARE(b.WidthHeight3(), 1.0f);
        QCOMPARE(b.FaceTop() + b.FaceBottom() + b.FaceLeft() + b.FaceRight(), 0.0f);
        QCOMPARE(b.CaptionPictureDistance(), 2.0f);
        QCOMPARE(b.Caption(), QStringLiteral("plcNew"));
        QCOMPARE(b.CaptionAlign(), qint32(plcAlignMiddle));
        QCOMPARE(b.Font(), container.font);
        // The container's foreground colour became the border colour only. The button's own
        // ForeColor is a fixed default, not oleRgb(1, 2, 3).
        QCOMPARE(b.ForeColor(), 0x80000012u);
        QCOMPARE(b.ForeColorDisabled(), 0x80000011u);
        QVERIFY(b.Picture().isNull() && b.PictureDown().isNull() && b.PictureDisabled().isNull());
        QCOMPARE(b.PictureAlign(), qint32(plcAlignTop));
        QCOMPARE(b.Value(), false);
        // The face layout is complete.
        QCOMPARE(b.FaceLayout().alignment.pictureSide, qint32(plcAlignTop));
        QCOMPARE(b.FaceLayout().caption.plain, QStringLiteral("plcNew"));
    }

    void settersOfAnUnchangedValueDoNothing()
    {
        auto shown = showButton();
        QVERIFY(shown);
        PLCommandButton& b = *shown->button;
        b.SetPicture(solid(4, 4));
        b.SetCaption(QStringLiteral("Same"));
        // Created after the picture and caption are set, so it records nothing from the setup. The
        // paint count is cleared next for the same reason.
        QSignalSpy changes(&b, &PLCommandButton::propertyChanged);
        shown->counter.paints = 0;

        b.SetStyle(b.Style());
        b.SetStatus(b.Status());
        b.SetEnabled(true);
        b.SetBorderStyle(b.BorderStyle());
        b.SetBorderColor(b.BorderColor());
        b.SetBorderWidth(1);
        b.SetBackColor(b.BackColor());
        b.SetBackColor1(b.BackColor1());
        b.SetWidthHeight2(1);
        b.SetFaceTop(0);
        // NaN compares unequal to everything, itself included, so a plain "is it different" test
        // would take it for a change every time. The setter has to turn it away, and FaceRight is
        // checked below to be still 0.
        b.SetFaceRight(std::numeric_limits<float>::quiet_NaN()); // never stored
        b.SetCaptionPictureDistance(2);
        b.SetCaption(QStringLiteral("Same"));
        b.SetCaptionAlign(b.CaptionAlign());
        b.SetFont(b.Font());
        b.SetForeColor(b.ForeColor());
        b.SetPicture(b.Picture()); // the same picture, shared
        b.SetPictureDown(QPixmap()); // no picture when none is stored
        b.SetPictureAlign(b.PictureAlign());

        QCOMPARE(changes.count(), 0);
        QCOMPARE(shown->counter.paints, 0);
        QCOMPARE(b.FaceRight(), 0.0f);
    }

    // Gives each setter one new value on a fresh button and expects one signal carrying the
    // property's name and one paint. No event loop runs between the setter and the check, so the
    // paint has to happen inside the call; an update left for later would count as 0.
    void settersOfANewValueReportAndRepaintOnce()
    {
        struct Case {
            // Must match the name sent with propertyChanged letter for letter. It also labels the
            // case when the paint check fails.
            const char* property;
            std::function<void(PLCommandButton&)> set;
        };
        const QPixmap picture = solid(4, 4);
        // Values outside the listed ones, such as border style 7, border width -2 or picture
        // alignment -1, are changes like any other. Each case differs from the default it
        // replaces; otherwise no signal would come.
        const Case cases[] = {
            {"Enabled", [](PLCommandButton& b) { b.SetEnabled(false); }},
            {"BorderStyle", [](PLCommandButton& b) { b.SetBorderStyle(7); }},
            {"BorderColor", [](PLCommandButton& b) { b.SetBorderColor(oleRgb(9, 9, 9)); }},
            {"BorderWidth", [](PLCommandButton& b) { b.SetBorderWidth(-2); }},
            {"BackColor", [](PLCommandButton& b) { b.SetBackColor(0x12345678); }},
            {"BackColor2", [](PLCommandButton& b) { b.SetBackColor2(0); }},
            {"WidthHeight1", [](PLCommandButton& b) { b.SetWidthHeight1(-3); }},
            {"FaceBottom", [](PLCommandButton& b) { b.SetFaceBottom(0.5f); }},
            {"CaptionPictureDistance", [](PLCommandButton& b) { b.SetCaptionPictureDistance(8); }},
            {"Caption", [](PLCommandButton& b) { b.SetCaption(QStringLiteral("PLCTEST")); }}, // case counts
            {"CaptionAlign", [](PLCommandButton& b) { b.SetCaptionAlign(20); }},
            {"Font", [](PLCommandButton& b) { QFont f = b.Font(); f.setBold(true); b.SetFont(f); }},
            {"ForeColorDisabled", [](PLCommandButton& b) { b.SetForeColorDisabled(1); }},
            {"Picture", [&](PLCommandButton& b) { b.SetPicture(picture); }},
            {"PictureDisabled", [](PLCommandButton& b) { b.SetPictureDisabled(solid(2, 2)); }},
            {"PictureAlign", [](PLCommandButton& b) { b.SetPictureAlign(-1); }},
        };
        for (const Case& c : cases) {
            // A new button for each case, so that no case depends on the values or paints left by
            // the one before.
            auto shown = showButton();
            QVERIFY(shown);
            QSignalSpy changes(shown->button, &PLCommandButton::propertyChanged);
            c.set(*shown->button);
            QCOMPARE(changes.count(), 1);
            QCOMPARE(changes.at(0).at(0).toString(), QLatin1String(c.property));
            QVERIFY2(shown->counter.paints == 1, c.property);
        }
    }

    // Pictures are compared by identity, not by their pixels. Both calls below pass a red 3 by 3
    // image, yet the second is reported, whereas handing back the button's own Picture() is not a
    // change.
    void anotherPictureWithTheSameImageIsAChange()
    {
        PLCommandButton b;
        b.SetContainer(&container);
        b.UserControl_InitProperties();
        b.SetPicture(solid(3, 3));
        QSignalSpy changes(&b, &PLCommandButton::propertyChanged);
        b.SetPicture(solid(3, 3));
        QCOMPARE(changes.count(), 1);
    }

    // SetStatus takes effect only when the style is custom and the container is in user mode. In
    // the other cases the call is ignored and the button stays up. Style 3, which is not listed,
    // is treated like the standard style.
    void statusIsTheOwnersOnlyForARunningCustomButton()
    {
        struct Case {
            const char* what;
            qint32 style;
            bool userMode;
            qint32 expected;
        };
        const Case cases[] = {
            {"standard at run time", plcStandard, true, plcUp},
            {"custom in a designer", plcCustom, false, plcUp},
            {"custom at run time", plcCustom, true, plcDown},
            {"unlisted style", 3, true, plcUp},
        };
        for (const Case& c : cases) {
            PLCommandButton b;
            b.SetContainer(&container);
            b.UserControl_InitProperties();
            b.SetStyle(c.style);
            // Set only around the call under test, since the button is initialized and styled in
            // user mode in every case. It is restored before the check, because a failing QVERIFY2
            // returns at once and would leave the shared container changed.
            container.userMode = c.userMode;
            b.SetStatus(plcDown);
            container.userMode = true;
            QVERIFY2(b.Status() == c.expected, c.what);
        }
    }

    // Leaving the custom style while the button is down also sets it up again. Both changes are
    // reported, Style before Status, but they share a single paint.
    void changingStyleReleasesAButtonThatIsDown()
    {
        auto shown = showButton();
        QVERIFY(shown);
        PLCommandButton& b = *shown->button;
        // The style has to come first: a standard button would ignore the SetStatus(plcDown) that
        // follows, and there would be nothing to release.
        b.SetStyle(plcCustom);
        b.SetStatus(plcDown);
        QSignalSpy changes(&b, &PLCommandButton::propertyChanged);
        shown->counter.paints = 0;
        b.SetStyle(plcStandard);
        QCOMPARE(b.Status(), qint32(plcUp));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("Style"));
        QCOMPARE(changes.at(1).at(0).toString(), QStringLiteral("Status"));
        QCOMPARE(shown->counter.paints, 1);
        // Up already: the style changes without a repaint.
        b.SetStyle(plcCustom);
        // The count is not cleared in between, so 1 means that this second change of style added
        // no paint.
        QCOMPARE(shown->counter.paints, 1);
    }

    void settersKeepTheFaceLayoutCurrent()
    {
        PLCommandButton b;
        b.SetContainer(&container);
        b.UserControl_InitProperties();
        b.resize(100, 30);
        b.show(); // a shown button gets its resize events at once
        // With no visible border the content box is 3 pixels narrower than the button: 100 - 3 =
        // 97.
        QCOMPARE(b.FaceLayout().content.width, 97.0f);

        b.SetBorderStyle(plcSolid);
        b.SetBorderWidth(3);
        // The layout holds the style in effect, not the one that was set: a solid border 3 wide
        // becomes an inside-solid one.
        QCOMPARE(b.FaceLayout().border.style, qint32(plcInsideSolid));
        // The border moves the content in by its width on each side. The left edge goes to 1 + 3 =
        // 4, and the width falls by 2 * 3, from 97 to 91.
        QCOMPARE(b.FaceLayout().content.xUp, 4.0f);
        QCOMPARE(b.FaceLayout().content.yDown, 5.0f);
        QCOMPARE(b.FaceLayout().content.width, 91.0f);

        b.SetBorderStyle(plcDashDot);
        QCOMPARE(b.FaceLayout().content.xUp, 2.0f); // one pixel reserved, not three

        b.SetCaptionAlign(plcAlignLeft);
        b.SetPictureAlign(plcAlignTopRight);
        // The layout combines the two alignments. With a picture alignment of top right, the
        // caption's own Left is replaced by top right, and the picture's side is Right.
        QCOMPARE(b.FaceLayout().alignment.captionAlign, qint32(plcAlignTopRight));
        QCOMPARE(b.FaceLayout().alignment.pictureSide, qint32(plcAlignRight));

        b.SetCaption(QStringLiteral("Save &As"));
        QCOMPARE(b.FaceLayout().caption.accessKey, QStringLiteral("A"));

        // Resizing changes only the size of the content box.
        b.resize(60, 40);
        QCOMPARE(b.FaceLayout().content.xUp, 2.0f);
        QCOMPARE(b.FaceLayout().content.yUp, 2.0f);
        // 60 less the fixed 3 and one border pixel on each side gives 55. The height follows the
        // same sum: 40 - 3 - 2 = 35.
        QCOMPARE(b.FaceLayout().content.width, 55.0f);
        QCOMPARE(b.FaceLayout().content.height, 35.0f);
    }

    // At its least face width a centred caption, beside or under its picture, keeps the room it
    // is given on either side, whatever the borders and bands take; two pixels less and it does
    // not.
    void atItsLeastFaceWidthTheCaptionKeepsItsRoom()
    {
        struct Case {
            const char* what;
            const char* caption;
            int picture;          // width and height, 0 for none
            qint32 pictureAlign;
            qint32 captionAlign;
            float borderWidth;
        };
        // The captions include a doubled and a single ampersand, whose widths as typed and as
        // shown can differ. The least width has to fit the text as shown.
        const Case cases[] = {
            {"a caption alone", "Basic Reports && Charts", 0, plcAlignNone, plcAlignNone, 0},
            {"a picture on its left", "Report", 20, plcAlignLeft, plcAlignNone, 0},
            {"a picture on its right, a thick border", "&Chart", 16, plcAlignRight, plcAlignNone, 3},
            {"a picture above", "Investments", 24, plcAlignTop, plcAlignNone, 0},
            {"a thin border", "Customize", 0, plcAlignNone, plcAlignNone, 1},
        };
        for (const Case& c : cases) {
            PLCommandButton b;
            b.SetContainer(&container);
            b.UserControl_InitProperties();
            b.SetBorderStyle(plcSolid);
            b.SetBorderWidth(c.borderWidth);
            b.SetCaption(QString::fromLatin1(c.caption));
            if (c.picture)
                b.SetPicture(solid(c.picture, c.picture));
            b.SetPictureAlign(c.pictureAlign);
            b.SetCaptionAlign(c.captionAlign);
            b.show();
            // Resizes the button, places the caption and picture again from its face layout, and
            // returns the smaller of the gaps left and right of them. With content from 2 to 57
            // and items from 10 to 50, the gaps are 8 and 7, so it returns 7.
            const auto room = [&b](int width) {
                b.resize(width, 40);
                const PLFaceLayout& f = b.FaceLayout();
                QFont font = b.font();
                // Changes a copy, so the button keeps its own font.
                font.setUnderline(false);
                const QFontMetricsF metrics(font, &b);
                const PLSizeF caption{float(metrics.horizontalAdvance(f.caption.plain)), float(metrics.height())};
                PLSizeF picture;
                if (!f.picture.isNull())
                    picture = {float(f.picture.width()), float(f.picture.height())};
                // The layout names a side even when there is no picture, as a new button's Top
                // shows. Passing 0 keeps a missing picture from affecting the placement.
                const qint32 side = f.picture.isNull() ? 0 : f.alignment.pictureSide;
                const PLItemPlacement placed =
                    placeItems({f.content.xUp, f.content.yUp}, {f.content.width, f.content.height}, caption,
                               picture, f.alignment.captionAlign, f.alignment.pictureAlign, side,
                               b.CaptionPictureDistance());
                // A missing picture is left out here, so that its position cannot pass for the
                // left edge of the caption.
                const float left = std::min(placed.caption.x, f.picture.isNull() ? placed.caption.x : placed.picture.x);
                const float right = std::max(placed.caption.x + caption.width, placed.picture.x + picture.width);
                return std::min(left - f.content.xUp, f.content.xUp + f.content.width - right);
            };
            // Widget widths are whole pixels, so the least width is rounded up; rounding down
            // could take away room that the caption needs.
            const int least = int(std::ceil(b.LeastFaceWidth()));
            QVERIFY2(room(least) >= PLCommandButton::kCaptionRoom - 0.5f, c.what);
            // A centred caption loses half of what the width loses. Rounding up adds less than
            // half a pixel on each side, so one pixel less might still leave enough room, while
            // two pixels take a whole one from each side.
            QVERIFY2(room(least - 2) < PLCommandButton::kCaptionRoom, c.what);
        }
    }

    // Picture decides whether there is a picture at all. Without a usable one, the down and
    // disabled pictures are not used even when they are set; with one, each of them that is
    // missing or empty is replaced by it.
    void picturesInUseFallBackToPicture()
    {
        struct Case {
            const char* what;
            int picture;         // 0 none, 1 usable, 2 empty (no width)
            int pictureDown;
            int pictureDisabled;
            bool expectPicture;
            bool downIsOwn;      // else falls back to Picture (or none)
            bool expectDown;
            bool disabledIsOwn;
            bool expectDisabled;
        };
        const Case cases[] = {
            {"all three", 1, 1, 1, true, true, true, true, true},
            {"picture alone", 1, 0, 0, true, false, true, false, true},
            {"no picture", 0, 1, 1, false, false, false, false, false},
            {"an empty picture counts as none", 2, 1, 0, false, false, false, false, false},
            {"an empty down picture falls back", 1, 2, 0, true, false, true, false, true},
        };
        // Kind 2 gives a pixmap with a height but no width, which Qt treats as null.
        auto make = [](int kind, int size) { return kind == 1 ? solid(size, size) : kind == 2 ? QPixmap(0, 5) : QPixmap(); };
        for (const Case& c : cases) {
            PLCommandButton b;
            b.SetContainer(&container);
            b.UserControl_InitProperties();
            // The three sizes differ, so the width alone tells where a picture in the layout came
            // from: 3 is Picture, 4 is PictureDown and 5 is PictureDisabled. A down picture 3 wide
            // has therefore fallen back.
            b.SetPicture(make(c.picture, 3));
            b.SetPictureDown(make(c.pictureDown, 4));
            b.SetPictureDisabled(make(c.pictureDisabled, 5));
            const PLFaceLayout& f = b.FaceLayout();
            QVERIFY2(!f.picture.isNull() == c.expectPicture, c.what);
            QVERIFY2(!f.pictureDown.isNull() == c.expectDown, c.what);
            QVERIFY2(!f.pictureDisabled.isNull() == c.expectDisabled, c.what);
            if (c.expectDown)
                QVERIFY2(f.pictureDown.width() == (c.downIsOwn ? 4 : 3), c.what);
            if (c.expectDisabled)
                QVERIFY2(f.pictureDisabled.width() == (c.disabledIsOwn ? 5 : 3), c.what);
        }
    }
};

QTEST_MAIN(PropertiesTest)
#include "tst_plcommandbutton_properties.moc"
