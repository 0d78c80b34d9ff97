#include "properties/cabstractgeneratedclass.h"

#include "properties/cgeneratedclassenuminformation.h"
#include "properties/cpropertydescriptor.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPair>

CAbstractGeneratedClass::~CAbstractGeneratedClass() = default;

void CAbstractGeneratedClass::reset() {}
int CAbstractGeneratedClass::propertiesCount() const { return 0; }
QString CAbstractGeneratedClass::propertyName(int) { return QString(); }
const CPropertyDescriptor *CAbstractGeneratedClass::propertyDescriptor(int) const { return nullptr; }
QString CAbstractGeneratedClass::getProperty(int) { return QString(); }
bool CAbstractGeneratedClass::setProperty(int, const QString &) { return false; }
bool CAbstractGeneratedClass::xmlFilterProperty(int) const { return false; }
QStringList CAbstractGeneratedClass::files() { return QStringList(); }
bool CAbstractGeneratedClass::haveSpecialData() const { return false; }

int CAbstractGeneratedClass::propertyType(int index) const
{
    const CPropertyDescriptor *row = propertyDescriptor(index);
    return row ? row->indexType : -1;
}

CAbstractGeneratedClass::GeneratedEnumType CAbstractGeneratedClass::propertyEnumType(int index)
{
    const CPropertyDescriptor *row = propertyDescriptor(index);
    return row ? row->enumType : NoEnumType;
}

QStringList CAbstractGeneratedClass::filesRecursive()
{
    QStringList result = files();
    for (CAbstractGeneratedClass *plugged : qAsConst(m_pluggedObjects))
        result += plugged->filesRecursive();
    return result;
}

const QMetaObject *CAbstractGeneratedClass::metaObject() const
{
    return getQObject()->metaObject();
}

bool CAbstractGeneratedClass::inherits(const char *className) const
{
    return getQObject()->inherits(className);
}

bool CAbstractGeneratedClass::plugObject(CAbstractGeneratedClass *object, const QString &name)
{
    if (!object)
        return false;
    const int existing = m_pluggedNames.indexOf(name);
    if (existing >= 0) {
        if (name != QLatin1String("delegate"))
            return false;
        m_pluggedNames.removeAt(existing);
        m_pluggedObjects.removeAt(existing);
    }
    m_pluggedObjects.append(object);
    m_pluggedNames.append(name);
    return true;
}

bool CAbstractGeneratedClass::unplugObject(const CAbstractGeneratedClass *object)
{
    const int index = m_pluggedObjects.indexOf(const_cast<CAbstractGeneratedClass *>(object));
    if (index < 0)
        return false;
    m_pluggedObjects.removeAt(index);
    m_pluggedNames.removeAt(index);
    return true;
}

CAbstractGeneratedClass *CAbstractGeneratedClass::getPluggedObject(const QString &name) const
{
    const int i = m_pluggedNames.indexOf(name);
    return i < 0 ? nullptr : m_pluggedObjects.at(i);
}

const CGeneratedClassEnumInformation *CAbstractGeneratedClass::sharedEnumInformation(const QMetaObject *metaObject,
                                                                                   const QByteArray &enumName)
{
    // One description per enumeration, shared by every object (and never changed): an object's table
    // only points to them, so a large project does not hold thousands of copies.
    // The table lives as long as the program: objects destroyed at exit may still point into it.
    static QMutex mutex;
    using Key = QPair<const QMetaObject *, QByteArray>;
    static auto *shared = new QHash<Key, const CGeneratedClassEnumInformation *>;
    const QMutexLocker locker(&mutex);
    const CGeneratedClassEnumInformation *&info = (*shared)[qMakePair(metaObject, enumName)];
    if (!info)
        info = new CGeneratedClassEnumInformation(metaObject, enumName);
    return info;
}

void CAbstractGeneratedClass::addEnumInformation(const EnumInformationTable &rows)
{
    if (rows.isEmpty())
        return;
    if (m_enumInfo.isEmpty()) {
        m_enumInfo = rows;
        return;
    }
    // Results of earlier additions: (table before, rows added, table after). A few per class.
    struct Addition
    {
        EnumInformationTable before;
        const EnumInformationTable *rows;
        EnumInformationTable after;
    };
    static QMutex mutex;
    static auto *additions = new QVector<Addition>;
    const QMutexLocker locker(&mutex);
    for (const Addition &known : qAsConst(*additions)) {
        if (known.rows == &rows && known.before.isSharedWith(m_enumInfo)) {
            m_enumInfo = known.after;
            return;
        }
    }
    Addition added{m_enumInfo, &rows, m_enumInfo};
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        added.after.insert(it.key(), it.value());
    additions->append(added);
    m_enumInfo = added.after;
}

const CGeneratedClassEnumInformation *CAbstractGeneratedClass::enumInformation(int index) const
{
    return m_enumInfo.value(index);
}

namespace {
// Keys of the set bits, lowest first; empty when the value is 0 or below or a bit has no key.
QString bitKeys(const CGeneratedClassEnumInformation *info, int value, const QString &prefix)
{
    QStringList parts;
    for (qint64 bit = 1; bit <= value; bit <<= 1) {
        if (!(value & bit))
            continue;
        const QString key = info->valueToKey(int(bit));
        if (key.isEmpty())
            return QString();
        parts.append(prefix + key);
    }
    return parts.join(QLatin1Char('|'));
}
}

QString CAbstractGeneratedClass::propertyEnumKey(int index, bool withPrefix)
{
    const GeneratedEnumType kind = propertyEnumType(index);
    const CGeneratedClassEnumInformation *info = m_enumInfo.value(index);
    if (kind == NoEnumType || !info)
        return QString();
    const QString prefix = withPrefix ? info->nameSpacePrefix() : QString();
    const int value = getProperty(index).toInt();
    if (kind == FlagsType)
        return bitKeys(info, value, prefix);
    const QString key = info->valueToKey(value);
    if (!key.isEmpty())
        return prefix + key;
    // A combination of flags held in a single-key property (left|top alignment) is written as its
    // keys; any other value without a key gives empty text, so writers fall back to the number.
    return info->isFlag() ? bitKeys(info, value, prefix) : QString();
}

bool CAbstractGeneratedClass::setPropertyByEnumKey(int index, const QString &keys)
{
    const GeneratedEnumType kind = propertyEnumType(index);
    const CGeneratedClassEnumInformation *info = m_enumInfo.value(index);
    if (kind == NoEnumType || !info)
        return false;
    int value = 0;
    const bool split = kind == FlagsType || info->isFlag();
    for (int from = 0;;) {
        const int bar = split ? keys.indexOf(QLatin1Char('|'), from) : -1;
        bool ok = false;
        value |= info->keyToValue(keys.midRef(from, bar < 0 ? -1 : bar - from), &ok);
        if (!ok)
            return false;
        if (bar < 0)
            break;
        from = bar + 1;
    }
    setProperty(index, QString::number(value));
    return true;
}

int CAbstractGeneratedClass::propertyIndexByName(const QString &name) const
{
    auto *self = const_cast<CAbstractGeneratedClass *>(this);
    const int count = propertiesCount();
    for (int i = 0; i < count; ++i) {
        if (self->propertyName(i) == name)
            return i;
    }
    return -1;
}
