#include "cdatacollection.h"

CDataCollection::CDataCollection(QObject *parent)
    : QObject(parent)
{
}

CDataCollection *CDataCollection::instance()
{
    static CDataCollection collection;
    return &collection;
}

void CDataCollection::load()
{
}

void CDataCollection::clear()
{
}
