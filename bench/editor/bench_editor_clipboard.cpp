// The main window's duplicate (Ctrl+D) of a page of 200 blocks with a rule on each block that acts on the
// next one, over a project of 10,000 objects (a window without view), against the floor of any
// duplicate: one copy of the page into an id map, its rules mapped to the copies and the copy inserted
// into the project root directly. Each run is taken back outside the measured time.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "csaveworker.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QUndoStack>

#include <memory>

namespace {
constexpr double target = 3.0;
constexpr int objects = 10000;
constexpr int blocks = 200;

// A rule as the rules editor makes it: the source's click hides the target (signatures from the
// introspection, so the binder connects it).
CScriptEntry ruleBetween(const CBase *source, const CBase *target)
{
    CScriptEntry rule(CScriptEntry::Connection);
    rule.setSource(CScriptObject(CIntrospection::objectSpec(source), source->id()));
    rule.setEvent(CIntrospection::eventInfo(CIntrospection::objectSpec(source),
                                            QStringLiteral("eventItemClicked")));
    rule.setTarget(CScriptObject(CIntrospection::objectSpec(target), target->id()));
    CScriptMethod action = CIntrospection::methodInfo(CIntrospection::objectSpec(target),
                                                      QStringLiteral("actionHide"));
    action.objectSpecRef().setType(target->type());
    rule.setAction(action);
    return rule;
}

CPage *pageWithRules(CMagazine *magazine)
{
    CPage *page = magazine->createPage();
    QVector<CBase *> created;
    for (int i = 0; i < blocks; ++i)
        created.append(page->createChild(CEnums::Block, QStringLiteral("Article")));
    for (int i = 0; i < blocks; ++i)
        created.at(i)->scriptAdaptor()->setEntries({ruleBetween(created.at(i), created.at((i + 1) % blocks))});
    return page;
}

double duplicate(CEditor *editor, CPage *page)
{
    const int pages = editor->magazine()->pageCount();
    editor->setSelectedPath(page->path());
    const double seconds = CBenchComparison::seconds([editor] { editor->duplicateItem(); });
    const bool done = editor->magazine()->pageCount() == pages + 1;
    // The undone entry (with the page it took back) goes here too: the next push would delete it.
    editor->undoStack()->undo();
    editor->undoStack()->clear();
    QCoreApplication::processEvents();
    return done ? seconds : -1;
}

double copyAndInsert(CMagazine *magazine, CPage *page)
{
    const int row = page->indexInParent() + 1;
    CBase *copy = nullptr;
    const double seconds = CBenchComparison::seconds([&] {
        QMap<uint, uint> map;
        copy = static_cast<const CBase *>(page)->copy(&map);
        CScriptAdaptor::recursiveApplyScriptMapping(copy, map);
        magazine->insertChild(copy, row);
    });
    const bool done = magazine->childAt(row) == copy;
    delete magazine->takeChildAt(row);
    return done ? seconds : -1;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QApplication app(argc, argv);
    if (!CBenchEnvironment::startEditorEngine(&argc, argv))
        return 1;
    CMagazine *magazine = CContentController::instance()->project()->magazine();
    CBenchProject::build(magazine, objects - blocks - 1);
    CPage *page = pageWithRules(magazine);
    auto editor = std::make_unique<CEditor>();
    editor->model()->reset();
    QCoreApplication::processEvents();

    // One duplicate first starts the autosave worker, which is then stopped: its debounced writes of the
    // whole project would run beside the measured runs.
    duplicate(editor.get(), page);
    if (editor->saveWorker())
        editor->saveWorker()->setEnabled(false);
    CEditor *window = editor.get();
    const QString name = QStringLiteral("duplicate");
    const QString floor = QStringLiteral("copy");
    CBenchComparison::add(name, [window, page] { return duplicate(window, page); },
                          {{floor, [magazine, page] { return copyAndInsert(magazine, page); }}});
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Duplicate of the main window (medians of 5)"));
    table.addRatio(QStringLiteral("Ctrl+D of a page vs copy, rule mapping and insertion"),
                   QStringLiteral("%1 blocks with %1 rules among %2 objects").arg(blocks).arg(objects),
                   collector.milliseconds(name), floor, collector.milliseconds(name + QLatin1Char(':') + floor),
                   target, collector.pairedRatio(name, floor));
    const bool met = table.print();
    editor.reset();
    return met ? 0 : 1;
}
