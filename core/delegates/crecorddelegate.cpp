#include "crecorddelegate.h"

#include "cblock.h"

CRecordDelegate::CRecordDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Record, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
