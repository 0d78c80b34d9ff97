// Limits the changes a running project makes to the geometry and rotation of blocks to the time their
// page is shown: records them when the page becomes current and puts them back when another page does.
#pragma once

#include "coreglobal.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>

class CPage;

class CORE_EXPORT CBlocksKeeper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CPage *page READ page WRITE setPage)

public:
    explicit CBlocksKeeper(QObject *parent = nullptr);

    CPage *page() const { return m_page; }

public slots:
    // Restores the recorded blocks of the previous page, then records those of newPage.
    void setPage(CPage *newPage);

signals:
    void pageChanged(CPage *newPage);

private:
    struct Record
    {
        QRectF geometry;
        double rotationX = 0;
        double rotationY = 0;
        double rotationZ = 0;
    };

    void restore();
    void record();
    // A recorded page that is destroyed is forgotten: there is nothing left to restore.
    void forgetPage();

    CPage *m_page = nullptr;
    QList<Record> m_records;
};
