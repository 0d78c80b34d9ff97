#include "chttprequestdelegate.h"

#include "cblock.h"

CHttpRequestDelegate::CHttpRequestDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::HttpRequest, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
