#include "selectioncolors.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QListWidget>
#include <QPalette>

namespace SelectionColors {

QColor back(bool hasFocus)
{
    return hasFocus ? QColor(40, 105, 155) : QColor(210, 230, 240);
}

void follow(QListWidget *list)
{
    // Focus events of the list (not those of a popup such as its menu) recolour its selection.
    class Follower : public QObject {
    public:
        explicit Follower(QListWidget *list) : QObject(list), m_list(list) { recolour(list->hasFocus()); }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == m_list && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
                static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                recolour(event->type() == QEvent::FocusIn);
            return QObject::eventFilter(watched, event);
        }

    private:
        void recolour(bool focused)
        {
            // The text colours come from the list's own kind, as this palette's are rewritten here.
            const QColor text = QApplication::palette(m_list).color(focused ? QPalette::HighlightedText
                                                                            : QPalette::WindowText);
            QPalette palette = m_list->palette();
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                palette.setColor(group, QPalette::Highlight, back(focused));
                palette.setColor(group, QPalette::HighlightedText, text);
            }
            m_list->setPalette(palette);
        }

        QListWidget *m_list;
    };
    list->installEventFilter(new Follower(list));
}

}  // namespace SelectionColors
