// Export macro of the engine library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(KESTROVA_CORE_LIBRARY)
#define CORE_EXPORT Q_DECL_EXPORT
#else
#define CORE_EXPORT Q_DECL_IMPORT
#endif
