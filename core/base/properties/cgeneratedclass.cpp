#include "properties/cgeneratedclass.h"

CGeneratedClass::CGeneratedClass(QObject *parent)
    : QObject(parent)
{
}
