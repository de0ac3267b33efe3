// Symbol export of TVNPLCmdBtn, the command button control library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(TVNPLCMDBTN_LIBRARY)
#define TVNPLCMDBTN_EXPORT Q_DECL_EXPORT
#else
#define TVNPLCMDBTN_EXPORT Q_DECL_IMPORT
#endif
