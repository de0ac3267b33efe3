// PLCommandButton: creation, properties and the face layout that the setters keep current.
#include "plcommandbutton.h"

#include "plbuttongroup.h"

#include "plcontainer.h"
#include "pltwips.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHash>
#include <QKeySequence>

#include <algorithm>
#include <cmath>

namespace {

// The flag in the top bit keeps an index apart from an explicit 0x00BBGGRR colour: index 15
// becomes 0x8000000F.
constexpr PLOleColor systemColor(quint32 index)
{
    return plcSystemColorFlag | index;
}

// Returns true when the value differed and was stored. The setters rely on this to skip the
// layout, the signal and the repaint when nothing changed.
template <typename T>
bool store(T& stored, const T& value)
{
    if (stored == value)
        return false;
    stored = value;
    return true;
}

// A measure that is not a number counts as equal, so it is never stored.
bool storeSingle(float& stored, float value)
{
    // The isnan test is needed because NaN compares unequal to everything, itself included. Once
    // stored, it would make every later assignment look like a change. Negative and infinite
    // measures are still accepted.
    if (stored == value || std::isnan(value))
        return false;
    stored = value;
    return true;
}

// Pictures compare by identity: copies of one pixmap share its cache key, another pixmap with
// the same image does not, and a null pixmap (no picture) has key 0.
bool storePicture(QPixmap& stored, const QPixmap& value)
{
    if (stored.cacheKey() == value.cacheKey())
        return false;
    stored = value;
    return true;
}

} // namespace

// The background colour is set here rather than through SetBackColor, so constructing a button
// emits no propertyChanged and causes no repaint. The other stored properties start from the zero
// initialisers in the header.
PLCommandButton::PLCommandButton(QWidget* parent)
    : QWidget(parent)
    , mlngBackColor(systemColor(15)) // a fresh surface has the button face as its background
{
    setAttribute(Qt::WA_OpaquePaintEvent); // every paint covers the whole surface
    setMouseTracking(true);                // moves without a button are events of their own
    setFocusPolicy(Qt::StrongFocus);
    mblnLeftButtonHeld = false;
}

// The group pointer is a QPointer, so it reads null when the group was destroyed before the
// button, and there is then nothing to leave.
PLCommandButton::~PLCommandButton()
{
    // QWidget's destructor still sends this button its focus leave, which the group would
    // otherwise handle with only the QWidget part left.
    if (m_group)
        m_group->removeButton(this);
}

// Swaps the pointer and reads nothing from the new container. Call it before
// UserControl_InitProperties, which takes the border colour, caption and font from the container.
// The pointer is raw, so the container must outlive the button or be replaced with nullptr first.
void PLCommandButton::SetContainer(PLContainer* container)
{
    m_container = container;
}

// The fallback is chosen on each call, so callers get a usable reference even before SetContainer
// or after it was given nullptr.
PLContainer& PLCommandButton::Container() const
{
    return m_container ? *m_container : PLContainer::standard();
}

void PLCommandButton::UserControl_InitProperties()
{
    // Each default goes through its setter, in interface order, so that a value that differs
    // from the fresh state is reported and drawn as any later change would be.
    SetStyle(plcStandard);
    // On a fresh button this changes nothing: Status is already plcUp, and a plcStandard button
    // refuses SetStatus anyway.
    SetStatus(plcUp);
    SetEnabled(true);
    SetBorderStyle(plcInvisible);
    SetBorderColor(Container().AmbientForeColor(*this));
    SetBorderWidth(1);
    // Equal to the colour the constructor stored, so on a fresh button no change is reported.
    SetBackColor(systemColor(15));
    SetBackColor1(systemColor(20));
    SetBackColor2(systemColor(21));
    SetBackColor3(systemColor(16));
    SetWidthHeight1(1);
    SetWidthHeight2(1);
    SetWidthHeight3(1);
    SetFaceTop(0);
    SetFaceBottom(0);
    SetFaceLeft(0);
    SetFaceRight(0);
    SetCaptionPictureDistance(2);
    SetCaption(Container().ExtenderName(*this));
    SetCaptionAlign(plcAlignMiddle);
    SetFont(Container().AmbientFont(*this));
    SetForeColor(systemColor(18));
    SetForeColorDisabled(systemColor(17));
    SetPicture(QPixmap());
    SetPictureDown(QPixmap());
    SetPictureDisabled(QPixmap());
    SetPictureAlign(plcAlignTop);
    // False merely clears the flag; no press is raised while the defaults are being set.
    SetValue(false);

    // The setters skip their layout step when a default equals the fresh value: a null Picture,
    // for instance, never reaches PreparePictures. Running all five steps here leaves every part
    // of m_face built. CalcBorder must come before CalcFaceLayout, which reads the border width it
    // produces.
    CalcBorder();
    CalcFaceLayout();
    ParseCaption();
    CalcAlignment();
    PreparePictures();
}

// The common end of a setter. Call it after the value is stored and m_face is rebuilt, because
// accessibility clients, connected slots and the immediate repaint all see the button as it stands
// now. Slots run before the repaint, so a change they make to another property is already in the
// face drawn here.
void PLCommandButton::reportChange(const QString& propertyName)
{
    if (propertyName == QLatin1String("Caption")) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    } else if (propertyName == QLatin1String("Status")) {
        announceStatus();
    }
    emit propertyChanged(propertyName);
    Refresh();
}

// The state passed to the event marks which flags changed, not their new values, so going down and
// coming up send the same event. A plcCustom button reports checked as well as pressed, since its
// owner can hold it down; a plcStandard one reports pressed alone.
void PLCommandButton::announceStatus()
{
    QAccessible::State changed;
    changed.pressed = true;
    changed.checked = mlngStyle == plcCustom;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void PLCommandButton::Refresh()
{
    // repaint() draws before it returns, whereas update() would wait for the event loop, so a new
    // state shows even if the caller goes on working. It must not be reached from the paint
    // handler, where it would recurse.
    repaint();
}

// ---- properties ------------------------------------------------------------------------------

void PLCommandButton::SetStyle(qint32 value)
{
    if (value == mlngStyle)
        return;
    mlngStyle = value;
    emit propertyChanged(QStringLiteral("Style"));
    // Either change of style releases a button that is down, whoever pressed it.
    if (mlngStatus != plcUp) {
        // Written directly because SetStatus would refuse it: after a change from plcCustom to
        // plcStandard the new style no longer accepts a Status from outside. Slots connected to
        // propertyChanged see "Style" first, with the old Status still in place, then "Status".
        mlngStatus = plcUp;
        emit propertyChanged(QStringLiteral("Status"));
        Refresh();
    }
}

void PLCommandButton::SetStatus(qint32 value)
{
    // Only the owner of a running plcCustom button holds it down; a plcStandard button
    // follows the mouse alone.
    const bool userMode = Container().AmbientUserMode(*this);
    // A refused value is dropped silently, with no signal. An accepted one is not checked against
    // the enumeration, and SetStyle treats anything other than plcUp as held down.
    if (value == mlngStatus || mlngStyle != plcCustom || !userMode)
        return;
    mlngStatus = value;
    reportChange(QStringLiteral("Status"));
}

bool PLCommandButton::Enabled() const
{
    // isEnabled() would also read false under a disabled parent, and SetEnabled(false) would then
    // pass for no change and be lost once the parent was enabled again.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void PLCommandButton::SetEnabled(bool value)
{
    if (value == Enabled())
        return;
    // Under a disabled parent, True clears the button's own flag, but the widget stays unusable
    // until the parent is enabled.
    QWidget::setEnabled(value);
    reportChange(QStringLiteral("Enabled"));
}

void PLCommandButton::SetBorderStyle(qint32 value)
{
    if (!store(mlngBorderStyle, value))
        return;
    // The width in use depends on both style and width, so either setter reruns this first;
    // CalcFaceLayout would otherwise place the content by the old border.
    CalcBorder();
    CalcFaceLayout();
    reportChange(QStringLiteral("BorderStyle"));
}

void PLCommandButton::SetBorderColor(PLOleColor value)
{
    // Colours are not part of m_face, so the colour setters have nothing to recompute and go
    // straight to the report.
    if (store(mlngBorderColor, value))
        reportChange(QStringLiteral("BorderColor"));
}

void PLCommandButton::SetBorderWidth(float value)
{
    if (!storeSingle(msngBorderWidth, value))
        return;
    CalcBorder();
    CalcFaceLayout();
    reportChange(QStringLiteral("BorderWidth"));
}

void PLCommandButton::SetBackColor(PLOleColor value)
{
    if (store(mlngBackColor, value))
        reportChange(QStringLiteral("BackColor"));
}

void PLCommandButton::SetBackColor1(PLOleColor value)
{
    if (store(mlngBackColor1, value))
        reportChange(QStringLiteral("BackColor1"));
}

void PLCommandButton::SetBackColor2(PLOleColor value)
{
    if (store(mlngBackColor2, value))
        reportChange(QStringLiteral("BackColor2"));
}

void PLCommandButton::SetBackColor3(PLOleColor value)
{
    if (store(mlngBackColor3, value))
        reportChange(QStringLiteral("BackColor3"));
}

void PLCommandButton::SetWidthHeight1(float value)
{
    if (!storeSingle(msngWidthHeight1, value))
        return;
    CalcFaceLayout();
    reportChange(QStringLiteral("WidthHeight1"));
}

void PLCommandButton::SetWidthHeight2(float value)
{
    if (!storeSingle(msngWidthHeight2, value))
        return;
    CalcFaceLayout();
    reportChange(QStringLiteral("WidthHeight2"));
}

void PLCommandButton::SetWidthHeight3(float value)
{
    if (!storeSingle(msngWidthHeight3, value))
        return;
    CalcFaceLayout();
    reportChange(QStringLiteral("WidthHeight3"));
}

void PLCommandButton::SetFaceTop(float value)
{
    if (!storeSingle(msngFaceTop, value))
        return;
    CalcFaceLayout();
    reportChange(QStringLiteral("FaceTop"));
}

void PLCommandButton::SetFaceBottom(float value)
{
    if (!storeSingle(msngFaceBottom, value))
        return;
    CalcFaceLayout();
    reportChange(QStringLiteral("FaceBottom"));
}

void PLCommandButton::SetFaceLeft(float value)
{
    if (!storeSingle(msngFaceLeft, value))
        return;
    CalcFaceLayout();
    reportChange(QStringLiteral("FaceLeft"));
}

void PLCommandButton::SetFaceRight(float value)
{
    if (!storeSingle(msngFaceRight, value))
        return;
    CalcFaceLayout();
    reportChange(QStringLiteral("FaceRight"));
}

void PLCommandButton::SetCaptionPictureDistance(float value)
{
    // The distance is kept outside m_face and is not one of the measures contentBox takes, so no
    // layout step has to run.
    if (storeSingle(msngCaptionPictureDistance, value))
        reportChange(QStringLiteral("CaptionPictureDistance"));
}

void PLCommandButton::SetCaption(const QString& value)
{
    if (!store(mstrCaption, value)) // exact comparison: a change of case is a change
        return;
    // Runs before the report so that the new access key is already in force, and the split caption
    // current, when the new name is announced.
    ParseCaption();
    reportChange(QStringLiteral("Caption"));
}

void PLCommandButton::SetCaptionAlign(qint32 value)
{
    if (!store(mlngCaptionAlign, value))
        return;
    CalcAlignment();
    reportChange(QStringLiteral("CaptionAlign"));
}

void PLCommandButton::SetFont(const QFont& value)
{
    // Qt fonts are values: an equal font is no change.
    if (value == font())
        return;
    // font() is the font in effect, inherited parts included. Assigning a font equal to an
    // inherited one therefore returns above without fixing it on the button, which goes on
    // following its parent.
    QWidget::setFont(value);
    reportChange(QStringLiteral("Font"));
}

void PLCommandButton::SetForeColor(PLOleColor value)
{
    if (store(mlngForeColor, value))
        reportChange(QStringLiteral("ForeColor"));
}

void PLCommandButton::SetForeColorDisabled(PLOleColor value)
{
    if (store(mlngForeColorDisabled, value))
        reportChange(QStringLiteral("ForeColorDisabled"));
}

void PLCommandButton::SetPicture(const QPixmap& value)
{
    if (!storePicture(mobjPicture, value))
        return;
    // All three prepared pictures are rebuilt, because the down and disabled ones depend on this
    // one.
    PreparePictures();
    reportChange(QStringLiteral("Picture"));
}

void PLCommandButton::SetPictureDown(const QPixmap& value)
{
    if (!storePicture(mobjPictureDown, value))
        return;
    PreparePictures();
    reportChange(QStringLiteral("PictureDown"));
}

void PLCommandButton::SetPictureDisabled(const QPixmap& value)
{
    if (!storePicture(mobjPictureDisabled, value))
        return;
    PreparePictures();
    reportChange(QStringLiteral("PictureDisabled"));
}

void PLCommandButton::SetPictureAlign(qint32 value)
{
    if (!store(mlngPictureAlign, value))
        return;
    CalcAlignment();
    reportChange(QStringLiteral("PictureAlign"));
}

void PLCommandButton::SetValue(bool value)
{
    // Outside user mode both values are ignored, so a button in a designer cannot be pressed this
    // way.
    if (!Container().AmbientUserMode(*this))
        return;
    // A handler that sets False during a press clears the flag early, but the press itself runs
    // on.
    if (!value) {
        mblnValue = false;
        return;
    }
    // A programmatic press: Value reads True while the events of the press run.
    struct Reset {
        // The destructor clears the flag on every way out of the press, an exception from a
        // handler included.
        bool& flag;
        ~Reset() { flag = false; }
    } reset{mblnValue};
    // Unlike the other setters, there is no test for an unchanged value: setting True again from a
    // handler starts another press.
    mblnValue = true;
    // KeyAscii 0 lets the owner of a plcCustom button tell a press by program from Space (32) or
    // Return (13).
    UserControl_AccessKeyPress(0);
}

QString PLCommandButton::PropertyDescription(const QString& propertyName)
{
    static const QHash<QString, QString> descriptions = {
        {QStringLiteral("Style"), QStringLiteral("The kind of command button.")},
        {QStringLiteral("BorderStyle"), QStringLiteral("The kind of border.")},
        {QStringLiteral("BorderColor"), QStringLiteral("The color of the border.")},
        {QStringLiteral("BorderWidth"), QStringLiteral("The width of the border.")},
        {QStringLiteral("BackColor"), QStringLiteral("The background color.")},
        {QStringLiteral("BackColor1"), QStringLiteral("The color of the top and left band.")},
        {QStringLiteral("BackColor2"), QStringLiteral("The color of the bottom and right band.")},
        {QStringLiteral("BackColor3"), QStringLiteral("The color of the shadow band.")},
        {QStringLiteral("WidthHeight1"), QStringLiteral("The width and height of the top and left band.")},
        {QStringLiteral("WidthHeight2"), QStringLiteral("The width and height of the bottom and right band.")},
        {QStringLiteral("WidthHeight3"), QStringLiteral("The width and height of the shadow band.")},
        {QStringLiteral("FaceTop"), QStringLiteral("The distance from the face to the top edge.")},
        {QStringLiteral("FaceBottom"), QStringLiteral("The distance from the face to the bottom edge.")},
        {QStringLiteral("FaceLeft"), QStringLiteral("The distance from the face to the left edge.")},
        {QStringLiteral("FaceRight"), QStringLiteral("The distance from the face to the right edge.")},
        {QStringLiteral("CaptionPictureDistance"), QStringLiteral("The distance between the caption and the picture.")},
        {QStringLiteral("Caption"), QStringLiteral("The caption.")},
        {QStringLiteral("CaptionAlign"), QStringLiteral("How the caption is aligned.")},
        {QStringLiteral("Font"), QStringLiteral("The font of the caption.")},
        {QStringLiteral("ForeColor"), QStringLiteral("The color of the caption.")},
        {QStringLiteral("ForeColorDisabled"), QStringLiteral("The color of the caption while the button is disabled.")},
        {QStringLiteral("Picture"), QStringLiteral("The picture.")},
        {QStringLiteral("PictureDown"), QStringLiteral("The picture while the button is pressed.")},
        {QStringLiteral("PictureDisabled"), QStringLiteral("The picture while the button is disabled.")},
        {QStringLiteral("PictureAlign"), QStringLiteral("How the picture is aligned.")},
    };
    // Names are matched exactly, case included. Status, Enabled and Value have no entry and give
    // an empty text, as an unknown name does.
    return descriptions.value(propertyName);
}

// Adds the frame, the items and the spare room. With a caption of 50 pixels, a picture of 16 and a
// distance of 2, the items take 68 side by side but 50 when stacked; the room adds 8. Only the up
// picture is measured, so a wider PictureDown or PictureDisabled does not count.
float PLCommandButton::LeastFaceWidth() const
{
    QFont textFont = font();
    textFont.setUnderline(false);
    const QFontMetricsF textMetrics(textFont, this);
    const float caption =
        m_face.caption.plain.isEmpty() ? 0 : float(textMetrics.horizontalAdvance(m_face.caption.plain));
    // The device-independent size is in the same units as the text: a pixmap 64 pixels wide with a
    // ratio of 2 counts as 32.
    const float picture = m_face.picture.isNull() ? 0 : float(m_face.picture.deviceIndependentSize().width());
    // With either item missing there is no side, so the distance between them is not counted.
    const qint32 side = caption == 0 || picture == 0 ? 0 : m_face.alignment.pictureSide;
    const float items = side == plcAlignLeft || side == plcAlignRight ? caption + msngCaptionPictureDistance + picture
                                                                      : std::max(caption, picture);
    // What the borders, bands and faces take of the surface's width, whatever that width is.
    const PLFaceMetrics metrics{m_face.border.width, msngWidthHeight1, msngWidthHeight2, msngWidthHeight3,
                                msngFaceTop,         msngFaceBottom,   msngFaceLeft,     msngFaceRight};
    // A surface of zero width leaves a content width below zero by exactly what the frame takes:
    // -12 means a frame of 12. This depends on contentBox not clamping its result at zero.
    const float frame = -contentBox(metrics, 0, 0).width;
    const float room = items > 0 ? 2 * kCaptionRoom : 0;
    return frame + items + room;
}

// A twip is 1/1440 inch, so at 96 dpi the hint is 128 by 27 pixels.
QSize PLCommandButton::sizeHint() const
{
    // A newly placed button is 1920 by 405 twips.
    return {twipsToPixels(1920, logicalDpiX()), twipsToPixels(405, logicalDpiY())};
}

// ---- face layout -----------------------------------------------------------------------------

void PLCommandButton::CalcBorder()
{
    m_face.border = borderInUse(mlngBorderStyle, msngBorderWidth);
}

void PLCommandButton::CalcFaceLayout()
{
    // Takes the border width in use from m_face, not the BorderWidth property, so CalcBorder must
    // have run since the last border change.
    const PLFaceMetrics metrics{m_face.border.width, msngWidthHeight1, msngWidthHeight2,
                                msngWidthHeight3,    msngFaceTop,      msngFaceBottom,
                                msngFaceLeft,        msngFaceRight};
    m_face.content = contentBox(metrics, float(width()), float(height()));
}

void PLCommandButton::ParseCaption()
{
    m_face.caption = splitCaption(mstrCaption);
    // Follows every parse, so a caption without an access key also gives up the one grabbed for
    // the previous caption.
    setAccessKey(m_face.caption.accessKey);
}

void PLCommandButton::setAccessKey(const QString& key)
{
    // One access key at a time: an empty key only clears the previous one.
    if (m_accessKeyShortcut != 0) {
        // Without the release the key of the old caption would go on pressing the button. An id of
        // 0 stands for no shortcut held.
        releaseShortcut(m_accessKeyShortcut);
        m_accessKeyShortcut = 0;
    }
    if (key.isEmpty())
        return;
    // Key "S" becomes "&S" and so Alt+S. The sequence can be empty, as on platforms where Qt has
    // mnemonics switched off; the id then stays 0.
    const QKeySequence sequence = QKeySequence::mnemonic(QStringLiteral("&") + key);
    // Window scope lets the key work while another widget of the same window has the focus. It
    // arrives as a shortcut event in event().
    if (!sequence.isEmpty())
        m_accessKeyShortcut = grabShortcut(sequence, Qt::WindowShortcut);
}

void PLCommandButton::CalcAlignment()
{
    // Both codes are resolved together, since a side value places one item relative to the other;
    // a change of either needs the whole result again.
    m_face.alignment = alignmentInUse(mlngCaptionAlign, mlngPictureAlign);
}

void PLCommandButton::PreparePictures()
{
    // An empty picture is none; the down and disabled pictures fall back to Picture, and
    // without a usable Picture no state shows one.
    auto usable = [](const QPixmap& p) { return p.width() == 0 || p.height() == 0 ? QPixmap() : p; };
    // Works on copies in m_face and leaves the properties as they were set. Clearing Picture hides
    // PictureDown too, yet PictureDown shows again once a new Picture is set.
    m_face.picture = usable(mobjPicture);
    m_face.pictureDown = usable(mobjPictureDown);
    m_face.pictureDisabled = usable(mobjPictureDisabled);
    // With Picture P, no PictureDown and a PictureDisabled D, the three states show P, P and D;
    // with no Picture, all three are null.
    if (m_face.pictureDown.isNull())
        m_face.pictureDown = m_face.picture;
    else if (m_face.picture.isNull())
        m_face.pictureDown = QPixmap();
    if (m_face.pictureDisabled.isNull())
        m_face.pictureDisabled = m_face.picture;
    else if (m_face.picture.isNull())
        m_face.pictureDisabled = QPixmap();
}

void PLCommandButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The content box follows the widget's size, so it must be rebuilt before the repaint, which
    // would otherwise use the box of the old size.
    CalcFaceLayout();
    Refresh();
}
