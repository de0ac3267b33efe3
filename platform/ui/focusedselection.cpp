#include "ui/focusedselection.h"

#include <QCoreApplication>
#include <QDragLeaveEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <iterator>

namespace {

// The selection colours a field had before the rule hid them, kept to be put back.
const char *const kShownColours = "cwlShownSelectionColours";

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

bool isField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QTextEdit *>(widget);
}

// Whether the field (or the control it passes the focus to, as a combo box's line edit does) is
// the control of its window that has, or last had, the focus.
bool holdsFocus(const QWidget *field)
{
    const QWidget *target = field;
    while (target->focusProxy())
        target = target->focusProxy();
    return target->window()->focusWidget() == target;
}

// A hidden selection is painted without a background.
bool selectionHidden(const QPalette &palette)
{
    return palette.brush(QPalette::Active, QPalette::Highlight).color().alpha() == 0;
}

// The field's selection colours as the rule wants them now: its own while it holds the focus,
// none (the selected text as plain text) while it does not.
void follow(QWidget *field)
{
    const bool show = holdsFocus(field);
    QPalette palette = field->palette();
    if (show != selectionHidden(palette))
        return;
    if (show) {
        const QVariantList kept = field->property(kShownColours).toList();
        if (kept.size() != 2 * int(std::size(kGroups)))
            return;
        qsizetype i = 0;
        for (QPalette::ColorGroup group : kGroups) {
            palette.setBrush(group, QPalette::Highlight, kept.at(i++).value<QBrush>());
            palette.setBrush(group, QPalette::HighlightedText, kept.at(i++).value<QBrush>());
        }
    } else {
        QVariantList kept;
        for (QPalette::ColorGroup group : kGroups) {
            kept << palette.brush(group, QPalette::Highlight) << palette.brush(group, QPalette::HighlightedText);
            palette.setBrush(group, QPalette::Highlight, QColor(Qt::transparent));
            palette.setBrush(group, QPalette::HighlightedText, palette.brush(group, QPalette::Text));
        }
        field->setProperty(kShownColours, kept);
    }
    field->setPalette(palette);
}

// Qt shows the caret of a line edit whose text is selected even while another control has the
// focus (the program selecting the whole text of a field it filled or checked). A drag leaving
// the field puts that caret away; the application delivers drag events only to the target of a
// real drag, so the field is handed the event itself.
void hideCaret(QLineEdit *line)
{
    QDragLeaveEvent leave;
    static_cast<QObject *>(line)->event(&leave);
}

class Rule : public QObject {
public:
    explicit Rule(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("FocusedSelection")); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // Polish: first shown; PaletteChange: the program gave the field colours of its own.
        if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::Polish
            && type != QEvent::PaletteChange)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (isField(widget))
            follow(widget);
        if (type == QEvent::Polish) {
            if (auto *line = qobject_cast<QLineEdit *>(widget)) {
                connect(line, &QLineEdit::selectionChanged, this, [line] {
                    if (line->hasSelectedText() && !holdsFocus(line))
                        hideCaret(line);
                });
            }
        }
        // A combo box or spin box has the focus for its line edit.
        if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            for (QLineEdit *inner : widget->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
                if (inner->focusProxy() == widget)
                    follow(inner);
            }
        }
        return false;
    }
};

}  // namespace

namespace FocusedSelection {

void install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<QObject *>(QStringLiteral("FocusedSelection"), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new Rule(app));
}

}  // namespace FocusedSelection

namespace {

void installOnStart()
{
    FocusedSelection::install();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installOnStart)
