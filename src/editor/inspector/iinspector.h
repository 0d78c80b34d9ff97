// Stand-in: the base of the inspector panels, with its panel kinds; the inspector area builds the panels.
#pragma once

#include "imodulewidget.h"

class IInspector : public IModuleWidget
{
    Q_OBJECT

public:
    enum Type { Widget = 0, Geometry, Appearance, Interactive, Page, Presentation, Font, AllInOne };
    Q_ENUM(Type)

    IInspector(IEditor *host, Type type, QWidget *parent);
    Type type() const { return m_type; }

private:
    Type m_type;
};
