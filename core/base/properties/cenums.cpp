#include "properties/cenums.h"

#include <QMetaType>

namespace {
struct ObjectTypeText
{
    CEnums::ObjectType type;
    const char *text;
};
const ObjectTypeText objectTypeTexts[] = {
    {CEnums::Magazine, "magazine"}, {CEnums::Page, "page"},         {CEnums::BlockGroup, "group"},
    {CEnums::Block, "block"},       {CEnums::PageItem, "pageitem"},
};

// Index = sub-object value; 0 and 7 have no text.
const char *const subObjectTexts[] = {"",       "base",          "style", "style-font-block-body",
                                      "delegate", "magazineStyle", "parse", ""};

const int objectTypeMetaId = qRegisterMetaType<CEnums::ObjectType>("CEnums::ObjectType");
}

CEnums::CEnums(QObject *parent)
    : QObject(parent)
{
    Q_UNUSED(objectTypeMetaId)
}

CEnums::ObjectType CEnums::objectTypeFromStr(const QString &text)
{
    for (const ObjectTypeText &entry : objectTypeTexts) {
        if (text == QLatin1String(entry.text))
            return entry.type;
    }
    return InvalidObject;
}

QString CEnums::objectTypeToStr(ObjectType type)
{
    for (const ObjectTypeText &entry : objectTypeTexts) {
        if (entry.type == type)
            return QLatin1String(entry.text);
    }
    return QString();
}

CEnums::SubObject CEnums::subObjectFromStr(const QString &text)
{
    for (int i = BaseSubObject; i <= ParseSubObject; ++i) {
        if (text == QLatin1String(subObjectTexts[i]))
            return SubObject(i);
    }
    return InvalidSubObject;
}

QString CEnums::subObjectToStr(SubObject subObject)
{
    if (subObject < BaseSubObject || subObject > ParseSubObject)
        return QString();
    return QLatin1String(subObjectTexts[subObject]);
}
