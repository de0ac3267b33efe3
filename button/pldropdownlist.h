// A drop-down list of the property pages: a QComboBox that tells when it opens, and when a key
// or the wheel is about to change its pick while it is closed, so that a page can tell a real
// change of pick from picking again the item it already showed.
#pragma once

#include "tvnplcmdbtn_export.h"

#include <QComboBox>

class TVNPLCMDBTN_EXPORT PLDropDownList : public QComboBox
{
    Q_OBJECT

public:
    explicit PLDropDownList(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    void DropDown();
    void aboutToPickWhileClosed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
