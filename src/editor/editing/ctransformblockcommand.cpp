#include "ctransformblockcommand.h"

#include "kinds/animation/canimationdelegate.h"
#include "utilities/cappaths.h"
#include "kinds/article/carticledelegate.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "kinds/diorama/cdioramadelegate.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cproject.h"
#include "utilities/csafepath.h"
#include "kinds/web/cwebdelegate.h"
#include "kinds/youtube/cyoutubedelegate.h"
#include "blockdata/cblockprocessor.h"

#include <QImageReader>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTransformBlock, "editor.editing")

namespace {
constexpr int fileField = 4;

// The content a conversion carries: read from the old widget, applied to the new one.
using ReadStep = QStringList (*)(CBlockProcessor *);
using ApplyStep = void (*)(CBlockProcessor *, const QStringList &);

struct CarryOver
{
    CBlock::DelegateEnum source;
    CBlock::DelegateEnum target;
    ReadStep read;
    ApplyStep apply;
};

QString itemFile(CBlockProcessor *processor, int row)
{
    return processor->mapModel()->getData(row, fileField).toString();
}

void addFileItem(CBlockProcessor *processor, const QString &file)
{
    processor->mapModel()->addData(0, 0, QString(), QString(), file);
}

QStringList articleText(CBlockProcessor *p) { return {p->articleDelegate()->text()}; }
QStringList webAddress(CBlockProcessor *p) { return {p->webDelegate()->webUrl()}; }
QStringList videoAddress(CBlockProcessor *p) { return {p->youTubeDelegate()->webVideoUrl()}; }
QStringList controlLabel(CBlockProcessor *p) { return {p->controlsDelegate()->label()}; }
QStringList firstTwoFiles(CBlockProcessor *p) { return {itemFile(p, 0), itemFile(p, 1)}; }
QStringList firstFile(CBlockProcessor *p) { return {itemFile(p, 0)}; }
QStringList dioramaBackground(CBlockProcessor *p) { return {p->dioramaDelegate()->backgroundImage()}; }
QStringList animationImages(CBlockProcessor *p)
{
    return p->animationDelegate()->imagesList().split(QLatin1Char('\n'));
}
QStringList buttonImages(CBlockProcessor *p)
{
    return {p->controlsDelegate()->buttonImage(), p->controlsDelegate()->buttonSelectedImage()};
}
QStringList allFiles(CBlockProcessor *p)
{
    QStringList files;
    for (int row = 0; row < p->mapModel()->count(); ++row)
        files.append(itemFile(p, row));
    return files;
}

void toWebAddress(CBlockProcessor *p, const QStringList &v) { p->webDelegate()->setWebUrl(v.first()); }
void toVideoAddress(CBlockProcessor *p, const QStringList &v)
{
    p->youTubeDelegate()->setWebVideoUrl(v.first());
}
void toArticleText(CBlockProcessor *p, const QStringList &v) { p->articleDelegate()->setText(v.first()); }
void toButton(CBlockProcessor *p, const QStringList &v)
{
    p->controlsDelegate()->setControlType(CEnums::Button);
    p->controlsDelegate()->setLabel(v.first());
}
void toImageButton(CBlockProcessor *p, const QStringList &v)
{
    CControlsDelegate *controls = p->controlsDelegate();
    if (!v.at(0).isEmpty())
        controls->setButtonImage(v.at(0));
    if (!v.at(1).isEmpty())
        controls->setButtonSelectedImage(v.at(1));
    controls->setControlType(CEnums::ImageButton);
    p->mapModel()->clearModel();
}
// The picture is measured in the cache; a name reaching outside it is carried over unmeasured.
void toDioramaBackground(CBlockProcessor *p, const QStringList &v)
{
    CDioramaDelegate *diorama = p->dioramaDelegate();
    QString error;
    const QString picture = CSafePath::resolve(CAppPaths::cachePath(), v.first(), &error);
    if (picture.isEmpty()) {
        qCWarning(lcTransformBlock) << "Background not measured:" << error;
    } else {
        const QSize size = QImageReader(picture).size();
        diorama->setImageWidth(size.width());
        diorama->setImageHeight(size.height());
    }
    diorama->setBackgroundImage(v.first());
    p->mapModel()->clearModel();
}
void toImagesList(CBlockProcessor *p, const QStringList &v)
{
    p->animationDelegate()->setImagesList(v.join(QLatin1Char('\n')));
    p->mapModel()->clearModel();
}
void toOneItem(CBlockProcessor *p, const QStringList &v) { addFileItem(p, v.first()); }
void toItems(CBlockProcessor *p, const QStringList &v)
{
    for (const QString &file : v)
        addFileItem(p, file);
}
void toNonEmptyItems(CBlockProcessor *p, const QStringList &v)
{
    for (const QString &file : v) {
        if (!file.isEmpty())
            addFileItem(p, file);
    }
}

// Every carried conversion; any other pair carries nothing. Apply runs when the first value read is
// not empty, except for rows that test their values themselves (marked below).
const CarryOver carryOvers[] = {
    {CBlock::Article, CBlock::Web, articleText, toWebAddress},
    {CBlock::Article, CBlock::YouTube, articleText, toVideoAddress},
    {CBlock::Article, CBlock::Controls, articleText, toButton},
    {CBlock::Web, CBlock::Article, webAddress, toArticleText},
    {CBlock::YouTube, CBlock::Article, videoAddress, toArticleText},
    {CBlock::Controls, CBlock::Article, controlLabel, toArticleText},
    {CBlock::Gallery, CBlock::Controls, firstTwoFiles, toImageButton},       // tests each file
    {CBlock::Gallery, CBlock::Diorama, firstFile, toDioramaBackground},
    {CBlock::Gallery, CBlock::Animation, allFiles, toImagesList},
    {CBlock::Diorama, CBlock::Gallery, dioramaBackground, toOneItem},
    {CBlock::Animation, CBlock::Gallery, animationImages, toItems},
    {CBlock::Controls, CBlock::Gallery, buttonImages, toNonEmptyItems},      // tests each file
};

bool testsEachValue(ApplyStep apply)
{
    return apply == toImageButton || apply == toNonEmptyItems;
}

const CarryOver *findCarryOver(CBlock::DelegateEnum source, CBlock::DelegateEnum target)
{
    for (const CarryOver &row : carryOvers) {
        if (row.source == source && row.target == target)
            return &row;
    }
    return nullptr;
}

CBlock *blockByPath(const QString &path)
{
    return CProject::instance() ? CProject::instance()->blockByPath(path) : nullptr;
}
}

CTransformBlockCommand::CTransformBlockCommand(const QStringList &paths, QUndoCommand *parent)
    : CUndoCommand(QStringLiteral("Convert"), parent)
    , m_paths(paths)
{
    setId(CommandId::TransformBlock);
}

CTransformBlockCommand::~CTransformBlockCommand() = default;

void CTransformBlockCommand::setTargetKind(int kind)
{
    for (const QString &path : qAsConst(m_paths)) {
        CBlock *block = blockByPath(path);
        if (!block || !block->processor())
            continue;
        Snapshot snapshot;
        snapshot.itemModel = std::make_unique<CGenericMapModel>();
        snapshot.itemModel->copyData(block->processor()->mapModel());
        snapshot.delegateType = block->delegateType();
        snapshot.plugOrder = block->pluggedObjectNames();
        if (CAbstractGeneratedClass *delegate = block->delegate()) {
            for (int index = 0; index < delegate->propertiesCount(); ++index)
                snapshot.properties.append(delegate->getProperty(index));
        }
        m_snapshots[path] = std::move(snapshot);
    }
    m_targetKind = CBlock::DelegateEnum(kind);
}

void CTransformBlockCommand::changeKind(CBlock *block, CBlock::DelegateEnum kind)
{
    block->processor()->setTransform(kind);
    block->setDelegateType(kind);
    block->changeDelegateType();
}

// A new delegate is plugged last; each object plugged again in the old order puts them all back in it.
void CTransformBlockCommand::restorePlugOrder(CBlock *block, const QStringList &order)
{
    for (const QString &name : order) {
        CAbstractGeneratedClass *object = block->getPluggedObject(name);
        if (object && block->unplugObject(object))
            block->plugObject(object, name);
    }
}

void CTransformBlockCommand::redoImplementation()
{
    for (const QString &path : qAsConst(m_paths)) {
        CBlock *block = blockByPath(path);
        if (!block || !block->processor()) {
            qCDebug(lcTransformBlock) << "No block at" << path;
            return;
        }
        CBlockProcessor *processor = block->processor();
        const CarryOver *carry = findCarryOver(block->delegateType(), m_targetKind);
        const QStringList values = carry ? carry->read(processor) : QStringList();
        changeKind(block, m_targetKind);
        if (carry && (testsEachValue(carry->apply) || !values.first().isEmpty()))
            carry->apply(processor, values);
    }
}

void CTransformBlockCommand::undoImplementation()
{
    for (const QString &path : qAsConst(m_paths)) {
        CBlock *block = blockByPath(path);
        const auto snapshot = m_snapshots.find(path);
        if (!block || !block->processor() || snapshot == m_snapshots.end()) {
            qCDebug(lcTransformBlock) << "No block at" << path;
            return;
        }
        // The items first: the view of the restored kind finds them when it is made.
        block->processor()->mapModel()->copyData(snapshot->second.itemModel.get());
        changeKind(block, snapshot->second.delegateType);
        restorePlugOrder(block, snapshot->second.plugOrder);
        if (CAbstractGeneratedClass *delegate = block->delegate()) {
            const QVector<QString> &properties = snapshot->second.properties;
            for (int index = 0; index < delegate->propertiesCount() && index < properties.size(); ++index)
                delegate->setProperty(index, properties.at(index));
        }
    }
}
