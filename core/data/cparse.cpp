/*
 * Passes the parent on to CGeneratedClass and adds nothing else.
 */
#include "cparse.h"

CParse::CParse(QObject *parent)
    : CGeneratedClass(parent)
{
}
