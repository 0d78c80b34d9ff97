// The project's registry of databases, plugged into the project root as "databasesModel". So far an
// empty numbered-property object, so the root can plug, save, read and reset it.
#pragma once

#include "cgeneratedclass.h"

class CORE_EXPORT CDatabasesModel : public CGeneratedClass
{
    Q_OBJECT

public:
    explicit CDatabasesModel(QObject *parent = nullptr);
};
