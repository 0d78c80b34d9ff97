// The root item type of the magazine scene, so native code can hold a typed pointer to it.
#pragma once

#include "coreglobal.h"

#include <QQuickItem>

class CORE_EXPORT CQmlMagazine : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool initializationStatus READ initializationStatus WRITE setInitializationStatus
                   NOTIFY initializationStatusChanged)

public:
    explicit CQmlMagazine(QQuickItem *parent = nullptr);

    bool initializationStatus() const { return m_initializationStatus; }

public slots:
    // The scene sets it once its pages zone is ready.
    void setInitializationStatus(bool initializationStatus);

signals:
    void initializationStatusChanged(bool initializationStatus);

private:
    bool m_initializationStatus = false;
};
