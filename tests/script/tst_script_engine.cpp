// The project's JavaScript engine: evaluation and its error texts, the globals it keeps and the ones it
// scopes to one call, the project and current page it shows, and kestrova-tool js.
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "cscriptengine.h"
#include "cxmldata.h"
#include "testmain.h"

#include <QJSEngine>
#include <QTemporaryDir>

#include <memory>

namespace {
// Reaches the engine itself, to run the garbage collector.
class OpenScriptEngine : public CScriptEngine
{
public:
    using CScriptEngine::getEngine;
};

// Script code calls back into the engine through this object, as a rule firing another rule does.
class NestedCaller : public QObject
{
    Q_OBJECT

public:
    NestedCaller(CScriptEngine *engine, QObject *innerSource)
        : m_engine(engine)
        , m_innerSource(innerSource)
    {
        // A script that gets this object as its target reads this name, so "caller" shows up in
        // the results of the nested test.
        setObjectName(QStringLiteral("caller"));
    }
    // Passes one object only, as the source. The target is left out, so the inner script sees the
    // target set by the call around it.
    Q_INVOKABLE QString inner() { return m_engine->execScriptCode(QStringLiteral("source.objectName + '/' + "
                                                                                 "target.objectName"),
                                                                  m_innerSource); }

private:
    // Neither pointer is owned. The engine and the inner source must outlive this object, which
    // the nested test ensures by declaring them first.
    CScriptEngine *m_engine;
    QObject *m_innerSource;
};

// The parent owns the new object, so callers never delete it. The parent also matters to
// QJSEngine, which may take over and collect a parentless QObject once a script has wrapped it.
QObject *named(QObject *parent, const QString &name)
{
    auto *object = new QObject(parent);
    object->setObjectName(name);
    return object;
}
}

// Qt Test runs the private slots in the order of their declaration. It feeds evaluation() and
// tool() from the slot of the same name ending in _data, once per row, so the two names have to
// change together.
class TestScriptEngine : public QObject
{
    Q_OBJECT

private slots:
    void evaluation_data();
    void evaluation();
    void globalsLastBetweenCalls();
    void sourceAndTargetLastOneCall();
    void nestedCallGivesOuterObjectsBack();
    void documentIsTheProjectRoot();
    void currentPageFollowsTheController();
    void tool_data();
    void tool();
};

void TestScriptEngine::evaluation_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // Set for rows that fix only the error's type, because the message after it is the JavaScript
    // engine's own wording.
    QTest::addColumn<bool>("prefixOnly");
    QTest::newRow("sum") << "1 + 2" << "3" << false;
    // The code evaluates to a function, not a number. The result is 42 only because the engine
    // calls a function it gets and returns what the call gives.
    QTest::newRow("function is called") << "(function(){ return 6*7 })" << "42" << false;
    QTest::newRow("text") << "'a' + 'b'" << "ab" << false;
    QTest::newRow("undefined") << "undefined" << "undefined" << false;
    // Code is taken as one expression, so a second statement gives a syntax error and not the
    // value 2.
    QTest::newRow("two statements") << "1; 2" << "SyntaxError" << true;
    QTest::newRow("no source given") << "source" << "ReferenceError" << true;
    QTest::newRow("thrown") << "(function(){ throw new TypeError('bad') })" << "TypeError: bad" << false;
    // typeof gives "undefined" for an undeclared name where reading the name would throw, so this
    // row and the next see a missing global without an error text.
    QTest::newRow("no project") << "typeof document" << "undefined" << false;
    QTest::newRow("no current page") << "typeof currentPage" << "undefined" << false;
}

void TestScriptEngine::evaluation()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QFETCH(bool, prefixOnly);
    // A new engine for each row keeps globals set by one row out of the next.
    CScriptEngine engine;
    const QString result = engine.execScriptCode(code);
    if (prefixOnly)
        QVERIFY2(result.startsWith(expected), qPrintable(result));
    else
        QCOMPARE(result, expected);
}

void TestScriptEngine::globalsLastBetweenCalls()
{
    CScriptEngine engine;
    // Assigning to an undeclared name creates a global, and the value of the assignment, 41, is
    // the result. The next call finds the name only if both calls share one global object.
    QCOMPARE(engine.execScriptCode(QStringLiteral("answer = 41")), QStringLiteral("41"));
    QCOMPARE(engine.execScriptCode(QStringLiteral("answer + 1")), QStringLiteral("42"));
    // Through the meta-object system with one argument, as a slot.
    QString result;
    // The method is looked up by its name as text, and only the code is passed. This works while
    // the method stays invokable with the two objects left to their defaults and returns exactly a
    // QString.
    QVERIFY(QMetaObject::invokeMethod(&engine, "execScriptCode", Q_RETURN_ARG(QString, result),
                                      Q_ARG(QString, QStringLiteral("answer"))));
    QCOMPARE(result, QStringLiteral("41"));
}

void TestScriptEngine::sourceAndTargetLastOneCall()
{
    CScriptEngine engine;
    QObject owner;
    QObject *source = named(&owner, QStringLiteral("src"));
    QObject *target = named(&owner, QStringLiteral("tgt"));
    const QString both = QStringLiteral("source.objectName + '/' + target.objectName");
    QCOMPARE(engine.execScriptCode(both, source, target), QStringLiteral("src/tgt"));
    // Both names must be gone after the call: typeof gives "undefined" twice, and the two are
    // joined without a separator.
    QCOMPARE(engine.execScriptCode(QStringLiteral("typeof source + typeof target")),
             QStringLiteral("undefinedundefined"));
    // A global of the script's own is covered for one call and comes back after it.
    engine.execScriptCode(QStringLiteral("source = 7"));
    QCOMPARE(engine.execScriptCode(QStringLiteral("source.objectName"), source), QStringLiteral("src"));
    QCOMPARE(engine.execScriptCode(QStringLiteral("source")), QStringLiteral("7"));
    // A null object leaves the global as it is.
    QCOMPARE(engine.execScriptCode(QStringLiteral("source"), nullptr, target), QStringLiteral("7"));
}

void TestScriptEngine::nestedCallGivesOuterObjectsBack()
{
    CScriptEngine engine;
    QObject owner;
    QObject *outer = named(&owner, QStringLiteral("outer"));
    QObject *inner = named(&owner, QStringLiteral("inner"));
    // The caller serves as the outer call's target and as the object whose method the script
    // calls.
    NestedCaller caller(&engine, inner);
    // The nested call comes first and the outer names are read after it, so a source left behind
    // by the inner call would show. Traced: target.inner() gives "inner/caller", then source is
    // "outer" again, which makes "inner/caller,outer/caller".
    const QString code = QStringLiteral("(function(){ var nested = target.inner();"
                                        " return nested + ',' + source.objectName + '/' + target.objectName })");
    // The inner call names its own source and keeps the outer target.
    QCOMPARE(engine.execScriptCode(code, outer, &caller), QStringLiteral("inner/caller,outer/caller"));
    // There was no source before the outermost call, so nothing is put back and the name
    // disappears again.
    QCOMPARE(engine.execScriptCode(QStringLiteral("typeof source")), QStringLiteral("undefined"));
}

void TestScriptEngine::documentIsTheProjectRoot()
{
    OpenScriptEngine engine;
    const std::unique_ptr<CMagazine> magazine(new CMagazine);
    magazine->resetMagazine();
    magazine->setObjectName(QStringLiteral("root"));
    // The engine gets a plain pointer and the test keeps ownership. The root is declared after the
    // engine and is therefore destroyed before it.
    engine.setMagazine(magazine.get());
    QCOMPARE(engine.execScriptCode(QStringLiteral("typeof document")), QStringLiteral("object"));
    QCOMPARE(engine.execScriptCode(QStringLiteral("document.objectName")), QStringLiteral("root"));
    // The root stays the application's: collecting garbage leaves it alive.
    engine.getEngine()->collectGarbage();
    // A QObject collected by the JavaScript engine is deleted by a deferred event that would wait
    // for the event loop. Sending these events now makes such a deletion happen before the checks
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(engine.execScriptCode(QStringLiteral("document.objectName")), QStringLiteral("root"));
    QCOMPARE(magazine->objectName(), QStringLiteral("root"));
}

void TestScriptEngine::currentPageFollowsTheController()
{
    // The test start has to succeed before instance() is used. The unique_ptr then destroys the
    // controller when the test ends.
    QCOMPARE(CContentController::initTest(CContentController::Viewer), CContentController::InitOk);
    const std::unique_ptr<CContentController> controller(CContentController::instance());
    // Serves only to produce file content. The controller's project loads its own copies of the
    // pages, so pointers to these pages are not the ones it shows.
    CMagazine source;
    source.resetMagazine();
    for (int i = 1; i <= 3; ++i)
        source.createPage()->setTitle(QStringLiteral("P%1").arg(i));
    CProject *project = controller->project();
    QVERIFY(project->loadFromData(CXmlData::generateFileContent(&source), false));
    CScriptEngine *engine = project->scriptEngine();
    const QString code = QStringLiteral("currentPage.title");
    QVERIFY(controller->setCurrentPageNumber(1, true));
    // The title comes from the controller and not from a literal such as "P1", so the test does
    // not depend on how page numbers map to the pages created above.
    const QString first = CContentController::currentPage()->title();
    QCOMPARE(engine->execScriptCode(code), first);
    QVERIFY(controller->setCurrentPageNumber(2, true));
    // If both pages had the same title, the next comparison would also pass with a stale
    // currentPage.
    QVERIFY(CContentController::currentPage()->title() != first);
    QCOMPARE(engine->execScriptCode(code), CContentController::currentPage()->title());
    QCOMPARE(engine->execScriptCode(QStringLiteral("document === currentPage")), QStringLiteral("false"));
}

void TestScriptEngine::tool_data()
{
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sum") << false << "1 + 2" << "3";
    QTest::newRow("function") << false << "(function(){ return 6*7 })" << "42";
    QTest::newRow("syntax error") << false << "1; 2" << "SyntaxError";
    QTest::newRow("no source") << false << "source" << "ReferenceError";
    QTest::newRow("no project") << false << "typeof document" << "undefined";
    QTest::newRow("project") << true << "typeof document" << "object";
}

void TestScriptEngine::tool()
{
    QFETCH(bool, withProject);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList args = {QStringLiteral("js")};
    if (withProject) {
        const QString file = dir.filePath(QStringLiteral("project.mgp"));
        // The tool makes the project file itself. Checking this exit code first keeps a failed
        // creation from looking like a failure of the js command.
        QCOMPARE(KestrovaTest::runTool({QStringLiteral("doc"), QStringLiteral("new"), file}).exitCode, 0);
        args << QStringLiteral("--project") << file;
    }
    // The code goes last, after the optional --project and its file.
    const KestrovaTest::ToolResult result = KestrovaTest::runTool(args << code);
    // Zero is expected for the error rows too: a failing script is reported as output, not through
    // the exit code.
    QCOMPARE(result.exitCode, 0);
    // A line end or a colon must follow the expected text. So "3" matches "3" and a line end but
    // not "30", and "SyntaxError" matches an error with its message behind the colon.
    QVERIFY2(result.out.startsWith(expected + QLatin1Char('\n')) || result.out.startsWith(expected + QLatin1Char(':')),
             qPrintable(result.out + result.err));
}

KESTROVA_TEST_MAIN(TestScriptEngine)
#include "tst_script_engine.moc"
