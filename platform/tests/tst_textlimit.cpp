// Widget tests of the length limit of text boxes, driven offscreen: the limit counts characters
// as the data file does, and text that does not fit, pasted or set, is cut where a whole
// character ends; a pasted text that was cut still counts as the user's edit.
#include "ui/picklist.h"
#include "ui/textlimit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80");   // one character, two UTF-16 units
const QString kAccented = QString::fromUtf8("e\xCC\x81");       // a letter and the mark on it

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
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("at");   // where the paste goes; -1: over the whole text
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a character beyond the basic plane fits whole")
            << QString() << -1 << QString(3, QLatin1Char('A')) + kSmile << QString(3, QLatin1Char('A')) + kSmile;
        QTest::newRow("one past the limit is left out, not cut in two")
            << QString() << -1 << QString(3, QLatin1Char('A')) + kSmile + kSmile << QString(3, QLatin1Char('A')) + kSmile;
        QTest::newRow("into the middle: what follows stays")
            << QStringLiteral("AB") << 1 << kSmile + kSmile + kSmile << QStringLiteral("A") + kSmile + kSmile + QStringLiteral("B");
        QTest::newRow("a letter keeps the mark on it")
            << QString() << -1 << QString(3, QLatin1Char('A')) + kAccented << QString(3, QLatin1Char('A'));
        QTest::newRow("a full box takes nothing") << QString(4, QLatin1Char('A')) << 2 << kSmile << QString(4, QLatin1Char('A'));
    }

    void pasteKeepsWholeCharactersWithinTheLimit()
    {
        QFETCH(QString, before);
        QFETCH(int, at);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        auto *box = new QLineEdit(window.get());
        TextLimit::apply(box, 4);
        box->setText(before);
        show();
        box->setFocus();
        if (at < 0)
            box->selectAll();
        else
            box->setCursorPosition(at);
        QSignalSpy edits(box, &QLineEdit::textEdited);

        paste(box, pasted);

        QCOMPARE(box->text(), shown);
        QCOMPARE(TextLimit::of(box), 4);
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
