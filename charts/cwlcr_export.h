// Symbol export of Cwlcr, the chart and report engine library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(CWLCR_LIBRARY)
#define CWLCR_EXPORT Q_DECL_EXPORT
#else
#define CWLCR_EXPORT Q_DECL_IMPORT
#endif
