// pagAppearance: the Appearance property page of the command button: the three band widths
// and the four face margins, in pixels.
#pragma once

#include "plpropertypage.h"

class QLabel;
class QLineEdit;

class TVNPLCMDBTN_EXPORT pagAppearance : public PLPropertyPage
{
    Q_OBJECT

public:
    explicit pagAppearance(QWidget* parent = nullptr);

    void SelectionChanged() override;
    void ApplyChanges() override;

    // Labels by row: WidthHeight1, WidthHeight2, WidthHeight3, FaceTop, FaceBottom, FaceLeft,
    // FaceRight.
    QLabel* lblShow[7] = {};
    QLineEdit* txtWidthHeight1 = nullptr;
    QLineEdit* txtWidthHeight2 = nullptr;
    QLineEdit* txtWidthHeight3 = nullptr;
    QLineEdit* txtFaceTop = nullptr;
    QLineEdit* txtFaceBottom = nullptr;
    QLineEdit* txtFaceLeft = nullptr;
    QLineEdit* txtFaceRight = nullptr;
};
