/*
 * Builds blocks, the page items whose content comes from a delegate, and keeps each block's
 * delegate, processor and script adaptor in step. The constructor sets defaults and the kind
 * first, then makes the processor that supplies the delegate; much of the other code relies on
 * that processor. A block can be copied in two ways: standaloneCopy takes one snapshot, while a
 * block made with an origin takes a snapshot and then follows the origin through signals. Geometry
 * is held as fractions of the page.
 */
#include "tree/cblock.h"

#include "adaptors/cblockscriptadaptor.h"
#include "blockdata/cblockprocessor.h"
#include "kinds/cabstractdelegate.h"
#include "kinds/cdelegatesinfo.h"
#include "kinds/controls/ccontrolssettings.h"
#include "tree/citemscontainer.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"

#include <QMetaEnum>

namespace {
// The change signals carry the enumerations under their short names; registering those names lets
// queued connections, spies and scripts handle the values.
void registerShortEnumNames()
{
    // The static's initialiser runs on the first call only, so constructing many blocks registers
    // the types once.
    static const bool once = [] {
        qRegisterMetaType<CBlock::DelegateEnum>("DelegateEnum");
        qRegisterMetaType<CBlock::DataSourceTypeEnum>("DataSourceTypeEnum");
        return true;
    }();
    Q_UNUSED(once)
}

// The header declares the delegate, processor and adaptor classes only, so the meta-object system
// learns the pointer types of the block's properties here, for QML and for reads by name.
void registerBlockPropertyTypes()
{
    static const bool once = [] {
        qRegisterMetaType<CAbstractDelegate *>();
        qRegisterMetaType<CBlockProcessor *>();
        qRegisterMetaType<CBlockScriptAdaptor *>();
        return true;
    }();
    Q_UNUSED(once)
}

QMetaEnum kindEnum()
{
    return QMetaEnum::fromType<CBlock::DelegateEnum>();
}
}

CBase *CBlock::createChildOf(CBase *parent, CEnums::ObjectType type, const QString &arguments)
{
    if (type != CEnums::Block || !dynamic_cast<CItemsContainer *>(parent))
        return nullptr;
    // The arguments are the enumeration key that creationArguments writes. An unknown key still
    // gives a block, of kind Invalid. The block starts without a container and joins its parent
    // through insertChild.
    auto *block = new CBlock(strToDelegateType(arguments), nullptr, nullptr);
    parent->insertChild(block, -1);
    return block;
}

CBlock::CBlock(DelegateEnum kind, CItemsContainer *container, CBlock *origin)
    : CPageItem(CEnums::Block, container)
    , m_origin(origin)
    , m_scriptAdaptor(new CBlockScriptAdaptor(this))
{
    registerShortEnumNames();
    registerBlockPropertyTypes();
    registerBlockEnums();
    // Offset 0.25 and size 0.5 centre the block: it ends at 0.75, leaving a quarter of the page on
    // each side. The store calls keep the values without the change signals that setGeometry
    // sends.
    storeX(0.25);
    storeY(0.25);
    storeWidth(0.5);
    storeHeight(0.5);
    initBlockDefaults();
    // Set after initBlockDefaults, so the requested kind is the one that stands.
    m_delegateType = kind;
    setParentContainer(container);
    m_processor = new CBlockProcessor(this);
    plugObject(m_processor->delegate(), QStringLiteral("delegate"));
    plugObject(m_scriptAdaptor, QStringLiteral("scriptAdaptor"));
    // Must stay last: setOriginBlock copies into the processor and binds the delegate, so both
    // have to exist by now.
    if (origin)
        setOriginBlock(origin);
}

CBlock::~CBlock()
{
    // These calls belong in this body: once it ends, the object is no longer a CBlock, and virtual
    // calls or casts would reach only the base class.
    goDown();
    announceDestroyed();
    invalidate();
}

CAbstractDelegate *CBlock::delegate() const
{
    return m_processor ? m_processor->delegate() : nullptr;
}

CScriptAdaptor *CBlock::scriptAdaptor() const
{
    return m_scriptAdaptor;
}

CBlockScriptAdaptor *CBlock::blockScriptAdaptor() const
{
    // Connects the adaptor's actions on demand. The plain scriptAdaptor() skips this, so code that
    // needs working actions should take the adaptor from here or from pageItemScriptAdaptor().
    m_scriptAdaptor->ensureActionsConnected();
    return m_scriptAdaptor;
}

CPageItemScriptAdaptor *CBlock::pageItemScriptAdaptor() const
{
    m_scriptAdaptor->ensureActionsConnected();
    return m_scriptAdaptor;
}

QString CBlock::creationArguments()
{
    // A value without a key gives an empty string, as valueToKey then returns null.
    return QString::fromLatin1(kindEnum().valueToKey(m_delegateType));
}

QString CBlock::qmlFileName(DelegateEnum kind)
{
    // The file name is the enumeration key plus a suffix: Web gives "WebDelegate.qml". Renaming a
    // key therefore means renaming its QML file too.
    return QString::fromLatin1(kindEnum().valueToKey(kind)) + QLatin1String("Delegate.qml");
}

CBlock::DelegateEnum CBlock::strToDelegateType(const QString &text)
{
    bool ok = false;
    // The lookup is case-sensitive and needs the exact key; ok tells a failed lookup from a real
    // value.
    const int kind = kindEnum().keyToValue(text.toLocal8Bit().constData(), &ok);
    return ok ? DelegateEnum(kind) : Invalid;
}

QString CBlock::typeStr() const
{
    return CDelegatesInfo::typeToString(m_delegateType);
}

QString CBlock::typeStrHuman() const
{
    // Only the types listed here have a different display name; others are returned unchanged.
    const QString type = typeStr();
    if (type == QLatin1String("article"))
        return QStringLiteral("text");
    if (type == QLatin1String("gallery"))
        return QStringLiteral("image");
    if (type == QLatin1String("controls"))
        return QStringLiteral("form");
    if (type == QLatin1String("charts"))
        return QStringLiteral("chart");
    if (type == QLatin1String("model3d"))
        return QStringLiteral("3D Model");
    return type;
}

void CBlock::changeDelegateType()
{
    // Plugs in the delegate the processor holds now, under the same name. It leaves m_delegateType
    // alone, so the processor must have its new delegate before this is called.
    plugObject(delegate(), QStringLiteral("delegate"));
}

int CBlock::blockIndexInPage() const
{
    const CPage *p = page();
    return p ? p->indexOfBlock(this) : -1;
}

QString CBlock::getWebArchive() const
{
    const CAbstractDelegate *settings = delegate();
    // Both the block's kind and the delegate's own kind must be Web, so a delegate of another kind
    // is not asked for the property.
    if (m_delegateType != Web || !settings || settings->delegateKind() != Web)
        return QString();
    return settings->property("webArchive").toString();
}

CItemGeometry CBlock::geometry()
{
    CItemGeometry g = placementGeometry();
    // Rotated corners depend on the page's proportions, so the real size is passed on. A block
    // outside a magazine keeps the default size.
    if (CMagazine *root = magazine())
        g.setMagazineSize(root->width(), root->height());
    return g;
}

void CBlock::setGeometry(double x, double y, double width, double height)
{
    // All four values are stored before the first signal goes out, so a slot reading the block
    // sees the whole new rectangle, never a mix of old and new. Only values that changed are
    // announced.
    const bool xChangedNow = storeX(x);
    const bool yChangedNow = storeY(y);
    const bool widthChangedNow = storeWidth(width);
    const bool heightChangedNow = storeHeight(height);
    if (xChangedNow)
        notifyXChanged(this->x());
    if (yChangedNow)
        notifyYChanged(this->y());
    if (widthChangedNow)
        notifyWidthChanged(this->width());
    if (heightChangedNow)
        notifyHeightChanged(this->height());
}

QStringList CBlock::files()
{
    QStringList result;
    if (!userQml().isEmpty())
        result.append(userQml());
    result += m_processor->files();
    if (!databaseDesign().isEmpty())
        result.append(databaseDesign());
    return result;
}

bool CBlock::haveSpecialData() const
{
    return m_processor->haveSpecialData();
}

void CBlock::setControlsExlusive()
{
    CControlsSettings::uncheckOthers(this);
}

void CBlock::setControlsText(double index)
{
    CControlsSettings::showModelLine(this, index);
}

QString CBlock::pathById(uint id)
{
    CMagazine *root = magazine();
    if (!root)
        return QString();
    // Climbs to the topmost ancestor, so the search also covers objects outside this block's own
    // magazine. The top object is checked first, then everything below it; no match gives an empty
    // path.
    CBase *top = root;
    while (CBase *up = top->parentItem())
        top = up;
    if (top->id() == id)
        return top->path();
    for (const CBase *object : top->allItems(WithPages)) {
        if (object->id() == id)
            return object->path();
    }
    return QLatin1String("");
}

void CBlock::onSqlRowCountChanged(int rowCount)
{
    // dbRowLast is a zero-based index: 10 rows make it 9, and 0 rows make it -1.
    if (rowCount != dbRowLast() + 1)
        setDbRowLast(rowCount - 1);
}

void CBlock::whenDataSourceTypeChanged(DataSourceTypeEnum type)
{
    // There is no processor until late in the constructor, so a change arriving before that is
    // skipped.
    if (m_processor)
        m_processor->setDataSource(type);
}

void CBlock::whenDatabaseChanged()
{
    if (m_processor)
        m_processor->whenDatabaseChanged();
}

void CBlock::movedEvent(CMagazine *magazine, const QString &path)
{
    CPageItem::movedEvent(magazine, path);
    m_processor->whenMoved(magazine);
}

void CBlock::copyHelper(const CBlock *other)
{
    CPageItem::copyHelper(other);
    // geometry() is not declared const, hence the cast.
    setGeometry(const_cast<CBlock *>(other)->geometry());
    copyOwnRows(other);
    m_processor->copyData(other->m_processor);
}

CBlock *CBlock::standaloneCopy(bool keepIds) const
{
    // The copy has no container and no origin: the caller must take ownership, and later edits to
    // this block do not reach it. It keeps its own new id unless keepIds is set.
    auto *copy = new CBlock(m_delegateType, nullptr, nullptr);
    copy->copyHelper(this);
    copy->copyStyle(this);
    if (keepIds)
        copy->setId(id());
    return copy;
}

void CBlock::setOriginBlock(const CBlock *origin)
{
    // The snapshot comes first because the connections below carry only later changes. They run
    // one way, from origin to this block, and Qt drops them when either object is destroyed.
    copyHelper(origin);
    setParentStyleHelper(origin);
    connect(origin, &CBase::titleChanged, this, &CBase::setTitle);
    connect(origin->m_scriptAdaptor, &CScriptAdaptor::entriesChanged, this, &CBlock::updateOriginScriptContent);
    connect(origin, &CPageItem::xChanged, this, &CPageItem::setX);
    connect(origin, &CPageItem::yChanged, this, &CPageItem::setY);
    connect(origin, &CPageItem::widthChanged, this, &CPageItem::setWidth);
    connect(origin, &CPageItem::heightChanged, this, &CPageItem::setHeight);
    connect(origin, &CPageItem::rotationXChanged, this, &CPageItem::setRotationX);
    connect(origin, &CPageItem::rotationYChanged, this, &CPageItem::setRotationY);
    connect(origin, &CPageItem::rotationZChanged, this, &CPageItem::setRotationZ);
    connect(origin, &CPageItem::rotationXOriginXChanged, this, &CPageItem::setRotationXOriginX);
    connect(origin, &CPageItem::rotationXOriginYChanged, this, &CPageItem::setRotationXOriginY);
    connect(origin, &CPageItem::rotationYOriginXChanged, this, &CPageItem::setRotationYOriginX);
    connect(origin, &CBlock::databaseChanged, this, &CBlock::setDatabase);
    connect(origin, &CBlock::sqlQueryChanged, this, &CBlock::setSqlQuery);
    connect(origin, &CBlock::userQueryChanged, this, &CBlock::setUserQuery);
    if (CAbstractDelegate *own = delegate())
        own->bind(origin->delegate());
    // Brings the scripts over at once. They are read from m_origin, which the constructor sets, so
    // the argument must be that same block.
    updateOriginScriptContent();
}

void CBlock::updateOriginScriptContent()
{
    if (!m_origin)
        return;
    const QVector<CScriptEntry> entries = m_origin->m_scriptAdaptor->entries();
    if (entries.isEmpty()) {
        m_scriptAdaptor->clear();
        return;
    }
    // The entries refer to the origin by id, so its id is mapped to this block's: with origin 12
    // and copy 40, the map holds 12 to 40.
    QMap<uint, uint> map;
    map.insert(m_origin->id(), id());
    m_scriptAdaptor->setEntries(CScriptAdaptor::mapEntries(entries, map));
}
