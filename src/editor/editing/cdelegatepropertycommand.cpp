/*
 * The command resolves each path to a block, its delegate and, if a name is set, a plugged object
 * of that delegate, and hands the result to its base class as the object to edit. The command id
 * decides between delegate and plugged object, both for the target and for the title. After an
 * undo or redo a chart block may get its default data loaded again.
 */
#include "cdelegatepropertycommand.h"

#include "kinds/cabstractdelegate.h"
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cchartmodel.h"
#include "cintrospection.h"
#include "tree/cproject.h"

#include <QCoreApplication>

namespace {
// The chart delegate's chartType.
constexpr int chartTypeIndex = 0;
}

CDelegatePropertyCommand::CDelegatePropertyCommand(const QStringList &paths, int delegateType,
                                                   QUndoCommand *parent)
    : CAbstractGeneratedClassCommand(paths, CommandId::DelegateProperty, parent)
    , m_delegateType(delegateType)
{
    // Runs in the body because the lookup behind the text compares block kinds with
    // m_delegateType, which must be set by then.
    updateText();
}

void CDelegatePropertyCommand::setPluggedObjectName(const QString &name)
{
    // Name and id belong together: the name is used for the lookup only under this id.
    m_pluggedObjectName = name;
    setId(CommandId::PluggedObjectProperty);
}

void CDelegatePropertyCommand::onUndoApplied(const QString &path, CAbstractGeneratedClass *)
{
    reloadChartData(path);
}

void CDelegatePropertyCommand::onRedoApplied(const QString &path, CAbstractGeneratedClass *)
{
    reloadChartData(path);
}

void CDelegatePropertyCommand::reloadChartData(const QString &path) const
{
    // Other properties of a chart leave its data alone; only index 0 on a chart block goes
    // further.
    if (m_delegateType != CBlock::Charts || propertyIndex() != chartTypeIndex)
        return;
    CBlock *block = CProject::instance() ? CProject::instance()->blockByPath(path) : nullptr;
    CBlockProcessor *processor = block ? block->processor() : nullptr;
    if (CChartModel *model = processor ? processor->chartModel() : nullptr)
        model->loadDefaultData();
}

void CDelegatePropertyCommand::updateText()
{
    const char *context = "CDelegatePropertyCommand";
    CAbstractGeneratedClass *object = firstObject();
    // Without a target or a property index there is no name or value to show, so the text stays
    // general.
    if (!object || propertyIndex() < 0) {
        setText(QCoreApplication::translate(context, "Change item property"));
    } else if (id() == int(CommandId::PluggedObjectProperty)) {
        if (m_pluggedObjectName == QLatin1String("font"))
            setText(QCoreApplication::translate(context, "Change item's font property %1")
                        .arg(object->propertyName(propertyIndex())));
        else
            setText(QCoreApplication::translate(context, "Change item property"));
    } else {
        CScriptObjectSpec spec = CIntrospection::objectSpec(blockByPath(paths().constFirst()));
        spec.setSubObject(CEnums::DelegateSubObject);
        setText(titledValueText(spec));
    }
}

bool CDelegatePropertyCommand::isMergeable() const
{
    if (!firstObject())
        return false;
    CScriptObjectSpec spec = CIntrospection::objectSpec(blockByPath(paths().constFirst()));
    spec.setSubObject(CEnums::DelegateSubObject);
    // Colour and numeric edits may merge into one undo step; edits of other properties remain
    // separate steps.
    return isColorEntry(spec) || isNumeric();
}

CBlock *CDelegatePropertyCommand::blockByPath(const QString &path) const
{
    CBlock *block = CProject::instance() ? CProject::instance()->blockByPath(path) : nullptr;
    // A block that has become another widget kind counts as not found, since the same property
    // index could mean a different property there.
    return block && int(block->delegateType()) == m_delegateType ? block : nullptr;
}

CAbstractGeneratedClass *CDelegatePropertyCommand::objectByPath(const QString &path) const
{
    CBlock *block = blockByPath(path);
    CAbstractDelegate *delegate = block ? block->delegate() : nullptr;
    if (!delegate)
        return nullptr;
    if (id() == int(CommandId::PluggedObjectProperty))
        return delegate->getPluggedObject(m_pluggedObjectName);
    return delegate;
}

bool CDelegatePropertyCommand::sameTargets(const CAbstractGeneratedClassCommand *other) const
{
    // The cast is unchecked, so the caller must pass a command of this class. An equal index means
    // the same property only if widget kind and plugged object agree too.
    const auto *command = static_cast<const CDelegatePropertyCommand *>(other);
    return command->m_delegateType == m_delegateType && command->m_pluggedObjectName == m_pluggedObjectName;
}
