// pagGeneral: the General property page of the command button: style, enabled state, border,
// caption, alignments and the caption-picture distance.
#pragma once

#include "plpropertypage.h"

class PLDropDownList;
class QCheckBox;
class QLabel;
class QLineEdit;

class TVNPLCMDBTN_EXPORT pagGeneral : public PLPropertyPage
{
    Q_OBJECT

public:
    explicit pagGeneral(QWidget* parent = nullptr);

    void SelectionChanged() override;
    void ApplyChanges() override;

    // Labels by their index: 0 Style, 1 Enabled, 2 Caption, 3 CaptionAlign, 4 PictureAlign,
    // 5 BorderStyle, 6 BorderWidth, 7 CaptionPictureDistance.
    QLabel* lblGeneral[8] = {};
    PLDropDownList* cboStyle = nullptr;
    QCheckBox* chkEnabled = nullptr;
    PLDropDownList* cboBorderStyle = nullptr;
    QLineEdit* txtBorderWidth = nullptr;
    QLineEdit* txtCaption = nullptr;
    PLDropDownList* cboCaptionAlign = nullptr;
    PLDropDownList* cboPictureAlign = nullptr;
    QLineEdit* txtCaptionPictureDistance = nullptr;

private:
    PLDropDownList* addList(int top, const char* property);
    QLineEdit* addTextBox(int left, int top, int width, const char* property);

    // The pick a list showed when it was last opened (or before a key changed it while closed);
    // picking that item again is no edit.
    qint32 mlngDropDownListIndex = 0;
};
