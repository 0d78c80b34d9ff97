// A project in memory for the catalogue agreement check: the project root (with its project style and
// Parse client), a page, a group on it and one block of each widget kind, all made through the document
// reader's constructors. While it lives it is the registered project, so rule lookups
// (CBinder::getObject, CBinder::getScriptAdaptor) find its objects; the former one is registered again
// when it goes. Nothing is written and nothing reaches the network.
#pragma once

#include "ccatalogueprobes.h"

#include <memory>

class CBase;
class CProject;

class CCatalogueProbeProject : public CCatalogueProbes
{
public:
    CCatalogueProbeProject();
    ~CCatalogueProbeProject() override;
    CCatalogueProbeProject(const CCatalogueProbeProject &) = delete;
    CCatalogueProbeProject &operator=(const CCatalogueProbeProject &) = delete;

    QVector<CScriptObjectSpec> kinds() const override;
    // Through CBinder::getObject and CBinder::getScriptAdaptor with the probe's id.
    Target resolve(int probe, CEnums::SubObject subObject) const override;

    CProject *project() const { return m_project.get(); }
    // In the order of kinds(): the root, the page, the group, then the blocks of kinds 0 to 26.
    const QVector<CBase *> &probes() const { return m_probes; }

private:
    CProject *m_former;
    std::unique_ptr<CProject> m_project;
    QVector<CBase *> m_probes;
};
