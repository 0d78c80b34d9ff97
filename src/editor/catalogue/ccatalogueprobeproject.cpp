#include "ccatalogueprobeproject.h"

#include "cbinder.h"
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"

#include <QMetaEnum>

CCatalogueProbeProject::CCatalogueProbeProject()
    : m_former(CProject::instance())
    , m_project(std::make_unique<CProject>())
{
    CProject::setInstance(m_project.get());
    // The new root keeps the id it was given: resetting it would restart the id counter that the
    // objects of an open project draw from.
    CMagazine *root = m_project->magazine();
    CBase *page = root->createChild(CEnums::Page, QString());
    m_probes = {root, page, page->createChild(CEnums::BlockGroup, QString())};
    // The reader names a block's widget kind by its enumeration key.
    const QMetaEnum kinds = QMetaEnum::fromType<CBlock::DelegateEnum>();
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind)
        m_probes.append(page->createChild(CEnums::Block, QString::fromLatin1(kinds.valueToKey(kind))));
}

CCatalogueProbeProject::~CCatalogueProbeProject()
{
    CProject::setInstance(m_former);
}

QVector<CScriptObjectSpec> CCatalogueProbeProject::kinds() const
{
    QVector<CScriptObjectSpec> result;
    for (const CBase *probe : m_probes) {
        const auto *block = qobject_cast<const CBlock *>(probe);
        result.append(CScriptObjectSpec(probe->type(), block ? int(block->delegateType()) : -1,
                                        CEnums::NoSubObject));
    }
    return result;
}

CCatalogueProbes::Target CCatalogueProbeProject::resolve(int probe, CEnums::SubObject subObject) const
{
    const uint id = m_probes.at(probe)->id();
    return {CBinder::getObject(id, subObject), CBinder::getScriptAdaptor(id, subObject)};
}
