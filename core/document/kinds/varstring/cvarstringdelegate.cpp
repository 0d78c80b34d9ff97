/*
 * Feeds a string block's delegate: incoming data text is stored as it comes, before
 * eventStringChanged is raised, so handlers read the new text.
 */
#include "kinds/varstring/cvarstringdelegate.h"

#include "tree/cblock.h"

CVarStringDelegate::CVarStringDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarString, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CVarStringDelegate::startRuntime(CBlock *)
{
    raisePluggedInit();
}

void CVarStringDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setString(value);
    raiseAdaptorEvent("eventStringChanged", true);
}
