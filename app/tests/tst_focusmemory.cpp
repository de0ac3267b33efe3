// Tests of the focus memory and the context help: which control RestoreWindowFocus picks from
// the remembered one and the pane's two defaults, how controls record themselves, and the help
// page opened for each pane.
#include "shell/focusmemory.h"

#include "shell/globals.h"
#include "ui/helpviewer.h"
#include "ui/messageboxscript.h"
#include "ui/scopedseam.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// A pane box with a default control, a fallback control, another control and a button that
// passes the focus on.
class FocusPane : public Pane {
public:
    // The edit boxes and the button are children of m_box, and m_box is a child of frm, so Qt's
    // parent ownership deletes them. The pane itself frees nothing, and its box lives on until frm
    // is deleted.
    explicit FocusPane(QWidget *frm) : m_box(new QWidget(frm))
    {
        m_box->setGeometry(0, 0, 300, 200);
        defaultA = new QLineEdit(m_box);
        fallbackB = new QLineEdit(m_box);
        other = new QLineEdit(m_box);
        viewButton = new QPushButton(QStringLiteral("View"), m_box);
        fallbackB->move(0, 30);
        other->move(0, 60);
        viewButton->move(0, 90);
        // Without this mark, focusing the button in controlsOfTrackedPaneRecordThemselves would be
        // expected to replace the remembered edit box.
        FocusMemory::setPassesFocusOn(viewButton);
    }
    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override {}
    QWidget *defaultFocusControl() const override { return defaultA; }
    QWidget *fallbackFocusControl() const override { return fallbackB; }

    QLineEdit *defaultA;
    QLineEdit *fallbackB;
    QLineEdit *other;
    QPushButton *viewButton;

private:
    QWidget *m_box;
};

// What the pane's slot holds before the restore. In the last two states the control is remembered
// first and only then made unable to take the focus.
enum class Slot { Empty, Remembered, RememberedHidden, RememberedDisabled };

}  // namespace

// Lets a test data column carry a Slot. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Slot)

class FocusMemoryTest : public QObject {
    Q_OBJECT

private:
    // The form is the Qt parent of the pane's box and of the outside edit box. Declared first, it
    // is destroyed last, so a child held by its own pointer has already left the form and is not
    // deleted twice.
    std::unique_ptr<QWidget> frm;
    std::unique_ptr<FocusPane> pane;
    std::unique_ptr<QLineEdit> outside;
    std::unique_ptr<FocusMemory> memory;

private slots:
    void init()
    {
        frm = std::make_unique<QWidget>();
        frm->resize(300, 260);
        pane = std::make_unique<FocusPane>(frm.get());
        outside = std::make_unique<QLineEdit>(frm.get());
        outside->move(0, 220);
        memory = std::make_unique<FocusMemory>();
        memory->setPane(wtCategoryDetails, pane.get());
        frm->show();
        // Focus moves only inside an active window, so the wait has to come before the first
        // setFocus.
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        // The focus starts on a control outside the pane, so a restore that does nothing can be
        // told from one that picks a control. Clearing comes last, so that each test begins with
        // an empty slot.
        outside->setFocus();
        memory->clear();
    }

    void cleanup()
    {
        // Taken down in the reverse order of init: the memory goes before the pane it was given,
        // and the form goes last because it is the parent of the widgets.
        memory.reset();
        pane.reset();
        outside.reset();
        frm.reset();
        // The help file name is a global, so a value set by one test would otherwise reach the
        // next.
        strHelpFile.clear();
    }

    void restorePicksRememberedOrDefault_data()
    {
        QTest::addColumn<Slot>("slot");
        QTest::addColumn<QString>("expected");
        QTest::newRow("slot empty: default A") << Slot::Empty << "defaultA";
        QTest::newRow("remembered") << Slot::Remembered << "other";
        QTest::newRow("remembered hidden: default B") << Slot::RememberedHidden << "fallbackB";
        QTest::newRow("remembered disabled: default B") << Slot::RememberedDisabled << "fallbackB";
    }

    void restorePicksRememberedOrDefault()
    {
        QFETCH(Slot, slot);
        QFETCH(QString, expected);
        // Object names let the data rows name the expected control as text, and a failure then
        // prints which control got the focus.
        pane->defaultA->setObjectName("defaultA");
        pane->fallbackB->setObjectName("fallbackB");
        pane->other->setObjectName("other");
        if (slot != Slot::Empty)
            memory->setLastFocusControl(wtCategoryDetails, pane->other);
        if (slot == Slot::RememberedHidden)
            pane->other->hide();
        if (slot == Slot::RememberedDisabled)
            pane->other->setEnabled(false);

        memory->RestoreWindowFocus(wtCategoryDetails);

        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
        // The control that got the focus recorded itself.
        QCOMPARE(memory->LastFocusControl(wtCategoryDetails), QApplication::focusWidget());
    }

    // The remembered control is disabled, so the fallback is next in line, but it is hidden. The
    // pane's default A could take the focus and still is not tried: the focus stays where it was.
    void defaultThatCannotTakeFocusLeavesFocusAlone()
    {
        memory->setLastFocusControl(wtCategoryDetails, pane->other);
        pane->other->setEnabled(false);
        pane->fallbackB->hide();
        memory->RestoreWindowFocus(wtCategoryDetails);
        QCOMPARE(QApplication::focusWidget(), outside.get());

        memory->RestoreWindowFocus(7);   // no pane 7: nothing happens
        memory->RestoreWindowFocus(wtBudget);   // no pane given
        QCOMPARE(QApplication::focusWidget(), outside.get());
    }

    void controlsOfTrackedPaneRecordThemselves()
    {
        // Nothing calls setLastFocusControl here; the focus change alone fills the slot.
        pane->other->setFocus();
        QCOMPARE(memory->LastFocusControl(wtCategoryDetails), pane->other);
        // Buttons that pass the focus on, and controls outside the pane, are not remembered.
        pane->viewButton->setFocus();
        outside->setFocus();
        QCOMPARE(memory->LastFocusControl(wtCategoryDetails), pane->other);
        pane->fallbackB->setFocus();
        QCOMPARE(memory->LastFocusControl(wtCategoryDetails), pane->fallbackB);
        // No pane was set for this window number, so its slot stays null.
        QCOMPARE(memory->LastFocusControl(wtBudget), nullptr);
    }

    void helpOpensPageOfEachPane_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("topic");
        QTest::newRow("home") << 0 << "Coinwell%20Home.htm";
        QTest::newRow("reports list") << 5 << "Reports%20&%20Charts.htm";
        QTest::newRow("chart or report") << 14 << "The%20Show%20of%20Reports%20&%20Charts.htm";
        QTest::newRow("budget") << 15 << "Budget.htm";
        QTest::newRow("no pane 7") << 7 << "";
    }

    void helpOpensPageOfEachPane()
    {
        QFETCH(int, window);
        QFETCH(QString, topic);
        // A help file must be named, or the call would end in the message that
        // withoutHelpFileSaysSoAndGivesFocusBack expects.
        strHelpFile = QStringLiteral("/help");
        QStringList opened;
        ScopedSeam<HelpViewer> viewer([&](const QString &page) {
            opened << page;
            return true;
        });
        MessageBoxScript messages;
        memory->ShowHelpForCurrentWindow(window);
        // An empty topic stands for no call to the viewer at all, not for a call with an empty
        // page name.
        QCOMPARE(opened, topic.isEmpty() ? QStringList() : QStringList({topic}));
        QCOMPARE(messages.asked().size(), 0);
    }

    void helpFailuresAreReported()
    {
        strHelpFile = QStringLiteral("/help");
        // A viewer that returns false reports that the page could not be opened, which must lead
        // to exactly one message naming that page.
        ScopedSeam<HelpViewer> viewer([](const QString &) { return false; });
        MessageBoxScript messages;
        messages.answer(Msg::Ok);
        memory->ShowHelpForCurrentWindow(wtBudget);
        QCOMPARE(messages.asked().size(), 1);
        QCOMPARE(int(messages.asked().first().icon), int(Msg::Exclamation));
        QVERIFY(messages.lastText().contains(QStringLiteral("Budget.htm")));
    }

    void withoutHelpFileSaysSoAndGivesFocusBack()
    {
        strHelpFile.clear();
        int opened = 0;
        // Counts the call and returns true, so a page opened by mistake shows up in the count and
        // not as a second message.
        ScopedSeam<HelpViewer> viewer([&](const QString &) { return ++opened > 0; });
        MessageBoxScript messages;
        messages.answer(Msg::Ok);
        memory->ShowHelpForCurrentWindow(wtCategoryDetails);
        QCOMPARE(opened, 0);
        QCOMPARE(messages.lastText(),
                 QStringLiteral("This edition of the program has no help file. Please contact us."));
        // The slot is empty after init, so the focus goes from the outside box to the pane's
        // default control.
        QCOMPARE(QApplication::focusWidget(), pane->defaultA);
    }
};

QTEST_MAIN(FocusMemoryTest)
#include "tst_focusmemory.moc"
