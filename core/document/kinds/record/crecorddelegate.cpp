#include "kinds/record/crecorddelegate.h"

#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "kinds/record/crecorddelegatescriptadaptor.h"
#include "kinds/record/crecorder.h"

CRecordDelegate::CRecordDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Record, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

CAbstractDelegate *CRecordDelegate::create(QObject *parent)
{
    auto *delegate = new CRecordDelegate(parent);
    if (qobject_cast<CBlockProcessor *>(parent))
        CRecorder::create(delegate, parent);
    delegate->plugObject(new CRecordDelegateScriptAdaptor(delegate), QStringLiteral("scriptAdaptor"));
    return delegate;
}

void CRecordDelegate::connectContentFile(CBlockProcessor *processor)
{
    connect(this, &CRecordDelegate::recordUrlChanged, processor, &CBlockProcessor::setContentFullPath);
}
