// The table of the engine's QML types and image providers, in registration order. Every type is
// registered under version 1.0 by its row's registration function.
#pragma once

#include "coreglobal.h"

#include <QVector>

class QQmlEngine;
class QQmlImageProviderBase;

struct CQmlTypeRow
{
    const char *name;
    const char *uri;
    // Null for a creatable type; otherwise the text QML gives when a scene tries to declare one.
    const char *reason;
    void (*registerType)(const char *uri, const char *name, const char *reason);
};

struct CQmlProviderRow
{
    const char *name;
    // Makes the provider; the engine takes ownership of what it returns.
    QQmlImageProviderBase *(*create)(QQmlEngine *engine);
};

namespace CQmlTypeTable {
CORE_EXPORT const QVector<CQmlTypeRow> &types();
CORE_EXPORT const QVector<CQmlProviderRow> &providers();
// Registers every row; only the first call in a process does anything.
CORE_EXPORT void registerTypes();
// Adds every provider row to an engine.
CORE_EXPORT void addImageProviders(QQmlEngine *engine);
}
