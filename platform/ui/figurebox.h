// FigureBox: a one-line box that holds an amount, kept from showing it as another number.
//
// A line edit scrolls a text wider than itself so that its cursor shows: after a right-aligned
// amount is written into it, the end shows and the start is out of sight ("99,999,999.99" reads
// as "999.99"). While such a box does not have the focus, its view is kept on the start of a text
// too wide for it, the whole text in its tooltip; with the focus, it edits as any box does.
#pragma once

#include "variant/platform_export.h"

#include <QObject>

class QLineEdit;

class CWLPLATFORM_EXPORT FigureBox : public QObject {
    Q_OBJECT
public:
    // Attaches to box once; later calls give the same object.
    static FigureBox *of(QLineEdit *box);

    // Whether the box's whole text fits inside it (any line edit, attached or not).
    static bool textFits(const QLineEdit *box);
    // The width in twips that shows text whole in the box, in its font and style.
    static double widthTwipsFor(const QLineEdit *box, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FigureBox(QLineEdit *box);
    void fit();
    static int textRoom(const QLineEdit *box);   // pixels for the text inside the box as it is now

    QLineEdit *m_box;
    bool m_fitting = false;
};
