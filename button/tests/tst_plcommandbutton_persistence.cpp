// Persistence of the command button: its entries in a property bag and the bag's text form.
// Round trips, defaults left out, values read back as stored or through their setters, bad
// values skipped one by one, and copies of a button that render as the button they copy.
#include "plbuttontesthelpers.h"
#include "plpropertybag.h"

#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The view buttons' drop-down mark: a white triangle 9 wide and 5 high on green.
QPixmap triangle()
{
    QImage image(11, 7, QImage::Format_RGB32);
    image.fill(QColor(90, 145, 90));
    // Row 0 covers x 1 to 9, nine pixels, and each later row loses one pixel at either end until
    // row 4 has only x 5, so the mark points down. The 11 by 7 image leaves one green pixel around
    // it on each side.
    for (int row = 0; row < 5; ++row) {
        for (int x = 1 + row; x <= 9 - row; ++x)
            image.setPixel(x, 1 + row, qRgb(255, 255, 255));
    }
    return QPixmap::fromImage(image);
}

} // namespace

class PersistenceTest : public QObject
{
    Q_OBJECT

private:
    // One container answers for every button, and Qt Test runs all the slots on the same object. A
    // test that changes its name, colour or failName therefore has to set it back for the tests
    // that follow.
    TestContainer container;

    // A button with its container attached but no property initialised or read yet, the state in
    // which UserControl_ReadProperties is called. The button holds the address of a member of the
    // test object, which outlives the buttons made in the slots.
    std::unique_ptr<PLCommandButton> freshButton()
    {
        auto b = std::make_unique<PLCommandButton>();
        b->SetContainer(&container);
        return b;
    }

    // A fresh button taken through UserControl_InitProperties. The container has to be attached
    // first, since the defaults of caption, border colour and font are what the container answers.
    std::unique_ptr<PLCommandButton> newButton()
    {
        auto b = freshButton();
        b->UserControl_InitProperties();
        return b;
    }

    // Every property away from its default.
    static void setEverything(PLCommandButton& b)
    {
        b.SetStyle(plcCustom);
        b.SetStatus(plcDown);
        b.SetEnabled(false);
        b.SetBorderStyle(plcDashDotDot);
        b.SetBorderColor(oleRgb(55, 89, 55));
        b.SetBorderWidth(1.5f);
        b.SetBackColor(oleRgb(90, 145, 90));
        b.SetBackColor1(oleRgb(216, 231, 216));
        // The top bit is set, so the value does not fit a signed 32-bit integer; storing colours
        // as signed numbers would show up here.
        b.SetBackColor2(0x80000001);
        b.SetBackColor3(0);
        b.SetWidthHeight1(2);
        // This negative measure and the fractional one after it give the text form a sign and a
        // fraction to carry.
        b.SetWidthHeight2(-1);
        b.SetWidthHeight3(0.25f);
        b.SetFaceTop(3);
        b.SetFaceBottom(4);
        b.SetFaceLeft(5);
        b.SetFaceRight(6.5f);
        b.SetCaptionPictureDistance(8);
        // Quotes, a backslash, a line break and letters outside ASCII are what could break a
        // quoted entry on one line. The & before h also makes h the access key, which
        // everyPropertySurvivesTheTextForm looks up in the copy.
        b.SetCaption(QStringLiteral("Say \"&hi\" \\ 你好\nsecond"));
        b.SetCaptionAlign(plcAlignMiddleLeft);
        QFont font(QStringLiteral("DejaVu Serif"));
        // A size of 8.25 shows any rounding to whole points. Italic and strike-out are switched on
        // while underline is left alone, so font flags mistaken for one another show too.
        font.setPointSizeF(8.25);
        font.setWeight(QFont::Bold);
        font.setItalic(true);
        font.setStrikeOut(true);
        b.SetFont(font);
        b.SetForeColor(oleRgb(255, 255, 255));
        b.SetForeColorDisabled(oleRgb(128, 128, 128));
        // The three pictures differ in size, 11 by 7, 20 by 14 and 3 by 2, so entries swapped
        // between Picture, PictureDown and PictureDisabled fail the comparison.
        b.SetPicture(triangle());
        QPixmap down(20, 14);
        down.fill(Qt::blue);
        b.SetPictureDown(down);
        QPixmap disabled(3, 2);
        disabled.fill(Qt::gray);
        b.SetPictureDisabled(disabled);
        b.SetPictureAlign(plcAlignLeft);
    }

    // The first button is the expected one and the second the one under test, since QCOMPARE takes
    // the actual value first. A failing QCOMPARE returns from this function only: the calling test
    // is marked as failed but goes on with its next line.
    static void compareAll(const PLCommandButton& a, const PLCommandButton& b)
    {
        QCOMPARE(b.Style(), a.Style());
        QCOMPARE(b.Status(), a.Status());
        QCOMPARE(b.Enabled(), a.Enabled());
        QCOMPARE(b.BorderStyle(), a.BorderStyle());
        QCOMPARE(b.BorderColor(), a.BorderColor());
        QCOMPARE(b.BorderWidth(), a.BorderWidth());
        QCOMPARE(b.BackColor(), a.BackColor());
        QCOMPARE(b.BackColor1(), a.BackColor1());
        QCOMPARE(b.BackColor2(), a.BackColor2());
        QCOMPARE(b.BackColor3(), a.BackColor3());
        QCOMPARE(b.WidthHeight1(), a.WidthHeight1());
        QCOMPARE(b.WidthHeight2(), a.WidthHeight2());
        QCOMPARE(b.WidthHeight3(), a.WidthHeight3());
        QCOMPARE(b.FaceTop(), a.FaceTop());
        QCOMPARE(b.FaceBottom(), a.FaceBottom());
        QCOMPARE(b.FaceLeft(), a.FaceLeft());
        QCOMPARE(b.FaceRight(), a.FaceRight());
        QCOMPARE(b.CaptionPictureDistance(), a.CaptionPictureDistance());
        QCOMPARE(b.Caption(), a.Caption());
        QCOMPARE(b.CaptionAlign(), a.CaptionAlign());
        // The font is compared part by part, because equality of whole QFont objects also covers
        // attributes such as the style hint.
        QCOMPARE(b.Font().family(), a.Font().family());
        QCOMPARE(b.Font().pointSizeF(), a.Font().pointSizeF());
        QCOMPARE(b.Font().weight(), a.Font().weight());
        QCOMPARE(b.Font().italic(), a.Font().italic());
        QCOMPARE(b.Font().underline(), a.Font().underline());
        QCOMPARE(b.Font().strikeOut(), a.Font().strikeOut());
        QCOMPARE(b.ForeColor(), a.ForeColor());
        QCOMPARE(b.ForeColorDisabled(), a.ForeColorDisabled());
        // Converting to images compares the pixels, so two pictures match even when they do not
        // share their data. Two null pictures match as well.
        QCOMPARE(b.Picture().toImage(), a.Picture().toImage());
        QCOMPARE(b.PictureDown().toImage(), a.PictureDown().toImage());
        QCOMPARE(b.PictureDisabled().toImage(), a.PictureDisabled().toImage());
        QCOMPARE(b.PictureAlign(), a.PictureAlign());
        QCOMPARE(b.Value(), a.Value());
    }

private slots:
    // Reading an empty bag and calling UserControl_InitProperties must end in the same state, so a
    // default changed on only one of the two paths fails here.
    void emptyBagGivesEveryDefault()
    {
        auto read = freshButton();
        read->UserControl_ReadProperties(PLPropertyBag());
        compareAll(*newButton(), *read);
        // These three have no fixed default: the expected values are whatever the container
        // answers.
        QCOMPARE(read->Caption(), container.name);
        QCOMPARE(read->BorderColor(), container.foreColor);
        QCOMPARE(read->Font(), container.font);
    }

    void aDefaultButtonStoresOnlyItsFont()
    {
        PLPropertyBag bag;
        newButton()->UserControl_WriteProperties(bag);
        // Caption and border colour still equal the container's answers and are left out, while
        // the font is written even though it is at its default.
        QCOMPARE(bag.names(), QStringList{QStringLiteral("Font")});
    }

    void everyPropertySurvivesTheTextForm()
    {
        auto original = newButton();
        setEverything(*original);
        PLPropertyBag bag;
        original->UserControl_WriteProperties(bag);
        // setEverything makes 27 setter calls, one for each entry. A new stored property needs a
        // line there, one in compareAll and a higher count here; a test value that equals its
        // default would leave the count short.
        QCOMPARE(bag.count(), qsizetype(27)); // all but Value, which reads False at rest

        QStringList errors;
        // Going through text makes each value pass the writer and the parser. An entry the parser
        // refuses shows in the error list, and one it misreads shows in compareAll.
        const PLPropertyBag reread = PLPropertyBag::fromText(bag.toText(), &errors);
        QCOMPARE(errors, QStringList());
        auto copy = freshButton();
        copy->UserControl_ReadProperties(reread);
        compareAll(*original, *copy);
        // The access key has no entry of its own. The copy takes it from the & in its caption,
        // which shows that the layout is worked out again after reading.
        QCOMPARE(copy->FaceLayout().caption.accessKey, QStringLiteral("h"));
    }

    void defaultsFromTheHostAreAskedAtEachReadAndWrite()
    {
        auto b = newButton();
        // Set on purpose, but to the value the container gives as the default, so the entry is
        // still left out.
        b->SetBorderColor(container.foreColor);
        PLPropertyBag bag;
        b->UserControl_WriteProperties(bag);
        QVERIFY(!bag.contains(QStringLiteral("Caption")));
        QVERIFY(!bag.contains(QStringLiteral("BorderColor")));

        // The host changes between writing and reading. The bag has neither entry, so the reading
        // button must ask again and gets plcRenamed and 7, 8, 9, not the answers that held when
        // the bag was written.
        container.name = QStringLiteral("plcRenamed");
        container.foreColor = oleRgb(7, 8, 9);
        auto read = freshButton();
        read->UserControl_ReadProperties(bag);
        QCOMPARE(read->Caption(), QStringLiteral("plcRenamed"));
        QCOMPARE(read->BorderColor(), oleRgb(7, 8, 9));
        container.name = QStringLiteral("plcTest");
        container.foreColor = 0x80000012;

        b->SetCaption(QString()); // differs from the name: stored empty
        b->UserControl_WriteProperties(bag);
        QCOMPARE(bag.value(QStringLiteral("Caption")), QVariant(QString()));
        // A stored empty caption is not the same as a missing one: the missing entry above gave
        // the container's name, while this one gives an empty caption.
        auto empty = freshButton();
        empty->UserControl_ReadProperties(bag);
        QCOMPARE(empty->Caption(), QString());
    }

    void measuresAreStoredOnlyAwayFromTheirDefaults()
    {
        auto b = newButton();
        // The default is 1.0, which is not what a button holds before it is read:
        // badStoredValuesAreSkippedAlone finds 0.0 there.
        b->SetBorderWidth(1.0f);
        PLPropertyBag bag;
        b->UserControl_WriteProperties(bag);
        QVERIFY(!bag.contains(QStringLiteral("BorderWidth")));
        b->SetBorderWidth(1.5f);
        b->UserControl_WriteProperties(bag);
        auto read = freshButton();
        read->UserControl_ReadProperties(PLPropertyBag::fromText(bag.toText()));
        QCOMPARE(read->BorderWidth(), 1.5f);
    }

    void rewritingABagDropsEntriesNowAtTheirDefaults()
    {
        auto b = newButton();
        b->SetFaceLeft(5);
        PLPropertyBag bag;
        b->UserControl_WriteProperties(bag);
        QVERIFY(bag.contains(QStringLiteral("FaceLeft")));
        // The same bag is written a second time without being emptied. If the write only skipped
        // the default, the old 5 would stay in the bag and come back at the next read.
        b->SetFaceLeft(0);
        b->UserControl_WriteProperties(bag);
        QVERIFY(!bag.contains(QStringLiteral("FaceLeft")));
    }

    void badStoredValuesAreSkippedAlone()
    {
        // Good entries stand before, between and after the bad ones, so a reader that gave up at
        // the first bad value would miss some that must still apply.
        const QString text = QStringLiteral(
            "BorderStyle = 0\n"
            "BorderWidth = abc\n"
            "BackColor = 0x00FF0000\n"
            "WidthHeight1 = 1e99\n"
            "FaceLeft = \"7.5\"\n"
            "Caption = \"unterminated\n"
            "CaptionAlign = \"middle\"\n"
            "Font = 12\n"
            "ForeColor = 0x000000FF\n"
            "Picture = picture(\"!!!\")\n"
            "PictureAlign = 3\n"
            "this line is no entry\n");
        QStringList errors;
        const PLPropertyBag bag = PLPropertyBag::fromText(text, &errors);
        // Three values that cannot be read as any value and the stray line; the others are
        // values of the wrong kind, which only reading the entry refuses.
        QCOMPARE(errors.size(), 4);

        auto b = freshButton();
        // Taken before the read, this is the font of a button that has been given none. The bad
        // Font entry must leave it in place instead of falling back to the container's font.
        const QFont asCreated = b->Font();
        b->UserControl_ReadProperties(bag);
        // Each bad entry leaves the value of a fresh button, not the default.
        QCOMPARE(b->BorderWidth(), 0.0f);
        // 1e99 is a proper number but beyond the range of a float, which ends near 3.4e38. It is
        // refused rather than turned into infinity.
        QCOMPARE(b->WidthHeight1(), 0.0f);
        QCOMPARE(b->Caption(), QString());
        // A missing entry would give plcAlignMiddle, as aHostThatCannotAnswerCostsOnlyItsEntry
        // finds. A bad one gives 0, the value from before the read.
        QCOMPARE(b->CaptionAlign(), qint32(0));
        QCOMPARE(b->Font(), asCreated);
        QVERIFY(b->Picture().isNull());
        // The entries around them still apply, and the face is rebuilt from what was read.
        QCOMPARE(b->BorderStyle(), qint32(plcSolid));
        QCOMPARE(b->BackColor(), 0x00FF0000u);
        // The entry is a quoted text, but it converts to a number and is accepted; "middle" for
        // CaptionAlign does not convert and is refused.
        QCOMPARE(b->FaceLeft(), 7.5f);
        QCOMPARE(b->ForeColor(), 0x000000FFu);
        QCOMPARE(b->PictureAlign(), qint32(plcAlignLeft));
        // WidthHeight2 has no entry at all and so gets its default of 1, while WidthHeight1 with
        // its bad entry stayed at 0.
        QCOMPARE(b->WidthHeight2(), 1.0f);
        QCOMPARE(b->FaceLayout().border.style, qint32(plcInvisible)); // solid with width 0
        QCOMPARE(b->FaceLayout().alignment.pictureSide, qint32(plcAlignLeft));
    }

    void styleStatusAndValueComeBackAsStored()
    {
        auto b = freshButton();
        QSignalSpy changes(b.get(), &PLCommandButton::propertyChanged);
        b->UserControl_ReadProperties(PLPropertyBag::fromText(QStringLiteral("Status = 1\nValue = True\n")));
        QCOMPARE(b->Style(), qint32(plcStandard));
        QCOMPARE(b->Status(), qint32(plcDown));
        // SetValue(true) presses the button and leaves Value False afterwards, as the pressing
        // tests show. Value still being True here means that the read stored it without a press.
        QCOMPARE(b->Value(), true);
        // Other properties may announce a change while they are read. Only these three must stay
        // silent, because they are put in place without their setters.
        for (const QList<QVariant>& change : changes) {
            const QString name = change.at(0).toString();
            QVERIFY2(name != u"Style" && name != u"Status" && name != u"Value", qPrintable(name));
        }

        auto custom = freshButton();
        QSignalSpy customChanges(custom.get(), &PLCommandButton::propertyChanged);
        custom->UserControl_ReadProperties(PLPropertyBag::fromText(QStringLiteral("Style = 9\n")));
        QCOMPARE(custom->Style(), qint32(9)); // not checked against the list
        QCOMPARE(custom->Status(), qint32(plcUp));
        QVERIFY(!customChanges.contains(QList<QVariant>{QStringLiteral("Style")}));
    }

    void namesAreFoundWithoutRegardToCase()
    {
        auto b = freshButton();
        // 0x00D8E7D8 is the colour 216, 231, 216 written in hexadecimal: D8 is 216 and E7 is 231.
        b->UserControl_ReadProperties(PLPropertyBag::fromText(
            QStringLiteral("style = 1\ncaption = \"&Payees\"\nFACELEFT = 5\nbackcolor1 = 0x00D8E7D8\n")));
        QCOMPARE(b->Style(), qint32(plcCustom));
        QCOMPARE(b->Caption(), QStringLiteral("&Payees"));
        QCOMPARE(b->FaceLeft(), 5.0f);
        QCOMPARE(b->BackColor1(), oleRgb(216, 231, 216));
    }

    void aHostThatCannotAnswerCostsOnlyItsEntry()
    {
        auto source = newButton();
        source->SetFaceTop(3);
        // Switched on only after newButton, whose default caption is the container's name.
        container.failName = true;
        PLPropertyBag bag;
        source->UserControl_WriteProperties(bag);
        // With no name to compare the caption with, the write leaves that entry out and goes on to
        // the others, so FaceTop is there.
        QVERIFY(!bag.contains(QStringLiteral("Caption")));
        QVERIFY(bag.contains(QStringLiteral("FaceTop")));

        bag.setValue(QStringLiteral("Caption"), QStringLiteral("Stored"));
        bag.remove(QStringLiteral("Caption")); // the default must be asked for, and fails
        auto read = freshButton();
        read->UserControl_ReadProperties(bag);
        // Put back before the checks, because a failing QCOMPARE leaves the slot at once and the
        // container would go on failing in later tests.
        container.failName = false;
        QCOMPARE(read->Caption(), QString());
        QCOMPARE(read->FaceTop(), 3.0f);
        // The default alignment arrives although the caption's default could not be had, so the
        // read went on past the failure.
        QCOMPARE(read->CaptionAlign(), qint32(plcAlignMiddle));
    }

    void aCopyOfAnArrayElementRendersAsTheElement()
    {
        container.name = QStringLiteral("plcCRDChartOrReportType");
        auto element = newButton();
        element->SetStyle(plcCustom);
        element->SetBorderColor(oleRgb(55, 89, 55));
        element->SetBackColor(oleRgb(90, 145, 90));
        element->SetBackColor1(oleRgb(216, 231, 216));
        element->SetBackColor2(oleRgb(55, 89, 55));
        element->SetBackColor3(oleRgb(55, 89, 55));
        element->SetFaceLeft(5);
        element->SetCaptionPictureDistance(5);
        element->SetCaptionAlign(plcAlignMiddleLeft);
        element->SetForeColor(oleRgb(255, 255, 255));
        element->SetPicture(triangle());
        element->SetPictureAlign(plcAlignLeft);
        element->SetCaption(QStringLiteral("&View: Large Icons"));
        element->resize(425, 21);

        PLPropertyBag bag;
        element->UserControl_WriteProperties(bag);
        auto copy = freshButton();
        copy->UserControl_ReadProperties(PLPropertyBag::fromText(bag.toText()));
        // The size is not among the bag's entries, so the copy is given the same 425 by 21 by
        // hand; without that the two renderings could not match.
        copy->resize(425, 21);
        container.name = QStringLiteral("plcTest");

        QCOMPARE(renderButton(*copy), renderButton(*element));
        // The bag was written while the element was up. Setting both buttons down compares the
        // drawing of the other status as well.
        element->SetStatus(plcDown);
        copy->SetStatus(plcDown);
        QCOMPARE(renderButton(*copy), renderButton(*element));
    }

    void formResourceHoldsTheBagsOfAWindow()
    {
        // A name in brackets opens the bag of one control, and the index of an array element is
        // part of that name. The comment line and the empty line must raise no error.
        const QString text = QStringLiteral(
            "# title strip\n"
            "[plcTB(0)]\n"
            "BorderStyle = 0\n"
            "BorderColor = 0x00557855\n"
            "Caption = \"&Others...\"\n"
            "Font = font(\"MS Sans Serif\", 8.25, 400, 0)\n"
            "\n"
            "[plcTB(1)]\n"
            "Caption = \"?\"\n"
            "PictureAlign = 9\n");
        QStringList errors;
        const PLFormResource form = PLFormResource::fromText(text, &errors);
        QCOMPARE(errors, QStringList());
        QCOMPARE(form.controlNames(), (QStringList{QStringLiteral("plcTB(0)"), QStringLiteral("plcTB(1)")}));
        // Control names, like property names, are found without regard to case. The result tests
        // false for an unknown name, so it has to be checked before it is dereferenced.
        QVERIFY(form.find(QStringLiteral("PLCTB(1)")));
        QVERIFY(!form.find(QStringLiteral("plcTB(2)")));

        auto b = freshButton();
        b->UserControl_ReadProperties(*form.find(QStringLiteral("plcTB(0)")));
        QCOMPARE(b->BorderStyle(), qint32(plcSolid));
        // 0x00557855 holds the bytes 55, 78 and 55 in hexadecimal, which are 85, 120 and 85.
        QCOMPARE(b->BorderColor(), oleRgb(85, 120, 85));
        QCOMPARE(b->Caption(), QStringLiteral("&Others..."));
        QCOMPARE(b->Font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(b->Font().pointSizeF(), 8.25);

        // The comparison is with the form's own text, not with the source above, so the comment
        // line need not survive; writing, reading and writing again must change nothing.
        QCOMPARE(PLFormResource::fromText(form.toText()).toText(), form.toText());
    }

    void formResourceIsReadOnceAndFilesEachTime()
    {
        // A built-in resource: the second read is the first's, pictures shared, errors given again.
        const QString path = QStringLiteral(":/tests/persistence_form.plf");
        QStringList firstErrors;
        PLFormResource first = PLFormResource::fromFile(path, &firstErrors);
        QCOMPARE(firstErrors.size(), 1);
        // An entry already in the list shows that errors are added to what the caller has, and
        // that the second read reports the same error again.
        QStringList againErrors{QStringLiteral("kept")};
        const PLFormResource again = PLFormResource::fromFile(path, &againErrors);
        QCOMPARE(againErrors, QStringList{QStringLiteral("kept")} + firstErrors);
        QCOMPARE(again.toText(), first.toText());
        const QPixmap picture = first.find(QStringLiteral("plcA(1)"))->value(QStringLiteral("Picture")).value<QPixmap>();
        QVERIFY(!picture.isNull());
        // Equal cache keys mean that both pixmaps share one set of data; a picture decoded a
        // second time would have a key of its own.
        QCOMPARE(again.find(QStringLiteral("plcA(1)"))->value(QStringLiteral("Picture")).value<QPixmap>().cacheKey(),
                 picture.cacheKey());
        // A copy written to leaves the next read as the resource is.
        first.bag(QStringLiteral("plcA(0)")).WriteProperty(QStringLiteral("Caption"), QStringLiteral("&Changed"), QString());
        // A name the resource does not have. Neither this request nor the changed caption may show
        // up in the third read, which is compared with the untouched second one.
        first.bag(QStringLiteral("plcNew"));
        const PLFormResource third = PLFormResource::fromFile(path);
        QCOMPARE(third.toText(), again.toText());
        QCOMPARE(third.controlNames(), (QStringList{QStringLiteral("plcA(0)"), QStringLiteral("plcA(1)")}));

        // A file on disk may change between reads: it is read each time.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("form.plf"));
        // QVERIFY returns without a value, so the lambda has to return nothing. Opening with
        // WriteOnly empties the file first, and the file is closed when the lambda ends, so the
        // next read finds just the new text.
        const auto writeForm = [&file](const char *text) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text);
        };
        writeForm("[plcB(0)]\nCaption = \"One\"\n");
        QCOMPARE(PLFormResource::fromFile(file).controlNames(), QStringList{QStringLiteral("plcB(0)")});
        // Same path, other contents: a result kept from the read before would still name plcB(0).
        writeForm("[plcB(1)]\nCaption = \"Two\"\n");
        QCOMPARE(PLFormResource::fromFile(file).controlNames(), QStringList{QStringLiteral("plcB(1)")});
        QStringList missing;
        // A resource that does not exist gives a form without controls and one error.
        QCOMPARE(PLFormResource::fromFile(QStringLiteral(":/tests/none.plf"), &missing).controlNames(), QStringList());
        QCOMPARE(missing.size(), 1);
    }

    void bagTextKeepsValuesOfEveryKind()
    {
        PLPropertyBag bag;
        // A hexadecimal escape takes in every hex digit that follows it, so \x01 stands last,
        // where the closing quote ends it.
        bag.setValue(QStringLiteral("Text"), QStringLiteral("a \"b\" \\c\td\n标题。\x01"));
        bag.setValue(QStringLiteral("Color"), QVariant(0x80000012u));
        bag.setValue(QStringLiteral("Number"), QVariant(-7));
        bag.setValue(QStringLiteral("Measure"), QVariant(0.1f));
        bag.setValue(QStringLiteral("Flag"), QVariant(false));
        const QString text = bag.toText();
        QVERIFY(text.contains(QStringLiteral("Color = 0x80000012")));
        const PLPropertyBag reread = PLPropertyBag::fromText(text);
        QCOMPARE(reread.value(QStringLiteral("Text")).toString(), bag.value(QStringLiteral("Text")).toString());
        QCOMPARE(reread.value(QStringLiteral("Color")).toUInt(), 0x80000012u);
        QCOMPARE(reread.value(QStringLiteral("Number")).toInt(), -7);
        // As a double, 0.1f is about 0.1000000015. Narrowing the value to float before comparing
        // keeps the check from depending on how many digits were written.
        QCOMPARE(float(reread.value(QStringLiteral("Measure")).toDouble()), 0.1f);
        QCOMPARE(reread.value(QStringLiteral("Flag")).toBool(), false);
        // Writing what was read must give the same text, so neither the order of the entries nor
        // the way a value is written may change on the way.
        QCOMPARE(reread.toText(), text);
    }
};

// QTEST_MAIN sets up the application object that widgets and pixmaps need. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(PersistenceTest)
#include "tst_plcommandbutton_persistence.moc"
