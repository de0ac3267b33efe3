// PLCommandButton: its settings in a property bag. One entry per property, named as the
// property, in interface order; an entry equal to its default is not stored. Reading applies
// each entry as one step: a step that fails (an unreadable value, a host that cannot answer)
// leaves that property as it was and the reading goes on.
#include "plcommandbutton.h"

#include "plcontainer.h"
#include "plpropertybag.h"
#include "plvalueconversion.h"

namespace {

// The flag marks the number as an index into the system colours, so what goes into the bag is a
// reference that painting resolves against the palette, not a fixed colour. systemColor(18), the
// ForeColor default, is the same value that PLContainer::AmbientForeColor gives.
constexpr PLOleColor systemColor(quint32 index)
{
    return plcSystemColorFlag | index;
}

// Runs the step at once, so lambdas that capture locals by reference stay valid. Anything a step
// computes before it applies the value, the default included, must be inside it to be covered by
// the catch.
template <typename Step>
void runStep(Step&& step)
{
    try {
        step();
    } catch (...) {
        // This entry alone is lost; the property keeps the value it had before the step.
    }
}

// Colours travel as quint32 on both sides, so a stored colour and its default reach the bag as the
// same variant type.
QVariant colorVariant(PLOleColor color)
{
    return QVariant(quint32(color));
}

} // namespace

// Works in two phases: the entries are applied one by one, then the derived face is rebuilt from
// whatever values the properties now hold. The default handed to ReadProperty stands for an entry
// that was not stored, so it must match the one in UserControl_WriteProperties.
void PLCommandButton::UserControl_ReadProperties(const PLPropertyBag& bag)
{
    // A value that does not convert skips apply, so the property keeps its current value and does
    // not fall back to the default.
    auto readInt = [&](const char* name, qint32 fallback, auto apply) {
        runStep([&] {
            if (const auto v = toInt32Value(bag.ReadProperty(QLatin1String(name), QVariant(fallback))))
                apply(*v);
        });
    };
    // Here the default is a callable, invoked inside the step, because for BorderColor it comes
    // from the container and asking may throw.
    auto readColor = [&](const char* name, auto fallback, auto apply) {
        runStep([&] {
            const PLOleColor defaultColor = fallback();
            // Casting back through quint32 keeps all 32 bits: a converted value of -1 becomes
            // 0xFFFFFFFF, so colours with the top bit set survive the signed conversion.
            if (const auto v = toInt32Value(bag.ReadProperty(QLatin1String(name), colorVariant(defaultColor))))
                apply(PLOleColor(quint32(*v)));
        });
    };
    // The whole-number default passes through toSingleValue just as a stored value does, so apply
    // receives a float either way.
    auto readSingle = [&](const char* name, int fallback, auto apply) {
        runStep([&] {
            if (const auto v = toSingleValue(bag.ReadProperty(QLatin1String(name), QVariant(fallback))))
                apply(*v);
        });
    };
    auto readPicture = [&](const char* name, auto apply) {
        runStep([&] {
            if (const auto v = toPictureValue(bag.ReadProperty(QLatin1String(name), QVariant(QPixmap()))))
                apply(*v);
        });
    };
    // Wraps a fixed colour as the callable that readColor expects; the colour is captured by
    // value, so it outlives the call.
    auto constant = [](PLOleColor c) { return [c] { return c; }; };

    // Style, Status and Value come back as stored, without their setters: a held-down Status is
    // neither released by Style nor refused by the run mode.
    readInt("Style", plcStandard, [&](qint32 v) { mlngStyle = v; });
    readInt("Status", plcUp, [&](qint32 v) { mlngStatus = v; });
    runStep([&] {
        if (const auto v = toBooleanValue(bag.ReadProperty(QStringLiteral("Enabled"), QVariant(true))))
            SetEnabled(*v);
    });
    readInt("BorderStyle", plcInvisible, [&](qint32 v) { SetBorderStyle(v); });
    // The default is whatever the container answers at load time. A colour that equalled the
    // ambient one when saved was not stored, so it follows the new container's colour.
    readColor("BorderColor", [&] { return Container().AmbientForeColor(*this); },
              [&](PLOleColor v) { SetBorderColor(v); });
    readSingle("BorderWidth", 1, [&](float v) { SetBorderWidth(v); });
    readColor("BackColor", constant(systemColor(15)), [&](PLOleColor v) { SetBackColor(v); });
    readColor("BackColor1", constant(systemColor(20)), [&](PLOleColor v) { SetBackColor1(v); });
    readColor("BackColor2", constant(systemColor(21)), [&](PLOleColor v) { SetBackColor2(v); });
    readColor("BackColor3", constant(systemColor(16)), [&](PLOleColor v) { SetBackColor3(v); });
    readSingle("WidthHeight1", 1, [&](float v) { SetWidthHeight1(v); });
    readSingle("WidthHeight2", 1, [&](float v) { SetWidthHeight2(v); });
    readSingle("WidthHeight3", 1, [&](float v) { SetWidthHeight3(v); });
    readSingle("FaceTop", 0, [&](float v) { SetFaceTop(v); });
    readSingle("FaceBottom", 0, [&](float v) { SetFaceBottom(v); });
    readSingle("FaceLeft", 0, [&](float v) { SetFaceLeft(v); });
    readSingle("FaceRight", 0, [&](float v) { SetFaceRight(v); });
    readSingle("CaptionPictureDistance", 2, [&](float v) { SetCaptionPictureDistance(v); });
    // The default caption is the control's name, so the name has to be set before reading. A
    // button named and captioned "Command1" stores no caption; read back under the name "cmdOk",
    // it shows "cmdOk".
    runStep([&] {
        const QString name = Container().ExtenderName(*this);
        if (const auto v = toStringValue(bag.ReadProperty(QStringLiteral("Caption"), QVariant(name))))
            SetCaption(*v);
    });
    readInt("CaptionAlign", plcAlignMiddle, [&](qint32 v) { SetCaptionAlign(v); });
    // With the standard container the ambient font is the parent's, so the button should already
    // have its parent when its settings are read.
    runStep([&] {
        const QFont ambient = Container().AmbientFont(*this);
        if (const auto v = toFontValue(bag.ReadProperty(QStringLiteral("Font"), QVariant(ambient))))
            SetFont(*v);
    });
    readColor("ForeColor", constant(systemColor(18)), [&](PLOleColor v) { SetForeColor(v); });
    readColor("ForeColorDisabled", constant(systemColor(17)), [&](PLOleColor v) { SetForeColorDisabled(v); });
    readPicture("Picture", [&](const QPixmap& v) { SetPicture(v); });
    readPicture("PictureDown", [&](const QPixmap& v) { SetPictureDown(v); });
    readPicture("PictureDisabled", [&](const QPixmap& v) { SetPictureDisabled(v); });
    readInt("PictureAlign", plcAlignTop, [&](qint32 v) { SetPictureAlign(v); });
    runStep([&] {
        if (const auto v = toBooleanValue(bag.ReadProperty(QStringLiteral("Value"), QVariant(false))))
            mblnValue = *v;
    });

    // The whole face is rebuilt in every case, also where a setter already did a part of it.
    runStep([&] { CalcBorder(); });
    // Each part of the rebuild is a step of its own, so a failure in one does not keep the later
    // ones from running.
    runStep([&] { CalcFaceLayout(); });
    runStep([&] { ParseCaption(); });
    runStep([&] { CalcAlignment(); });
    runStep([&] { PreparePictures(); });
}

// Mirrors UserControl_ReadProperties: names and defaults must agree pair by pair, since an omitted
// entry comes back as the reader's default. If BackColor's default changed from systemColor(15)
// here alone, a button with the new default would be saved without an entry and load with the old
// one. Changing both sides still alters buttons saved earlier without that entry.
void PLCommandButton::UserControl_WriteProperties(PLPropertyBag& bag) const
{
    // The fallback is called within the step, so a container that fails to give its colour, name
    // or font costs only that entry and the rest are still written.
    auto write = [&](const char* name, const QVariant& value, auto fallback) {
        runStep([&] { bag.WriteProperty(QLatin1String(name), value, fallback()); });
    };
    auto constant = [](const QVariant& v) { return [v] { return v; }; };

    // The enumerator is cast to qint32 so that the variant holds a plain integer, the form in
    // which readInt passes its default.
    write("Style", QVariant(Style()), constant(QVariant(qint32(plcStandard))));
    write("Status", QVariant(Status()), constant(QVariant(qint32(plcUp))));
    write("Enabled", QVariant(Enabled()), constant(QVariant(true)));
    write("BorderStyle", QVariant(BorderStyle()), constant(QVariant(qint32(plcInvisible))));
    write("BorderColor", colorVariant(BorderColor()),
          [&] { return colorVariant(Container().AmbientForeColor(*this)); });
    write("BorderWidth", QVariant(BorderWidth()), constant(QVariant(1)));
    write("BackColor", colorVariant(BackColor()), constant(colorVariant(systemColor(15))));
    write("BackColor1", colorVariant(BackColor1()), constant(colorVariant(systemColor(20))));
    write("BackColor2", colorVariant(BackColor2()), constant(colorVariant(systemColor(21))));
    write("BackColor3", colorVariant(BackColor3()), constant(colorVariant(systemColor(16))));
    write("WidthHeight1", QVariant(WidthHeight1()), constant(QVariant(1)));
    write("WidthHeight2", QVariant(WidthHeight2()), constant(QVariant(1)));
    write("WidthHeight3", QVariant(WidthHeight3()), constant(QVariant(1)));
    write("FaceTop", QVariant(FaceTop()), constant(QVariant(0)));
    write("FaceBottom", QVariant(FaceBottom()), constant(QVariant(0)));
    write("FaceLeft", QVariant(FaceLeft()), constant(QVariant(0)));
    write("FaceRight", QVariant(FaceRight()), constant(QVariant(0)));
    write("CaptionPictureDistance", QVariant(CaptionPictureDistance()), constant(QVariant(2)));
    write("Caption", QVariant(Caption()), [&] { return QVariant(Container().ExtenderName(*this)); });
    write("CaptionAlign", QVariant(CaptionAlign()), constant(QVariant(qint32(plcAlignMiddle))));
    write("Font", QVariant(Font()), [&] { return QVariant(Container().AmbientFont(*this)); });
    write("ForeColor", colorVariant(ForeColor()), constant(colorVariant(systemColor(18))));
    write("ForeColorDisabled", colorVariant(ForeColorDisabled()), constant(colorVariant(systemColor(17))));
    write("Picture", QVariant(Picture()), constant(QVariant(QPixmap())));
    write("PictureDown", QVariant(PictureDown()), constant(QVariant(QPixmap())));
    write("PictureDisabled", QVariant(PictureDisabled()), constant(QVariant(QPixmap())));
    write("PictureAlign", QVariant(PictureAlign()), constant(QVariant(qint32(plcAlignTop))));
    write("Value", QVariant(Value()), constant(QVariant(false)));
}
