// ReadingOrder: controls in the order a person reads a form, for Tab: rows top to bottom, and
// left to right within a row. Two controls stand in one row when their spans down overlap; a
// row is taken from the topmost control not yet placed. Controls not shown go last, in the
// order given, so that a form whose rows change keeps them in the chain.
#pragma once

#include "variant/platform_export.h"

#include <vector>

class QWidget;

CWLPLATFORM_EXPORT std::vector<QWidget *> InReadingOrder(const std::vector<QWidget *> &controls);

// Chains the controls' Tab order as InReadingOrder gives them.
CWLPLATFORM_EXPORT void ChainInReadingOrder(const std::vector<QWidget *> &controls);
