/*
 * Maps trees of objects to settings paths and back. Writing and reading walk the plugged objects
 * the same way, children before their owner, and lengthen the subgroup at each level: a property
 * of the object "font" plugged into the style "Night" lies under Night/style/font. Reading changes
 * no object itself; it hands the texts to the caller's step, which decides how to apply them.
 */
#include "cstylesettings.h"

#include "properties/cabstractgeneratedclass.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"

#include <QSettings>

namespace {
const QString styleSubgroup = QStringLiteral("style");
const QString magazineStyleSubgroup = QStringLiteral("magazineStyle");

QString pluggedSubgroup(const QString &subgroup, const QString &plugged)
{
    return subgroup + QLatin1Char('/') + plugged;
}
}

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
    // A slash would nest: "A/B" is group B inside A, which hasGroup() would not find among the
    // top-level groups.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !reservedGroups().contains(name);
}

bool CStyleSettings::hasGroup(const QString &group)
{
    return QSettings().childGroups().contains(group);
}

void CStyleSettings::removeGroup(const QString &group)
{
    // The group must not be empty: QSettings takes an empty key to mean everything in the current
    // group, here all the settings.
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

void CStyleSettings::writeObject(CAbstractGeneratedClass *object, const QString &subgroup,
                                 const QString &group)
{
    if (!object)
        return;
    for (const QString &plugged : object->pluggedObjectNames()) {
        if (CAbstractGeneratedClass *child = object->getPluggedObject(plugged))
            writeObject(child, pluggedSubgroup(subgroup, plugged), group);
    }
    // Each level opens the settings at the root with its full path, so the recursion leaves no
    // group open. Keys already there but not written now stay.
    QSettings settings;
    settings.beginGroup(group);
    settings.beginGroup(subgroup);
    for (int i = 0; i < object->propertiesCount(); ++i)
        settings.setValue(object->propertyName(i), object->getProperty(i));
}

void CStyleSettings::readObject(CAbstractGeneratedClass *object, const QString &subgroup,
                                const QString &group, const LoadStep &step)
{
    // Unlike writeObject(), this needs an object that is not null; only missing children are
    // skipped.
    for (const QString &plugged : object->pluggedObjectNames()) {
        if (CAbstractGeneratedClass *child = object->getPluggedObject(plugged))
            readObject(child, pluggedSubgroup(subgroup, plugged), group, step);
    }
    step(object, readTexts(object, subgroup, group));
}

void CStyleSettings::writeStyle(const QString &name, const CStyle *style, CStyleMagazine *magazineStyle)
{
    // writeObject() takes a non-const object, so a local copy of the const style is written.
    CStyle copy(CEnums::InvalidObject, nullptr);
    copy.copy(style, false);
    writeObject(&copy, styleSubgroup, name);
    writeObject(magazineStyle, magazineStyleSubgroup, name);
}

bool CStyleSettings::readStyle(const QString &name, CStyle *style, CStyleMagazine *magazineStyle,
                               const LoadStep &step)
{
    // Without this check a missing style would seem to load, each step getting the object's
    // current texts.
    if (!hasGroup(name))
        return false;
    readObject(style, styleSubgroup, name, step);
    readObject(magazineStyle, magazineStyleSubgroup, name, step);
    return true;
}
