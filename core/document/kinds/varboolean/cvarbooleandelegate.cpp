/*
 * Reads a written data value by QVariant's text rules, so "0" and "false" give false, and stores
 * it before eventBooleanChanged goes out.
 */
#include "kinds/varboolean/cvarbooleandelegate.h"

#include "tree/cblock.h"

CVarBooleanDelegate::CVarBooleanDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarBoolean, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CVarBooleanDelegate::startRuntime(CBlock *)
{
    raisePluggedInit();
}

void CVarBooleanDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setBooleanValue(QVariant(value).toBool());
    raiseAdaptorEvent("eventBooleanChanged", true);
}
