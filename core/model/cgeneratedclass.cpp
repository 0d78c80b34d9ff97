/*
 * Connects an object's signals to its own slots by method index, in two stages.
 * resolveSelfConnections() looks the indexes up for a class, and connectSelf() applies the
 * finished list to an object without further lookups.
 */
#include "cgeneratedclass.h"

#include <algorithm>

CGeneratedClass::CGeneratedClass(QObject *parent)
    : QObject(parent)
{
}

CGeneratedClass::SelfConnections
CGeneratedClass::resolveSelfConnections(const QMetaObject &metaObject,
                                        const QVector<QPair<QMetaMethod, const char *>> &pairs)
{
    SelfConnections result;
    result.reserve(pairs.size());
    for (const auto &pair : pairs) {
        const int slot = metaObject.indexOfMethod(pair.second);
        Q_ASSERT_X(pair.first.isValid() && slot >= 0, "resolveSelfConnections", pair.second);
        // Repeats the assert's condition because release builds drop the assert; an unresolved
        // pair is then skipped.
        if (pair.first.isValid() && slot >= 0)
            result.append({pair.first.methodIndex(), slot});
    }
    std::sort(result.begin(), result.end(),
              [](const QPair<int, int> &a, const QPair<int, int> &b) { return a.first > b.first; });
    return result;
}

void CGeneratedClass::connectSelf(const SelfConnections &connections)
{
    for (const auto &connection : connections)
        QMetaObject::connect(this, connection.first, this, connection.second);
}
