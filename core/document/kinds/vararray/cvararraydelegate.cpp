/*
 * Stores a written data value as the comma-joined array text first, so the new text is in place
 * when eventArrayChanged goes out.
 */
#include "kinds/vararray/cvararraydelegate.h"

#include "tree/cblock.h"

CVarArrayDelegate::CVarArrayDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarArray, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CVarArrayDelegate::startRuntime(CBlock *)
{
    raisePluggedInit();
}

void CVarArrayDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setArrayString(value);
    raiseAdaptorEvent("eventArrayChanged", true);
}
