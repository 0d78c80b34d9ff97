#include "iinspector.h"

IInspector::IInspector(IEditor *host, Type type, QWidget *parent)
    : IModuleWidget(host, parent)
    , m_type(type)
{
}
