#include "cinspector.h"

CInspector::CInspector(IEditor *host, Type type, QWidget *parent)
    : IInspector(host, type, parent)
{
    setObjectName(QStringLiteral("CInspector"));
}
