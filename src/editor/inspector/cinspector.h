// Stand-in: an inspector panel ("CInspector"). Until the inspector area builds it, it is an empty panel of
// its kind.
#pragma once

#include "iinspector.h"

class CInspector : public IInspector
{
    Q_OBJECT

public:
    CInspector(IEditor *host, Type type, QWidget *parent = nullptr);
};
