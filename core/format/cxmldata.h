// The project document: its container (magic, version, compressed XML), the XML writer for any
// subtree of the document tree, and the reader that rebuilds a project from a document.
#pragma once

#include "coreglobal.h"

#include <QDomDocument>
#include <QHash>
#include <QObject>
#include <QVector>

class CAbstractGeneratedClass;
class CBase;
class CMagazine;
class QXmlStreamWriter;

class CORE_EXPORT CXmlData : public QObject
{
    Q_OBJECT

public:
    enum PropertyMappingDirection { OldToNew = 0, NewToOld = 1 };
    Q_ENUM(PropertyMappingDirection)

    static constexpr int latestFormat = 25;
    static const QByteArray magic;
    static const QByteArray scrambledMarker;
    // Upper bound of a document's XML; larger declared sizes are refused before anything is allocated.
    static constexpr qint64 maxXmlSize = qint64(1) << 30;

    // Set while a document below format 18 loads; read by the editor's importer after such a load.
    static bool needImportTopBar;
    static bool needImportBottomBar;

    explicit CXmlData(QObject *parent = nullptr);

    // Container.
    static QByteArray generateFileContentFromXmlContent(const QByteArray &xml);
    // The XML of a document file, or empty when the file is not accepted (errorText says why).
    // version, when given, receives the version byte as soon as a marker was recognised.
    static QByteArray generateXmlContentFromFileContent(const QByteArray &data, int *version,
                                                        QString *errorText = nullptr);

    // Writer.
    static QByteArray generateXmlContent(const CBase *base);
    static QByteArray generateFileContent(const CMagazine *magazine);

    // Reader.
    bool preload(const QByteArray &fileData);
    bool setPreloadContent(const QByteArray &xml, int format);
    QByteArray preloadedContent() const { return m_content; }
    int format() const { return m_format; }
    // The reason of the last failed preload or load, for messages.
    QString errorText() const { return m_error; }
    bool finishLoading(CMagazine *magazine, bool convertArticles) const;
    bool loadFromData(const QByteArray &fileData, CMagazine *magazine);

    // Property names and values between format versions.
    static QString mapObjectPropertyName(const CAbstractGeneratedClass *object, const QString &name, int format,
                                         PropertyMappingDirection direction);
    static QString mapObjectPropertyValue(const CAbstractGeneratedClass *object, int index, const QString &value,
                                          int format, PropertyMappingDirection direction);

protected:
    static void writeBase(const CBase *base, QXmlStreamWriter *writer);
    static void writeGeneratedClassInfo(const CAbstractGeneratedClass *object, QXmlStreamWriter *writer);
    static bool writeSpecialData(const CAbstractGeneratedClass *object, QXmlStreamWriter *writer);

    void readBase(CBase *base, const QDomElement *element) const;
    void readGeneratedClassInfo(CAbstractGeneratedClass *object, const QDomElement &element) const;
    void readGeneratedClassInfoCompatibility(CAbstractGeneratedClass *object, const QDomElement &element) const;
    bool readMovedProperties(CAbstractGeneratedClass *object, const QStringList &names,
                             const QDomElement &element) const;
    bool setGeneratedClassProperty(CAbstractGeneratedClass *object, int index, const QString &value) const;
    bool readSpecialData(CAbstractGeneratedClass *object, const QDomElement &element) const;
    // Version converters for documents older than the current format; each runs only below its format.
    void runConverters(CMagazine *magazine, const QDomElement &root, bool convertArticles) const;
    void setRuntimeVars(CMagazine *magazine, const QDomElement *root) const;

private:
    // The names a class's rows are stored under in the document's format: name -> slot, and per slot
    // the rows of that name in index order.
    struct StoredNames
    {
        // A row as the writer stores it: its element name, the slot of that name, and how many rows
        // of the same name come before it.
        struct Row
        {
            QString name;
            int slot = 0;
            int ordinal = 0;
        };
        int count = 0;
        QHash<QString, int> slotOf;
        QVector<QVector<int>> indexes;
        QVector<Row> rows;
    };
    const StoredNames &storedNames(CAbstractGeneratedClass *object) const;
    // The property element of each row of object (null where the document has none).
    QVector<QDomElement> propertyElements(CAbstractGeneratedClass *object, const QDomElement &props) const;
    bool fail(const QString &text) const;
    // The value read for an enum-typed property: key text, or a number as the writer falls back to.
    static bool applyPropertyText(CAbstractGeneratedClass *object, int index, const QString &value);

    QDomDocument m_document;
    QByteArray m_content;
    int m_format = -1;
    mutable QString m_error;
    mutable QHash<const CBase *, QDomElement> m_elements;
    mutable QVector<CBase *> m_baseStack;
    // Per class, for the format being read; filled as classes are met.
    mutable QHash<const QMetaObject *, StoredNames> m_storedNames;
};
