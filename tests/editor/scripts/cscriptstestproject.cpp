/*
 * Builds a small project in code and makes rule entries between its objects. The constructor fills
 * the tree that the project member holds and keeps plain pointers into it. side() gives one end of
 * a rule, and connection() and setProperty() build whole entries from such ends and from the
 * CIntrospection catalogues. Separately, a message handler puts model tester messages into one
 * list per process, which is filled only after collectModelFindings() and emptied by
 * takeModelFindings().
 */
#include "cscriptstestproject.h"

#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"

namespace {
QStringList g_findings;
QtMessageHandler g_previousHandler = nullptr;

void collectFindings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "qt.modeltest") == 0) {
        if (!message.contains(QLatin1String("ItemIsDropEnabled")))
            g_findings.append(message);
        return;
    }
    // Everything of another category goes on to the handler that was installed before.
    g_previousHandler(type, context, message);
}
}

void CScriptsTestProject::collectModelFindings()
{
    // Installing twice would return collectFindings itself as the previous handler, and passing on
    // a message would then recurse without end.
    if (!g_previousHandler)
        g_previousHandler = qInstallMessageHandler(collectFindings);
}

QStringList CScriptsTestProject::takeModelFindings()
{
    const QStringList findings = g_findings;
    // Emptied so that the next call gives only what came after this one.
    g_findings.clear();
    return findings;
}

CScriptsTestProject::CScriptsTestProject()
{
    magazine = project.magazine();
    master = magazine->createPage();
    master->setTitle(QStringLiteral("Master"));
    page = magazine->createPage();
    page->setTitle(QStringLiteral("Home"));
    intro = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Gallery")));
    intro->setTitle(QStringLiteral("Intro"));
    group = qobject_cast<CBlockGroup *>(page->createChild(CEnums::BlockGroup, QString()));
    group->setTitle(QStringLiteral("Box"));
    inner = qobject_cast<CBlock *>(group->createChild(CEnums::Block, QStringLiteral("Article")));
    inner->setTitle(QStringLiteral("Inner"));
    last = magazine->createPage();
    last->setTitle(QStringLiteral("Last"));
    outside = qobject_cast<CBlock *>(last->createChild(CEnums::Block, QStringLiteral("Article")));
    outside->setTitle(QStringLiteral("Far"));
}

CScriptObject CScriptsTestProject::side(const CBase *object, CEnums::SubObject subObject)
{
    const auto *block = qobject_cast<const CBlock *>(object);
    // Objects that are not a CBlock carry -1 as their widget kind.
    return CScriptObject(object->type(), block ? int(block->delegateType()) : -1, subObject, object->id());
}

CScriptEntry CScriptsTestProject::connection(const CBase *source, const QString &event, const CBase *target,
                                             const QString &action)
{
    CScriptEntry entry(CScriptEntry::Connection);
    entry.setSource(side(source));
    entry.setTarget(side(target));
    entry.setEvent(CIntrospection::eventInfo(CIntrospection::objectSpec(source), event));
    CScriptMethod method = CIntrospection::methodInfo(CIntrospection::objectSpec(target), action);
    method.objectSpecRef().setType(target->type());
    entry.setAction(method);
    return entry;
}

CScriptEntry CScriptsTestProject::setProperty(const CBase *object, CEnums::SubObject subObject,
                                              const QString &property)
{
    CScriptEntry entry(CScriptEntry::SetProperty);
    entry.setSource(side(object));
    entry.setEvent(
        CIntrospection::eventInfo(CIntrospection::objectSpec(object), QStringLiteral("eventChanged")));
    // Source and target are the same object; only the target names the sub-object.
    entry.setTarget(side(object, subObject));
    entry.setPropertyName(CScriptArgument::createConstArg(property));
    return entry;
}
