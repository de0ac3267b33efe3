// Symbol export of the platform library, which is shared by every deliverable so that the
// process-wide values (date format, open-file registry, transaction nesting) exist once.
#pragma once

#include <QtCore/qglobal.h>

#if defined(CWLPLATFORM_LIBRARY)
#define CWLPLATFORM_EXPORT Q_DECL_EXPORT
#else
#define CWLPLATFORM_EXPORT Q_DECL_IMPORT
#endif
