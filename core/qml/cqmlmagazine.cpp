/*
 * Stores the scene's readiness flag and emits the change signal only when the new value differs.
 */
#include "cqmlmagazine.h"

CQmlMagazine::CQmlMagazine(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void CQmlMagazine::setInitializationStatus(bool initializationStatus)
{
    if (initializationStatus == m_initializationStatus)
        return;
    m_initializationStatus = initializationStatus;
    emit initializationStatusChanged(initializationStatus);
}
