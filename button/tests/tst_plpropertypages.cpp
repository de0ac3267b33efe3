// The property pages of the command button: their lists, loading a selection, marking the page
// changed, and applying the edited fields to every selected button.
#include "pagappearance.h"
#include "paggeneral.h"
#include "plbuttontesthelpers.h"
#include "pldropdownlist.h"
#include "plpropertypagesdialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class PropertyPagesTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the buttons, so it is destroyed after them and no button outlives its
    // container.
    TestContainer container;
    // Owns the buttons. They are held by pointer, so the addresses given out by addButton stay
    // good when the vector grows.
    std::vector<std::unique_ptr<PLCommandButton>> buttons;

    // The returned pointer is not owned by the caller and is valid until cleanup. The caption is
    // set after the initialization, which would otherwise replace it with the container's name.
    PLCommandButton* addButton(const QString& caption)
    {
        auto b = std::make_unique<PLCommandButton>();
        b->SetContainer(&container);
        b->UserControl_InitProperties();
        b->SetCaption(caption);
        buttons.push_back(std::move(b));
        return buttons.back().get();
    }

    // Does what a host of the page would do: replaces the selected controls, then calls
    // SelectionChanged, which loads the fields. Filling the list alone would leave the page
    // showing its former values.
    template <typename Page>
    static void select(Page& page, std::initializer_list<PLCommandButton*> controls)
    {
        page.SelectedControls.clear();
        for (PLCommandButton* c : controls)
            page.SelectedControls.append(c);
        page.SelectionChanged();
    }

    // Turns a number written with a point into the form of the current locale, so "1.5" becomes
    // "1,5" where the comma is the decimal sign. Without it these tests would depend on the
    // machine's settings.
    static QString typed(const QString& number)
    {
        return QString(number).replace(u'.', QLocale().decimalPoint());
    }

    // The user picks a list item through the opened list.
    static void pickInPopup(PLDropDownList* list, int index)
    {
        list->showPopup();
        QAbstractItemView* view = list->view();
        // This only moves the highlight in the opened list. The Return key that follows makes the
        // choice, as it would for a user.
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }

private slots:
    // Qt Test calls this after each test function, also after a failed one. Pages local to a test
    // are gone by then, so they never outlive the buttons made by addButton.
    void cleanup() { buttons.clear(); }

    void listsShowEveryValueWithItsName()
    {
        pagGeneral page;
        QCOMPARE(page.cboStyle->count(), 2);
        QCOMPARE(page.cboStyle->itemText(1), QStringLiteral("1 - Custom"));
        QCOMPARE(page.cboBorderStyle->count(), 7);
        QCOMPARE(page.cboBorderStyle->itemText(6), QStringLiteral("6 - InsideSolid"));
        for (PLDropDownList* list : {page.cboCaptionAlign, page.cboPictureAlign}) {
            QCOMPARE(list->count(), 14);
            QCOMPARE(list->itemText(9), QStringLiteral("9 - AlignMiddle"));
            QCOMPARE(list->itemText(10), QStringLiteral("10 - AlignMiddleRight"));
            QCOMPARE(list->currentIndex(), -1); // nothing picked before a selection is loaded
        }
        QCOMPARE(page.lblGeneral[7]->text(), QStringLiteral("CaptionPictureDistance:"));
        QCOMPARE(page.lblGeneral[5]->text(), QStringLiteral("BorderStyle:"));
        // A label's index is not its place on the page: number 5 stands above number 2.
        QVERIFY(page.lblGeneral[5]->y() < page.lblGeneral[2]->y()); // border rows above the caption
        pagAppearance appearance;
        QCOMPARE(appearance.lblShow[6]->text(), QStringLiteral("FaceRight:"));
    }

    // A field's tip says in words what its property does.
    void everyFieldTipIsInEnglish()
    {
        pagGeneral general;
        pagAppearance appearance;
        QStringList tips;
        // The pages are of different classes, so both are cast to QWidget to give the list one
        // element type.
        for (QWidget* page : {static_cast<QWidget*>(&general), static_cast<QWidget*>(&appearance)})
            for (QWidget* field : page->findChildren<QWidget*>())
                if (!field->toolTip().isEmpty())
                    tips << field->toolTip();
        // Keeps the loop below from passing merely because few or no tips were found.
        QVERIFY(tips.size() >= 10);
        QVERIFY(tips.contains(QStringLiteral("The width of the border.")));
        // English is judged by the characters alone: a single one outside ASCII, such as an
        // accented letter, fails the tip.
        for (const QString& tip : tips)
            for (const QChar c : tip)
                QVERIFY2(c.unicode() < 0x80, qPrintable(tip));
    }

    // With several buttons selected, the fields show the first one's values and the caption cannot
    // be edited. Filling the fields from code must not count as an edit, or the page would be
    // marked as changed as soon as it opens.
    void loadingShowsTheFirstButtonWithoutMarkingThePage()
    {
        PLCommandButton* first = addButton(QStringLiteral("&First"));
        PLCommandButton* second = addButton(QStringLiteral("Second"));
        first->SetStyle(plcCustom);
        first->SetEnabled(false);
        first->SetBorderWidth(1.5f);
        first->SetCaptionAlign(plcAlignMiddleRight);
        first->SetFaceTop(0.25f);
        // Differs from the first button's 1.5, so the text checked below shows which button was
        // loaded.
        second->SetBorderWidth(4);

        pagGeneral general;
        select(general, {first, second});
        QCOMPARE(general.cboStyle->currentIndex(), 1);
        QCOMPARE(general.chkEnabled->checkState(), Qt::Unchecked);
        QCOMPARE(general.cboBorderStyle->currentIndex(), int(plcInvisible));
        QCOMPARE(general.txtBorderWidth->text(), typed(QStringLiteral("1.5")));
        QCOMPARE(general.txtCaption->text(), QStringLiteral("&First"));
        QVERIFY(!general.txtCaption->isEnabled());
        QCOMPARE(general.cboCaptionAlign->currentIndex(), 10);
        QCOMPARE(general.txtCaptionPictureDistance->text(), QStringLiteral("2"));
        QVERIFY(!general.Changed());

        pagAppearance appearance;
        select(appearance, {first, second});
        QCOMPARE(appearance.txtFaceTop->text(), typed(QStringLiteral("0.25")));
        QCOMPARE(appearance.txtWidthHeight1->text(), QStringLiteral("1"));
        QVERIFY(!appearance.Changed());

        // The same page is loaded again with one button, which has to enable the caption field
        // that the pair had disabled.
        select(general, {second});
        QVERIFY(general.txtCaption->isEnabled());
        QVERIFY(!general.Changed());
    }

    // The list has items 0 to 6, so styles 7 and 9 have none to show. On a new page the list then
    // stays at -1; after plcDot has been loaded, style 9 leaves that pick standing.
    void aValueTheListCannotShowKeepsItsPick()
    {
        PLCommandButton* odd = addButton(QStringLiteral("Odd"));
        odd->SetBorderStyle(7);
        pagGeneral page;
        select(page, {odd});
        QCOMPARE(page.cboBorderStyle->currentIndex(), -1);
        odd->SetBorderStyle(plcDot);
        select(page, {odd});
        odd->SetBorderStyle(9);
        select(page, {odd});
        QCOMPARE(page.cboBorderStyle->currentIndex(), int(plcDot));
    }

    // A new button already has the invisible border, so the first pick chooses the item that is
    // shown and must not mark the page. Only the second pick moves the list and counts as an edit.
    void pickingTheShownItemAgainIsNoEdit()
    {
        PLCommandButton* b = addButton(QStringLiteral("B"));
        pagGeneral page;
        select(page, {b});
        pickInPopup(page.cboBorderStyle, plcInvisible);
        QVERIFY(!page.Changed());
        pickInPopup(page.cboBorderStyle, plcDash);
        QVERIFY(page.Changed());
        QVERIFY(page.isEdited(page.cboBorderStyle));
    }

    void aKeyOnAClosedListIsAnEditWhenThePickMoves()
    {
        PLCommandButton* b = addButton(QStringLiteral("B"));
        pagGeneral page;
        select(page, {b});
        // The key is handled by the list but cannot move the pick, so it is no edit.
        QTest::keyClick(page.cboStyle, Qt::Key_Up); // already the first item
        QVERIFY(!page.Changed());
        QTest::keyClick(page.cboStyle, Qt::Key_Down);
        QVERIFY(page.Changed());
        QCOMPARE(page.cboStyle->currentIndex(), 1);
    }

    void applyWritesOnlyTheEditedFieldsToEverySelectedButton()
    {
        PLCommandButton* first = addButton(QStringLiteral("One"));
        PLCommandButton* second = addButton(QStringLiteral("Two"));
        // The two buttons are given different values in fields that the test leaves alone. If the
        // page wrote back everything it shows, the second button would take over the first one's
        // values and the checks at the end would fail.
        first->SetEnabled(false);
        second->SetBorderWidth(4);
        second->SetCaptionAlign(plcAlignTopLeft);
        second->SetFaceLeft(6);

        pagGeneral general;
        select(general, {first, second});
        pickInPopup(general.cboBorderStyle, plcSolid);
        // The keys are added to the "2" that loading put there, so the field reads 25 and not 5.
        QTest::keyClicks(general.txtCaptionPictureDistance, QStringLiteral("5")); // "25"
        general.ApplyChanges();

        pagAppearance appearance;
        select(appearance, {first, second});
        appearance.txtFaceTop->setText(typed(QStringLiteral("1.5")));
        appearance.txtFaceBottom->setText(QStringLiteral("-2"));
        appearance.ApplyChanges();

        for (PLCommandButton* b : {first, second}) {
            QCOMPARE(b->BorderStyle(), qint32(plcSolid));
            QCOMPARE(b->CaptionPictureDistance(), 25.0f);
            QCOMPARE(b->FaceTop(), 1.5f);
            QCOMPARE(b->FaceBottom(), -2.0f);
        }
        // What the user did not touch stays each button's own.
        QCOMPARE(first->Enabled(), false);
        QCOMPARE(second->Enabled(), true);
        QCOMPARE(first->BorderWidth(), 1.0f);
        // The page showed the first button's width of 1, yet the second keeps its 4, because the
        // field was never edited.
        QCOMPARE(second->BorderWidth(), 4.0f);
        QCOMPARE(second->CaptionAlign(), qint32(plcAlignTopLeft));
        QCOMPARE(second->FaceLeft(), 6.0f);
        QCOMPARE(first->Caption(), QStringLiteral("One"));
        QCOMPARE(second->Caption(), QStringLiteral("Two"));
    }

    void applyWritesTheCaptionOfASingleButton()
    {
        PLCommandButton* b = addButton(QStringLiteral("Old"));
        pagGeneral page;
        select(page, {b});
        page.txtCaption->setText(QStringLiteral("&New"));
        page.chkEnabled->click();
        page.ApplyChanges();
        QCOMPARE(b->Caption(), QStringLiteral("&New"));
        QCOMPARE(b->Enabled(), false);
    }

    // Text that cannot be used is passed over without stopping the other edits: the style picked
    // in the same pass still reaches both buttons. "1e99" is a valid number, but far beyond the
    // largest float, about 3.4e38.
    void textThatIsNoNumberLeavesItsPropertyAlone()
    {
        PLCommandButton* first = addButton(QStringLiteral("One"));
        PLCommandButton* second = addButton(QStringLiteral("Two"));
        second->SetBorderWidth(3);
        pagGeneral page;
        select(page, {first, second});
        for (const QString& text : {QString(), QStringLiteral("abc"), QStringLiteral("1e99")}) {
            page.txtBorderWidth->setText(text);
            // Switches between the two styles, 1, 0, 1 over the three passes, so each pass has a
            // real edit to apply next to the unusable text.
            pickInPopup(page.cboStyle, page.cboStyle->currentIndex() == 0 ? 1 : 0);
            const int style = page.cboStyle->currentIndex();
            page.ApplyChanges();
            // Both buttons are checked because their widths differ: writing a fallback such as 0,
            // or the first button's width, to both would show.
            QCOMPARE(first->BorderWidth(), 1.0f);
            QCOMPARE(second->BorderWidth(), 3.0f);
            QCOMPARE(first->Style(), qint32(style));
            QCOMPARE(second->Style(), qint32(style));
        }
    }

    // A button may be destroyed while the page still has it selected. Applying has to pass over it
    // and go on to the ones that remain.
    void buttonsThatHaveGoneAreSkipped()
    {
        PLCommandButton* kept = addButton(QStringLiteral("Kept"));
        // Declared outside the block, so that the page outlives the button it is about to lose.
        pagAppearance page;
        {
            PLCommandButton gone;
            gone.SetContainer(&container);
            gone.UserControl_InitProperties();
            // The button that goes is placed first, so applying meets it before the one that is
            // kept.
            select(page, {&gone, kept});
        }
        page.txtFaceRight->setText(QStringLiteral("3"));
        page.ApplyChanges();
        QCOMPARE(kept->FaceRight(), 3.0f);
    }

    // Apply is enabled only while there are edits; a click writes them, disables the button again
    // and clears the page's mark. Cancel drops what was edited since then, and OK applies pending
    // edits before it closes the dialog.
    void dialogAppliesOnRequestAndCancelLeavesTheButtons()
    {
        PLCommandButton* b = addButton(QStringLiteral("B"));
        {
            PLPropertyPagesDialog dialog({b});
            QVERIFY(!dialog.cmdApply->isEnabled());
            dialog.Appearance->txtWidthHeight1->setText(QStringLiteral("2"));
            QVERIFY(dialog.cmdApply->isEnabled());
            dialog.cmdApply->click();
            QCOMPARE(b->WidthHeight1(), 2.0f);
            QVERIFY(!dialog.cmdApply->isEnabled());
            QVERIFY(!dialog.Appearance->Changed());

            dialog.Appearance->txtWidthHeight2->setText(QStringLiteral("3"));
            // The 3 typed after the last Apply is dropped, so WidthHeight2 keeps its default of 1.
            dialog.cmdCancel->click();
            QCOMPARE(b->WidthHeight2(), 1.0f);
        }
        {
            PLPropertyPagesDialog dialog({b});
            dialog.General->txtCaption->setText(QStringLiteral("Done"));
            // Apply was not clicked here, so the new caption can only have been written by OK.
            dialog.cmdOK->click();
            QCOMPARE(b->Caption(), QStringLiteral("Done"));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
    }
};

QTEST_MAIN(PropertyPagesTest)
#include "tst_plpropertypages.moc"
