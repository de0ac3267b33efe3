// Only the field with the focus shows a selection: what each kind of field paints after Tab takes
// the focus away from its selected text, or when the program selects text in a field without the
// focus; and the selection the field keeps for the focus's return.
#include "ui/focusedselection.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

enum class Kind { LineEdit, Combo, SpinBox, TextBox };

// Whether the widget paints any selection background: pixels of the highlight colour.
bool paintsSelection(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    const QPalette palette = QApplication::palette();
    const QRgb active = palette.color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = palette.color(QPalette::Inactive, QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000u;
            if (pixel == active || pixel == inactive)
                ++count;
        }
    }
    return count > 20;
}

}  // namespace

Q_DECLARE_METATYPE(Kind)

class TestFocusedSelection : public QObject {
    Q_OBJECT
private slots:
    // The program has the rule from its start; this program, which uses nothing else of the
    // library, links it by this call.
    void initTestCase() { FocusedSelection::install(); }
    void init();
    void cleanup() { m_window.reset(); }

    void tabAwayHidesTheSelectionTheNextFieldShows_data();
    void tabAwayHidesTheSelectionTheNextFieldShows();
    void selectionMadeWithoutTheFocusShowsWhenTheFocusComes();
    void anotherWindowLeavesTheFocusedFieldsSelection();
    void fieldWithoutTheFocusShowsNoSelectionWhateverCameBefore_data();
    void fieldWithoutTheFocusShowsNoSelectionWhateverCameBefore();

private:
    QWidget *make(Kind kind)
    {
        switch (kind) {
        case Kind::LineEdit: {
            auto *line = new QLineEdit(QStringLiteral("Youth Soccer League"), m_window.get());
            return line;
        }
        case Kind::Combo: {
            auto *combo = new QComboBox(m_window.get());
            combo->setEditable(true);
            combo->addItem(QStringLiteral("Youth Soccer League"));
            return combo;
        }
        case Kind::SpinBox: {
            auto *spin = new QSpinBox(m_window.get());
            spin->setRange(0, 99999);
            spin->setValue(20245);
            return spin;
        }
        case Kind::TextBox:
            return new QPlainTextEdit(QStringLiteral("1 Road\nBuilding B"), m_window.get());
        }
        return nullptr;
    }
    static void selectAll(QWidget *field)
    {
        if (auto *combo = qobject_cast<QComboBox *>(field))
            combo->lineEdit()->selectAll();
        else if (auto *spin = qobject_cast<QSpinBox *>(field))
            spin->selectAll();
        else if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        else if (auto *text = qobject_cast<QPlainTextEdit *>(field))
            text->selectAll();
    }
    void show()
    {
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_next = nullptr;
};

void TestFocusedSelection::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(320, 240);
    new QVBoxLayout(m_window.get());
}

void TestFocusedSelection::tabAwayHidesTheSelectionTheNextFieldShows_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("line edit") << Kind::LineEdit;
    QTest::newRow("editable combo box") << Kind::Combo;
    QTest::newRow("spin box") << Kind::SpinBox;
    QTest::newRow("text box") << Kind::TextBox;
}

void TestFocusedSelection::tabAwayHidesTheSelectionTheNextFieldShows()
{
    QFETCH(Kind, kind);
    QWidget *field = make(kind);
    auto *next = new QLineEdit(QStringLiteral("apple store"), m_window.get());
    m_window->layout()->addWidget(field);
    m_window->layout()->addWidget(next);
    show();
    field->setFocus(Qt::TabFocusReason);
    selectAll(field);
    QVERIFY(paintsSelection(field));
    QVERIFY(!paintsSelection(next));

    if (kind == Kind::TextBox)
        next->setFocus(Qt::TabFocusReason);   // Tab in a text box is typed into it
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(next->selectedText(), next->text());
    QVERIFY(paintsSelection(next));
    QVERIFY(!paintsSelection(field));

    // And back: the field shows its selection again, the other none.
    QTest::keyClick(next, Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(field->hasFocus());
    QVERIFY(paintsSelection(field));
    QVERIFY(!paintsSelection(next));
}

// The program selects the whole text of a field it fills, with the focus elsewhere (as a field
// left for another is selected for the user's return): kept, not shown, until the focus comes.
void TestFocusedSelection::selectionMadeWithoutTheFocusShowsWhenTheFocusComes()
{
    auto *focused = new QLineEdit(QStringLiteral("12/18/2026"), m_window.get());
    auto *filled = new QLineEdit(m_window.get());
    filled->setAlignment(Qt::AlignRight);   // a caret at the end stands inside the field
    auto *text = new QPlainTextEdit(m_window.get());
    for (QWidget *w : std::initializer_list<QWidget *>{focused, filled, text})
        m_window->layout()->addWidget(w);
    show();
    // The field to be filled had the focus first, as a field left for another has.
    filled->setFocus(Qt::TabFocusReason);
    focused->setFocus(Qt::TabFocusReason);
    focused->selectAll();

    filled->setText(QStringLiteral("130.00"));
    filled->selectAll();
    text->setPlainText(QStringLiteral("A memo"));
    text->selectAll();
    QVERIFY(paintsSelection(focused));
    QVERIFY(!paintsSelection(filled));
    QVERIFY(!paintsSelection(text));
    QCOMPARE(filled->selectedText(), QStringLiteral("130.00"));
    // Nor a caret: the field paints as it would with nothing selected.
    const QImage shown = filled->grab().toImage();
    filled->deselect();
    QCOMPARE(filled->grab().toImage(), shown);
    filled->selectAll();

    // The focus given by the program, as a refused field takes it back: the kept selection shows.
    filled->setFocus(Qt::OtherFocusReason);
    QCOMPARE(filled->selectedText(), QStringLiteral("130.00"));
    QVERIFY(paintsSelection(filled));
    QVERIFY(!paintsSelection(focused));
    text->setFocus(Qt::OtherFocusReason);
    QVERIFY(paintsSelection(text));
    QVERIFY(!paintsSelection(filled));
}

// A message box over the window takes the keyboard, but the field stays the window's focus
// control: its selection stays on view, as it will have the focus again when the box closes.
void TestFocusedSelection::anotherWindowLeavesTheFocusedFieldsSelection()
{
    auto *field = new QLineEdit(QStringLiteral("abc"), m_window.get());
    auto *other = new QLineEdit(QStringLiteral("1.00"), m_window.get());
    m_window->layout()->addWidget(field);
    m_window->layout()->addWidget(other);
    show();
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QVERIFY(paintsSelection(field));

    QWidget box;
    auto *answer = new QLineEdit(QStringLiteral("OK"), &box);
    box.show();
    QApplication::setActiveWindow(&box);
    QVERIFY(QTest::qWaitForWindowActive(&box));
    answer->setFocus(Qt::TabFocusReason);
    QVERIFY(!field->hasFocus());
    QVERIFY(paintsSelection(field));
    QVERIFY(!paintsSelection(other));
    box.close();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(field->hasFocus());
    QVERIFY(paintsSelection(field));
}

// What happened to a field before the program selects its text while another field has the
// focus: the program gave it colours of its own (which bring the usual selection colours with
// them), or it is an editable combo box that the focus left. Either way nothing shows selected.
enum class Before { NewPalette, ComboLeft };
Q_DECLARE_METATYPE(Before)

void TestFocusedSelection::fieldWithoutTheFocusShowsNoSelectionWhateverCameBefore_data()
{
    QTest::addColumn<Before>("before");
    QTest::newRow("a line edit given a palette of its own") << Before::NewPalette;
    QTest::newRow("an editable combo box left for another field") << Before::ComboLeft;
}

void TestFocusedSelection::fieldWithoutTheFocusShowsNoSelectionWhateverCameBefore()
{
    QFETCH(Before, before);
    auto *focused = new QLineEdit(QStringLiteral("12/18/2026"), m_window.get());
    QWidget *field = nullptr;
    QLineEdit *text = nullptr;
    if (before == Before::NewPalette) {
        text = new QLineEdit(QStringLiteral("130.00"), m_window.get());
        field = text;
    } else {
        auto *combo = static_cast<QComboBox *>(make(Kind::Combo));
        text = combo->lineEdit();
        field = combo;
    }
    m_window->layout()->addWidget(field);
    m_window->layout()->addWidget(focused);
    show();

    if (before == Before::NewPalette) {
        focused->setFocus(Qt::TabFocusReason);
        QPalette own = QApplication::palette();
        own.setColor(QPalette::Base, QColor(255, 255, 225));
        field->setPalette(own);
    } else {
        field->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), focused);
    }
    text->selectAll();

    QCOMPARE(text->selectedText(), text->text());
    QVERIFY(!paintsSelection(field));
    // The focus coming shows what was selected.
    field->setFocus(Qt::OtherFocusReason);
    QCOMPARE(text->selectedText(), text->text());
    QVERIFY(paintsSelection(field));
}

QTEST_MAIN(TestFocusedSelection)
#include "tst_focusedselection.moc"
