// PLAccessibleCommandButton: what a screen reader learns of a command button, as it learns it of
// a push button: the role of a button, the caption as drawn (without its "&") for its name, or
// the button's accessible name where its owner gave one (a button of a picture alone), its
// tooltip as its description, its access key, the Press action (the button pressed as its access
// key presses it) and its state. A button that its owner holds down (plcCustom: a view button, a
// tab of a group) is a toggle, checked while down; any button drawn down is pressed.
//
// install() adds the factory that gives every PLCommandButton this interface; Qt keeps an
// interface per button and deletes it with the button.
#pragma once

#include "tvnplcmdbtn_export.h"

#include <QAccessibleWidget>

class PLCommandButton;

class TVNPLCMDBTN_EXPORT PLAccessibleCommandButton : public QAccessibleWidget
{
public:
    explicit PLAccessibleCommandButton(PLCommandButton* button);

    // Once the application is made; a second call adds nothing.
    static void install();
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    PLCommandButton* button() const;
};
