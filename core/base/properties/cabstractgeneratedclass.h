// The indexed property interface of every object whose settings are stored, scripted or inspected.
#pragma once

#include "coreglobal.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class QObject;
struct QMetaObject;
class CGeneratedClassEnumInformation;
struct CPropertyDescriptor;

class CORE_EXPORT CAbstractGeneratedClass
{
public:
    enum GeneratedEnumType { NoEnumType = 0, EnumType = 1, FlagsType = 2 };

    CAbstractGeneratedClass() = default;
    CAbstractGeneratedClass(const CAbstractGeneratedClass &) = delete;
    CAbstractGeneratedClass &operator=(const CAbstractGeneratedClass &) = delete;

    virtual QObject *getQObject() = 0;
    virtual const QObject *getQObject() const = 0;
    virtual ~CAbstractGeneratedClass();

    virtual void reset();
    virtual int propertiesCount() const;
    virtual QString propertyName(int index);
    // The row's description; null outside the rows and for classes without a generated table.
    virtual const CPropertyDescriptor *propertyDescriptor(int index) const;
    // By default as the row's description says: -1 and NoEnumType without one.
    virtual int propertyType(int index) const;
    virtual GeneratedEnumType propertyEnumType(int index);
    virtual QString getProperty(int index);
    virtual bool setProperty(int index, const QString &value);
    // True: the document writer leaves this property out.
    virtual bool xmlFilterProperty(int index) const;
    virtual QStringList files();
    virtual QStringList filesRecursive();
    virtual bool haveSpecialData() const;

    const QMetaObject *metaObject() const;
    bool inherits(const char *className) const;

    // A null object or a name already in use is refused, except "delegate", which replaces the old
    // entry and moves to the end of the plug order. Plugged objects are not owned by this list.
    bool plugObject(CAbstractGeneratedClass *object, const QString &name);
    CAbstractGeneratedClass *getPluggedObject(const QString &name) const;
    // Removes the object from the plug list (for a plugged object that goes before its owner); false when it
    // was not plugged.
    bool unplugObject(const CAbstractGeneratedClass *object);
    QStringList pluggedObjectNames() const { return m_pluggedNames; }

    QString propertyEnumKey(int index, bool withPrefix);
    // Returns false and changes nothing when any part of the text names no key.
    bool setPropertyByEnumKey(int index, const QString &keys);
    int propertyIndexByName(const QString &name) const;
    const CGeneratedClassEnumInformation *enumInformation(int index) const;

protected:
    QVector<CAbstractGeneratedClass *> protectedPluggedObjects() const { return m_pluggedObjects; }
    using EnumInformationTable = QMap<int, const CGeneratedClassEnumInformation *>;
    // The description of an enumeration, one for the whole program.
    static const CGeneratedClassEnumInformation *sharedEnumInformation(const QMetaObject *metaObject,
                                                                       const QByteArray &enumName);
    // Adds a class level's rows (a table that lives as long as the program). Objects of one class
    // share one table: a level adding the same rows to the same table as another object did takes
    // that object's result instead of a copy of its own.
    void addEnumInformation(const EnumInformationTable &rows);

private:
    QStringList m_pluggedNames;
    QVector<CAbstractGeneratedClass *> m_pluggedObjects;
    EnumInformationTable m_enumInfo;
};
