#include "cstylesettings.h"

#include "properties/cabstractgeneratedclass.h"

#include <QSettings>

QString CStyleSettings::defaultGroup()
{
    return QStringLiteral("defaultStyle");
}

QStringList CStyleSettings::reservedGroups()
{
    return {QStringLiteral("Window"), defaultGroup(), QStringLiteral("network")};
}

bool CStyleSettings::isUsableName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !reservedGroups().contains(name);
}

bool CStyleSettings::hasGroup(const QString &group)
{
    return QSettings().childGroups().contains(group);
}

void CStyleSettings::removeGroup(const QString &group)
{
    QSettings().remove(group);
}

QStringList CStyleSettings::readTexts(CAbstractGeneratedClass *object, const QString &subgroup,
                                      const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    settings.beginGroup(subgroup);
    QStringList texts;
    for (int index = 0; index < object->propertiesCount(); ++index)
        texts.append(settings.value(object->propertyName(index), object->getProperty(index)).toString());
    return texts;
}
