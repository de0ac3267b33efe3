// The frame that both property pages of the command button share: the selected buttons, the
// Changed flag and the record of which fields the user edited since the page was loaded.
// Applying writes only those fields, so buttons selected together keep the values the user did
// not touch.
#pragma once

#include "tvnplcmdbtn_export.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class PLCommandButton;
class QLabel;

class TVNPLCMDBTN_EXPORT PLPropertyPage : public QWidget
{
    Q_OBJECT

public:
    explicit PLPropertyPage(QWidget* parent = nullptr);

    // Set by the page framework before SelectionChanged; buttons that have gone are skipped.
    QList<QPointer<PLCommandButton>> SelectedControls;

    // True once the page holds edits that are not applied. The page only sets it; the
    // framework clears it after applying.
    bool Changed() const { return m_changed; }
    void SetChanged(bool changed);

    // Shows the values of the first selected button; never marks the page changed.
    virtual void SelectionChanged() = 0;
    // Writes the edited fields to every selected button.
    virtual void ApplyChanges() = 0;

    // Whether the user edited the field since the last load or apply.
    bool isEdited(const QWidget* editor) const { return m_edited.contains(editor); }

signals:
    void changedChanged(bool changed);

protected:
    // A label standing at (left, top) in twips that sizes itself to its caption.
    QLabel* addLabel(const QString& caption, int left, int top);
    void setSizeInTwips(int width, int height);
    void placeInTwips(QWidget* widget, int left, int top, int width, int height);

    // An edit of the user (not while loading): the field is edited, the page changed.
    void noteEdit(const QWidget* editor);
    void forgetEdits() { m_edited.clear(); }
    PLCommandButton* firstControl() const;

    bool mblnLoading = false;

private:
    bool m_changed = false;
    QSet<const QWidget*> m_edited;
};
