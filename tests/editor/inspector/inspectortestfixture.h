// The object inspector over the editor window on a test engine (offscreen), for the tests of its actions:
// the window, the inspector made by the factory, selections by path and the undo stack's index.
#pragma once

#include "ccontentcontroller.h"
#include "ceditor.h"
#include "cinspector.h"
#include "cinspectorfactory.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

#include <QCoreApplication>
#include <QUndoStack>
#include <QtTest>

#include <memory>

class InspectorTestFixture
{
public:
    // Starts the engine in editor mode; the project can be filled before the window is made.
    static bool startEngine()
    {
        return CContentController::initTest(CContentController::Editor) == CContentController::InitOk;
    }
    static CMagazine *magazine() { return CContentController::instance()->project()->magazine(); }
    // The project's pages after the master page, made until there are count of them.
    static QList<CPage *> pages(int count)
    {
        CMagazine *project = magazine();
        while (project->pageCount() < count + 1)
            project->createPage();
        QList<CPage *> result;
        for (int i = 1; i <= count; ++i)
            result.append(project->pageAt(i));
        return result;
    }

    void makeWindow()
    {
        m_editor = std::make_unique<CEditor>();
        m_inspector = CInspectorFactory::createInspector(m_editor.get(), IInspector::AllInOne);
    }
    void close() { m_editor.reset(); }

    CEditor *editor() const { return m_editor.get(); }
    CInspector *inspector() const { return m_inspector; }
    int undoIndex() const { return m_editor->undoStack()->index(); }

    // The objects at the paths selected, the first one current.
    void select(const QStringList &paths)
    {
        m_editor->setSelectedPaths(paths);
        QCoreApplication::processEvents();
    }

    template<typename T>
    T *widget(const QString &name) const
    {
        T *found = m_inspector->findChild<T *>(name);
        if (!found)
            qWarning() << "no widget" << name;
        return found;
    }

private:
    std::unique_ptr<CEditor> m_editor;
    CInspector *m_inspector = nullptr;
};
