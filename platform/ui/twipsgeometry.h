// TwipsGeometry: a control's place in its parent kept in twips, as every pane layout sets it.
//
// The pane layouts compute each control's rectangle from the rectangles of controls placed before
// it. Reading those back from pixels would lose the fractions and drift by a pixel here and there,
// so the twips given are kept here and the widget gets the pixels of each edge rounded on its own.
// When something else moves or resizes the widget, the kept rectangle follows its pixels again.
#pragma once

#include "twips.h"
#include "variant/platform_export.h"

#include <QObject>
#include <QPointer>
#include <optional>

class QWidget;

class CWLPLATFORM_EXPORT TwipsGeometry : public QObject {
    Q_OBJECT
public:
    // The placement of widget, attached on first use and starting from its pixel geometry.
    static TwipsGeometry *of(QWidget *widget);

    const TwipsRect &rect() const;
    double Left() const { return rect().left; }
    double Top() const { return rect().top; }
    double Width() const { return rect().width; }
    double Height() const { return rect().height; }

    // Moves the widget; what is left out keeps its value. A negative width or height is refused
    // as a whole: nothing moves and the answer is false, so that the layout can go on with its
    // next control and leave this one where it was.
    bool Move(double left, std::optional<double> top = std::nullopt,
              std::optional<double> width = std::nullopt, std::optional<double> height = std::nullopt);
    bool setRect(const TwipsRect &rect);
    bool setLeft(double left) { return Move(left); }
    bool setTop(double top) { return Move(Left(), top); }
    bool setWidth(double width) { return Move(Left(), std::nullopt, width); }
    bool setHeight(double height) { return Move(Left(), std::nullopt, std::nullopt, height); }

private:
    explicit TwipsGeometry(QWidget *widget);
    void apply();

    QPointer<QWidget> m_widget;
    mutable TwipsRect m_rect;
    mutable QRect m_applied;
};
