#include "rules/cscriptlookup.h"

#include "adaptors/cscriptadaptor.h"
#include "tree/cbase.h"
#include "tree/cproject.h"
#include "rules/cscriptmethod.h"
#include "rules/cscriptobject.h"

#include <QLoggingCategory>
#include <QMetaObject>

// The binders' category: the lookups are part of binding a rule.
Q_LOGGING_CATEGORY(lcLookup, "core.binder", QtWarningMsg)

namespace {
QByteArray normalized(const QString &signature)
{
    return QMetaObject::normalizedSignature(signature.toLatin1().constData());
}

QObject *adaptorOf(const CScriptObject &object)
{
    return CScriptLookup::getScriptAdaptor(object.id(), object.subObject());
}
}

QString CScriptLookup::actionSignature(const CScriptMethod &action, bool animated)
{
    QString signature = animated ? action.animatedSignature() : action.signature();
    if (signature.startsWith(QLatin1String("doAction")))
        signature.remove(0, 2).replace(0, 1, QLatin1Char('a'));
    signature.replace(QLatin1String("(QString,QString,QString)"), QLatin1String("()"))
        .replace(QLatin1String(",QString,QString,QString)"), QLatin1String(")"));
    if (animated) {
        signature.replace(QLatin1String("(QString,QString,QString,int,int)"), QLatin1String("(int,int)"))
            .replace(QLatin1String(",QString,QString,QString,int,int)"), QLatin1String(",int,int)"));
    }
    return signature;
}

bool CScriptLookup::hasEvent(const CScriptObject &object, const CScriptMethod &event)
{
    const QObject *adaptor = event.name().isEmpty() ? nullptr : adaptorOf(object);
    return adaptor && adaptor->metaObject()->indexOfSignal(normalized(event.signature()).constData()) >= 0;
}

bool CScriptLookup::hasAction(const CScriptObject &object, const CScriptMethod &action, bool animated)
{
    const QObject *adaptor = action.name().isEmpty() ? nullptr : adaptorOf(object);
    const QByteArray signature = normalized(actionSignature(action, animated));
    return adaptor && adaptor->metaObject()->indexOfMethod(signature.constData()) >= 0;
}

CAbstractGeneratedClass *CScriptLookup::getObject(uint id, CEnums::SubObject subObject)
{
    const CProject *project = CProject::instance();
    CBase *base = project ? project->baseById(id) : nullptr;
    if (!base)
        return nullptr;
    const auto notHandled = [&](const char *reason) {
        qCDebug(lcLookup).noquote() << Q_FUNC_INFO << reason << id << base->type() << subObject;
        return nullptr;
    };
    if (base->type() > CEnums::Block)
        return notHandled("Request is not handled");
    switch (subObject) {
    case CEnums::BaseSubObject:
        return base;
    case CEnums::StyleSubObject:
    case CEnums::StyleFontSubObject: {
        CAbstractGeneratedClass *style = base->getPluggedObject(QStringLiteral("style"));
        if (!style)
            return notHandled("Request is not handled: No plugged style object. Wat?");
        return subObject == CEnums::StyleSubObject
                   ? style
                   : style->getPluggedObject(QStringLiteral("style-font-block-body"));
    }
    case CEnums::DelegateSubObject:
        return base->getPluggedObject(QStringLiteral("delegate"));
    case CEnums::MagazineStyleSubObject:
        return base->getPluggedObject(QStringLiteral("magazineStyle"));
    case CEnums::ParseSubObject:
        return base->getPluggedObject(QStringLiteral("parse"));
    default:
        return notHandled("Request is not handled");
    }
}

CAbstractGeneratedClass *CScriptLookup::getObject(const CScriptObject &object)
{
    return getObject(object.id(), object.subObject());
}

QObject *CScriptLookup::getScriptAdaptor(uint id, CEnums::SubObject subObject)
{
    CAbstractGeneratedClass *object = getObject(id, subObject);
    if (!object || !object->pluggedObjectNames().contains(QStringLiteral("scriptAdaptor")))
        return nullptr;
    CAbstractGeneratedClass *adaptor = object->getPluggedObject(QStringLiteral("scriptAdaptor"));
    QObject *found = adaptor ? adaptor->getQObject() : nullptr;
    if (auto *scriptAdaptor = qobject_cast<CScriptAdaptor *>(found))
        scriptAdaptor->ensureActionsConnected();
    return found;
}
