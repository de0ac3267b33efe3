// BusyCursor: the hourglass for the length of a scope. Long commands create one at their start;
// every way out of the scope, exceptions included, gives back the pointer that was showing.
// Guards nest: an inner guard leaves the hourglass of the outer one in place.
#pragma once

#include "variant/platform_export.h"

class CWLPLATFORM_EXPORT BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    // Gives the pointer back before the scope ends (a second call does nothing).
    void restore();

    // Whether any guard holds the hourglass now.
    static bool isBusy();

private:
    bool m_active = false;
};
