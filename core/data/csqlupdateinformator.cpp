/*
 * Creates the single notifier on first use and passes table changes on as its signal.
 */
#include "csqlupdateinformator.h"

CSqlUpdateInformator *CSqlUpdateInformator::instance()
{
    static CSqlUpdateInformator informator;
    return &informator;
}

void CSqlUpdateInformator::setTableChanged(const QString &database, const QString &table)
{
    emit instance()->tableChanged(database, table);
}
