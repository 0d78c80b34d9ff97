/*
 * Feeds a number block's delegate: incoming data text becomes its double number, 0 if unreadable,
 * before eventNumberChanged is raised, so handlers read the new value.
 */
#include "kinds/varnumber/cvarnumberdelegate.h"

#include "tree/cblock.h"

CVarNumberDelegate::CVarNumberDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarNumber, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CVarNumberDelegate::startRuntime(CBlock *)
{
    raisePluggedInit();
}

void CVarNumberDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setDoubleNumber(value.toDouble());
    raiseAdaptorEvent("eventNumberChanged", true);
}
