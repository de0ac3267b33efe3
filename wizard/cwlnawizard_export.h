// Symbol export of CwlNAWizard, the new-account wizard library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(CWLNAWIZARD_LIBRARY)
#define CWLNAWIZARD_EXPORT Q_DECL_EXPORT
#else
#define CWLNAWIZARD_EXPORT Q_DECL_IMPORT
#endif
