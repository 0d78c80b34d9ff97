// Process-wide objects that QML reads are children of the application object: they go with it, after
// the programs' QML engine, and never in the static destruction an exit() runs while the program is up
// (their destruction would re-enter QML bindings then). Made at the first call; made before the
// application object or off its thread, the object has no owner and lives as long as the process.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

template <typename T, typename Make>
T *applicationOwned(QPointer<T> &slot, Make make)
{
    if (!slot) {
        slot = make();
        QCoreApplication *app = QCoreApplication::instance();
        if (app && app->thread() == QThread::currentThread())
            slot->setParent(app);
    }
    return slot.data();
}
