// Stand-in: an inspector panel ("CInspector"). Until the inspector area builds it, it is an empty panel of
// its kind, except that the widget-settings panel fills the panels that show a widget's settings.
#pragma once

#include "iinspector.h"

class CInspector : public IInspector
{
    Q_OBJECT

public:
    CInspector(IEditor *host, Type type, QWidget *parent = nullptr);
};
