// The picture at the left of every wizard step, drawn once: 100 by 200 pixels.
#pragma once

#include <QPixmap>

QPixmap NAWizardStepPicture();
