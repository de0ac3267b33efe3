/*
 * Holds the editing state the pages share and lays widgets out from twips. noteEdit records the
 * edited widget and raises the changed flag through SetChanged, which emits on a real transition
 * alone, so a second edit adds to the set without a second signal.
 */
#include "plpropertypage.h"

#include "plcommandbutton.h"
#include "pltwips.h"

#include <QLabel>

PLPropertyPage::PLPropertyPage(QWidget* parent) : QWidget(parent) {}

void PLPropertyPage::SetChanged(bool changed)
{
    if (m_changed == changed)
        return;
    m_changed = changed;
    emit changedChanged(changed);
}

QLabel* PLPropertyPage::addLabel(const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, this);
    label->setTextFormat(Qt::PlainText);
    label->move(twipsToPixels(left, logicalDpiX()), twipsToPixels(top, logicalDpiY()));
    label->adjustSize();
    return label;
}

void PLPropertyPage::setSizeInTwips(int width, int height)
{
    setFixedSize(twipsToPixels(width, logicalDpiX()), twipsToPixels(height, logicalDpiY()));
}

void PLPropertyPage::placeInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height, logicalDpiX(), logicalDpiY()));
}

void PLPropertyPage::noteEdit(const QWidget* editor)
{
    if (mblnLoading)
        return;
    m_edited.insert(editor);
    SetChanged(true);
}

PLCommandButton* PLPropertyPage::firstControl() const
{
    // Null for an empty selection and also when the first button has been deleted, because its
    // QPointer clears itself; later buttons are not tried.
    return SelectedControls.isEmpty() ? nullptr : SelectedControls.first().data();
}
