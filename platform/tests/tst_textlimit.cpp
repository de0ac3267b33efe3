// Widget tests of the length limit of text boxes, driven offscreen: the limit counts characters
// as the data file does, and text that does not fit, pasted or set, is cut where a whole
// character ends; a pasted text that was cut still counts as the user's edit.
#include "ui/picklist.h"
#include "ui/textlimit.h"
#include "variant/charactercount.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80");   // one character, two UTF-16 units
const QString kAccented = QString::fromUtf8("e\xCC\x81");       // a letter and the mark on it
const QString kGrin = QString::fromUtf8("\xF0\x9F\x98\x83");    // the same first half as kSmile
const QString kChessPiece = QString::fromUtf8("\xF0\x9F\xA8\x80");   // U+1FA00: the same second half as kSmile
const QString kToned = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");   // thumbs up, skin tone: two
const QString kFlag = QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7");    // two regional letters
// A man, a woman and a girl joined into one picture: five.
const QString kFamily =
    QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
const QString kArabic = QString::fromUtf8("\xD8\xA8\xD9\x8E\xD8\xAA");   // beh with fatha (two), teh
const QString kHebrew = QString::fromUtf8("\xD7\xA9\xD6\xB8\xD7\x81");   // shin, qamats, shin dot: three

void paste(QWidget *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

class TextLimitTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;

    void show()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

private slots:
    void init() { window = std::make_unique<QWidget>(); }
    void cleanup() { window.reset(); }

    void pasteKeepsWholeCharactersWithinTheLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("at");   // where the new text goes; -1: over the whole text
        QTest::addColumn<bool>("typed");   // committed by an input method rather than pasted
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        const QString a = QStringLiteral("a");
        const QString aaa(3, QLatin1Char('A'));
        QTest::newRow("a character beyond the basic plane fits whole")
            << 4 << QString() << -1 << false << aaa + kSmile << aaa + kSmile;
        QTest::newRow("one past the limit is left out, not cut in two")
            << 4 << QString() << -1 << false << aaa + kSmile + kSmile << aaa + kSmile;
        QTest::newRow("into the middle: what follows stays")
            << 4 << QStringLiteral("AB") << 1 << false << kSmile + kSmile + kSmile
            << QStringLiteral("A") + kSmile + kSmile + QStringLiteral("B");
        QTest::newRow("a letter keeps the mark on it") << 4 << QString() << -1 << false << aaa + kAccented << aaa;
        QTest::newRow("a full box takes nothing") << 4 << aaa + QStringLiteral("A") << 2 << false << kSmile
                                                  << aaa + QStringLiteral("A");
        // What the eye sees as one character is kept or dropped whole, at the smallest limits.
        for (const int limit : {2, 3}) {
            const auto row = [limit](const char *what) -> QTestData & {
                return QTest::addRow("limit %d: %s", limit, what);
            };
            const bool three = limit == 3;
            row("toned emoji") << limit << QString() << -1 << false << a + kToned << (three ? a + kToned : a);
            row("toned emoji, typed") << limit << a << 1 << true << kToned << (three ? a + kToned : a);
            row("flag") << limit << QString() << -1 << false << a + kFlag << (three ? a + kFlag : a);
            row("two flags") << limit << QString() << -1 << false << kFlag + kFlag << kFlag;
            row("family with joiners") << limit << QString() << -1 << false << a + kFamily << a;
            row("combining mark") << limit << QString() << -1 << false << a + kAccented + a
                                  << (three ? a + kAccented : a);
            row("Arabic with its vowel marks") << limit << QString() << -1 << false << kArabic
                                               << (three ? kArabic : kArabic.left(2));
            row("Hebrew with its points") << limit << QString() << -1 << false << kHebrew + kHebrew
                                          << (three ? kHebrew : QString());
        }
        // Replacing text that began with the same half of a pair: the new text is measured whole.
        QTest::newRow("an edit starting inside a surrogate pair")
            << 2 << kSmile + QStringLiteral("b") << -1 << false << kGrin + kGrin + kGrin << kGrin + kGrin;
        // Replacing text that ended with the same half of a pair: the new text is measured whole.
        QTest::newRow("an edit ending inside a surrogate pair")
            << 2 << kSmile << -1 << false << kChessPiece + kChessPiece + kChessPiece << kChessPiece + kChessPiece;
    }

    void pasteKeepsWholeCharactersWithinTheLimit()
    {
        QFETCH(int, limit);
        QFETCH(QString, before);
        QFETCH(int, at);
        QFETCH(bool, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        auto *box = new QLineEdit(window.get());
        TextLimit::apply(box, limit);
        box->setText(before);
        show();
        box->setFocus();
        if (at < 0)
            box->selectAll();
        else
            box->setCursorPosition(at);
        QSignalSpy edits(box, &QLineEdit::textEdited);

        if (typed) {
            QInputMethodEvent commit;
            commit.setCommitString(pasted);
            QCoreApplication::sendEvent(box, &commit);
        } else {
            paste(box, pasted);
        }

        QCOMPARE(box->text(), shown);
        QVERIFY(CharacterCount(box->text()) <= limit);
        const QString kept = box->text();
        for (qsizetype i = 0; i < kept.size(); ++i) {
            const bool paired = kept.at(i).isHighSurrogate() ? i + 1 < kept.size() && kept.at(i + 1).isLowSurrogate()
                                : kept.at(i).isLowSurrogate() ? i > 0 && kept.at(i - 1).isHighSurrogate()
                                                              : true;
            QVERIFY2(paired, "half of a surrogate pair left alone");
        }
        QCOMPARE(TextLimit::of(box), limit);
        // An edit that changed the text is told as one, with the text the box keeps.
        QCOMPARE(edits.size(), shown == before ? 0 : 1);
        if (!edits.isEmpty())
            QCOMPARE(edits.first().first().toString(), shown);
    }

    // A pick list's typed text is the user's change also when the paste was cut, and the program's
    // own text is cut the same way.
    void pickListAndSetTextAreCutAtAWholeCharacter()
    {
        auto *list = new PickList(PickList::Style::DropDownCombo, window.get());
        list->setMaxLength(4);
        show();
        list->setFocus();
        QSignalSpy changes(list, &PickList::Change);
        paste(list->lineEdit(), QString(3, QLatin1Char('A')) + kSmile + kSmile);
        QCOMPARE(list->Text(), QString(3, QLatin1Char('A')) + kSmile);
        QCOMPARE(changes.size(), 1);

        list->setText(QString(3, QLatin1Char('B')) + kSmile + kSmile);
        QCOMPARE(list->Text(), QString(3, QLatin1Char('B')) + kSmile);
        auto *box = new QLineEdit(window.get());
        box->setText(QString(3, QLatin1Char('C')) + kAccented);
        TextLimit::apply(box, 4);   // a limit put on text already there cuts it too
        QCOMPARE(box->text(), QString(3, QLatin1Char('C')));
        QCOMPARE(TextLimit::cut(QString(3, QLatin1Char('D')) + kSmile + kSmile, 4), QString(3, QLatin1Char('D')) + kSmile);
    }
};

QTEST_MAIN(TextLimitTest)
#include "tst_textlimit.moc"
