// The main window's rule count and view markers over a project of 10,000 objects with 10,000 rules (a
// window without view): updateActionsNumber with a page current against one walk that reads every rule's
// source and target ids, and updateEasyBlocks against one walk that reads those ids and every page item's
// style rows 9 to 29 (the least either has to read).
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "styles/cstyle.h"
#include "ctestrules.h"
#include "ui_ceditor.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QToolButton>

#include <memory>

namespace {
// Passed to both table rows as the ratio each measurement is held to.
constexpr double target = 2.0;
constexpr int objects = 10000;
constexpr int rules = 10000;

// Rules from each page item to the next one, round the project until there are enough.
void addRules(CMagazine *magazine)
{
    // Only page items become rule ends; the pages in the same walk are left out. At least one is
    // required, because the indexes below are taken modulo the list's size.
    QList<CBase *> items;
    for (CBase *base : magazine->allItemsVar(CBase::WithPages)) {
        if (qobject_cast<CPageItem *>(base))
            items.append(base);
    }
    // Grouped by source first, because one item can be the source of several rules and setEntries
    // is given an item's rules as one list.
    QHash<CBase *, QVector<CScriptEntry>> entries;
    for (int i = 0; i < rules; ++i) {
        // With 4 items, rule 3 would run from item 3 to item 0, and rule 4 would start again at
        // item 0.
        CBase *source = items.at(i % items.size());
        entries[source].append(CTestRules::clickRule(source, items.at((i + 1) % items.size()), i % 3 == 0));
    }
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        it.key()->scriptAdaptor()->setEntries(it.value());
}

// The slot is looked up by name at run time, so the compiler does not check the spelling. The
// direct connection runs it inside the call, which keeps all its work within the measured time.
double timed(CEditor *editor, const char *slot)
{
    return CBenchComparison::seconds([&] { QMetaObject::invokeMethod(editor, slot, Qt::DirectConnection); });
}

// Every rule's source and target ids, read once.
quint64 readRuleIds(CMagazine *magazine)
{
    // The sum gives the reads a result that the callers check; its value has no other use, so
    // unsigned wrapping does no harm.
    quint64 sum = 0;
    const auto read = [&sum](const CBase *object) {
        for (const CScriptEntry &entry : object->scriptAdaptor()->entries())
            sum += entry.source().id() + entry.target().id();
    };
    read(magazine);
    for (const CBase *object : magazine->allItems(CBase::WithPages))
        read(object);
    return sum;
}

double idsWalk(CMagazine *magazine)
{
    quint64 sum = 0;
    const double seconds = CBenchComparison::seconds([&] { sum = readRuleIds(magazine); });
    // Testing the sum outside the timed part keeps the walk's result in use; -1 marks a run that
    // read no ids.
    return sum > 0 ? seconds : -1;
}

double idsAndStylesWalk(CMagazine *magazine)
{
    qint64 length = 0;
    const double seconds = CBenchComparison::seconds([&] {
        // Only 0 or 1 enters the length: enough to tie it to the id walk without bringing a large
        // unsigned sum into a signed total.
        length = qint64(readRuleIds(magazine) % 2);
        for (CBase *object : magazine->allItemsVar(CBase::WithPages)) {
            if (!qobject_cast<CPageItem *>(object))
                continue;
            // Both ends count, so 21 rows are read per page item.
            for (int row = 9; row <= 29; ++row)
                length += object->style()->getProperty(row).size();
        }
    });
    return length > 0 ? seconds : -1;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QApplication app(argc, argv);
    if (!CBenchEnvironment::startEditorEngine(&argc, argv))
        return 1;
    // The objects and rules go into the controller's own project, so the engine has to be started
    // first.
    CMagazine *magazine = CContentController::instance()->project()->magazine();
    CBenchProject::build(magazine, objects);
    addRules(magazine);
    auto editor = std::make_unique<CEditor>();
    // The reset follows the build, and pending events are delivered here so that they do not fall
    // into a measured run.
    editor->model()->reset();
    QCoreApplication::processEvents();
    CPage *page = magazine->pageAt(1);
    editor->setCurrentPath(page->path());
    QCoreApplication::processEvents();

    CEditor *window = editor.get();
    CBenchComparison::add(QStringLiteral("count"),
                          [window] {
                              const double seconds = timed(window, "updateActionsNumber");
                              // An empty button text means that no count was shown, so the run is
                              // reported as -1. The text is read after the timing ends.
                              return window->ui()->buttonOpenActions->text().isEmpty() ? -1 : seconds;
                          },
                          {{QStringLiteral("ids"), [magazine] { return idsWalk(magazine); }}});
    CBenchComparison::add(QStringLiteral("markers"), [window] { return timed(window, "updateEasyBlocks"); },
                          {{QStringLiteral("idsAndStyles"),
                            [magazine] { return idsAndStylesWalk(magazine); }}});
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Rule count and view markers of the main window (medians of 5)"));
    const QString size = QStringLiteral("%1 objects, %2 rules").arg(objects).arg(rules);
    // These names must match the ones registered above: the baseline's time is looked up as
    // "count:ids", and titles follows the same order.
    const std::pair<const char *, const char *> rows[] = {{"count", "ids"}, {"markers", "idsAndStyles"}};
    const char *const titles[] = {"updateActionsNumber (a page current) vs reading the rules' ids",
                                  "updateEasyBlocks vs reading the rules' ids and style rows 9-29"};
    for (int i = 0; i < 2; ++i) {
        const QString name = QLatin1String(rows[i].first);
        const QString base = QLatin1String(rows[i].second);
        table.addRatio(QLatin1String(titles[i]), size, collector.milliseconds(name), base,
                       collector.milliseconds(name + QLatin1Char(':') + base), target,
                       collector.pairedRatio(name, base));
    }
    const bool met = table.print();
    // The window is destroyed only after the runs, whose lambdas hold a plain pointer to it, and
    // while the application object still exists.
    editor.reset();
    return met ? 0 : 1;
}
