// PathBox: a one-line box for a file's full path. While it is not being edited (it does not have
// the focus, or all of its text is selected, as when it is entered), a path too long for the box
// shows the file's name whole after the folder shortened in its middle
// ("/home/ann/Doc…/Backups/Home.cwl"). Once the caret moves, a key is typed or the box is clicked,
// it is an ordinary line edit of the whole path; a click lands on the character clicked in the
// shortened form. text() is always the whole path, which is also the box's tooltip where its owner
// sets one.
#pragma once

#include <QLineEdit>

class PathBox : public QLineEdit {
public:
    explicit PathBox(QWidget *parent = nullptr);

    // What the box shows while it does not have the focus.
    QString shownText() const;
    // path fitted into width pixels of metrics: whole when it fits, else the name whole (or
    // shortened in its middle when even the name alone is too wide) after the shortened folder.
    static QString fitted(const QString &path, const QFontMetrics &metrics, int width);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRect textRect() const;

    bool m_clickEntering = false;  // the focus came by a click whose press has not arrived yet
};
