// The process-wide notice board for changed tables of project databases: whoever changes rows announces
// it here, and the models that show those tables reload.
#pragma once

#include "coreglobal.h"

#include <QObject>

class CORE_EXPORT CSqlUpdateInformator : public QObject
{
    Q_OBJECT

public:
    // The one instance, made on first use, without a parent, kept until the process ends.
    static CSqlUpdateInformator *instance();
    // Emits tableChanged on the instance every time, synchronously to direct listeners.
    static void setTableChanged(const QString &database, const QString &table);

signals:
    void tableChanged(QString database, QString table);

private:
    CSqlUpdateInformator() = default;
};
