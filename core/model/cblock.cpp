/*
 * Creates, copies and positions a block, a page item whose kind is fixed at construction. A new
 * position or size goes through a store call, and only when that reports a change do the
 * property's own signal and the script signal follow. In documents the kind travels as its enum
 * key, written by creationArguments() and read back by createChildOf().
 */
#include "cblock.h"

#include "cblockscriptadaptor.h"
#include "citemscontainer.h"
#include "cmagazine.h"

#include <QMetaEnum>

CBase *CBlock::createChildOf(CBase *parent, CEnums::ObjectType type, const QString &arguments)
{
    auto *container = dynamic_cast<CItemsContainer *>(parent);
    if (type != CEnums::Block || !container)
        return nullptr;
    const QMetaEnum e = QMetaEnum::fromType<CBlock::DelegateEnum>();
    bool ok = false;
    const int kind = e.keyToValue(arguments.toLatin1().constData(), &ok);
    // An unknown key still yields a block, of kind Invalid, so the reader gets an object rather
    // than null. The key "Video" gives kind 6.
    auto *block = new CBlock(ok ? CBlock::DelegateEnum(kind) : CBlock::Invalid, container);
    parent->insertChild(block, -1);
    return block;
}

CBlock::CBlock(DelegateEnum kind, CItemsContainer *container, CBlock *origin)
    : CPageItem(CEnums::Block, container)
    , m_delegateType(kind)
    , m_origin(origin)
    , m_scriptAdaptor(new CBlockScriptAdaptor(this))
{
    // The stores bypass the setters and their signals. A new block spans 0.25 to 0.75 in both
    // directions.
    storeX(0.25);
    storeY(0.25);
    storeWidth(0.5);
    storeHeight(0.5);
    plugObject(m_scriptAdaptor, QStringLiteral("scriptAdaptor"));
}

CBlock::~CBlock()
{
    goDown();
    // Emitted here rather than in a base destructor, so virtual calls made by receivers still
    // reach CBlock's overrides.
    emit itemDestroyed(this);
    invalidate();
}

CScriptAdaptor *CBlock::scriptAdaptor() const
{
    return m_scriptAdaptor;
}

CPageItemScriptAdaptor *CBlock::pageItemScriptAdaptor() const
{
    return m_scriptAdaptor;
}

CItemGeometry CBlock::geometry()
{
    CItemGeometry::Rotation rotation;
    // The triple is ordered Y, X, Z, not X, Y, Z.
    rotation.first = rotationY();
    rotation.second = rotationX();
    rotation.third = rotationZ();
    rotation.origin = pivotPoint();
    CItemGeometry g(QRectF(x(), y(), width(), height()), rotation);
    if (CMagazine *root = magazine())
        g.setMagazineSize(root->width(), root->height());
    return g;
}

void CBlock::setGeometry(double x, double y, double width, double height)
{
    setX(x);
    setY(y);
    setWidth(width);
    setHeight(height);
}

QString CBlock::creationArguments()
{
    return QString::fromLatin1(QMetaEnum::fromType<DelegateEnum>().valueToKey(m_delegateType));
}

void CBlock::setX(const double &newX)
{
    if (!storeX(newX))
        return;
    emit xChanged(x());
    emitScriptChanged();
}

void CBlock::setY(const double &newY)
{
    if (!storeY(newY))
        return;
    emit yChanged(y());
    emitScriptChanged();
}

void CBlock::setWidth(const double &newWidth)
{
    if (!storeWidth(newWidth))
        return;
    emit widthChanged(width());
    emitScriptChanged();
}

void CBlock::setHeight(const double &newHeight)
{
    if (!storeHeight(newHeight))
        return;
    emit heightChanged(height());
    emitScriptChanged();
}

CBase *CBlock::standaloneCopy(bool keepIds) const
{
    // The copy starts without container and origin, so it belongs to no page until it is inserted.
    auto *copy = new CBlock(m_delegateType, nullptr, nullptr);
    copy->copyHelper(this);
    copy->copyStyle(this);
    copy->setGeometry(const_cast<CBlock *>(this)->geometry());
    if (keepIds)
        copy->setId(id());
    return copy;
}
