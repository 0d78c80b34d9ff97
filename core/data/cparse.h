// The project's client of a Parse server, plugged into the project root as "parse" and offered to QML
// as the root's property "parse". So far an empty numbered-property object.
#pragma once

#include "cgeneratedclass.h"

class CORE_EXPORT CParse : public CGeneratedClass
{
    Q_OBJECT

public:
    explicit CParse(QObject *parent = nullptr);
};
