// PLCommandButton: the owner-drawn command button of the main window's view buttons, tab groups
// and title-strip buttons.
//
// The control paints its whole face itself: the face colour, two bevel bands whose colours swap
// when it is down, an inner shadow band, an optional border, a picture and a caption with its
// access key underlined, each placed by one of fourteen alignments, and a dotted ring inside the
// bands while it has the keyboard focus. A plcStandard button presses itself under the left mouse
// button and raises Click; a plcCustom button is held down or let up by its owner through Status.
// It is a QWidget rather than a QAbstractButton because its key, click and access-key handling
// differ from Qt's buttons: Space and Return press it at once, as its access key does, and its
// events reach the owner as the signals below, with mouse positions in the container's units.
//
// Life cycle: construct, then either UserControl_InitProperties() (a new button gets its
// defaults) or UserControl_ReadProperties() (a saved one gets its settings back), never both.
// Every setter returns at once when the value is unchanged; otherwise it stores, reruns the
// layout the property feeds, emits propertyChanged and repaints. No setter checks a range.
#pragma once

#include "plcmdbtnconstants.h"
#include "plfacelayout.h"
#include "tvnplcmdbtn_export.h"

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class PLButtonGroup;
class PLContainer;
class PLPropertyBag;

// The derived values that painting reads, rebuilt whenever a property they follow changes.
struct PLFaceLayout {
    PLBorderInUse border;
    PLContentBox content;
    PLCaptionParts caption;
    PLAlignmentInUse alignment;
    QPixmap picture;         // drawn while up and enabled
    QPixmap pictureDown;     // drawn while down
    QPixmap pictureDisabled; // drawn while up and disabled
};

class TVNPLCMDBTN_EXPORT PLCommandButton : public QWidget
{
    Q_OBJECT

public:
    explicit PLCommandButton(QWidget* parent = nullptr);
    ~PLCommandButton() override;

    // The container answers for ambient values, the control's name and unit conversion. Not
    // owned; nullptr means PLContainer::standard().
    void SetContainer(PLContainer* container);
    PLContainer& Container() const;

    // A new button: every property gets its default through its setter, then the face layout.
    void UserControl_InitProperties();
    // A saved button: the 28 entries are read from the bag, a failing entry skipped alone.
    void UserControl_ReadProperties(const PLPropertyBag& bag);
    // Writes the 28 entries, leaving out those equal to their defaults.
    void UserControl_WriteProperties(PLPropertyBag& bag) const;

    // Repaints now.
    void Refresh();
    // Shows the About box modally.
    void About();

    qint32 Style() const { return mlngStyle; }
    void SetStyle(qint32 value);
    qint32 Status() const { return mlngStatus; }
    void SetStatus(qint32 value);
    // The control's own enabled state (a disabled parent does not change it).
    bool Enabled() const;
    void SetEnabled(bool value);
    qint32 BorderStyle() const { return mlngBorderStyle; }
    void SetBorderStyle(qint32 value);
    PLOleColor BorderColor() const { return mlngBorderColor; }
    void SetBorderColor(PLOleColor value);
    float BorderWidth() const { return msngBorderWidth; }
    void SetBorderWidth(float value);
    PLOleColor BackColor() const { return mlngBackColor; }
    void SetBackColor(PLOleColor value);
    PLOleColor BackColor1() const { return mlngBackColor1; }
    void SetBackColor1(PLOleColor value);
    PLOleColor BackColor2() const { return mlngBackColor2; }
    void SetBackColor2(PLOleColor value);
    PLOleColor BackColor3() const { return mlngBackColor3; }
    void SetBackColor3(PLOleColor value);
    float WidthHeight1() const { return msngWidthHeight1; }
    void SetWidthHeight1(float value);
    float WidthHeight2() const { return msngWidthHeight2; }
    void SetWidthHeight2(float value);
    float WidthHeight3() const { return msngWidthHeight3; }
    void SetWidthHeight3(float value);
    float FaceTop() const { return msngFaceTop; }
    void SetFaceTop(float value);
    float FaceBottom() const { return msngFaceBottom; }
    void SetFaceBottom(float value);
    float FaceLeft() const { return msngFaceLeft; }
    void SetFaceLeft(float value);
    float FaceRight() const { return msngFaceRight; }
    void SetFaceRight(float value);
    float CaptionPictureDistance() const { return msngCaptionPictureDistance; }
    void SetCaptionPictureDistance(float value);
    QString Caption() const { return mstrCaption; }
    void SetCaption(const QString& value);
    qint32 CaptionAlign() const { return mlngCaptionAlign; }
    void SetCaptionAlign(qint32 value);
    QFont Font() const { return font(); }
    void SetFont(const QFont& value);
    PLOleColor ForeColor() const { return mlngForeColor; }
    void SetForeColor(PLOleColor value);
    PLOleColor ForeColorDisabled() const { return mlngForeColorDisabled; }
    void SetForeColorDisabled(PLOleColor value);
    // A null pixmap is no picture. Pictures are shared, not copied: assigning the same pixmap
    // (or a copy of it) again is no change, another pixmap with the same image is.
    QPixmap Picture() const { return mobjPicture; }
    void SetPicture(const QPixmap& value);
    QPixmap PictureDown() const { return mobjPictureDown; }
    void SetPictureDown(const QPixmap& value);
    QPixmap PictureDisabled() const { return mobjPictureDisabled; }
    void SetPictureDisabled(const QPixmap& value);
    qint32 PictureAlign() const { return mlngPictureAlign; }
    void SetPictureAlign(qint32 value);
    // Setting True at run time presses the button as its access key does; reads True only
    // while the events of that press run.
    bool Value() const { return mblnValue; }
    void SetValue(bool value);

    const PLFaceLayout& FaceLayout() const { return m_face; }

    // The least width, in pixels, at which the caption and the picture beside it fit the face
    // with kCaptionRoom pixels to spare on either side: narrower, the caption touches the
    // border. Measured as painting measures them; a button without caption or picture needs
    // only its borders and bands.
    static constexpr float kCaptionRoom = 4;
    float LeastFaceWidth() const;

    // The one-line description of a property for design tools, or an empty text.
    static QString PropertyDescription(const QString& propertyName);

    QSize sizeHint() const override;

signals:
    // plcCustom only: the access key, Space or Return on the button with the focus (KeyAscii 32
    // or 13), or Value set True (KeyAscii 0).
    void AccessKeyPress(short KeyAscii);
    // plcStandard only: a left release while drawn down, the access key, Space or Return on the
    // button with the focus, or Value set True.
    void Click();
    void KeyDown(short KeyCode, short Shift);
    void KeyPress(short KeyAscii);
    void KeyUp(short KeyCode, short Shift);
    // Button 1 left, 2 right, 4 middle (in MouseMove the set held); Shift 1 shift, 2 control,
    // 4 alt; X and Y in the container's units from the control's top-left corner.
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);
    // A property changed through its setter (by its name), so that a host can mark its form.
    void propertyChanged(const QString& propertyName);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Face layout: each rewrites only its own part of m_face.
    void CalcBorder();
    void CalcFaceLayout();
    void ParseCaption();
    void CalcAlignment();
    void PreparePictures();

    void UserControl_Paint();
    void UserControl_AccessKeyPress(short KeyAscii);
    void drawDown();
    void drawUp();
    void reportChange(const QString& propertyName);
    // Tells assistive tools that the button went down or up (PLAccessibleCommandButton).
    void announceStatus();
    void setAccessKey(const QString& key);

    PLContainer* m_container = nullptr;

    qint32 mlngStyle = 0;
    qint32 mlngStatus = 0;
    qint32 mlngBorderStyle = 0;
    PLOleColor mlngBorderColor = 0;
    float msngBorderWidth = 0;
    PLOleColor mlngBackColor; // the surface's background colour
    PLOleColor mlngBackColor1 = 0;
    PLOleColor mlngBackColor2 = 0;
    PLOleColor mlngBackColor3 = 0;
    float msngWidthHeight1 = 0;
    float msngWidthHeight2 = 0;
    float msngWidthHeight3 = 0;
    float msngFaceTop = 0;
    float msngFaceBottom = 0;
    float msngFaceLeft = 0;
    float msngFaceRight = 0;
    float msngCaptionPictureDistance = 0;
    QString mstrCaption;
    qint32 mlngCaptionAlign = 0;
    PLOleColor mlngForeColor = 0;
    PLOleColor mlngForeColorDisabled = 0;
    QPixmap mobjPicture;
    QPixmap mobjPictureDown;
    QPixmap mobjPictureDisabled;
    qint32 mlngPictureAlign = 0;
    bool mblnValue = false;

    bool mblnLeftButtonHeld = false; // a left press of a plcStandard button in progress

    PLFaceLayout m_face;
    int m_accessKeyShortcut = 0;

    // The group that takes this button's keys and focus events; the button leaves it in its
    // destructor, while it is still whole for the group's handlers.
    friend class PLButtonGroup;
    QPointer<PLButtonGroup> m_group;
};
