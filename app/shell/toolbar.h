// Toolbar: `tlbToolbar`, the row of buttons across the top of the main window's client area that
// switch panes: "Back", then one button per main pane. Each button is known by its Key; a click
// is reported as ButtonClick with the Key, and the main window decides what it does.
#pragma once

#include <QList>
#include <QString>
#include <QToolBar>

class QAction;

struct ToolbarButtonDef {
    QString key;
    QString caption;
    QString toolTip;
    int window;   // the pane the button shows; -1 for Back
};

class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(QWidget *parent = nullptr);

    // The buttons in their order on the toolbar (a separator follows "Back").
    static const QList<ToolbarButtonDef> &ButtonDefs();

    // The button of a Key (compared exactly), or nullptr.
    QAction *Buttons(const QString &key) const;
    QList<QAction *> buttons() const { return m_buttons; }

    // Presses the button of key as the user would (nothing when it is disabled or unknown).
    void click(const QString &key);

signals:
    void ButtonClick(const QString &Key);

private:
    QList<QAction *> m_buttons;
};
