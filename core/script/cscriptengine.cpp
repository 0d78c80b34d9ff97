/*
 * Evaluates rule code in one JavaScript engine that is created on first use and then kept. The
 * project and the current page are lasting globals, set by setupEngineContext and refreshed before
 * each evaluation and on page changes, while source and target are lent to one evaluation by
 * ScopedGlobal. setMagazine may come before the engine exists: the globals are then set when
 * getEngine creates it.
 */
#include "cscriptengine.h"

#include "utilities/cenginecontext.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {
// Wraps an object the application owns: without an explicit owner, parentless objects such as a project
// root would pass to the JavaScript garbage collector.
QJSValue wrap(QJSEngine *engine, QObject *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return engine->newQObject(object);
}

// Sets a global for the length of one evaluation and gives back what was there before.
class ScopedGlobal
{
public:
    ScopedGlobal(QJSEngine *engine, const QString &name, QObject *object)
        : m_global(engine->globalObject())
        , m_name(name)
    {
        // A null object leaves the global as it is, so in a nested evaluation the outer value
        // stays visible.
        if (!object)
            return;
        // An absent global and one holding undefined are restored differently, hence the separate
        // flag.
        m_existed = m_global.hasOwnProperty(name);
        if (m_existed)
            m_former = m_global.property(name);
        m_global.setProperty(name, wrap(engine, object));
        m_set = true;
    }
    ~ScopedGlobal()
    {
        if (!m_set)
            return;
        if (m_existed)
            m_global.setProperty(m_name, m_former);
        else
            m_global.deleteProperty(m_name);
    }
    ScopedGlobal(const ScopedGlobal &) = delete;
    ScopedGlobal &operator=(const ScopedGlobal &) = delete;

private:
    QJSValue m_global;
    QString m_name;
    QJSValue m_former;
    bool m_existed = false;
    bool m_set = false;
};
}

CScriptEngine::CScriptEngine(QObject *parent)
    : QObject(parent)
{
}

CMagazine *CScriptEngine::magazine() const
{
    return m_magazine;
}

void CScriptEngine::setMagazine(CMagazine *magazine)
{
    m_magazine = magazine;
    setupEngineContext();
}

QString CScriptEngine::execScriptCode(const QString &code, QObject *source, QObject *target)
{
    QJSEngine *engine = getEngine();
    setupEngineContext();
    QString text;
    {
        const ScopedGlobal sourceGlobal(engine, QStringLiteral("source"), source);
        const ScopedGlobal targetGlobal(engine, QStringLiteral("target"), target);
        // The parentheses make "{a: 1}" an object and "function() { return 5; }" a function value
        // instead of statements; the latter is then called and gives "5".
        QJSValue result = engine->evaluate(QLatin1Char('(') + code + QLatin1Char(')'), QString(), 1);
        if (result.isCallable())
            result = result.call();
        // Converting an object can run its own toString in script, so it happens while source and
        // target are still set.
        text = result.toString();
        // The overrides are undone here in reverse order: "target" first, then "source".
    }
    return text;
}

void CScriptEngine::updateCurrentPage()
{
    if (!m_engine)
        return;
    const CEngineContext *context = CEngineContext::instance();
    CPage *page = context ? CEngineContext::currentPage() : nullptr;
    // Undefined rather than deleted: a script that reads currentPage with no page open gets a
    // value to test, not a ReferenceError.
    m_engine->globalObject().setProperty(QStringLiteral("currentPage"),
                                         page ? wrap(m_engine, page) : QJSValue(QJSValue::UndefinedValue));
}

QJSEngine *CScriptEngine::getEngine()
{
    if (m_engine)
        return m_engine;
    m_engine = new QJSEngine(this);
    setupEngineContext();
    if (CEngineContext *context = CEngineContext::instance())
        connect(context, &CEngineContext::currentPageChanged, this, &CScriptEngine::updateCurrentPage);
    return m_engine;
}

bool CScriptEngine::setupEngineContext()
{
    if (!m_engine || !m_magazine)
        return false;
    m_engine->globalObject().setProperty(QStringLiteral("document"), wrap(m_engine, m_magazine));
    updateCurrentPage();
    return true;
}
