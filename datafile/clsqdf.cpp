/*
 * Defines clsQdf's defaulted constructor and destructor outside the class header.
 */
#include "clsqdf.h"

clsQdf::clsQdf() = default;
clsQdf::~clsQdf() = default;
