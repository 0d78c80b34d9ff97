/*
 * Registers the scale mode type, then sets property defaults and registers property enums.
 */
#include "ceditorproperties.h"

CEditorProperties::CEditorProperties(QObject *parent)
    : CGeneratedClass(parent)
{
    qRegisterMetaType<CEditorProperties::ScaleMode>("CEditorProperties::ScaleMode");
    initPropertyDefaults();
    registerPropertyEnums();
}
