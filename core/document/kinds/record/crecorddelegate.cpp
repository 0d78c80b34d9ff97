#include "kinds/record/crecorddelegate.h"

#include "tree/cblock.h"

CRecordDelegate::CRecordDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Record, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
