/*
 * Keeps a written data value as the initial date and marks it FixedDate, so that a later init
 * parses this text as the date.
 */
#include "kinds/vardate/cvardatedelegate.h"

#include "tree/cblock.h"

CVarDateDelegate::CVarDateDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarDate, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CVarDateDelegate::startRuntime(CBlock *)
{
    raisePluggedInit();
}

void CVarDateDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setInitialDate(value);
    setInitDateType(CEnums::FixedDate);
    raiseAdaptorEvent("eventDateChanged", true);
}
