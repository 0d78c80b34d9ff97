// The project document: its container (magic, version, compressed XML), the XML writer for any
// subtree of the document tree, and the reader that rebuilds a project from a document. The reader
// parses the XML as it inflates it and keeps no parsed form after a load. A document is read in one
// stream pass into pages outside the project, which finishLoading moves into the project; a
// document that fails to read leaves the project as it was.
#pragma once

#include "coreglobal.h"

#include <QDomDocument>
#include <QHash>
#include <QObject>
#include <QVector>

#include <memory>

class CAbstractGeneratedClass;
class CBase;
class CDetachedPages;
class CMagazine;
class QIODevice;
class QXmlStreamReader;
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
    ~CXmlData() override;

    // Container.
    static QByteArray generateFileContentFromXmlContent(const QByteArray &xml);
    // The XML of a document file, or empty when the file is not accepted (errorText says why).
    // version, when given, receives the version byte as soon as a marker was recognised.
    static QByteArray generateXmlContentFromFileContent(const QByteArray &data, int *version,
                                                        QString *errorText = nullptr);

    // Writer.
    static QByteArray generateXmlContent(const CBase *base);
    static QByteArray generateFileContent(const CMagazine *magazine);

    // Reader. preload checks a document in a stream pass; readDocument checks it and reads its
    // objects in the same pass, outside any project (both fail with the same error texts).
    // finishLoading moves what was read into the project, after a preload reading it first.
    bool preload(const QByteArray &fileData);
    bool readDocument(const QByteArray &fileData);
    bool setPreloadContent(const QByteArray &xml, int format);
    // The XML of the last preload, also of a refused one; it is kept as the file held it (compressed)
    // and inflated on each call.
    QByteArray preloadedContent() const;
    int format() const { return m_format; }
    // The parsed tree of a document of an older format while finishLoading reads and converts it;
    // empty at any other time.
    const QDomDocument &tree() const { return m_tree; }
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

    // Reads the object element the stream is at, up to its end; tree is the same element in the tree
    // of an older format (null for the current one).
    void readBase(CBase *base, QXmlStreamReader *xml, const QDomElement &tree) const;
    // Fix-ups of older formats, read from the tree (element is null for plugged sub-objects).
    void readGeneratedClassInfoCompatibility(CAbstractGeneratedClass *object, const QDomElement &element) const;
    bool readMovedProperties(CAbstractGeneratedClass *object, const QStringList &names,
                             const QDomElement &element) const;
    bool setGeneratedClassProperty(CAbstractGeneratedClass *object, int index, const QString &value) const;
    // Special data: called at an object's "specialData" element; true when it read the element to its
    // end (the stream is then at its end element), false to have it skipped.
    bool readSpecialData(CAbstractGeneratedClass *object, QXmlStreamReader *xml) const;
    // Converters of a document's tree before it is read; true when they changed the tree (the objects
    // are then read from the changed tree's text).
    bool convertTree(QDomDocument *tree) const;
    // Version converters for documents older than the current format; each runs only below its format.
    // root is null for a document of the current format.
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
    struct PropertyTexts;
    const StoredNames &storedNames(CAbstractGeneratedClass *object) const;
    void readObjectContent(CAbstractGeneratedClass *object, CBase *base, QXmlStreamReader *xml,
                           const QDomElement &tree) const;
    bool readPluggedObject(CAbstractGeneratedClass *object, const QStringList &names,
                           bool *read, QXmlStreamReader *xml) const;
    void readChildren(CBase *base, QXmlStreamReader *xml, const QDomElement &tree) const;
    void readPropertyTexts(CAbstractGeneratedClass *object, QXmlStreamReader *xml, PropertyTexts *texts) const;
    void applyProperties(CAbstractGeneratedClass *object, const PropertyTexts &texts,
                         const QDomElement &tree) const;
    // The row of a property named in a fix-up; -1, with a warning, when the object has none.
    static int compatIndex(const CAbstractGeneratedClass *object, const QString &name);

    // Replaces the preloaded content: the file data (shared), where its body starts and its form.
    void keepContent(const QByteArray &file, int bodyOffset, bool compressed, int format);
    // The preloaded body without the header (shares the file data).
    QByteArray body() const;
    // The preloaded XML as a device: inflated as it is read, or the plain text.
    std::unique_ptr<QIODevice> openContent() const;
    // A stream pass over the preloaded XML: false, with the error text, when it does not inflate or
    // parse.
    bool checkContent();
    // The checks of the preloaded content made before it is parsed.
    bool checkHeader() const;
    // Reads the preloaded XML into m_pages (the root's children) and m_rootContent (the rest of the
    // root element, as text); false, with the error text, when it does not inflate or parse.
    bool readDetached() const;
    bool readRootElement(QXmlStreamReader *xml, const QDomElement &root, CDetachedPages *pages,
                         QByteArray *rest) const;
    // Moves the pages read into the project, as if they had been created there.
    void movePages(CMagazine *magazine) const;
    // The container part of a preload: keeps the content; false, with the error text, when the file
    // is not a document this reader takes.
    bool keepFile(const QByteArray &fileData);
    // Forgets what the last read kept: the pages read, the root's content and the tree.
    void dropRead() const;
    // The error text of a stream that stopped: the body's when it did not inflate, else the parser's.
    bool failStream(const QXmlStreamReader &xml, const QIODevice *device) const;
    bool fail(const QString &text) const;
    // The value read for an enum-typed property: key text, or a number as the writer falls back to.
    static bool applyPropertyText(CAbstractGeneratedClass *object, int index, const QString &value);

    // The preloaded XML as its file held it: the whole file data (shared, not copied) and where the
    // body starts, compressed or plain.
    QByteArray m_file;
    int m_bodyOffset = 0;
    bool m_compressed = false;
    bool m_preloaded = false;
    mutable QDomDocument m_tree;
    int m_format = -1;
    mutable QString m_error;
    mutable QHash<const CBase *, QDomElement> m_elements;
    mutable QVector<CBase *> m_baseStack;
    // Per class, for the format being read; filled as classes are met.
    mutable QHash<const QMetaObject *, StoredNames> m_storedNames;
    // What readDetached read, until finishLoading moves it into a project.
    mutable std::unique_ptr<CDetachedPages> m_pages;
    mutable QByteArray m_rootContent;
    // The id counter after the read, restored after the project's reset.
    mutable uint m_idCounter = 0;
};
