// Symbol export of Cwlf, the data file engine library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(CWLF_LIBRARY)
#define CWLF_EXPORT Q_DECL_EXPORT
#else
#define CWLF_EXPORT Q_DECL_IMPORT
#endif
