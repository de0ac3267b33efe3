// frmAbout: the command button control's About box, a fixed dialog centred on the screen whose
// OK button is both its default and its cancel button.
#pragma once

#include "tvnplcmdbtn_export.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TVNPLCMDBTN_EXPORT frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblAbout[2] = {}; // 0: product and version, 1: notice
    QPushButton* cmdOK = nullptr;
};
