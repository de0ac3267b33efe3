// The register's edit area typed through with Tab: a field left keeps its whole text selected for
// the user's return, but only the field with the focus shows a selection, so the fields left
// behind never look as if each still had the focus.
#include "editareaeventsfixture.h"

#include "ui/messageboxscript.h"

#include <QComboBox>
#include <QImage>

using namespace RegisterFile;

class tst_FieldSelection : public QObject {
    Q_OBJECT

private slots:
    void init() { m.setUp(); }
    void cleanup() { m.tearDown(); }

    void onlyTheFocusedFieldShowsItsSelection();

private:
    // Whether the field shows the selection it holds: it paints otherwise than without it.
    static bool showsSelection(QLineEdit *field)
    {
        if (!field->hasSelectedText())
            return false;
        const QImage selected = field->grab().toImage();
        const int start = field->selectionStart();
        const int length = static_cast<int>(field->selectedText().size());
        const bool cursorAtStart = field->cursorPosition() == start;
        field->deselect();
        const QImage plain = field->grab().toImage();
        field->setSelection(cursorAtStart ? start + length : start, cursorAtStart ? -length : length);
        return selected != plain;
    }
    static QLineEdit *lineEditOf(QWidget *control)
    {
        if (auto *combo = qobject_cast<QComboBox *>(control))
            return combo->lineEdit();
        return qobject_cast<QLineEdit *>(control);
    }

    EditAreaEventsFixture m;
};

void tst_FieldSelection::onlyTheFocusedFieldShowsItsSelection()
{
    m.open(Checking, true);
    m.beginNew(qdfTTDecrease);
    MessageBoxScript boxes;
    const struct {
        QLineEdit *field;
        QString typed;
        QString shown;
    } steps[] = {{m.txt(2), QStringLiteral("3/5/26"), QStringLiteral("3/5/2026")},
                 {m.txt(5), QStringLiteral("1234.5"), QStringLiteral("1,234.50")},
                 {m.txt(1), QStringLiteral("weekly shop"), QStringLiteral("weekly shop")}};
    QList<QLineEdit *> left;
    for (const auto &step : steps) {
        EditAreaEventsFixture::retype(step.field, step.typed);
        QTest::keyClick(step.field, Qt::Key_Tab);
        QVERIFY(!step.field->hasFocus());
        // Checked, formatted and selected for the user's return, but not shown selected.
        QCOMPARE(step.field->text(), step.shown);
        QCOMPARE(step.field->selectedText(), step.shown);
        left << step.field;
        // The field Tab went to shows the text it selected, the fields left behind none.
        QLineEdit *now = lineEditOf(QApplication::focusWidget());
        for (QLineEdit *field : std::as_const(left)) {
            if (field != now)
                QVERIFY2(!showsSelection(field), qPrintable(field->objectName()));
        }
        if (now && !now->text().isEmpty()) {
            QCOMPARE(now->selectedText(), now->text());
            QVERIFY2(showsSelection(now), qPrintable(QApplication::focusWidget()->objectName()));
        }
    }
    QCOMPARE(boxes.asked().size(), 0);

    // Back into a field: it shows its whole text selected, the others none.
    EditAreaEventsFixture::focus(m.txt(5));
    QVERIFY(showsSelection(m.txt(5)));
    QVERIFY(!showsSelection(m.txt(2)));
    QVERIFY(!showsSelection(m.txt(1)));
}

QTEST_MAIN(tst_FieldSelection)
#include "tst_fieldselection.moc"
