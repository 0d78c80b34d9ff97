// The project document: its container (magic, version, compressed XML), the XML writer for any
// subtree of the document tree, and the reader that rebuilds a project from a document. The reader
// parses the XML as it inflates it and keeps no parsed form after a load. A document is read in one
// stream pass into pages outside the project, which finishLoading moves into the project; a
// document that fails to read leaves the project as it was.
#pragma once

#include "properties/cenums.h"
#include "coreglobal.h"
#include "tree/idocumentformat.h"

#include <QDomDocument>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class CAbstractGeneratedClass;
class CBase;
class CBlock;
class CDetachedPages;
class CMagazine;
class CPage;
class CPageItem;
class CPagesContainer;
class CScriptEntry;
class CScriptMethod;
class CScriptObject;
class CScriptObjectSpec;
class CXmlDataInflater;
class CXmlElementReader;
struct CXmlSpecialData;
class QAbstractItemModel;
class QIODevice;
class QXmlStreamWriter;

class CORE_EXPORT CXmlData : public QObject, public IDocumentFormat
{
    Q_OBJECT

public:
    enum PropertyMappingDirection { OldToNew = 0, NewToOld = 1 };
    Q_ENUM(PropertyMappingDirection)

    static constexpr int latestFormat = 25;
    // The first format whose objects nest in "children" elements; older ones have the legacy layout.
    static constexpr int firstTreeFormat = 11;
    static const QByteArray magic;
    static const QByteArray scrambledMarker;
    // Upper bound of a document's XML; larger declared sizes are refused before anything is allocated.
    static constexpr qint64 maxXmlSize = qint64(1) << 30;
    // Deepest nesting of a document's elements; deeper documents are refused (an object level is two: its
    // element and its "children").
    static constexpr int maxNestingDepth = 1000;
    // What reads the XML into tokens: the project's own scanner, which hands over to QXmlStreamReader at
    // anything it does not take, or QXmlStreamReader alone. Both read every document to the same objects,
    // with the same errors.
    enum class Tokenizer { Scanner, StreamReader };

    // Set while a document below format 18 loads (the bars its "barStyle" showed); read by the editor's
    // importer after such a load. Loads of newer documents leave them as they are.
    static bool needImportTopBar;
    static bool needImportBottomBar;

    explicit CXmlData(QObject *parent = nullptr);
    ~CXmlData() override;

    // Container. The version byte is the current format unless another is given (old documents made
    // for tests and conversions).
    static QByteArray generateFileContentFromXmlContent(const QByteArray &xml, int format = latestFormat);
    // The XML of a document file, or empty when the file is not accepted (errorText says why).
    // version, when given, receives the version byte as soon as a marker was recognised.
    static QByteArray generateXmlContentFromFileContent(const QByteArray &data, int *version,
                                                        QString *errorText = nullptr);

    // Writer (CXmlStepWriter walks the tree).
    static QByteArray generateXmlContent(const CBase *base);
    // One object's element: its start and own content (sub-objects, special data, properties), then
    // the start of its "children" when it has any (true then); the end closes what the start opened.
    static bool writeObjectStart(const CBase *base, QXmlStreamWriter *writer);
    static void writeObjectEnd(bool childrenOpen, QXmlStreamWriter *writer);
    static QByteArray generateFileContent(const CMagazine *magazine);
    // The same, for a project that reaches the format through IDocumentFormat.
    int latestVersion() const override { return latestFormat; }
    QByteArray fileContent(const CMagazine *magazine) const override { return generateFileContent(magazine); }
    QByteArray xmlContent(const CMagazine *magazine) const override;

    // Reader. preload checks a document in a stream pass; readDocument checks it and reads its
    // objects in the same pass, outside any project (both fail with the same error texts).
    // finishLoading moves what was read into the project, after a preload reading it first.
    bool preload(const QByteArray &fileData) override;
    bool readDocument(const QByteArray &fileData) override;
    bool setPreloadContent(const QByteArray &xml, int format);
    // The XML of the last preload, also of a refused one; it is kept as the file held it (compressed)
    // and inflated on each call.
    QByteArray preloadedContent() const override;
    int format() const override { return m_format; }
    // The parsed tree of a document of an older format while finishLoading reads and converts it;
    // empty at any other time.
    const QDomDocument &tree() const { return m_tree; }
    void setTokenizer(Tokenizer tokenizer) { m_tokenizer = tokenizer; }
    // The reason of the last failed preload or load, for messages.
    QString errorText() const override { return m_error; }
    bool finishLoading(CMagazine *magazine, bool convertArticles) const override;
    bool loadFromData(const QByteArray &fileData, CMagazine *magazine);
    // The names of the conversion steps the last finishLoading ran, in the order they ran (empty for a
    // document of the current format).
    QStringList conversionSteps() const { return m_steps; }

    // Property names and values between format versions.
    static QString mapObjectPropertyName(const CAbstractGeneratedClass *object, const QString &name, int format,
                                         PropertyMappingDirection direction);
    static QString mapObjectPropertyValue(const CAbstractGeneratedClass *object, int index, const QString &value,
                                          int format, PropertyMappingDirection direction);

protected:
    // Properties that formats before 16 kept on another object (a page's style, the project style,
    // the project root, the root's style, an object's style), by their current names.
    static const QStringList pageStyleToPageProperties;
    static const QStringList magazineStyleToMagazineProperties;
    static const QStringList magazineToMagazineStyleProperties;
    static const QStringList styleToMagazineStyleProperties;
    static const QStringList styleToFontStyleProperties;

    // What a conversion step is given: the project root, the document's root element and whether the
    // load asked for the article steps.
    struct ConversionContext
    {
        CMagazine *magazine = nullptr;
        QDomElement root;
        bool convertArticles = false;
    };
    // When a step runs: before the document's objects are read, as the reader, or after the read.
    enum class ConversionPhase { BeforeRead, Read, AfterRead };

    static void writeGeneratedClassInfo(const CAbstractGeneratedClass *object, QXmlStreamWriter *writer);
    // The extra elements of the objects that hold tables (database registry, cloud queries, item lists
    // and chart series); true when it opened a "specialData" element.
    static bool writeSpecialData(const CAbstractGeneratedClass *object, QXmlStreamWriter *writer);
    // One element named element, holding one rowElement per row of the model with one attribute per
    // column (named by the column's header); nothing for a null model.
    static void writeModel(const QAbstractItemModel *model, QXmlStreamWriter *writer, const QString &element,
                           const QString &rowElement);
    static void ensureStartElement(bool *open, const QString &name, QXmlStreamWriter *writer);
    static void ensureEndElement(bool *open, QXmlStreamWriter *writer);

    // Reads the object element the stream is at, up to its end; tree is the same element in the tree
    // of an older format (null for the current one).
    void readBase(CBase *base, CXmlElementReader *xml, const QDomElement &tree) const;
    // Fix-ups of older formats, read from the tree (element is null for plugged sub-objects).
    void readGeneratedClassInfoCompatibility(CAbstractGeneratedClass *object, const QDomElement &element) const;
    bool readMovedProperties(CAbstractGeneratedClass *object, const QStringList &names,
                             const QDomElement &element) const;
    bool setGeneratedClassProperty(CAbstractGeneratedClass *object, int index, const QString &value) const;
    // Reads the special data of an object from the object's element (its "databases",
    // "parseQueriesModel" or "specialData" child).
    void readSpecialData(CAbstractGeneratedClass *object, const QDomElement *element) const;
    // The class-info part of one object (plugged sub-objects, properties, special data) from its element
    // in the tree; the elements of the legacy layout ("pages", "blocks", "data") and those named in
    // skipped are left out, and so are the object's children.
    void readGeneratedClassInfo(CAbstractGeneratedClass *object, const QDomElement &element,
                                const QStringList &skipped = QStringList()) const;

    // The reader of formats 9 and 10: pages in "pages", blocks in "blocks", a block's kind among its
    // properties and its delegate's settings in "data".
    void readMagazineV10(CMagazine *magazine, const QDomElement *root) const;
    // The image list of a gallery of format 9 (lines of its delegate's "imagesList") as its items.
    void readGalleryImagesV9(CBlock *gallery, const QDomElement &element) const;
    void readPagesV10(CPagesContainer *container, const QDomElement *element) const;
    CPage *readPageV10(CPagesContainer *container, const QDomElement *element) const;
    // Null when the element names no kind (the element is skipped).
    CBlock *readBlockV10(CPage *page, const QDomElement *element) const;
    void readBlockDataV10(CBlock *block, const QDomElement *element) const;

    // Converters of a document's tree before it is read; true when they changed the tree (the objects
    // are then read from the changed tree's text).
    bool convertTree(QDomDocument *tree) const;
    // Runs the conversion steps of one phase whose format is above the document's, in chain order, and
    // records the names of those that acted; true when one ran.
    bool runConverters(ConversionContext &context, ConversionPhase phase) const;
    void setRuntimeVars(CMagazine *magazine, const QDomElement *root) const;

    // The orders in which converters visit a project. Tree walk: every object below the root, pre-order
    // (not the root). Page walk: every page by absolute index and in it every block at any group depth
    // (not those of sub-pages). Item walk: the same for the items of one kind (groups or blocks). Counts
    // are read again after every visit.
    static void forEachTreeObject(CMagazine *magazine, const std::function<void(CBase *)> &visit);
    static void forEachPageBlock(CMagazine *magazine, const std::function<void(CPage *, CBlock *)> &visit);
    static void forEachPageItem(CMagazine *magazine, CEnums::ObjectType type,
                                const std::function<void(CPage *, CPageItem *)> &visit);
    // Every element named tag under root, at any depth, in document order.
    static void forEachElement(const QDomElement &root, const QString &tag,
                               const std::function<void(const QDomElement &)> &visit);

    // Lookups of old values in the document's tree.
    static CBlock *findBlockById(CMagazine *magazine, uint id);
    static QStringList getChartsId(const QDomElement &root);
    static QStringList getChartsProperty(const QDomElement &root, const QString &name, const QString &blockId);
    static QStringList getChartsAttribute(const QDomElement &root, const QString &attribute, const QString &name,
                                          const QString &blockId);
    static QStringList getPropertyArticleWithImage(const QDomElement &root, const QString &name);
    // The text of the first element named name among all descendants of element; empty when none.
    static QString firstText(const QDomElement &element, const QString &name);
    // The text at a chain of first child elements; empty when a link is missing.
    static QString pathText(const QDomElement &element, const QStringList &path);
    // The text of the first "id" under a block or group element, and the same as a number (0 when it
    // is not one).
    static QString blockIdText(const QDomElement &element);
    static uint blockId(const QDomElement &element);
    // Numbers written into text properties: six significant digits, the shorter of fixed and exponent.
    static QString numberText(double value);

    // A setting of an object by its property name, as text (empty when the object has none), and the
    // same written (enum settings as key text or number); false when the object has no such setting.
    static QString setting(const CAbstractGeneratedClass *object, const char *name);
    static bool setSetting(CAbstractGeneratedClass *object, const char *name, const QString &value);
    // A new block of a kind (a CBlock::DelegateEnum value) with a fresh id, the title, its style's
    // margins at "0", appended to the page.
    static CBlock *createBlock(CPage *page, int kind, const QString &title);
    // Reads the object's rules as a copy, lets edit change each of them in order, and writes them
    // back once (also when nothing changed). Objects without a script adaptor are left alone.
    static void editRules(CBase *object, const std::function<void(CScriptEntry &)> &edit);
    // A copy of a rule's source or target moved to another sub-object and sub-type.
    static CScriptObject repointed(const CScriptObject &object, CEnums::SubObject subObject, int subType);
    // A new event or action named name, without argument types or animation, for the given kind of
    // object (type and sub-object).
    static CScriptMethod replacedMethod(const QString &name, const CScriptObjectSpec &spec);
    // A style setting by name as it resolves through the parent styles, as a number.
    static double resolvedNumber(const QObject *style, const char *name);
    // One rule's form-control events and click action, moved to the block, and its "dbRowNum" as
    // format 18 has them.
    static void convertFormControlRule(CScriptEntry &entry);
    // What a chart block of a format before 18 kept in the document: a name and a colour per series,
    // the x values, and the cells of ten series, one series after the other.
    struct ChartSeries
    {
        QStringList names;
        QStringList colors;
        QStringList categories;
        QStringList values;
    };
    static ChartSeries chartSeries(const QDomElement &root, const QString &id, CBlock *block);
    // Rules of the tree that name from as source or target name to instead; from's own rules
    // become to's.
    static void moveRules(CMagazine *magazine, CBlock *from, CBlock *to);
    // Gives image the share p of the article's rectangle on the side placement names; the article
    // keeps the rest. An unknown placement changes neither.
    static void splitArticle(CBlock *article, CBlock *image, const QString &placement, double p);
    // In owner's rules, arguments reading a property named in names read newName instead.
    static void renameArguments(CBase *owner, const QStringList &names, const QString &newName);
    // A connection rule's action with three more text parameters (null, empty and null constants);
    // other rules are left as they are.
    static void extendActionSignature(CScriptEntry &entry);

    // Converters to formats 13 to 17 and the script fix-ups of renamed and moved properties.
    void convertV16(CMagazine *magazine) const;
    void convertStyleBlockOpacityV12(CMagazine *magazine) const;
    void convertDioramaV13(CMagazine *magazine) const;
    void fixupScriptsV15(CMagazine *magazine) const;
    void fixupScriptsV20(CMagazine *magazine) const;
    // Converters to formats 18 to 25.
    void convertV17(CMagazine *magazine, bool floatingBlocksDisabled) const;
    void convertCharts(CMagazine *magazine, const QDomElement &root) const;
    void convertControls(CMagazine *magazine, const QDomElement &root) const;
    void convertArticleImages(CMagazine *magazine, const QDomElement &root) const;
    void convertArticleTitles(CMagazine *magazine, const QDomElement &root) const;
    void convertGroupsGeometry(CMagazine *magazine) const;
    void convertV18(CMagazine *magazine) const;
    void convertV19(CMagazine *magazine, const QDomElement &root) const;
    void convertV20(CMagazine *magazine, const QDomElement &root) const;
    void convertV22(CMagazine *magazine, const QDomElement &root) const;
    void convertForEasyBlocks(CMagazine *magazine, const QDomElement &root) const;
    void convertV24(CMagazine *magazine, const QDomElement &root) const;
    // The navigation bars an old document's "barStyle" showed.
    bool getNeedImportTopBar(const QDomElement &root) const;
    bool getNeedImportBottomBar(const QDomElement &root) const;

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
            // The row holds an enumeration (its text may be a key): known per class, not asked per object.
            bool enumerated = false;
            // The setter only parses the text into a number, a flag or an enumeration and keeps
            // nothing of it, so the text can be lent to it without a copy of its own.
            bool parsed = false;
        };
        int count = 0;
        QHash<QString, int> slotOf;
        QVector<QVector<int>> indexes;
        QVector<Row> rows;
    };
    struct PropertyTexts;
    struct ConversionStep;
    static const QVector<ConversionStep> &conversionChain();
    // Whether an old document turned floating blocks off (on its root before format 16, or on its
    // project style).
    bool floatingBlocksDisabled(const QDomElement &root) const;
    // The target of a set-property rule owned by owner, moved to the sub-object that holds its
    // property since format 16.
    CScriptObject correctedTarget(const CScriptEntry &entry, CBase *owner) const;
    // The special data of an object read from the stream at its special element, kept until the
    // object's properties are applied.
    void readSpecialElement(CXmlElementReader *xml, CXmlSpecialData *data) const;
    void applySpecialData(CAbstractGeneratedClass *object, const CXmlSpecialData &data) const;
    // The name of the element that holds an object's special data; empty for objects without one.
    static QString specialElementName(const CAbstractGeneratedClass *object);
    const StoredNames &storedNames(CAbstractGeneratedClass *object) const;
    void readObjectContent(CAbstractGeneratedClass *object, CBase *base, CXmlElementReader *xml,
                           const QDomElement &tree) const;
    bool readPluggedObject(CAbstractGeneratedClass *object, const QStringList &names,
                           bool *read, CXmlElementReader *xml) const;
    void readChildren(CBase *base, CXmlElementReader *xml, const QDomElement &tree) const;
    void readPropertyTexts(CAbstractGeneratedClass *object, CXmlElementReader *xml, PropertyTexts *texts) const;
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
    // The elements of the XML that the devices open() makes hold (each call a device from the start of the
    // same bytes), read through the tokenizer; a first device that does not open fails the first read.
    std::unique_ptr<CXmlElementReader> openReader(const std::function<std::unique_ptr<QIODevice>()> &open) const;
    // The same for a text, and for the preloaded XML; inflater is set to the body's inflater that was opened last (the one
    // read from), or null for plain text.
    std::unique_ptr<CXmlElementReader> openTextReader(const QByteArray &text) const;
    std::unique_ptr<CXmlElementReader> openContentReader(CXmlDataInflater **inflater) const;
    // A stream pass over the preloaded XML: false, with the error text, when it does not inflate or
    // parse.
    bool checkContent();
    // The checks of the preloaded content made before it is parsed.
    bool checkHeader() const;
    // Reads the preloaded XML into m_pages (the root's children) and m_rootContent (the rest of the
    // root element, as text); false, with the error text, when it does not inflate or parse.
    bool readDetached() const;
    bool readRootElement(CXmlElementReader *xml, const QDomElement &root, CDetachedPages *pages,
                         QByteArray *rest) const;
    // Moves the pages read into the project, as if they had been created there.
    void movePages(CMagazine *magazine) const;
    // The container part of a preload: keeps the content; false, with the error text, when the file
    // is not a document this reader takes.
    bool keepFile(const QByteArray &fileData);
    // Forgets what the last read kept: the pages read, the root's content and the tree.
    void dropRead() const;
    // The error text of a read that stopped: the body's when it did not inflate, else the parser's (xml is
    // null when the content did not open).
    bool failStream(const CXmlElementReader *xml, const CXmlDataInflater *inflater) const;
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
    // The property texts of the objects being read, one after the other: an object's texts stay at
    // the end until it is applied and are dropped when its element ends, so nested objects share it.
    mutable QString m_propertyTextArena;
    // What readDetached read, until finishLoading moves it into a project.
    mutable std::unique_ptr<CDetachedPages> m_pages;
    mutable QByteArray m_rootContent;
    // The id counter after the read, restored after the project's reset.
    mutable uint m_idCounter = 0;
    // The font generation the objects read were built at (CEngineContext::fontGeneration).
    mutable quint64 m_readFontGeneration = 0;
    mutable QStringList m_steps;
    Tokenizer m_tokenizer = Tokenizer::Scanner;
};
